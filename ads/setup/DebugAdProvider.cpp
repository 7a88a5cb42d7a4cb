/*
 * Answers the base provider's cache and show requests from a timer and an on-screen overlay. A
 * cache request goes through Simulate, which waits on the ad type's runner and then either lists
 * the cache ID or reports a failure; Present later hands the ad to the overlay and takes the ID
 * off the list. OnInitialize has to build the overlay and both runners before any of this works.
 * Results leave through eventInvoker, and the overlay's own events are forwarded there too.
 */
#include "ads/setup/DebugAdProvider.h"

#include "ads/setup/DebugAdGUI.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "foundation/scheduling/tasks/Wait.h"

#include <algorithm>

namespace Tessal::Common::Ads {

namespace {

// Hosts the waiting routines of one ad type.
class RoutineHost : public engine::Behaviour {};

// Drops every copy of the ID, which matters because a multicaching provider may list the same ID
// twice. An ID that is not listed leaves the vector unchanged.
void Erase(std::vector<std::string>& ids, const std::string& id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

DebugAdProvider::DebugAdProvider(std::string id, bool supportsMulticaching)
    : _id(std::move(id)), _supportsMulticaching(supportsMulticaching) {}

DebugAdProvider::~DebugAdProvider() {
    // The overlay's handlers capture this, so their connections go before the overlay does.
    _overlayConnections.clear();
    if (engine::GameObject* overlay = _overlayObject.get()) engine::DestroyImmediate(overlay);
}

DebugAdGUI* DebugAdProvider::adGUI() const {
    return _adGUI.get();
}

// Null until OnInitialize has succeeded. Each type has its own runner so that stopping the waits
// of one leaves the other's running.
engine::Behaviour* DebugAdProvider::Runner(AdType adType) const {
    return adType == AdType::Video ? _videoRunner.get() : _interstitialRunner.get();
}

void DebugAdProvider::CheckPlatformSupport(const AdProviderConfiguration&) {
    _supportedAdTypes[AdType::Interstitial] = true;
    _supportedAdTypes[AdType::Video] = true;
}

void DebugAdProvider::OnInitialize(const AdProviderConfiguration&) {
    // A failing ID ends here with no overlay and no runners, so _adGUI stays null.
    if (errorHappened()) {
        FinishInitialization(false);
        return;
    }
    engine::GameObject* overlay = engine::GameObject::Create(_id);
    DebugAdGUI* gui = overlay->AddComponent<DebugAdGUI>();
    // On a device the overlay is drawn for a finger, in the editor with its defaults.
    if (!engine::Application::isEditor()) gui->SetGuiProperties(DEVICE_CLOSE_BUTTON_SIZE, DEVICE_TEXT_FONT_SIZE);
    // Both handlers read the slot and location from the overlay when the event fires, so its
    // fields must still describe the ad that was shown.
    _overlayConnections.push_back(gui->finishedWatchingVideo.Subscribe([this] {
        DebugAdGUI* g = _adGUI.get();
        eventInvoker().FinishedWatchingVideo(_id, GetCurrentTier(g->adCacheSlotInfo), g->adCacheSlotInfo,
                                             g->adLocationInfo);
    }));
    _overlayConnections.push_back(gui->dismissedAd.Subscribe([this](AdType type) {
        DebugAdGUI* g = _adGUI.get();
        eventInvoker().DismissedAd(type, _id, GetCurrentTier(g->adCacheSlotInfo), g->adCacheSlotInfo,
                                   g->adLocationInfo);
    }));
    engine::DontDestroyOnLoad(overlay);
    engine::GameObject* video = engine::GameObject::Create("VideoRunner");
    engine::GameObject* interstitial = engine::GameObject::Create("InterstitialRunner");
    // The runners hang below the overlay, which keeps everything this provider creates in one
    // object tree with a single root to keep across scenes and to destroy.
    video->transform()->SetParent(overlay->transform());
    interstitial->transform()->SetParent(overlay->transform());
    _videoRunner = engine::Ref<engine::Behaviour>(video->AddComponent<RoutineHost>());
    _interstitialRunner = engine::Ref<engine::Behaviour>(interstitial->AddComponent<RoutineHost>());
    _overlayObject = engine::Ref<engine::GameObject>(overlay);
    _adGUI = engine::Ref<DebugAdGUI>(gui);
    // Comes last, so a request made in response already finds the runners and the overlay.
    FinishInitialization(true);
}

void DebugAdProvider::OnCacheTimeout(AdType adType, const AdCacheSlotInfo*) {
    // Without this reset a provider without multicaching would refuse all later requests of the
    // type, because the stopped routine can no longer clear the flag itself.
    CachingFlag(adType) = false;
    if (engine::Behaviour* runner = Runner(adType)) runner->StopAllCoroutines();
}

void DebugAdProvider::CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    Simulate(AdType::Interstitial, adCacheSlotInfo, cacheID);
}

void DebugAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    Simulate(AdType::Video, adCacheSlotInfo, cacheID);
}

void DebugAdProvider::Simulate(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    // Without multicaching, a request is dropped while another of its type is waiting or when its
    // ID is already cached. A dropped request raises no event, not even StartedCachingAd.
    if (!_supportsMulticaching && (CachingFlag(adType) || Contains(CachedList(adType), cacheID))) return;
    CachingFlag(adType) = true;
    _cacheIDToSlot[cacheID] = adCacheSlotInfo;
    eventInvoker().StartedCachingAd(adType, _id, GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo);
    // The ID is captured by value because the callback runs after this call has returned.
    Utility::Wait::For(SIMULATED_CACHE_TIME)
        ->ThenInvoke([this, adType, adCacheSlotInfo, cacheID] {
            // Cleared before the events below, so a handler may ask for the next ad at once
            // without being refused.
            CachingFlag(adType) = false;
            const bool fails = forceNextCacheToFail || errorHappened() || (adType == AdType::Video && forceCacheToFail);
            if (fails) {
                // Any failure uses up the one-time flag, even one that had another cause. The flag
                // is static, so the first provider to reach this point takes it.
                forceNextCacheToFail = false;
                eventInvoker().FailedToCacheAd(adType, _id, GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo);
                return;
            }
            // Listed before CachedAd is raised, so a handler that checks the cache finds the ID.
            CachedList(adType).push_back(cacheID);
            eventInvoker().CachedAd(adType, _id, GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo, false);
        })
        ->StartCoroutineOn(Runner(adType));
}

bool DebugAdProvider::HasCachedInterstitial(const std::string& cacheID) {
    return Contains(_cachedInterstitials, cacheID);
}

bool DebugAdProvider::HasCachedVideo(const std::string& cacheID) {
    return Contains(_cachedVideos, cacheID);
}

void DebugAdProvider::ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                       const std::string& cacheID) {
    Present(AdType::Interstitial, adCacheSlotInfo, adLocationInfo, cacheID);
}

void DebugAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                const std::string& cacheID) {
    Present(AdType::Video, adCacheSlotInfo, adLocationInfo, cacheID);
}

// The cache ID is given up whether the show succeeds or fails, so another show needs a new cache
// request. The tier, not the provider's ID, is what the overlay receives as its adProvider text.
void DebugAdProvider::Present(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo,
                              const AdLocationInfo* adLocationInfo, const std::string& cacheID) {
    const std::string tier = GetCurrentTier(adCacheSlotInfo);
    if (errorHappened() || !_adGUI) {
        Erase(CachedList(adType), cacheID);
        eventInvoker().FailedToShowAd(adType, _id, tier, adCacheSlotInfo, adLocationInfo);
        return;
    }
    if (adType == AdType::Video)
        _adGUI->ShowVideo(adCacheSlotInfo, adLocationInfo, tier);
    else
        _adGUI->ShowInterstitial(adCacheSlotInfo, adLocationInfo, tier);
    // A debug ad is shown once.
    Erase(CachedList(adType), cacheID);
    eventInvoker().ShowedAd(adType, _id, tier, adCacheSlotInfo, adLocationInfo);
}

} // namespace Tessal::Common::Ads
