#pragma once
#include "engine/scene/Behaviour.h"

// A marker: a child that carries it is left out of centred rows, and a widget that
// carries it (or sits under one that does) out of the box a widget is sized to.
namespace UI::Generic::Layout {

class IgnoreLayout : public engine::Behaviour {
public:
    IgnoreLayout() = default;
    IgnoreLayout(const IgnoreLayout&) = default;
};

} // namespace UI::Generic::Layout
