/*
 * Turns what the menus show on a frame into at most one timed tap. Look gathers the screen state,
 * FromFront starts the step's clock from it, and ToSettings builds on both to reach the settings
 * popup. Both since and lastTap are read from Now, so they can be compared with it directly.
 */
#include "app/player/TapWalk.h"

#include "app/player/HeadlessTaps.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Readiness.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

TapWalk::Sight TapWalk::Look(const UIScreenController& screens) {
    Sight sight;
    sight.top = screens.GetTopScreenName();
    sight.popup = screens.isShowingPopup() ? screens.GetCurrentPopupName() : std::string();
    sight.settled = engine::ui::Readiness::IsReady();
    return sight;
}

double TapWalk::Now() {
    return engine::Time::unscaledTimeAsDouble();
}

void TapWalk::Begin() {
    since = Now();
    lastTap = -1;
}

bool TapWalk::Waited(double seconds) const {
    return Now() - since > seconds;
}

bool TapWalk::LetGo() {
    if (!pressed) return false;
    HeadlessTaps::LetGo(pressed);
    return true;
}

void TapWalk::Press(engine::Vector2 at) {
    HeadlessTaps::Press(pressed, at);
}

bool TapWalk::Tap(const std::optional<engine::Vector2>& at, double retapSeconds) {
    // A missing point leaves lastTap alone, so waiting for a control costs no retap time. The gap
    // must be exceeded: with 2 seconds and a tap at 10, 12 is refused and 12.1 presses.
    if (!at || Now() - lastTap <= retapSeconds) return false;
    Press(*at);
    lastTap = Now();
    return true;
}

const engine::Transform* TapWalk::ScreenTransform(const UIScreenController& screens, std::string_view name) {
    const UIScreen* screen = screens.GetScreenFromCache(name);
    return screen ? screen->transform() : nullptr;
}

std::optional<engine::Vector2> TapWalk::Named(const UIScreenController& screens, std::string_view on,
                                              std::string_view control) {
    if (on.empty()) return HeadlessTaps::ReachableNamed(control);
    const engine::Transform* shown = ScreenTransform(screens, on);
    // An unbuilt screen gives no point; a wider search could hit a control of the same name
    // elsewhere.
    return shown ? HeadlessTaps::ReachableNamed(control, shown) : std::nullopt;
}

bool TapWalk::FromFront(const Sight& sight) {
    // Checked only until the clock starts; later frames pass even with the front screen gone.
    if (since < 0) {
        if (sight.top != UIScreens::FRONT_SCREEN || !sight.popup.empty() || !sight.settled) return false;
        since = Now();
    }
    return true;
}

TapWalk::Settings TapWalk::ToSettings(const Sight& sight, double giveUpSeconds, double retapSeconds) {
    if (!FromFront(sight)) return Settings::Idle;
    // Tested before the time limit, so a popup that arrives late still counts as shown.
    if (sight.popup == UIScreens::SETTINGS_POPUP) return Settings::Shown;
    if (Waited(giveUpSeconds)) return Settings::Missed;
    // Time spent under another popup still runs towards the limit above.
    if (!sight.popup.empty()) return Settings::Idle;
    // The settings button is the top bar's, over every menu screen.
    if (sight.settled) Tap(HeadlessTaps::ReachableNamed("SettingsButton"), retapSeconds);
    return Settings::Tapping;
}
