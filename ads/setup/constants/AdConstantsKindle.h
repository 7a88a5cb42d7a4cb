#pragma once
#include "ads/setup/AdLocationInfo.h"
#include "ads/setup/constants/ConfiguredAdConstants.h"

#include <string>

// The Kindle tables. SuperAwesome has no placements there: its map is a new empty
// one on every read.
namespace AdHandling::AdConstants::Internal {

using SuperAwesomeCacheIDMap = OrderedMap<const Tessal::Common::Ads::AdLocationInfo*, std::string>;

class AdConstantsKindle final : public ConfiguredAdConstants {
public:
    AdConstantsKindle() : ConfiguredAdConstants("kindle") {}
    SuperAwesomeCacheIDMap SuperAwesomeCacheIDs() const { return {}; }
};

class AdConstantsKindleRestricted final : public ConfiguredAdConstants {
public:
    AdConstantsKindleRestricted() : ConfiguredAdConstants("kindle_restricted") {}
    SuperAwesomeCacheIDMap SuperAwesomeCacheIDs() const { return {}; }
};

// Only Chartboost has test ids on Kindle.
class AdConstantsKindle_TEST final : public ConfiguredTestAdConstants {
public:
    AdConstantsKindle_TEST();
    CacheIDs MobVistaCacheIDs() const override { return {}; }
    SuperAwesomeCacheIDMap SuperAwesomeCacheIDs() const { return {}; }
};

} // namespace AdHandling::AdConstants::Internal
