#include "app/backend/HeadlessCloudSave.h"

#include "app/backend/HeadlessTournament.h"
#include "app/backend/HeadlessWallClock.h"
#include "app/player/HeadlessTaps.h"
#include "cloudsave/CloudSave.h"
#include "cloudsave/CloudSaveConflictResolver.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "engine/web/WebRequest.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <boost/describe/enum_to_string.hpp>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using Cloud::CloudSave;
using Cloud::CloudSaveState;
using Recommendation = Cloud::Internal::CloudSaveConflictResolver::Recommendation;

// The player gives up after two simulated minutes at the popups with nothing in
// flight, or a minute of real time in all.
constexpr double kMostSeconds = 120;
constexpr auto kMostWait = std::chrono::seconds(60);
// A settings button that brought no popup in this long is tapped again (a second
// tap while it opens would close it).
constexpr double kRetapSeconds = 1;

enum class Goal { Look, SwitchOn, Answer, Done };

struct State {
    bool configured = false;
    bool later = false; // cloud save left off at start-up
    Goal goal = Goal::Look;
    std::optional<engine::Vector2> pressed;
    std::string keptSide; // the side the player's keep button took: "this phone's" or "the cloud's"
    bool answered = false;
    double waited = 0; // simulated seconds at the popups with nothing in flight
    std::optional<std::chrono::steady_clock::time_point> waitUntil;
    // The way to the cloud-save popup through the top bar's settings button and the
    // settings list's cloud-save row, and back by the list's close button.
    bool throughSettings = false;
    std::optional<double> settingsTappedAt; // simulated time of the settings button's tap
    bool rowTapped = false;
    bool closeTapped = false;
    // The player read the comparison behind the promotion's offer before taking it.
    bool readComparison = false;
};

State& S() {
    static State state;
    return state;
}

const char* StateName(CloudSaveState state) {
    return boost::describe::enum_to_string(state, "?");
}

const char* Side(Recommendation recommendation) {
    switch (recommendation) {
    case Recommendation::Mine:
        return "this phone's";
    case Recommendation::Theirs:
        return "the cloud's";
    default:
        return "neither";
    }
}

bool Synchronising() {
    return !CloudSave::initializedAtStartup() || CloudSave::loginRoutineInProgress() ||
           (CloudSave::workingCopy() && CloudSave::workingCopy()->operationInProcess() &&
            CloudSave::state() != CloudSaveState::Conflict);
}

// The front screen, shown and settled, is where the player looks at cloud save.
bool OnFrontScreen(const UIScreenController& screens) {
    return screens.GetTopScreenName() == UIScreens::FRONT_SCREEN && engine::ui::Readiness::IsReady();
}

// The centre of the control of that name in the popup (in the named block when
// given), where a tap reaches it.
std::optional<engine::Vector2> ControlIn(const UIScreenController& screens, std::string_view popup,
                                         std::string_view block, std::string_view name) {
    const UIScreen* screen = screens.GetScreenFromCache(popup);
    if (!screen) return std::nullopt;
    for (engine::GameObject* object : engine::ui::Query::FindByName(name)) {
        if (!object->transform()->IsChildOf(screen->transform())) continue;
        const engine::Transform* parent = object->transform()->parent();
        if (!block.empty() && (!parent || parent->gameObject()->name() != block)) continue;
        if (std::optional<engine::Vector2> centre = HeadlessTaps::TappableAt(*object)) return centre;
    }
    return std::nullopt;
}

// The comparison's block the player keeps: the one under the recommendation's banner,
// else this phone's.
std::string_view KeptBlock(const UIScreenController& screens) {
    const UIScreen* screen = screens.GetScreenFromCache(UIScreens::CLOUDSAVE_COMPARISON_POPUP);
    for (engine::GameObject* banner : engine::ui::Query::FindByName("Banner")) {
        if (!screen || !banner->activeInHierarchy() || !banner->transform()->IsChildOf(screen->transform())) continue;
        const engine::Transform* parent = banner->transform()->parent();
        if (parent && parent->gameObject()->name() == "CloudBlock") return "CloudBlock";
    }
    return "LocalBlock";
}

