#include "devtools/secret/HiddenSecretButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "startup/records/Globals.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

namespace DevTools {

void HiddenSecretButton::OnClick() {
    ++_taps;
    const int32_t needed = Globals::DEBUG ? DEBUG_NUMBER_OF_CLICKS_TO_OPEN : STANDARD_NUMBER_OF_CLICKS_TO_OPEN;
    if (_taps != needed) return;
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushPopup(UIScreens::SECRET_POPUP);
    _taps = 0;
}

HiddenSecretButton* HiddenSecretButton::Create(engine::GameObject& parent, int32_t width, int32_t height) {
    engine::GameObject* area = engine::GameObject::Create("HiddenSecretButton");
    area->transform()->SetParent(parent.transform(), false);
    area->SetLayer(parent.layer()); // seen by the camera that sees its parent
    auto* widget = area->AddComponent<engine::ui::Widget>();
    widget->SetDimensions(width, height);
    widget->SetAlpha(0.0f);
    area->AddComponent<engine::ui::BoxCollider>()->FitToWidget(widget);
    auto* button = area->AddComponent<HiddenSecretButton>();
    area->AddComponent<engine::ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<HiddenSecretButton&>(c).OnClick(); },
        "HiddenSecretButton.OnClick");
    return button;
}

} // namespace DevTools
