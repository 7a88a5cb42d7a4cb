#pragma once
#include <functional>

#include "progression/records/CelebrationReward.h"

// The rewarded video of the free-coin screen: whether an ad is ready at the
// earn-coins location, showing it there, and paying the video prize. The ad system
// sits above progression and installs itself here; until then no ad is ever ready.
class EarnCoinsVideo {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual bool IsCached() const = 0;
        // onWatched runs when the video was watched to the end.
        virtual void Show(std::function<void()> onWatched) = 0;
        // Pays the current prize of the video-prize sequence.
        virtual void GiveReward(UI::Screens::RewardManagement::UnlockItemSource rewardSource) = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool IsCached() { return source() && source()->IsCached(); }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
