#pragma once
#include "ads/core/AbstractAdProvider.h"

#include <string>

// What every ad network's provider answers alike: its ids are the class's own ID
// and DEBUG_ID, and it takes one cache request at a time. The names the providers'
// declarations use come with it.
namespace Tessal::Monetization {

using Common::Ads::AbstractAdProvider;
using Common::Ads::AdCacheSlotInfo;
using Common::Ads::AdLocationInfo;
using Common::Ads::AdProviderConfiguration;

template <class Provider>
class NetworkAdProvider : public AbstractAdProvider {
public:
    std::string id() const override { return Provider::ID; }
    std::string debugId() const override { return Provider::DEBUG_ID; }
    bool supportsMulticaching() const override { return false; }
};

} // namespace Tessal::Monetization
