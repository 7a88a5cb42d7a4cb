#pragma once
#include "engine/scene/Behaviour.h"

// Sizes the widget on its object to cover the widgets beneath it; the box always
// holds the object's origin. A designer's tool, run on demand.
namespace UI::Generic {

class WidgetSizer : public engine::Behaviour {
public:
    WidgetSizer() = default;
    WidgetSizer(const WidgetSizer&) = default;

    void ResizeNow();
};

} // namespace UI::Generic
