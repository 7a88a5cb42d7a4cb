#include "app/session/GameOverScene.h"

#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/gameover/GameOverScreen.h"
#include "ui/rewards/CelebrationRewardPayout.h"
#include "ui/rewards/celebration/CelebrationPopup.h"

#include <boost/describe/enum_to_string.hpp>

#include <cstdio>

namespace {

using HeadlessTaps::Reachable;
using HeadlessTaps::ReachableNamed;

// How long the player waits for a video it watches to pay.
constexpr double kVideoWaitSeconds = 3;
// A banner that does not come in 2 s once the game over has settled (its count of the
// run's coins done) is given up, as is a game over that has not settled in 10 s.
constexpr double kVisitGiveUpSeconds = 2;
constexpr double kSettleGiveUpSeconds = 10;
// A prize list that has not come over the celebration and gone again in 5 s is given up
// (the back key then closes it, as any popup over the game over).
constexpr double kPrizeListGiveUpSeconds = 5;

} // namespace

void GameOverScene::RunEnded() {
    m_doubleUp = DoubleUp::Look;
    m_doubleUpWait.Reset();
    m_settleWait.Reset();
}

void GameOverScene::CelebrationPaid(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!reward || !screens || screens->GetCurrentPopupName() != UIScreens::CELEBRATION_POPUP) return;
    SessionRunRecord::Prize prize;
    prize.origin = boost::describe::enum_to_string(reward->CelebrationRewardOrigin, "?");
    prize.type = boost::describe::enum_to_string(reward->rewardType, "?");
    prize.amount = reward->amount;
    prize.source = CelebrationRewardPayout::GetCelebrationRewardSource(*reward);
    if (reward->rewardType == UI::Screens::RewardManagement::CelebrationRewardType::powerup)
        prize.upgradeType = boost::describe::enum_to_string(reward->upgradeType, "?");
    if (SessionRunRecord* run = m_log.Shown()) run->prizes.push_back(std::move(prize));
}

void GameOverScene::CountUpStarted() {
    const UIScreenController* screens = UIScreenController::Instance();
    const UIScreen* screen = screens ? screens->GetScreenFromCache(UIScreens::GAMEOVER_SCREEN) : nullptr;
    const GameOverScreen* gameOver = screen ? screen->GetComponent<GameOverScreen>() : nullptr;
    SessionRunRecord* run = m_log.Shown();
    if (!gameOver || !run) return;
    run->coins = gameOver->collectedCoins();
    run->score = gameOver->scoreFrom();
    run->finalScore = gameOver->scoreTo();
}

bool GameOverScene::Celebrating() {
    UIScreenController* screens = UIScreenController::Instance();
    if (ClosingPrizeList()) return true;
    if (!m_log.active || !screens || screens->GetCurrentPopupName() != UIScreens::CELEBRATION_POPUP) {
        HeadlessTaps::LetGo(m_celebrationPressed);
        m_skippedReward = -1;
        return false;
    }
    if (m_celebrationPressed) {
        HeadlessTaps::LetGo(m_celebrationPressed);
        return true;
    }
    auto* popup = static_cast<CelebrationPopup*>(screens->GetScreenFromCache(UIScreens::CELEBRATION_POPUP));
    if (!popup) return true;
    std::optional<engine::Vector2> target;
    if (!popup->celebrationHasStarted()) {
        if (LookingAtPrizeList(*popup)) return true;
        // The box waits at the front: the player presses and lets go of it.
        target = Reachable(popup->openButtonCollider.get());
    } else if (popup->isWaitingForInput()) {
        target = Reachable(popup->continueButtonCollider.get());
    } else if (m_skippedReward != popup->currentReward()) {
        // A reveal runs: the player taps once to speed it up.
        target = Reachable(popup->skipButtonCollider.get());
        if (target) m_skippedReward = popup->currentReward();
    }
    if (target) HeadlessTaps::Press(m_celebrationPressed, *target);
    return true;
}