// The control the player taps next on the cloud-save popup that is up; none when no
// cloud-save popup is up or its control cannot be reached yet.
std::optional<engine::Vector2> NextTap(const UIScreenController& screens, State& s) {
    const std::string popup = screens.GetCurrentPopupName();
    if (popup == UIScreens::CLOUDSAVE_DISABLED_STATUS_POPUP) return ControlIn(screens, popup, "", "ConnectNowButton");
    if (popup == UIScreens::CLOUDSAVE_CELEBRATION_POPUP) return ControlIn(screens, popup, "", "Backdrop");
    // The promotion offers the cloud's side, the one recommended when it shows; the
    // player reads the whole comparison by its link once, and closes it, first.
    if (popup == UIScreens::CLOUDSAVE_ADVANCED_COMPARISON_POPUP) return ControlIn(screens, popup, "", "CloseButton");
    if (popup == UIScreens::CLOUDSAVE_PROMOTION_POPUP) {
        if (!s.readComparison)
            if (std::optional<engine::Vector2> more = ControlIn(screens, popup, "", "MoreInformation")) {
                s.readComparison = true;
                return more;
            }
        std::optional<engine::Vector2> load = ControlIn(screens, popup, "", "LoadButton");
        if (load) s.keptSide = "the cloud's";
        return load;
    }
    if (popup == UIScreens::CLOUDSAVE_STATUS_POPUP) return ControlIn(screens, popup, "", "ReconnectButton");
    if (popup == UIScreens::CLOUDSAVE_COMPARISON_POPUP) {
        const std::string_view block = KeptBlock(screens);
        std::optional<engine::Vector2> keep = ControlIn(screens, popup, block, "KeepButton");
        if (keep) s.keptSide = block == "CloudBlock" ? "the cloud's" : "this phone's";
        return keep;
    }
    if (popup == UIScreens::CLOUDSAVE_CONFIRMATION_POPUP) {
        std::optional<engine::Vector2> good = ControlIn(screens, popup, "", "GoodButton");
        if (good && s.goal == Goal::Answer) s.answered = true;
        return good;
    }
    return std::nullopt;
}

bool CloudPopupUp(const UIScreenController& screens) {
    const std::string popup = screens.GetCurrentPopupName();
    return popup.rfind("CloudSave", 0) == 0 || popup == "ConnectGameCenterPopup";
}

// The tap on the way to the cloud-save row and back: the top bar's settings button
// from the front screen, the row in the settings list, then, once the cloud-save
// popups are gone, the list's close button. None while the interface is busy.
std::optional<engine::Vector2> SettingsTap(const UIScreenController& screens, State& s) {
    if (!engine::ui::Readiness::IsReady()) return std::nullopt;
    const std::string popup = screens.GetCurrentPopupName();
    if (popup == UIScreens::SETTINGS_POPUP) {
        if (s.closeTapped) return std::nullopt;
        if (!s.rowTapped) {
            std::optional<engine::Vector2> row = ControlIn(screens, popup, "", "onlineSaveButton");
            s.rowTapped = row.has_value();
            return row;
        }
        std::optional<engine::Vector2> close = ControlIn(screens, popup, "", "CloseButton");
        s.closeTapped = close.has_value();
        return close;
    }
    if (s.rowTapped || !popup.empty() || !OnFrontScreen(screens)) return std::nullopt;
    const double now = engine::Time::unscaledTimeAsDouble();
    if (s.settingsTappedAt && now - *s.settingsTappedAt < kRetapSeconds) return std::nullopt;
    std::optional<engine::Vector2> button = HeadlessTaps::ReachableNamed("SettingsButton");
    if (button) s.settingsTappedAt = now;
    return button;
}

// The settings list the player went through is closed again (by its button, or by
// the cloud-save popups when they closed it with theirs).
bool BackFromSettings(const UIScreenController& screens, const State& s) {
    if (!s.throughSettings) return true;
    return s.rowTapped && screens.GetCurrentPopupName() != UIScreens::SETTINGS_POPUP &&
           !screens.IsPopupInQueue(UIScreens::SETTINGS_POPUP);
}

void Decide(UIScreenController& screens, State& s) {
    const CloudSaveState state = CloudSave::state();
    std::printf("runner: cloud save: %s after start-up, high score %d\n", StateName(state), PlayerSave::highScore());
    if (state == CloudSaveState::Conflict) {
        const auto* resolver = CloudSave::conflictResolver();
        if (!resolver) {
            s.goal = Goal::Done;
            return;
        }
        const auto& mine = resolver->localData();
        const auto& theirs = resolver->cloudData();
        std::printf(
            "runner: cloud save: conflict: this phone's high score %d and %d characters, the cloud's %d and %d; "
            "recommended: %s save\n",
            mine.highScore, mine.characters, theirs.highScore, theirs.characters, Side(resolver->recommendation()));
        s.goal = Goal::Answer;
        // The front screen offers the promotion for a better cloud copy; else the player
        // opens the status popup from the settings list's cloud-save row.
        s.throughSettings = !screens.IsPopupInQueue(UIScreens::CLOUDSAVE_PROMOTION_POPUP) &&
                            screens.GetCurrentPopupName() != UIScreens::CLOUDSAVE_PROMOTION_POPUP;
        return;
    }
    if (state == CloudSaveState::Inactive && !UserSave::cloudSaveEnabled() && !PreferencesSave::cloudSaveOptedOut() &&
        CloudSave::isAvailable()) {
        if (s.later) {
            std::printf("runner: cloud save: left off for now\n");
            s.goal = Goal::Done;
            return;
        }
        // The settings list's cloud-save row opens the disabled-status popup.
        s.goal = Goal::SwitchOn;
        s.throughSettings = true;
        return;
    }
    s.goal = Goal::Done;
}

