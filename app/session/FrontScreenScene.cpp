#include "app/session/FrontScreenScene.h"

#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "progression/welcomeback/WelcomeBackRewardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/services/AdsSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardItemButton.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardPopup.h"

#include <cstdio>

namespace {

using HeadlessTaps::Reachable;
using HeadlessTaps::ReachableNamed;

// How long the player waits for a video it watches to pay.
constexpr double kVideoWaitSeconds = 3;
// How long the player waits on the front screen for the quick video button (the
// first launch's videos cache after the start-up).
constexpr double kQuickVideoWaitSeconds = 10;
// The front screen's intro is over well within this.
constexpr double kWelcomeBackWaitSeconds = 10;

} // namespace

std::string VideoPrizePosition() {
    const int32_t intro = AdsSave::currentIntroVideoAdPrizeIndex();
    std::string text = std::to_string(intro) + "/" + std::to_string(AdsSave::currentRandomVideoAdPrizeIndex());
    if (intro >= 20) text += "/" + std::to_string(AdsSave::currentVideoAdPrizeSeed());
    return text;
}

void FrontScreenScene::NoteStart() {
    if (m_startNoted) return;
    m_startNoted = true;
    m_coinsAtStart = InventorySave::coins();
    m_videoPrizeAtStart = VideoPrizePosition();
}

void FrontScreenScene::AddNotDone(const std::string& never, std::vector<SessionNotDone>& notDone) const {
    if (m_log.options.watchQuickVideo && m_quickVideo == QuickVideo::Look && m_log.normalRuns == 0)
        notDone.push_back({"--quick-video", never});
}

bool FrontScreenScene::AnsweringWelcomeBack() {
    UIScreenController* screens = UIScreenController::Instance();
    if (m_welcomeBackPressed) {
        HeadlessTaps::LetGo(m_welcomeBackPressed);
        return true;
    }
    if (!m_log.active || !screens) return false;
    // After a long absence the player waits on the front screen for its intro to end,
    // when the popup comes (a few seconds at most).
    if (WelcomeBackRewardManager::shouldShowWelcomeBackRewardPopupInThisSession() &&
        screens->GetTopScreenName() == UIScreens::FRONT_SCREEN &&
        m_welcomeBackWait.seconds() < kWelcomeBackWaitSeconds) {
        m_welcomeBackWait.Tick();
        return true;
    }
    if (!screens->IsPopupInQueue(UIScreens::WELCOME_BACK_REWARD_POPUP)) m_welcomeBackTaps = 0;
    if (screens->GetCurrentPopupName() != UIScreens::WELCOME_BACK_REWARD_POPUP) return false;
    auto* popup =
        static_cast<WelcomeBackRewardPopup*>(screens->GetScreenFromCache(UIScreens::WELCOME_BACK_REWARD_POPUP));
    if (!popup) return true;
    std::optional<engine::Vector2> target;
    const char* what = "";
    if (m_welcomeBackTaps == 0) {
        const WelcomeBackRewardPopup::WelcomeBackBox* box = popup->_welcomeBackBox.get();
        const WelcomeBackRewardItemButton* button = box ? box->_spawnedWelcomeBackButton.get() : nullptr;
        const engine::GameObject* control = nullptr;
        if (button)
            control = button->currentItemState() == WelcomeBackRewardItemButton::ItemState::WatchAdForItem
                          ? button->_rewardForVideoButton.get()
                          : button->_itemButtonColliderGo.get();
        target = control ? Reachable(control->GetComponent<engine::ui::BoxCollider>()) : std::nullopt;
        what = "the welcome-back reward";
    }
    if (!target) {
        for (engine::GameObject* close : engine::ui::Query::FindByName("CloseButton"))
            if (close->transform()->IsChildOf(popup->transform()) && !target)
                target = Reachable(close->GetComponent<engine::ui::BoxCollider>());
        what = "the close button";
    }
    if (!target) return true;
    std::printf("runner: welcome-back popup: tapped %s\n", what);
    HeadlessTaps::Press(m_welcomeBackPressed, *target);
    ++m_welcomeBackTaps;
    return true;
}

bool FrontScreenScene::AnsweringAgeGate() {
    // A December birth month, then ten years back from 2000: an adult of 1990.
    constexpr int32_t kYearTaps = 10;
    if (m_ageGatePressed) {
        HeadlessTaps::LetGo(m_ageGatePressed);
        return true;
    }
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return false;
    const std::string popup = screens->GetCurrentPopupName();
    const bool gate = popup == UIScreens::AGE_RESTRICTION_POPUP;
    if (!gate && popup != UIScreens::CONSENT_POPUP) {
        m_ageGateTaps = 0;
        return false;
    }
    // Each tap once the wheels and the tick have come to rest.
    if (!engine::ui::Readiness::IsReady()) return true;
    std::optional<engine::Vector2> target;
    if (gate) {
        const char* control = m_ageGateTaps == 0           ? "MonthArrowDown"
                              : m_ageGateTaps <= kYearTaps ? "YearArrowDown"
                                                           : "AcceptButton";
        target = ReachableNamed(control);
        if (target) ++m_ageGateTaps;
    } else {
        // Allow can be tapped once the box is ticked.
        target = ReachableNamed("AllowButton");
        if (!target) target = ReachableNamed("CheckBox");
    }
    if (!target) return true;
    HeadlessTaps::Press(m_ageGatePressed, *target);
    return true;
}

bool FrontScreenScene::WatchingQuickVideo() {
    if (!m_log.active || !m_log.options.watchQuickVideo || m_quickVideo == QuickVideo::Done || m_log.normalRuns > 0 ||
        !m_host.MenusOpen())
        return false;
    NoteStart();
    switch (m_quickVideo) {
    case QuickVideo::Look: {
        // The button slides in on the front screen while a home video is cached; the
        // player waits 10 s for it once the screen takes taps, then plays without it.
        if (const UIScreenController* screens = UIScreenController::Instance(); screens && screens->isShowingPopup())
            return false;
        if (TopScreenName() != UIScreens::FRONT_SCREEN || !engine::ui::Readiness::IsReady()) return false;
        const std::optional<engine::Vector2> target = ReachableNamed("QuickVideoButton");
        if (!target) {
            if (m_quickVideoWait.Tick() > kQuickVideoWaitSeconds) break;
            return true;
        }
        HeadlessTaps::Press(m_quickVideoPressed, *target);
        m_prizeBeforeQuickVideo = VideoPrizePosition();
        m_quickVideo = QuickVideo::Pressed;
        return true;
    }
    case QuickVideo::Pressed:
        HeadlessTaps::LetGo(m_quickVideoPressed);
        m_quickVideo = QuickVideo::Paying;
        m_quickVideoWait.Reset();
        return true;
    case QuickVideo::Paying:
        // The video plays over the next frames; its payout moves the prize sequence on
        // and the celebration over the front screen pays the prize.
        if (VideoPrizePosition() != m_prizeBeforeQuickVideo) {
            ++m_quickVideosWatched;
            break;
        }
        if (m_quickVideoWait.Tick() > kVideoWaitSeconds) break;
        return true;
    case QuickVideo::Done:
        break;
    }
    m_quickVideo = QuickVideo::Done;
    return false;
}
