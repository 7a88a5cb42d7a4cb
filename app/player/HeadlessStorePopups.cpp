#include "app/player/HeadlessStorePopups.h"

#include "app/player/HeadlessTaps.h"
#include "app/player/TapWalk.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/front/FrontScreen.h"
#include "ui/rewards/celebration/RestoredContentHelper.h"
#include "ui/store/popups/PromoCodePopup.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using HeadlessTaps::ReachableNamed;

// Simulated seconds the player waits for a popup to come or go, or for a button to
// slide in; a tap that opened nothing yet is made again after half a second.
constexpr double kScreenSeconds = 5;
constexpr double kRetapSeconds = 0.5;
// The settings list is dragged a few times to bring its promo-code row into reach.
constexpr int32_t kMaxDrags = 4;
// The redemption service has ten seconds to answer; the player waits a little longer.
constexpr double kAnswerSeconds = 15;

enum class Step {
    Off,
    ToFront,
    CoinBox,
    CloseStore,
    BonusButton,
    CloseBonus,
    ToSettings,
    PromoRow,
    Field,
    Typing,
    Submit,
    Redeeming,
    CloseRestored,
    ClosePromo,
    CloseSettings,
    Done
};

struct State {
    Step step = Step::Off;
    TapWalk walk;
    std::vector<std::pair<engine::TouchPhase, engine::Vector2>> touches; // a drag's, one a frame
    int32_t drags = 0;
    std::vector<std::string> opened; // each popup as it showed, with what opened it
    std::string answer;              // what came of the code
    std::string outcome;             // what went wrong, printed once the popups are closed
};

State& S() {
    static State state;
    return state;
}

void Next(Step step) {
    S().step = step;
    S().walk.Begin();
}

// Taps the point once the interface is at rest and the last tap had its time; true
// when it tapped.
bool TapAt(const std::optional<engine::Vector2>& at) {
    TapWalk& walk = S().walk;
    if (!at || !engine::ui::Readiness::IsReady() ||
        (walk.lastTap >= 0 && TapWalk::Now() - walk.lastTap < kRetapSeconds))
        return false;
    walk.Press(*at);
    walk.lastTap = TapWalk::Now();
    return true;
}

// Taps the control of that name on the popup or screen.
bool TapOn(const UIScreenController& screens, std::string_view on, std::string_view control) {
    return TapAt(TapWalk::Named(screens, on, control));
}

// Closes what is open on the way back to the front screen, to say there what went wrong.
void Leave(std::string outcome) {
    S().outcome = std::move(outcome);
    Next(Step::ClosePromo);
}

void Finish() {
    State& s = S();
    std::string line = "runner: store popups: ";
    for (size_t i = 0; i < s.opened.size(); ++i)
        line += (i ? ", " : "") + s.opened[i];
    if (!s.answer.empty()) line += "; " + s.answer;
    if (!s.outcome.empty()) line += (s.opened.empty() ? "" : "; ") + s.outcome;
    std::printf("%s\n", line.c_str());
    s.step = Step::Done;
}

// The popup showed: noted with what opened it, and the next step begins.
bool Opened(std::string_view popup, const char* by, Step next) {
    S().opened.push_back(std::string(popup) + " by " + by);
    Next(next);
    return true;
}

// Taps the popup's control until the popup has gone; then the next step begins.
bool CloseBy(const UIScreenController& screens, const std::string& popup, std::string_view shown,
             std::string_view control, Step next) {
    if (popup != shown) {
        Next(next);
        return true;
    }
    if (S().walk.Waited(kScreenSeconds)) {
        S().outcome = std::string(shown) + " did not close";
        Finish();
        return false;
    }
    TapOn(screens, shown, control);
    return true;
}

// The front screen's first-purchase bonus button, where a tap reaches it.
std::optional<engine::Vector2> BonusButton(const UIScreenController& screens) {
    const auto* front = dynamic_cast<const FrontScreen*>(screens.GetScreenFromCache(UIScreens::FRONT_SCREEN));
    const engine::GameObject* button =
        front ? front->ButtonObject(FrontScreen::AnimatingButton::FirstPurchaseBonusButton) : nullptr;
    return button ? HeadlessTaps::TappableAt(*button) : std::nullopt;
}

