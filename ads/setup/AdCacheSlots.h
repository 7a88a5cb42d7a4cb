#pragma once
#include "ads/setup/AdCacheSlotInfo.h"

#include <cstddef>
#include <vector>

// Every cache slot of the game, made once on first use: two video pools, one
// interstitial pool (its id is "home_interstitials") and the undetermined slot,
// which stands for "no slot" and never caches. The collection is what the ad
// controller makes its slots from, in this order.
class AdCacheSlots {
public:
    using AdCacheSlotInfo = Tessal::Common::Ads::AdCacheSlotInfo;

    static const AdCacheSlotInfo* UNDETERMINED_SLOT();
    static const AdCacheSlotInfo* POOL1_VIDEOS();
    static const AdCacheSlotInfo* POOL2_VIDEOS();
    static const AdCacheSlotInfo* POOL1_INTERSTITIALS();

    static const std::vector<const AdCacheSlotInfo*>& adCacheSlots();

    // The slot that the index-th id of a cache-id list of this type stands for: the
    // undetermined slot past the type's pools (and for any other type value).
    static const AdCacheSlotInfo* GetCacheSlotForIndex(AdType adType, size_t index);
};
