#pragma once
#include "game/hooks/RunInventory.h"
#include "storage/save/hooks/SaveCollection.h"

// The player's collection as the run and the save's migration see it: the
// selected character and the board rules of the board manager, the in-run
// hoverboard sale, and the hand-over of migrated outfits, characters and rewards
// to the character and reward managers. Installed in RunInventory and
// SaveCollection at start-up.
class RunCollection : public IRunInventory, public ISaveCollection {
public:
    // ---- the run
    Characters::CharacterId CurrentCharacterId() const override;
    void SellHoverboard() override;
    bool IsBoardOwned(Info::Boards::BoardId board) const override;
    bool IsBoardActive(Info::Boards::BoardId board) const override;
    bool IsCustomSetEquippedForBoard(Info::Boards::BoardId board, int32_t themeIndex) const override;
    bool IsBoardAbilityActive(Info::Boards::BoardId board, BoardAbility ability) const override;

    // ---- the legacy migration
    void SetOutfitSelectionIndex(Characters::CharacterId character, int32_t outfitIndex) override;
    void UnlockOutfit(Characters::CharacterId character, int32_t outfitIndex) override;
    void UnlockCharacter(Characters::CharacterId character, bool withCelebration) override;
    void AddRewardToUnlock(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) override;
};
