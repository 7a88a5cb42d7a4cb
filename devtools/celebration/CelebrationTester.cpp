/*
 * Holds one reward for the whole process and grants it on request, or at game over while the debug
 * switch is set. Callers edit it through current(), and the grant reads the same object, so it
 * uses the latest choices. Characters are unlocked and go no further, boards are unlocked and then
 * queued, and other types are only queued.
 */
#include "devtools/celebration/CelebrationTester.h"

#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/rewards/RewardManager.h"
#include "startup/records/Globals.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/models/UIModelController.h"

namespace DevTools {

using Data::Managers::BoardManager;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

// Created on the first call and shared from then on. The reward manager takes a shared pointer, so
// it is handed this very object and not a copy.
const std::shared_ptr<CelebrationTester::Reward>& CelebrationTester::currentShared() {
    static const std::shared_ptr<Reward> reward = std::make_shared<Reward>();
    return reward;
}

CelebrationTester::Reward& CelebrationTester::current() {
    return *currentShared();
}

namespace {

void UnlockAndSelectBoard(Info::Boards::BoardId board) {
    BoardManager::UnlockBoard(board);
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->SelectCurrentlyShownBoard(board);
}

// Handles a plain board, a board with one theme found by its power, or a bundle, in that order.
// With no power and two bundled themes, theme stays null and the last branch grants both.
void GrantBoard(CelebrationTester::Reward& reward) {
    using Theme = HoverboardThemes::HoverboardTheme;
    const Theme* theme = nullptr;
    if (reward.boardPower != BoardAbility::None)
        theme = HoverboardThemes::GetThemeAbility(reward.boardId, reward.boardPower);
    if (reward.boardPower == BoardAbility::None && reward.bundledThemes.empty()) {
        UnlockAndSelectBoard(reward.boardId);
    } else if (theme) {
        // A board already owned is neither unlocked nor selected again; it only gains the theme.
        if (!BoardManager::IsBoardOwned(reward.boardId)) UnlockAndSelectBoard(reward.boardId);
        BoardManager::SetThemeAcquired(reward.boardId, theme->identifier);
        BoardManager::SetThemeActive(reward.boardId, theme->identifier, true);
    } else if (!reward.bundledThemes.empty()) {
        if (!BoardManager::IsBoardOwned(reward.boardId)) UnlockAndSelectBoard(reward.boardId);
        for (HoverboardThemes::ThemeIdentifier bundled : reward.bundledThemes) {
            BoardManager::SetThemeAcquired(reward.boardId, bundled);
            BoardManager::SetThemeActive(reward.boardId, bundled, true);
        }
    }
    BoardManager::ResetDisplayedCustomSets(reward.boardId);
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
}

} // namespace

void CelebrationTester::RewardDebugCelebrationReward() {
    Reward& reward = current();
    switch (reward.rewardType) {
    case CelebrationRewardType::character:
        // Index 0 stands for the character itself, so outfits count from 1.
        if (reward.characterOutfitIndex != 0)
            CharacterManager::UnlockOutfit(reward.characterId, reward.characterOutfitIndex);
        else
            CharacterManager::UnlockCharacter(reward.characterId, true);
        CharacterScreens::forceRefreshOnCharacterScreen = true;
        // Returning here, where the other cases break, keeps characters out of the queue.
        return;
    case CelebrationRewardType::specialBoard:
    case CelebrationRewardType::boardBundle:
        GrantBoard(reward);
        break;
    default:
        if (reward.CelebrationRewardOrigin == CelebrationRewardOrigin::CharacterEventSuperMysteryBox) {
            reward.characterEventCompleted = 1;
            reward.description = "VEZE";
        }
        break;
    }
    RewardManager::AddRewardToUnlock(currentShared());
}

void CelebrationTester::ListenToGameOvers() {
    // The switch is tested at each game over, not on subscribing, so flipping it takes effect
    // without listening again.
    _gameOver = AwardScreens::onGameOverResultsPrepared.Subscribe([] {
        if (Globals::DEBUG_USE_CELEBRATION_TESTER) RewardDebugCelebrationReward();
    });
}

void CelebrationTester::StopListening() {
    _gameOver = {};
}

} // namespace DevTools
