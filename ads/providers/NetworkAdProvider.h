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

// A provider over the game's JSON bridge that serves both types: a cache request
// keeps its slot for the bridge's events, and requests and checks go to the
// bridge's method invoker once the provider's start has set it (nothing is cached
// before).
template <class Provider, class Invoker>
class BridgeAdProvider : public NetworkAdProvider<Provider> {
protected:
    void CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) override {
        this->_cacheIDToSlot[cacheID] = adCacheSlotInfo;
        if (_methodInvoker) _methodInvoker->LoadVideoAd(cacheID);
    }
    bool HasCachedVideo(const std::string& cacheID) override {
        return _methodInvoker && _methodInvoker->IsVideoAdLoaded(cacheID);
    }
    void CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) override {
        this->_cacheIDToSlot[cacheID] = adCacheSlotInfo;
        if (_methodInvoker) _methodInvoker->LoadInterstitial(cacheID);
    }
    bool HasCachedInterstitial(const std::string& cacheID) override {
        return _methodInvoker && _methodInvoker->IsInterstitialLoaded(cacheID);
    }

    Invoker* _methodInvoker = nullptr;
};

} // namespace Tessal::Monetization
