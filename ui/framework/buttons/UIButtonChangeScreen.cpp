/*
 * Turns a tap into one call on the screen controller. Send resolves the target name from the
 * change type, does the bookkeeping (page count, coin log, input flag), and then checks that the
 * button is usable and a controller exists before it changes anything. The name lists play no part
 * in that: they are copies of the registry for choosing a target. LogMoreCoinsClicked is static so
 * that a button of another class can log the same event.
 */
#include "ui/framework/buttons/UIButtonChangeScreen.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/logging/SDebug.h"
#include "game/run/InputManager.h"
#include "startup/config/ABTestManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

namespace {

// Makes strings of its own, so that sorting the lists leaves the registry's order alone.
template <class Names>
std::vector<std::string> Copy(const Names& names) {
    return std::vector<std::string>(names.begin(), names.end());
}

} // namespace

// The lists stand in registry order until UpdateAndSortLists is called.
UIButtonChangeScreen::UIButtonChangeScreen() : _popups(Copy(UIScreens::POPUPS)), _screens(Copy(UIScreens::SCREENS)) {}

std::string UIButtonChangeScreen::GetScreenOrPopupName() const {
    switch (screenChangeType) {
    case ScreenChangeType::PushScreen:
    case ScreenChangeType::SwitchScreen:
        return _screenName;
    case ScreenChangeType::QueuePopup:
    case ScreenChangeType::PushPopup:
        return _popupName;
    case ScreenChangeType::BackToPrevious:
    case ScreenChangeType::ClosePopup:
        return {};
    }
    // All the named types return above, so just a value outside the enum gets here.
    VARNOK::Common::Exceptions::SwitchDefaultException::Throw(screenChangeType);
}

bool UIButtonChangeScreen::ShowScreens() const {
    return screenChangeType == ScreenChangeType::PushScreen || screenChangeType == ScreenChangeType::SwitchScreen;
}

bool UIButtonChangeScreen::ShowPopups() const {
    return screenChangeType == ScreenChangeType::QueuePopup || screenChangeType == ScreenChangeType::PushPopup;
}

void UIButtonChangeScreen::UpdateAndSortLists() {
    _popups = Copy(UIScreens::POPUPS);
    _screens = Copy(UIScreens::SCREENS);
    std::sort(_popups.begin(), _popups.end());
    std::sort(_screens.begin(), _screens.end());
}

void UIButtonChangeScreen::LogMoreCoinsClicked() {
    const UIScreenController* controller = UIScreenController::Instance();
    // A missing controller is treated like a missing top screen: the event goes out without a
    // parameter.
    const std::string top = controller ? controller->GetTopScreenName() : std::string();
    if (top.empty())
        Flurry::LogEvent("More coins button clicked");
    else
        Flurry::LogEventWithAParameter("More coins button clicked", "Screen Name", top);
}

void UIButtonChangeScreen::Send() {
    using VARNOK::Orvane::Inputs::InputManager;
    const std::string target = GetScreenOrPopupName();
    // Counted ahead of the enabled check, so a send from a disabled button counts too. For going
    // back and closing the target is empty.
    ABTest::ABTestManager::CountPages(target);
    UIScreenController* controller = UIScreenController::Instance();
    if (target == UIScreens::STORE_POPUP) {
        LogMoreCoinsClicked();
    } else if (target == UIScreens::PAUSE_SCREEN ||
               (target == UIScreens::INGAME_SCREEN && controller &&
                controller->GetCurrentPopupName() == UIScreens::CONSUMABLES_POPUP)) {
        // The tap must not also steer the runner.
        if (InputManager::IsInstantiated()) InputManager::Instance()->SetWasButtonClicked(true);
    }
    if (!enabled() || !gameObject()->activeInHierarchy()) return;
    // Going back and closing carry no name, so an empty target is no error for them.
    const bool needsName = screenChangeType == ScreenChangeType::PushScreen ||
                           screenChangeType == ScreenChangeType::SwitchScreen ||
                           screenChangeType == ScreenChangeType::QueuePopup;
    if (target.empty() && needsName)
        SDebug::LogError(gameObject()->name() + " tried to send an empty Change Screen message", this);
    // Tested this late so that the page count and the coin log work without a controller.
    if (!controller) return;
    switch (screenChangeType) {
    case ScreenChangeType::PushScreen:
        controller->PushScreen(target);
        break;
    case ScreenChangeType::SwitchScreen:
        controller->SwitchScreen(target);
        break;
    case ScreenChangeType::BackToPrevious:
        controller->BackToPreviousScreen();
        break;
    case ScreenChangeType::QueuePopup:
        controller->QueuePopup(target);
        break;
    case ScreenChangeType::ClosePopup:
        controller->ClosePopup();
        break;
    case ScreenChangeType::PushPopup:
        controller->PushPopup(target);
        break;
    // An unknown type has already thrown in GetScreenOrPopupName; a type added there needs its own
    // case here as well.
    default:
        VARNOK::Common::Exceptions::SwitchDefaultException::Throw(screenChangeType);
    }
}
