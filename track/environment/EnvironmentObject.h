#pragma once
#include "engine/scene/Behaviour.h"

// The base of the markers a chunk template places to force scenery or ground on
// some of its blocks. The markers do nothing themselves; the chunk reads them.
class EnvironmentObject : public engine::Behaviour {
protected:
    EnvironmentObject() = default;
    EnvironmentObject(const EnvironmentObject&) = default;
};
