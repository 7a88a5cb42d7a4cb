/*
 * Places copies of the popups' prefab parts and runs their shared closing steps. Both placing
 * functions go through one helper and then fit the copy to its use, while the closing steps do
 * nothing when the controller they need does not exist.
 */
#include "ui/events/LimitedPopupSteps.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/models/UIModelController.h"

namespace LimitedPopupSteps {

namespace {

engine::GameObject* Place(engine::GameObject& prefab, engine::ui::Widget* parent, engine::Transform& popup) {
    engine::GameObject* made = engine::Instantiate(&prefab, parent ? parent->transform() : &popup, false);
    // The copy is switched on explicitly, since a prefab kept inactive would give an inactive
    // copy.
    made->SetActive(true);
    return made;
}

} // namespace

engine::GameObject* PlaceButton(engine::GameObject& prefab, engine::ui::Widget* parent, engine::Transform& popup) {
    engine::GameObject* made = Place(prefab, parent, popup);
    made->transform()->SetLocalPosition({0, 0, 0});
    if (auto* widget = made->GetComponent<engine::ui::Widget>(); widget && parent) {
        // The width is set before the box is fitted, because the fit uses the widget's size at
        // that moment.
        widget->SetWidth(parent->width());
        // The touch area grows with the button.
        if (auto* box = made->GetComponent<engine::ui::BoxCollider>()) box->FitToWidget(widget);
    }
    return made;
}

UI::Generic::TimerHelper* PlaceTimer(engine::GameObject& prefab, engine::ui::Widget* parent, engine::Transform& popup) {
    auto* timer = Place(prefab, parent, popup)->GetComponent<UI::Generic::TimerHelper>();
    if (timer)
        timer->SetTimerColors(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR,
                              GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    return timer;
}

void CloseUpTo(const std::string& openedAs, std::string_view own) {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->CloseActivePopups(openedAs.empty() ? std::string(own) : openedAs);
}

void LeaveModelScreen(ModelScreen screen) {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance()) {
        models->ClearScreenAnchor(screen);
        models->DeactivateModelScreen(screen, true);
    }
}

// One call adds one entry to both lists, so the positions match: Add("a", true) and then Add("b",
// false) give "a bought;b bought;" and "yes;no;".
void ClosedReport::Add(const std::string& what, bool bought) {
    keys += what + " bought;";
    values += std::string(bought ? "yes" : "no") + ";";
}

} // namespace LimitedPopupSteps
