/*
 * Passes calls from the run and the save migration straight to the managers and keeps no state of
 * its own. Board questions go to the board manager, outfit and character changes to the character
 * manager, and migrated rewards to the reward manager.
 */
#include "progression/collection/RunCollection.h"

#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/consumables/SellableConsumable.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/PlayerSave.h"

Characters::CharacterId RunCollection::CurrentCharacterId() const {
    return PlayerSave::currentCharacterId();
}

void RunCollection::SellHoverboard() {
    // Only queues the popup and returns; the outcome arrives later through
    // SellConsumable::completed, with 0 when nothing was bought.
    SellConsumable::Sell(SellableConsumable::hoverboard());
}

bool RunCollection::IsBoardOwned(Info::Boards::BoardId board) const {
    return Data::Managers::BoardManager::IsBoardOwned(board);
}

bool RunCollection::IsBoardActive(Info::Boards::BoardId board) const {
    return Data::Managers::BoardManager::IsBoardActive(board);
}

bool RunCollection::IsCustomSetEquippedForBoard(Info::Boards::BoardId board, int32_t themeIndex) const {
    return Data::Managers::BoardManager::IsCustomSetEquippedForBoard(board, themeIndex);
}

bool RunCollection::IsBoardAbilityActive(Info::Boards::BoardId board, BoardAbility ability) const {
    return Data::Managers::BoardManager::IsBoardAbilityActive(board, ability);
}

void RunCollection::SetOutfitSelectionIndex(Characters::CharacterId character, int32_t outfitIndex) {
    CharacterManager::SetOutfitSelectionIndex(character, outfitIndex);
}

// The character manager does not save, so the migration has to write the save itself after this
// change.
void RunCollection::UnlockOutfit(Characters::CharacterId character, int32_t outfitIndex) {
    CharacterManager::UnlockOutfit(character, outfitIndex);
}

void RunCollection::UnlockCharacter(Characters::CharacterId character, bool withCelebration) {
    CharacterManager::UnlockCharacter(character, withCelebration);
}

void RunCollection::AddRewardToUnlock(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) {
    RewardManager::AddRewardToUnlock(reward);
}
