/*
 * Builds the fixed set of cache slots inside a function-local static and hands out pointers into
 * it. The accessors and the index lookup share that one table, so a slot is the same pointer
 * wherever it is obtained and can be compared by identity.
 */
#include "ads/setup/AdCacheSlots.h"

#include "ads/setup/AdInfoTable.h"

namespace {

using Tessal::Common::Ads::AdCacheSlotInfo;

struct Table {
    // Must stay the first member: members are initialised in declaration order, and the Add calls
    // below need it. Their order is also the order of adCacheSlots().
    Tessal::Common::Ads::AdInfoTable<AdCacheSlotInfo> slots;

    const AdCacheSlotInfo* UNDETERMINED_SLOT = slots.Add("undetermined", AdType::Interstitial);
    const AdCacheSlotInfo* POOL1_VIDEOS = slots.Add("pool1_videos", AdType::Video);
    const AdCacheSlotInfo* POOL2_VIDEOS = slots.Add("pool2_videos", AdType::Video);
    const AdCacheSlotInfo* POOL1_INTERSTITIALS = slots.Add("home_interstitials", AdType::Interstitial);
};

const Table& T() {
    static const Table table;
    return table;
}

} // namespace

const AdCacheSlotInfo* AdCacheSlots::UNDETERMINED_SLOT() {
    return T().UNDETERMINED_SLOT;
}
const AdCacheSlotInfo* AdCacheSlots::POOL1_VIDEOS() {
    return T().POOL1_VIDEOS;
}
const AdCacheSlotInfo* AdCacheSlots::POOL2_VIDEOS() {
    return T().POOL2_VIDEOS;
}
const AdCacheSlotInfo* AdCacheSlots::POOL1_INTERSTITIALS() {
    return T().POOL1_INTERSTITIALS;
}

const std::vector<const AdCacheSlotInfo*>& AdCacheSlots::adCacheSlots() {
    return T().slots.list;
}

const AdCacheSlotInfo* AdCacheSlots::GetCacheSlotForIndex(AdType adType, size_t index) {
    // For videos, index 1 gives the second pool and index 2 the undetermined slot, so callers
    // compare with that slot instead of testing for null.
    if (adType == AdType::Video) {
        if (index == 0) return POOL1_VIDEOS();
        if (index == 1) return POOL2_VIDEOS();
    } else if (adType == AdType::Interstitial && index == 0) {
        return POOL1_INTERSTITIALS();
    }
    return UNDETERMINED_SLOT();
}