// The promo-code row lies further down the settings list: the finger drags the list up
// from its lowest row that a tap reaches.
void DragSettingsList(const UIScreenController& screens) {
    State& s = S();
    const engine::Transform* settings = TapWalk::ScreenTransform(screens, UIScreens::SETTINGS_POPUP);
    if (!settings || s.drags >= kMaxDrags || !engine::ui::Readiness::IsReady() ||
        TapWalk::Now() - s.walk.lastTap < kRetapSeconds)
        return;
    std::optional<engine::Vector2> from;
    for (const engine::ui::DragScrollView* row :
         settings->gameObject()->GetComponentsInChildren<engine::ui::DragScrollView>())
        if (const std::optional<engine::Vector2> at = HeadlessTaps::TappableAt(*row->gameObject()))
            if (!from || at->y < from->y) from = at;
    if (!from) return;
    ++s.drags;
    s.walk.lastTap = TapWalk::Now();
    const engine::Vector2 to{from->x, from->y + 400.0f};
    constexpr int32_t kSteps = 4;
    s.touches.emplace_back(engine::TouchPhase::Began, *from);
    for (int32_t i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        s.touches.emplace_back(engine::TouchPhase::Moved, engine::Vector2{from->x, from->y + (to.y - from->y) * t});
    }
    s.touches.emplace_back(engine::TouchPhase::Ended, to);
}

// The refusal the promo-code popup shows; empty while it shows none.
std::string RefusalShown(const UIScreenController& screens) {
    const auto* popup = dynamic_cast<const PromoCodePopup*>(screens.GetScreenFromCache(UIScreens::PROMO_CODE_POPUP));
    const engine::GameObject* box = popup ? popup->_errorBoxObject.get() : nullptr;
    const engine::ui::Label* text = popup ? popup->_errorBoxLabel.get() : nullptr;
    return box && text && box->activeInHierarchy() ? text->text() : std::string();
}

// The restored-items popup's rows, quoted.
std::string RowsShown(const UIScreenController& screens) {
    const auto* popup =
        dynamic_cast<const PromoCodeRestoredPopup*>(screens.GetScreenFromCache(UIScreens::PROMO_CODE_RESTORED_POPUP));
    std::string rows;
    if (!popup) return rows;
    for (const engine::Ref<engine::GameObject>& row : popup->rows()) {
        const RestoredContentHelper* helper = row ? row->GetComponent<RestoredContentHelper>() : nullptr;
        const engine::ui::Label* label = helper ? helper->_objLabel.get() : nullptr;
        if (label) rows += (rows.empty() ? "\"" : ", \"") + label->text() + "\"";
    }
    return rows;
}

bool Redeeming(const UIScreenController& screens, const std::string& popup) {
    if (popup == UIScreens::PROMO_CODE_RESTORED_POPUP && engine::ui::Readiness::IsReady()) {
        S().answer = std::string("the code ") + HeadlessStorePopups::kCode + " restored, in " +
                     std::string(UIScreens::PROMO_CODE_RESTORED_POPUP) + ": " + RowsShown(screens);
        Next(Step::CloseRestored);
        return true;
    }
    if (popup == UIScreens::PROMO_CODE_POPUP) {
        if (const std::string refusal = RefusalShown(screens); !refusal.empty()) {
            S().answer = std::string("the code ") + HeadlessStorePopups::kCode + " refused: \"" + refusal + "\"";
            Next(Step::ClosePromo);
            return true;
        }
    }
    if (S().walk.Waited(kAnswerSeconds)) Leave("no answer to the code");
    return true;
}

} // namespace

void HeadlessStorePopups::Enable() {
    S().step = Step::ToFront;
}