void Finish(State& s) {
    const CloudSaveState state = CloudSave::state();
    if (s.goal == Goal::SwitchOn)
        std::printf("runner: cloud save: switched on: %s\n", StateName(state));
    else if (s.answered && state != CloudSaveState::Conflict)
        std::printf("runner: cloud save: conflict resolved: %s save kept, high score %d\n", s.keptSide.c_str(),
                    PlayerSave::highScore());
    else
        std::printf("runner: cloud save: conflict left: %s\n", StateName(state));
    s.goal = Goal::Done;
}

} // namespace

std::string HeadlessCloudSave::AddressProblem(const std::string& address) {
    // The same rules as the tournament's address: https, a host, printable ASCII.
    return HeadlessTournament::AddressProblem(address);
}

bool HeadlessCloudSave::Configure(const Options& options) {
    if (options.address.empty() || options.accountAddress.empty()) return true;
    BuildConfiguration values = BuildConfiguration::Get();
    values.cloudSaveUrl = options.address;
    values.authUrl = options.accountAddress;
    BuildConfiguration::Replace(std::move(values));
    S().configured = true;
    S().later = options.later;
    return true;
}

void HeadlessCloudSave::Step() {
    State& s = S();
    if (!s.configured) return;
    // The sign-in and the synchronisations have limits on the game's clock: only
    // while their exchanges are in flight.
    if (Synchronising() && engine::WebRequests::activeCount() > 0) headless::KeepFrameToTheWallClock();
    if (s.goal == Goal::Done) return;
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    const auto now = std::chrono::steady_clock::now();
    if (!s.waitUntil) s.waitUntil = now + kMostWait;
    if (!Synchronising()) s.waited += engine::Time::unscaledDeltaTime();
    if (s.waited > kMostSeconds || now > *s.waitUntil) {
        std::printf("runner: cloud save: the player gave up waiting\n");
        s.goal = Goal::Done;
        return;
    }
    if (s.pressed) {
        HeadlessTaps::LetGo(s.pressed);
        return;
    }
    if (Synchronising()) return;
    if (s.goal == Goal::Look) {
        // Once the front screen's other popups are gone; the front screen may have
        // put up a cloud-save popup of its own.
        if (OnFrontScreen(*screens) && (!screens->isShowingPopup() || CloudPopupUp(*screens))) Decide(*screens, s);
        return;
    }
    if (std::optional<engine::Vector2> tap = NextTap(*screens, s)) {
        HeadlessTaps::Press(s.pressed, *tap);
        return;
    }
    // Done once the popups the player went through are gone and nothing runs.
    if (CloudPopupUp(*screens) || screens->IsPopupInQueue(UIScreens::CLOUDSAVE_STATUS_POPUP) ||
        screens->IsPopupInQueue(UIScreens::CLOUDSAVE_DISABLED_STATUS_POPUP) ||
        screens->IsPopupInQueue(UIScreens::CLOUDSAVE_PROMOTION_POPUP) ||
        screens->IsPopupInQueue(UIScreens::CLOUDSAVE_CELEBRATION_POPUP))
        return;
    if (s.throughSettings) {
        if (std::optional<engine::Vector2> tap = SettingsTap(*screens, s)) {
            HeadlessTaps::Press(s.pressed, *tap);
            return;
        }
        if (!BackFromSettings(*screens, s)) return;
    }
    if (s.goal == Goal::SwitchOn && CloudSave::state() == CloudSaveState::Inactive && !UserSave::cloudSaveEnabled())
        return;
    if (s.goal == Goal::Answer && !s.answered) return;
    // The kept side's records are read back by the app's refresh.
    if (AppRefresh::pendingAppRefresh() || AppRefresh::refreshInProgress()) return;
    Finish(s);
}

bool HeadlessCloudSave::Busy() {
    const State& s = S();
    if (!s.configured || s.goal == Goal::Done) return false;
    // Another popup over the front screen is the session's to dismiss first.
    const UIScreenController* screens = UIScreenController::Instance();
    if (s.goal == Goal::Look && screens && screens->isShowingPopup() && !CloudPopupUp(*screens)) return false;
    return true;
}

void HeadlessCloudSave::Stop() {
    S() = State{};
}
