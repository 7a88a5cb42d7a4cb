#pragma once
#include "ads/records/AdType.h"

#include <string>
#include <utility>

// A pool in which one ad of one type stays cached until shown; several locations of
// the type draw on it. Entries of AdCacheSlots only, compared by identity (a slot
// and a location may share an id text and are still unrelated).
namespace Tessal::Common::Ads {

using ::AdType;

class AdCacheSlotInfo {
public:
    AdCacheSlotInfo(std::string id, AdType adType) : id(std::move(id)), adType(adType) {}
    AdCacheSlotInfo(const AdCacheSlotInfo&) = delete;
    AdCacheSlotInfo& operator=(const AdCacheSlotInfo&) = delete;

    const std::string id; // the slot's waterfall is id + "_list"; its availability setting is named after it
    const AdType adType;
};

} // namespace Tessal::Common::Ads
