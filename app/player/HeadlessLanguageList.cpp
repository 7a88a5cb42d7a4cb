#include "app/player/HeadlessLanguageList.h"

#include "app/player/TapWalk.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/settings/LanguageSelectionPopup.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using UI::Popups::LanguageSelectionPopupInternal::LanguageCellController;

// Simulated seconds the player waits for a popup to come or go.
constexpr double kScreenSeconds = 5;
// A tap that opened nothing yet is made again after half a second.
constexpr double kRetapSeconds = 0.5;

enum class Step { Off, ToSettings, ToLanguages, Reading, ClosingLanguages, ClosingSettings, Done };

struct State {
    Step step = Step::Off;
    TapWalk walk;
    bool opened = false;
    int32_t rows = 0;    // rows the list shows with a language
    std::string marked;  // the marked row's language, as it reads
    std::string outcome; // what went wrong, printed once the popups are closed
};

State& S() {
    static State state;
    return state;
}

void Next(Step step) {
    S().step = step;
    S().walk.Begin();
}

// Taps the control of that name on the popup, once each half second.
void TapOn(const UIScreenController& screens, std::string_view popup, std::string_view control) {
    S().walk.Tap(TapWalk::Named(screens, popup, control), kRetapSeconds);
}

// The rows the list shows: those holding a language, and the marked one's text.
void Read(const UIScreenController& screens) {
    State& s = S();
    const UIScreen* list = screens.GetScreenFromCache(UIScreens::LANGUAGE_SELECTION_POPUP);
    if (!list) return;
    for (const LanguageCellController* cell :
         list->gameObject()->GetComponentsInChildren<LanguageCellController>(false)) {
        if (!cell->locale()) continue;
        ++s.rows;
        if (cell->marked()) s.marked = cell->locale()->nativeName;
    }
}

void Finish() {
    State& s = S();
    std::string line = "runner: language list: ";
    if (s.opened) {
        line += "opened from the settings popup, " + std::to_string(s.rows) + " languages shown, ";
        line += s.marked.empty() ? std::string("none marked") : s.marked + " marked";
    }
    if (!s.outcome.empty()) line += (s.opened ? "; " : "") + s.outcome;
    std::printf("%s\n", line.c_str());
    s.step = Step::Done;
}

// Closes what is open on the way back to the front screen, to say there what went wrong.
void Leave(const char* outcome) {
    S().outcome = outcome;
    Next(Step::ClosingLanguages);
}

} // namespace

void HeadlessLanguageList::Enable() {
    S().step = Step::ToSettings;
}

bool HeadlessLanguageList::Looking() {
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
        if (settings == TapWalk::Settings::Shown) Next(Step::ToLanguages);
        if (settings == TapWalk::Settings::Missed) Leave("the settings popup did not open");
        return settings != TapWalk::Settings::Idle;
    }
    case Step::ToLanguages:
        if (popup == UIScreens::LANGUAGE_SELECTION_POPUP) {
            s.opened = true;
            Next(Step::Reading);
            return true;
        }
        if (popup != UIScreens::SETTINGS_POPUP || s.walk.Waited(kScreenSeconds)) {
            Leave("the language row opened no list");
            return true;
        }
        if (settled) TapOn(*screens, UIScreens::SETTINGS_POPUP, "languageSelectionButton");
        return true;
    case Step::Reading:
        if (popup != UIScreens::LANGUAGE_SELECTION_POPUP) {
            Leave("the list closed before it was read");
            return true;
        }
        if (!settled) return true;
        Read(*screens);
        Next(Step::ClosingLanguages);
        return true;
    case Step::ClosingLanguages:
        if (popup != UIScreens::LANGUAGE_SELECTION_POPUP) {
            Next(Step::ClosingSettings);
            return true;
        }
        if (s.walk.Waited(kScreenSeconds)) {
            Finish();
            return false;
        }
        if (settled) TapOn(*screens, UIScreens::LANGUAGE_SELECTION_POPUP, "CloseButton");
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
