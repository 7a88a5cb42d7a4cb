#pragma once
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"

#include <cstdint>
#include <string>
#include <utility>

class UIPopup;

// The parts of screen templates made in code that take touches: a sprite with a
// touch area of its own size, and one whose tap runs an action on a component.
namespace uitemplate {

inline engine::ui::Sprite* TouchPart(engine::GameObject& parent, std::string name, int32_t width, int32_t height,
                                     int32_t depth, engine::Vector3 position = {}) {
    auto* fill = WidgetPart<engine::ui::Sprite>(parent, std::move(name), width, height, depth, position);
    fill->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    return fill;
}

inline engine::ui::Sprite* ButtonPart(engine::GameObject& parent, std::string name, int32_t width, int32_t height,
                                      int32_t depth, engine::Vector3 position, engine::Component& target,
                                      engine::ui::ClickEvent::Method action, std::string actionName) {
    engine::ui::Sprite* fill = TouchPart(parent, std::move(name), width, height, depth, position);
    fill->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(target, action, std::move(actionName));
    return fill;
}

// A tap on the click list closes the popup.
void AddClosePopup(engine::ui::ClickEvent& click, UIPopup& popup);

// The popup's "CloseButton": a sprite whose tap closes the popup.
engine::ui::Sprite* CloseButtonPart(engine::GameObject& parent, int32_t width, int32_t height, int32_t depth,
                                    engine::Vector3 position, UIPopup& popup);

} // namespace uitemplate
