#pragma once
#include "ads/core/AbstractAdProvider.h"
#include "engine/loop/Event.h"

#include <string>
#include <vector>

// What every ad network's provider shares: its ids are the class's own ID and
// DEBUG_ID, it takes one cache request at a time, and it keeps its handlers on the
// network's events. The names the providers' declarations use come with it.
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

protected:
    // Keeps `handler` on a network's `event` for as long as the provider lives.
    template <class Event, class Handler>
    void On(Event& event, Handler handler) {
        _connections.push_back(event.Subscribe(handler));
    }

    // Puts the handlers on (`listen`) at the first start only: a retried start must
    // not hear every report twice.
    template <class Listen>
    void ListenOnce(Listen&& listen) {
        if (!_addedListeners) {
            listen();
            _addedListeners = true;
        }
    }
    // A network's start: the handlers go on once, then the network is asked; a start
    // that throws is a failed one.
    template <class Listen, class Start>
    void StartNetwork(Listen&& listen, Start&& start) {
        ListenOnce(listen);
        try {
            start();
        } catch (...) {
            FinishInitialization(false);
        }
    }

private:
    bool _addedListeners = false;
    std::vector<engine::Connection> _connections;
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