bool GameOverScene::LookingAtPrizeList(CelebrationPopup& popup) {
    if (!m_log.options.lookAtPrizeLists || m_listedReward == popup.currentReward()) return false;
    m_listedReward = popup.currentReward();
    // The list's button of the box at the front, where the celebration shows one.
    for (size_t i = 0; i < popup._prizeButtons.size(); ++i) {
        const engine::GameObject* button = popup._prizeButtons[i].get();
        const std::optional<engine::Vector2> target =
            button ? Reachable(button->GetComponent<engine::ui::BoxCollider>()) : std::nullopt;
        if (!target) continue;
        HeadlessTaps::Press(m_celebrationPressed, *target);
        m_openPrizeList = std::string(CelebrationPopup::PrizeListPopupName(static_cast<int32_t>(i)));
        m_closingPrizeList = false;
        m_prizeListWait.Reset();
        return true;
    }
    return false;
}

bool GameOverScene::ClosingPrizeList() {
    if (m_openPrizeList.empty()) return false;
    if (m_celebrationPressed) {
        HeadlessTaps::LetGo(m_celebrationPressed);
        return true;
    }
    UIScreenController* screens = UIScreenController::Instance();
    const std::string shown = screens ? screens->GetCurrentPopupName() : std::string();
    const auto done = [this](const char* how) {
        std::printf("runner: prize list %s %s\n", m_openPrizeList.c_str(), how);
        m_openPrizeList.clear();
        return false;
    };
    // Closed: the celebration is back with its box.
    if (m_closingPrizeList && shown == UIScreens::CELEBRATION_POPUP) return done("shown and closed");
    if (m_prizeListWait.Tick() > kPrizeListGiveUpSeconds)
        return done(shown == m_openPrizeList ? "stays open" : "did not show");
    // It comes by the controller's queue; once up and settled, its close button takes the tap.
    if (m_closingPrizeList || shown != m_openPrizeList || !engine::ui::Readiness::IsReady()) return true;
    const UIScreen* list = screens->GetScreenFromCache(m_openPrizeList);
    if (const std::optional<engine::Vector2> close =
            list ? ReachableNamed("CloseButton", list->transform()) : std::nullopt) {
        HeadlessTaps::Press(m_celebrationPressed, *close);
        m_closingPrizeList = true;
    }
    return true;
}

bool GameOverScene::DoublingUp() {
    if (!m_log.active || m_doubleUp == DoubleUp::Done || m_log.runs.empty()) return false;
    switch (m_doubleUp) {
    case DoubleUp::Look: {
        // The banner shows with the game over, once a video is cached for it.
        const bool settled = TopScreenName() == UIScreens::GAMEOVER_SCREEN && engine::ui::Readiness::IsReady();
        if (settled ? m_doubleUpWait.Tick() > kVisitGiveUpSeconds : m_settleWait.Tick() > kSettleGiveUpSeconds) break;
        // A popup over the game over is closed first (by the back key, after this).
        if (const UIScreenController* screens = UIScreenController::Instance(); screens && screens->isShowingPopup())
            return false;
        if (!settled) return true;
        const std::optional<engine::Vector2> target = ReachableNamed("DoubleUpBanner");
        if (!target) return true;
        HeadlessTaps::Press(m_doubleUpPressed, *target);
        m_coinsBeforeDoubleUp = InventorySave::coins();
        m_doubleUp = DoubleUp::Pressed;
        return true;
    }
    case DoubleUp::Pressed:
        HeadlessTaps::LetGo(m_doubleUpPressed);
        m_doubleUp = DoubleUp::Paying;
        m_doubleUpWait.Reset();
        return true;
    case DoubleUp::Paying:
        // The video plays over the next frames; its payout adds the coins.
        if (InventorySave::coins() > m_coinsBeforeDoubleUp) {
            m_log.runs.back().doubleUpCoins = InventorySave::coins() - m_coinsBeforeDoubleUp;
            break;
        }
        if (m_doubleUpWait.Tick() > kVideoWaitSeconds) break;
        return true;
    case DoubleUp::Done:
        break;
    }
    m_doubleUp = DoubleUp::Done;
    return false;
}
