#pragma once
#include <memory>

#include "progression/records/CelebrationReward.h"

// Credits one pending reward by its type and reports it paid, as the screen
// controller does for rewards paid without a celebration. The UI framework sits
// above progression and installs itself here; until then nothing is paid and the
// rewards stay pending.
class CelebrationPayout {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        // Ends with RewardManager::RewardPaidOut(reward).
        virtual void
        PayoutCelebrationReward(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
