#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>
#include <string>

// A section title of a list (the awards list's): its text, colour and font size
// (-1 keeps the label's) and the width of the frame behind it.

class ListTitleComponentHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> label;
    engine::Ref<engine::ui::Widget> _frameWidget;

    ListTitleComponentHelper() = default;
    ListTitleComponentHelper(const ListTitleComponentHelper&) = default;

    void Setup(std::string text, engine::Color color, int32_t panelWidth, int32_t fontSize);

protected:
    ENGINE_REFERENCES(ListTitleComponentHelper, label, _frameWidget);
};
