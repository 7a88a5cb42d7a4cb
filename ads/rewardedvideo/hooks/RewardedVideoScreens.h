#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/UpgradeType.h"

#include <cstdint>

// What the rewarded videos ask of the screens above them: the power-up amounts the
// consumables popup pays for a video (one table for both places), and a rebuild of
// the free-stuff screen's offers once one runs out. Installed by the store screens
// (ui/store); until then a power-up video offers 0 and nothing is rebuilt.
class IRewardedVideoScreens {
public:
    virtual ~IRewardedVideoScreens() = default;
    virtual int32_t ConsumableVideoRewardAmount(UpgradeType type) const = 0;
    virtual void RequestFreeStuffScreenUpdate() = 0;
};

class RewardedVideoScreens : public HookSlot<IRewardedVideoScreens> {
public:
    static int32_t ConsumableVideoRewardAmount(UpgradeType type) {
        return Call<&IRewardedVideoScreens::ConsumableVideoRewardAmount>(type);
    }
    static void RequestFreeStuffScreenUpdate() { Call<&IRewardedVideoScreens::RequestFreeStuffScreenUpdate>(); }
};
