#include "app/player/HeadlessMenuVisit.h"

#include "app/player/HeadlessTaps.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/query/Readiness.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>
#include <cstdio>

namespace {

// Each screen's button is tapped once the screen has settled; a tap that changed
// nothing is made again after half a second. A screen that does not come in 3 s, or
// stays after three taps, ends the walk.
constexpr double kRetapSeconds = 0.5;
constexpr double kGiveUpSeconds = 3;
constexpr int32_t kMaxTaps = 3;

bool Holds(const HeadlessMenuVisit::Leg& leg, std::string_view screen) {
    return std::find(leg.screens.begin(), leg.screens.end(), screen) != leg.screens.end();
}

} // namespace

std::vector<HeadlessMenuVisit::Leg> HeadlessMenuVisit::MenuWalk() {
    // The me and shop buttons lead to the group's screen seen last, whichever it is (a
    // visit or the last walk may have left it on the one the walk ends with): from any
    // of them the footer leads to the walk's first screen of the group, and a leg whose
    // screen is already on top is skipped.
    using S = UIScreens;
    return {
        {{S::FRONT_SCREEN}, "MeButton"},
        {{S::CHARACTER_SCREEN, S::BOARD_SCREEN, S::AWARDS_SCREEN}, "CharactersButton"},
        {{S::CHARACTER_SCREEN}, "AwardsButton"},
        {{S::AWARDS_SCREEN}, "MenuButton"},
        {{S::FRONT_SCREEN}, "ShopButton"},
        {{S::STORE_SCREEN, S::UPGRADE_SCREEN, S::FREE_STUFF_SCREEN}, "StoreButton"},
        {{S::STORE_SCREEN}, "EarnCoinsButton"},
        {{S::FREE_STUFF_SCREEN}, "MenuButton"},
        {{S::FRONT_SCREEN}, nullptr},
    };
}

std::vector<HeadlessMenuVisit::Leg> HeadlessMenuVisit::FriendsWalk() {
    // The friends button leads to the group's screen seen last (the tournament at
    // first); the top bar's high score is over every menu screen.
    using S = UIScreens;
    return {
        {{S::FRONT_SCREEN}, "FriendsButton"},
        {{S::FRIENDS_SCREEN, S::LEADERBOARD_SCREEN, S::ZURERA_SCREEN}, "FriendsTab"},
        {{S::FRIENDS_SCREEN}, "LeaderboardTab"},
        {{S::LEADERBOARD_SCREEN}, "MenuTab"},
        {{S::FRONT_SCREEN}, "ScoreButton", S::LEADERBOARD_POPUP},
        {{S::FRONT_SCREEN}, nullptr},
    };
}

void HeadlessMenuVisit::Begin(std::vector<Leg> walk, std::string name) {
    m_walk = std::move(walk);
    m_name = std::move(name);
    m_leg = 0;
    m_opened = false;
    m_shown = {};
    for (const Leg& leg : m_walk)
        if (!leg.opens.empty()) {
            m_shown = UIScreenController::OnChangedScreen.Subscribe([this](const std::string& shown) {
                if (m_active && m_leg < m_walk.size() && shown == m_walk[m_leg].opens) {
                    m_opened = true;
                    if (m_reached.empty() || m_reached.back() != shown) m_reached.push_back(shown);
                }
            });
            break;
        }
    m_active = !m_walk.empty();
    m_pressed.reset();
    m_wait.Reset();
    m_taps = 0;
    m_reached.clear();
    m_begun = false;
    m_outcome.clear();
}

void HeadlessMenuVisit::Finish(const char* outcome) {
    std::printf("runner: %s %s\n", m_name.c_str(), outcome);
    m_outcome = outcome;
    m_active = false;
    m_shown = {};
}

bool HeadlessMenuVisit::Step() {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!m_active || !screens) return false;
    m_begun = true;
    if (m_pressed) {
        HeadlessTaps::LetGo(m_pressed);
        m_wait.Reset();
        return true;
    }
    const std::string top = screens->GetTopScreenName();
    // A leg that opens a popup stays until the popup has shown.
    if (m_leg + 1 < m_walk.size() && Holds(m_walk[m_leg + 1], top) && (m_walk[m_leg].opens.empty() || m_opened)) {
        ++m_leg;
        m_wait.Reset();
        m_taps = 0;
        m_opened = false;
    }
    const Leg& leg = m_walk[m_leg];
    if (!Holds(leg, top)) {
        if (m_wait.Tick() > kGiveUpSeconds) Finish(("stopped: " + top + " is not the screen expected").c_str());
        return true;
    }
    if (m_reached.empty() || m_reached.back() != top) m_reached.push_back(top);
    if (!leg.button) {
        Finish("done");
        return true;
    }
    // Since the leg began, or since the last tap was let go.
    const double waited = m_wait.Tick();
    if (!engine::ui::Readiness::IsReady()) return true;
    if (m_taps > 0 && waited < kRetapSeconds) return true;
    if (m_taps >= kMaxTaps) {
        Finish((std::string("stopped: ") + leg.button + " on " + top + " leads nowhere").c_str());
        return true;
    }
    // A popup's opener may sit on the top bar, over the screen rather than in it.
    const UIScreen* shown = leg.opens.empty() ? screens->GetScreenFromCache(top) : nullptr;
    const std::optional<engine::Vector2> target =
        HeadlessTaps::ReachableNamed(leg.button, shown ? shown->transform() : nullptr);
    if (!target) {
        if (waited > kGiveUpSeconds)
            Finish((std::string("stopped: no tap reaches ") + leg.button + " on " + top).c_str());
        return true;
    }
    HeadlessTaps::Press(m_pressed, *target);
    ++m_taps;
    return true;
}
