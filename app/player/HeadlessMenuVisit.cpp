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

void HeadlessMenuVisit::Begin(std::vector<Leg> walk) {
    m_walk = std::move(walk);
    m_leg = 0;
    m_active = !m_walk.empty();
    m_pressed.reset();
    m_wait.Reset();
    m_taps = 0;
    m_reached.clear();
    m_begun = false;
    m_outcome.clear();
}

void HeadlessMenuVisit::Finish(const char* outcome) {
    std::printf("runner: menu walk %s\n", outcome);
    m_outcome = outcome;
    m_active = false;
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
    if (m_leg + 1 < m_walk.size() && Holds(m_walk[m_leg + 1], top)) {
        ++m_leg;
        m_wait.Reset();
        m_taps = 0;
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
    const UIScreen* shown = screens->GetScreenFromCache(top);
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