bool HeadlessStorePopups::Looking() {
    State& s = S();
    UIScreenController* screens = UIScreenController::Instance();
    if (s.step == Step::Off || s.step == Step::Done || !screens) return false;
    if (s.walk.LetGo()) return true;
    if (!s.touches.empty()) {
        HeadlessTaps::Touch(s.touches.front().first, s.touches.front().second);
        s.touches.erase(s.touches.begin());
        return true;
    }
    const TapWalk::Sight sight = TapWalk::Look(*screens);
    const std::string& popup = sight.popup;
    switch (s.step) {
    case Step::ToFront:
        if (!s.walk.FromFront(sight)) return false;
        Next(Step::CoinBox);
        return true;
    case Step::CoinBox:
        if (popup == UIScreens::STORE_POPUP) return Opened(popup, "the coin box", Step::CloseStore);
        if (s.walk.Waited(kScreenSeconds)) {
            s.outcome = "the coin box opened no store popup";
            Next(Step::BonusButton);
        } else if (popup.empty()) {
            // The coin box is the top bar's, over every menu screen.
            TapAt(ReachableNamed("Coinbox"));
        }
        return true;
    case Step::CloseStore:
        return CloseBy(*screens, popup, UIScreens::STORE_POPUP, "CloseButton", Step::BonusButton);
    case Step::BonusButton:
        if (popup == UIScreens::FIRST_PURCHASE_BONUS_POPUP)
            return Opened(popup, "the front screen's bonus button", Step::CloseBonus);
        if (s.walk.Waited(kScreenSeconds)) {
            s.opened.push_back("no first-purchase bonus button");
            Next(Step::ToSettings);
        } else if (popup.empty()) {
            // The button slides into the offer column with the front screen's other buttons.
            TapAt(BonusButton(*screens));
        }
        return true;
    case Step::CloseBonus:
        return CloseBy(*screens, popup, UIScreens::FIRST_PURCHASE_BONUS_POPUP, "CloseButton", Step::ToSettings);
    case Step::ToSettings:
        if (popup == UIScreens::SETTINGS_POPUP) {
            Next(Step::PromoRow);
            return true;
        }
        if (s.walk.Waited(kScreenSeconds)) {
            s.outcome = "the settings popup did not open";
            Finish();
            return false;
        }
        if (popup.empty()) TapAt(ReachableNamed("SettingsButton"));
        return true;
    case Step::PromoRow:
        if (popup == UIScreens::PROMO_CODE_POPUP) return Opened(popup, "the settings popup's row", Step::Field);
        if (popup != UIScreens::SETTINGS_POPUP || s.walk.Waited(kScreenSeconds)) {
            Leave("the settings popup's promo-code row opened nothing");
            return true;
        }
        if (!TapOn(*screens, UIScreens::SETTINGS_POPUP, "promoCodeButton")) DragSettingsList(*screens);
        return true;
    case Step::Field:
        // A tap on the field brings the keyboard up; the code is typed on the next frame.
        if (popup != UIScreens::PROMO_CODE_POPUP) {
            Leave("the promo-code popup closed before the code was typed");
        } else if (TapOn(*screens, UIScreens::PROMO_CODE_POPUP, "EntryField")) {
            Next(Step::Typing);
        } else if (s.walk.Waited(kScreenSeconds)) {
            Leave("no field to type the code in");
        }
        return true;
    case Step::Typing:
        engine::Input::InjectText(kCode);
        Next(Step::Submit);
        return true;
    case Step::Submit:
        if (popup != UIScreens::PROMO_CODE_POPUP) {
            Leave("the promo-code popup closed before the code was confirmed");
        } else if (TapOn(*screens, UIScreens::PROMO_CODE_POPUP, "OkButton")) {
            Next(Step::Redeeming);
        } else if (s.walk.Waited(kScreenSeconds)) {
            Leave("no OK button to confirm the code");
        }
        return true;
    case Step::Redeeming:
        return Redeeming(*screens, popup);
    case Step::CloseRestored:
        return CloseBy(*screens, popup, UIScreens::PROMO_CODE_RESTORED_POPUP, "OkButton", Step::CloseSettings);
    case Step::ClosePromo:
        return CloseBy(*screens, popup, UIScreens::PROMO_CODE_POPUP, "CloseButton", Step::CloseSettings);
    case Step::CloseSettings:
        if (popup != UIScreens::SETTINGS_POPUP || s.walk.Waited(kScreenSeconds)) {
            Finish();
            return false;
        }
        TapOn(*screens, UIScreens::SETTINGS_POPUP, "CloseButton");
        return true;
    default:
        return false;
    }
}
