#include "app/player/HeadlessDiagnostics.h"

#include "app/player/TapWalk.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Simulated seconds the player waits for a popup to come or go, or for the copy.
constexpr double kScreenSeconds = 5;
// A tap on the settings button that opened nothing yet is made again after half a second.
constexpr double kRetapSeconds = 0.5;
// Taps on the invisible control, at most: a build for players needs three.
constexpr int32_t kMaxHiddenTaps = 5;
// The tabs shown after the first, which opens with the popup; the first last again.
constexpr const char* kTabs[] = {"Tab2", "Tab3", "Tab4", "Tab1"};

enum class Step { Off, ToSettings, Opening, Tabs, Copying, ClosingDiagnostics, ClosingSettings, Done };

struct State {
    Step step = Step::Off;
    TapWalk walk;
    int32_t hiddenTaps = 0;
    size_t tab = 0;
    bool opened = false;
    bool copyTapped = false;
    size_t copiedLines = 0;
    std::string outcome; // what went wrong, printed once both popups are closed
};

State& S() {
    static State state;
    return state;
}

// The step's clock restarts; the last tap is kept.
void Next(Step step) {
    S().step = step;
    S().walk.since = TapWalk::Now();
}

// Taps the control of that name on the popup; false when no tap reaches it.
bool TapOn(const UIScreenController& screens, std::string_view popup, std::string_view control) {
    const std::optional<engine::Vector2> at = TapWalk::Named(screens, popup, control);
    if (at) S().walk.Press(*at);
    return at.has_value();
}

std::string Taps(int32_t taps) {
    return std::to_string(taps) + (taps == 1 ? " tap" : " taps") + " on the settings popup's version";
}

void Finish() {
    State& s = S();
    std::string line = "runner: diagnostic popup: ";
    if (s.opened) {
        line += "opened by " + Taps(s.hiddenTaps);
        if (s.tab == std::size(kTabs)) line += ", its four tabs shown";
        if (s.copiedLines > 0) line += ", " + std::to_string(s.copiedLines) + " lines copied";
    }
    if (!s.outcome.empty()) line += (s.opened ? "; " : "") + s.outcome;
    if (!s.opened && s.hiddenTaps > 0) line += " after " + Taps(s.hiddenTaps);
    std::printf("%s\n", line.c_str());
    s.step = Step::Done;
}

// Closes what is open on the way back to the front screen, to say there what went wrong.
void Leave(const char* outcome) {
    S().outcome = outcome;
    Next(Step::ClosingDiagnostics);
}

size_t LinesOf(const std::string& text) {
    if (text.empty()) return 0;
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + (text.back() == '\n' ? 0 : 1);
}

} // namespace

void HeadlessDiagnostics::Enable() {
    S().step = Step::ToSettings;
}

bool HeadlessDiagnostics::Looking() {
    using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;
    State& s = S();
    UIScreenController* screens = UIScreenController::Instance();
    if (s.step == Step::Off || s.step == Step::Done || !screens) return false;
    if (s.walk.LetGo()) return true;
    const TapWalk::Sight sight = TapWalk::Look(*screens);
    const std::string& popup = sight.popup;
    const bool settled = sight.settled;
    switch (s.step) {
    case Step::ToSettings: {
        const TapWalk::Settings settings = s.walk.ToSettings(sight, kScreenSeconds, kRetapSeconds);
        if (settings == TapWalk::Settings::Shown) Next(Step::Opening);
        if (settings == TapWalk::Settings::Missed) Leave("the settings popup did not open");
        return settings != TapWalk::Settings::Idle;
    }
    case Step::Opening:
        if (popup == UIScreens::SECRET_POPUP) {
            s.opened = true;
            Next(Step::Tabs);
            return true;
        }
        if (popup != UIScreens::SETTINGS_POPUP || s.hiddenTaps >= kMaxHiddenTaps) {
            Leave("did not open");
            return true;
        }
        if (!settled) return true;
        if (TapOn(*screens, UIScreens::SETTINGS_POPUP, "HiddenSecretButton"))
            ++s.hiddenTaps;
        else
            Leave("no invisible control to tap on the settings popup");
        return true;
    case Step::Tabs:
        if (popup != UIScreens::SECRET_POPUP) {
            Leave("closed before its tabs were shown");
            return true;
        }
        if (!settled) return true;
        if (s.tab == std::size(kTabs)) {
            Next(Step::Copying);
        } else if (TapOn(*screens, UIScreens::SECRET_POPUP, kTabs[s.tab])) {
            ++s.tab;
        } else {
            Leave("a tab did not take the tap");
        }
        return true;
    case Step::Copying:
        // One tap on the copy button, then the clipboard holds the values.
        if (!s.copyTapped) {
            if (!settled) return true;
            if (!TapOn(*screens, UIScreens::SECRET_POPUP, "CopyButton")) Leave("no copy button to tap");
            s.copyTapped = true;
        } else if (const std::string& copied = DeviceUtilitySimulated::clipboardText(); !copied.empty()) {
            s.copiedLines = LinesOf(copied);
            Next(Step::ClosingDiagnostics);
        } else if (s.walk.Waited(kScreenSeconds)) {
            Leave("the copy button copied nothing");
        }
        return true;
    case Step::ClosingDiagnostics:
        if (popup != UIScreens::SECRET_POPUP) {
            Next(Step::ClosingSettings);
            return true;
        }
        if (s.walk.Waited(kScreenSeconds)) {
            Finish();
            return false;
        }
        if (settled) TapOn(*screens, UIScreens::SECRET_POPUP, "1CloseButton");
        return true;
    case Step::ClosingSettings:
        if (popup != UIScreens::SETTINGS_POPUP || s.walk.Waited(kScreenSeconds)) {
            Finish();
            return false;
        }
        if (settled) TapOn(*screens, UIScreens::SETTINGS_POPUP, "CloseButton");
        return true;
    default:
        return false;
    }
}
