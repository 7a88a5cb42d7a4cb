#pragma once
#include <cstdint>
#include <memory>

#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"

// What the legacy migration asks of the collection managers, which sit above the
// save: choosing a character's outfit, unlocking an outfit or a character, and
// queuing a reward for the celebration popup. The character and reward managers
// install their implementation before the save manager initialises; until then the
// calls answer false and the migration logs what it could not hand over.
class SaveCollection {
public:
    class IManagers {
    public:
        virtual ~IManagers() = default;
        virtual void SetOutfitSelectionIndex(Characters::CharacterId character, int32_t outfitIndex) = 0;
        virtual void UnlockOutfit(Characters::CharacterId character, int32_t outfitIndex) = 0;
        virtual void UnlockCharacter(Characters::CharacterId character, bool withCelebration) = 0;
        virtual void
        AddRewardToUnlock(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) = 0;
    };

    static IManagers* managers() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetManagers(IManagers* managers) { Slot() = managers; }

    static bool SetOutfitSelectionIndex(Characters::CharacterId character, int32_t outfitIndex) {
        if (!managers()) return false;
        managers()->SetOutfitSelectionIndex(character, outfitIndex);
        return true;
    }
    static bool UnlockOutfit(Characters::CharacterId character, int32_t outfitIndex) {
        if (!managers()) return false;
        managers()->UnlockOutfit(character, outfitIndex);
        return true;
    }
    static bool UnlockCharacter(Characters::CharacterId character, bool withCelebration) {
        if (!managers()) return false;
        managers()->UnlockCharacter(character, withCelebration);
        return true;
    }
    static bool AddRewardToUnlock(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) {
        if (!managers()) return false;
        managers()->AddRewardToUnlock(reward);
        return true;
    }

private:
    static IManagers*& Slot() {
        static IManagers* installed = nullptr;
        return installed;
    }
};
