/*
 * Walks through a list of legs, each naming a control, what must be on top before the tap and what
 * must be on top after it. Visiting() waits for a quiet front screen, Start() builds the list, and
 * each call of Step() then does one small thing: let go, wait, tap or move on. Remarks gather
 * through Say() and are printed once, when Next() passes the last leg. A leg that runs out of time
 * ends the whole look, as the later legs build on it.
 */
#include "app/session/TournamentPopupsScene.h"

#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Readiness.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/front/GuidelineButton.h"

#include <cstdio>

namespace {

// A control that does not come, or a tap whose screen or popup does not, in 5 s ends the look.
constexpr double kGiveUpSeconds = 5;
// A tap the interface did not take (its screen still sliding in) is made again after this.
constexpr double kRetapSeconds = 1.5;

// The popup on top, else the screen on top.
std::string Shown(const UIScreenController& screens) {
    // Lets a leg name a screen or a popup alike in `under` and `then`.
    return screens.isShowingPopup() ? screens.GetCurrentPopupName() : TopScreenName();
}

// The front screen's friends button shows its guide marker.
bool FriendsButtonInvites(const UIScreenController& screens) {
    const UIScreen* front = screens.GetScreenFromCache(UIScreens::FRONT_SCREEN);
    // The loop does not stop at a match, so the last child of that name counts. A missing screen,
    // button or component answers false, and Start() then leaves out the introduction.
    const engine::Transform* found = nullptr;
    if (front)
        for (engine::Transform* t : front->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == "FriendsButton") found = t;
    const auto* button = found ? found->gameObject()->GetComponent<GuidelineButton>() : nullptr;
    return button && button->showIcon();
}

} // namespace

void TournamentPopupsScene::AddNotDone(const std::string& never, std::vector<SessionNotDone>& notDone) const {
    if (m_log.options.openTournamentPopups && m_phase == Phase::Start)
        notDone.push_back({"--tournament-popups", never});
}

bool TournamentPopupsScene::Visiting() {
    if (!m_log.active || !m_log.options.openTournamentPopups || !m_host.MenusOpen()) return false;
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return false;
    switch (m_phase) {
    case Phase::Start:
        // From the front screen before the first run, once the popups over it are gone.
        if (m_log.normalRuns > 0) m_phase = Phase::Done;
        if (m_log.normalRuns > 0 || TopScreenName() != UIScreens::FRONT_SCREEN || screens->isShowingPopup() ||
            !engine::ui::Readiness::IsReady())
            return false;
        Start();
        return true;
    case Phase::Legs:
        return Step();
    case Phase::Done:
        return false;
    }
    return false;
}

// Each leg's `then` is the `under` of the next, except where SettingsButton names none, so legs
// cannot be moved or dropped singly. There are seven legs with the introduction and four without.
void TournamentPopupsScene::Start() {
    UIScreenController& screens = *UIScreenController::Instance();
    m_legs.clear();
    if (FriendsButtonInvites(screens)) {
        m_legs.push_back({"FriendsButton", UIScreens::FRONT_SCREEN.data(), UIScreens::ZURERA_POPUP.data()});
        m_legs.push_back({"OKButton", UIScreens::ZURERA_POPUP.data(), UIScreens::ZURERA_SCREEN.data()});
        m_legs.push_back({"MenuTab", UIScreens::ZURERA_SCREEN.data(), UIScreens::FRONT_SCREEN.data()});
    } else {
        Say("the friends button shows no marker for the introduction");
    }
    // With no `under`, this button is tapped wherever it can be reached, whatever is on top.
    m_legs.push_back({"SettingsButton", nullptr, UIScreens::SETTINGS_POPUP.data()});
    m_legs.push_back({"countryButton", UIScreens::SETTINGS_POPUP.data(), UIScreens::COUNTRY_POPUP.data()});
    m_legs.push_back({"CloseButton", UIScreens::COUNTRY_POPUP.data(), UIScreens::SETTINGS_POPUP.data()});
    m_legs.push_back({nullptr, UIScreens::SETTINGS_POPUP.data(), UIScreens::FRONT_SCREEN.data()});
    m_leg = 0;
    m_tapped = false;
    m_wait.Reset();
    m_phase = Phase::Legs;
}

void TournamentPopupsScene::Say(const std::string& what) {
    m_line += (m_line.empty() ? "" : "; ") + what;
}

void TournamentPopupsScene::Next() {
    ++m_leg;
    m_tapped = false;
    m_wait.Reset();
    if (m_leg < m_legs.size()) return;
    std::printf("runner: tournament popups: %s\n", m_line.c_str());
    m_phase = Phase::Done;
}

bool TournamentPopupsScene::Step() {
    // Letting go comes before the time check, so giving up cannot leave a tap or the back key held
    // down.
    if (m_pressed) {
        HeadlessTaps::LetGo(m_pressed);
        return true;
    }
    if (m_backDown) {
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        m_backDown = false;
        return true;
    }
    UIScreenController& screens = *UIScreenController::Instance();
    const Leg& leg = m_legs[m_leg];
    const std::string shown = Shown(screens);
    // The limit covers the whole leg, repeated taps included, since only a new leg resets m_wait.
    if (m_wait.Tick() > kGiveUpSeconds) {
        const std::string control = leg.control ? leg.control : "the back key";
        Say("stopped on " + shown + (m_tapped ? " after " : " before ") + control);
        // Next() raises the index first, so the last leg's index makes it print and finish: of
        // seven legs, 6 becomes 7. Start() adds at least four, so the subtraction cannot wrap.
        m_leg = m_legs.size() - 1;
        Next();
        return false;
    }
    if (!engine::ui::Readiness::IsReady()) return true;
    if (m_tapped) {
        if (shown != leg.then) {
            // A tap is repeated only while the leg's starting place is still on top; once
            // something else shows, a second tap could land on the wrong thing. A tap made 1 s
            // into the leg can be repeated just after 2.5 s.
            if (m_sinceTap.Tick() > kRetapSeconds && leg.control && (!leg.under || shown == leg.under))
                m_tapped = false;
            return true;
        }
        // A popup the look opened has shown and is gone again.
        if (leg.under && (leg.under == UIScreens::ZURERA_POPUP || leg.under == UIScreens::COUNTRY_POPUP))
            Say(std::string(leg.under) + " shown and closed");
        Next();
        // False right after the last leg, so the run does not wait for one more call.
        return m_leg < m_legs.size();
    }
    if (leg.under && shown != leg.under) return true;
    if (!leg.control) {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        m_backDown = true;
        // m_sinceTap is not reset here, as a leg without a control is not tried a second time.
        m_tapped = true;
        return true;
    }
    const UIScreen* under = leg.under ? screens.GetScreenFromCache(leg.under) : nullptr;
    const std::optional<engine::Vector2> at =
        HeadlessTaps::ReachableNamed(leg.control, under ? under->transform() : nullptr);
    if (!at) return true;
    HeadlessTaps::Press(m_pressed, *at);
    m_tapped = true;
    m_sinceTap.Reset();
    return true;
}
