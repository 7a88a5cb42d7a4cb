#pragma once
#include <cstdint>
#include <memory>

#include "foundation/HookSlot.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"

// What the legacy migration asks of the collection managers, which sit above the
// save: choosing a character's outfit, unlocking an outfit or a character, and
// queuing a reward for the celebration popup. Installed at start-up, before the
// save manager initialises, by the composition root (RunCollection over the
// character and reward managers, progression/collection/); until then the calls
// answer false and the migration logs what it could not hand over.
class ISaveCollection {
public:
    virtual ~ISaveCollection() = default;
    virtual void SetOutfitSelectionIndex(Characters::CharacterId character, int32_t outfitIndex) = 0;
    virtual void UnlockOutfit(Characters::CharacterId character, int32_t outfitIndex) = 0;
    virtual void UnlockCharacter(Characters::CharacterId character, bool withCelebration) = 0;
    virtual void AddRewardToUnlock(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) = 0;
};

class SaveCollection : public HookSlot<ISaveCollection> {
public:
    static bool SetOutfitSelectionIndex(Characters::CharacterId character, int32_t outfitIndex) {
        if (!instance()) return false;
        instance()->SetOutfitSelectionIndex(character, outfitIndex);
        return true;
    }
    static bool UnlockOutfit(Characters::CharacterId character, int32_t outfitIndex) {
        if (!instance()) return false;
        instance()->UnlockOutfit(character, outfitIndex);
        return true;
    }
    static bool UnlockCharacter(Characters::CharacterId character, bool withCelebration) {
        if (!instance()) return false;
        instance()->UnlockCharacter(character, withCelebration);
        return true;
    }
    static bool AddRewardToUnlock(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) {
        if (!instance()) return false;
        instance()->AddRewardToUnlock(reward);
        return true;
    }
};
