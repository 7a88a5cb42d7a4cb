#pragma once
#include "ads/records/AdType.h"

#include <string>
#include <utility>

// A named place in the game that asks for an ad. Every location is one entry of
// AdLocations, made once and shared: two locations are the same only when they are
// the same object, so maps keyed by a location key it by address.
namespace Tessal::Common::Ads {

using ::AdType;

class AdLocationInfo {
public:
    AdLocationInfo(std::string id, AdType adType) : id(std::move(id)), adType(adType) {}
    AdLocationInfo(const AdLocationInfo&) = delete;
    AdLocationInfo& operator=(const AdLocationInfo&) = delete;

    const std::string id; // lower-case words joined by '_'; the online settings name the location by it
    const AdType adType;
};

} // namespace Tessal::Common::Ads
