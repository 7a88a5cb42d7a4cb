#pragma once
#include "engine/scene/Behaviour.h"

// Spawn rules carried by a template. A template marked not to repeat is never picked
// by a placeholder right after another placeholder listing it picked it.
class SpawnSettings : public engine::Behaviour {
public:
    SpawnSettings() = default;
    SpawnSettings(const SpawnSettings&) = default;

    bool DontRepeatInMultiplePlaceholders = false;
};
