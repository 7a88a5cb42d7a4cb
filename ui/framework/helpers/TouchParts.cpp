/*
 * Wires taps to closing a popup, either on a click list that already exists or on a new touchable
 * sprite.
 */
#include "ui/framework/helpers/TouchParts.h"

#include "ui/framework/screens/UIPopup.h"

namespace uitemplate {

void AddClosePopup(engine::ui::ClickEvent& click, UIPopup& popup) {
    // The cast back to UIPopup holds because the popup itself is registered as the target of this
    // action.
    click.Add(
        popup, [](engine::Component& c) { static_cast<UIPopup&>(c).ClosePopup(); }, "UIPopup.ClosePopup");
}

engine::ui::Sprite* CloseButtonPart(engine::GameObject& parent, int32_t width, int32_t height, int32_t depth,
                                    engine::Vector3 position, UIPopup& popup) {
    engine::ui::Sprite* fill = TouchPart(parent, "CloseButton", width, height, depth, position);
    AddClosePopup(*fill->gameObject()->AddComponent<engine::ui::ClickEvent>(), popup);
    return fill;
}

} // namespace uitemplate
