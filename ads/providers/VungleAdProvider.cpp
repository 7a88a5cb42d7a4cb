/*
 * Runs rewarded videos of Vungle through a bridge to the native side and turns its callbacks into
 * the ad system's events. OnInitialize makes the bridge, attaches the handlers and starts the
 * network; the start result comes back later through the receiver. CacheVideo files the slot under
 * its cache id, and the load or failure report takes it out again. ShowVideo notes the slot and
 * location first, because the reports during a show bring only a placement and a type.
 */
#include "ads/providers/VungleAdProvider.h"

#include "ads/core/AdSystemLog.h"
#include "startup/config/AgeRestriction.h"

namespace Tessal::Monetization::Vungle {

using Tessal::Common::Ads::AdSystemLog;

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths let one index serve both texts. The cast to unsigned char below is needed
    // because tolower is undefined for negative char values.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

void VungleCallbackReceiver::RegisterOwnCallbacks() {
    Receive("CallbackOnInitialized", [this](const std::string& message) { CallbackOnInitialized(message); });
}

// "TRUE" and "False" count as results too. Any other text is at most logged, so it neither
// completes nor fails the start.
void VungleCallbackReceiver::CallbackOnInitialized(const std::string& message) {
    if (EqualsIgnoreCase(message, "true"))
        OnInitialized(true);
    else if (EqualsIgnoreCase(message, "false"))
        OnInitialized(false);
    else if (_adBridgeLogger)
        _adBridgeLogger->LogWarning("Unreadable start result: " + message);
}

VungleAdBridge::PlatformEntries VungleAdBridge::adBridgePlatformDataEntries() const {
    return {
        {engine::RuntimePlatform::Android, {"VungleAndroidReceiver", "com.tessal.vungleplugin.VungleAdBridgeReceiver"}},
        {engine::RuntimePlatform::IPhonePlayer, {"VungleIOSReceiver", "VungleAdBridgeReceiver"}},
    };
}

// The handlers capture this, so their connections go before the bridge and the rest of the
// provider.
VungleAdProvider::~VungleAdProvider() {
    _handlers.clear();
}

// The API minimum binds Kindle devices only: at level 21 a Kindle is refused while another Android
// device passes. Platforms other than iPhone and Android are refused.
bool VungleAdProvider::IsPlatformSupported(const AdDeviceFacts& device) {
    if (device.isIPhone()) return device.IosMajorVersionAtLeast(MIN_SUPPORTED_IOS_VERSION);
    if (device.isAndroid()) return !device.kindle || device.androidApiLevel >= MIN_SUPPORTED_KINDLE_API;
    return false;
}

// An empty app id turns videos off on every device.
void VungleAdProvider::CheckPlatformSupport(const AdProviderConfiguration& configuration) {
    _supportedAdTypes[AdType::Video] = !configuration.appID.empty() && IsPlatformSupported(AdDeviceFacts::Current());
}

void VungleAdProvider::OnInitialize(const AdProviderConfiguration& configuration) {
    // One bridge for the process: a second receiver under the same name would leave
    // the handlers on the first.
    if (!_vungleAdBridge) {
        _vungleAdBridge = std::make_unique<VungleAdBridge>(this);
        // Borrowed from the bridge, which must outlive it; the methods below check it for null
        // because they may run before the first start.
        _vungleMethodInvoker = _vungleAdBridge->adBridgeMethodInvoker();
    }
    // The handlers go on before the start call, so a result raised during that call already finds
    // them.
    ListenOnce([this] { AddListeners(); });
    const bool personalisedAds = !Info::AgeRestriction::isRestricted();
    _vungleAdBridge->Initialize({configuration.appID, personalisedAds});
}

void VungleAdProvider::AddListeners() {
    VungleCallbackReceiver* receiver = _vungleAdBridge->adBridgeCallbackReceiver();
    if (!receiver) return;
    _handlers.push_back(receiver->onInitialized.Subscribe([this](bool success) { FinishInitialization(success); }));
    _handlers.push_back(receiver->onAdLoaded.Subscribe([this](const std::string& placement, AdType type) {
        // A placement that is not pending, because it was never asked for or is already answered,
        // is ignored.
        auto found = _cacheIDToSlot.find(placement);
        if (found == _cacheIDToSlot.end()) return;
        const AdCacheSlotInfo* slot = found->second;
        const std::string tier = GetTierForCacheId(placement);
        // The slot is copied out first because the erase ends the iterator. Erasing before the
        // event means that a listener asking for the same placement again keeps its new entry.
        _cacheIDToSlot.erase(placement);
        eventInvoker().CachedAd(type, ID, tier, slot, false);
    }));
    _handlers.push_back(receiver->onAdLoadFailed.Subscribe(
        [this](const std::string& placement, AdType type) { OnAdLoadFailed(placement, type); }));
    // The show reports carry no slot or location, so this handler and those after it use the ones
    // kept for the current show.
    _handlers.push_back(receiver->onAdShowed.Subscribe([this](const std::string& placement, AdType type) {
        eventInvoker().ShowedAd(type, ID, GetTierForCacheId(placement), _showVideoCacheSlot, _showVideoAdLocation);
    }));
    _handlers.push_back(receiver->onAdClicked.Subscribe([this](const std::string& placement, AdType type) {
        eventInvoker().ClickedAd(type, ID, GetTierForCacheId(placement), _showVideoCacheSlot, _showVideoAdLocation);
    }));
    _handlers.push_back(receiver->onAdWatched.Subscribe([this](const std::string& placement, AdType) {
        eventInvoker().FinishedWatchingVideo(ID, GetTierForCacheId(placement), _showVideoCacheSlot,
                                             _showVideoAdLocation);
    }));
    _handlers.push_back(receiver->onAdClosed.Subscribe([this](const std::string& placement, AdType type) {
        eventInvoker().DismissedAd(type, ID, GetTierForCacheId(placement), _showVideoCacheSlot, _showVideoAdLocation);
    }));
}

void VungleAdProvider::OnAdLoadFailed(const std::string& placementId, AdType adType) {
    auto& events = eventInvoker();
    auto found = _cacheIDToSlot.find(placementId);
    if (found != _cacheIDToSlot.end()) {
        const AdCacheSlotInfo* slot = found->second;
        const std::string tier = GetTierForCacheId(placementId);
        _cacheIDToSlot.erase(placementId);
        events.FailedToCacheAd(adType, ID, tier, slot);
        return;
    }
    AdSystemLog::LogError("Received cache fail for cacheId not in dictionary: " + placementId);
    // Which cache failed is unknown: every pending one is reported failed and forgotten.
    std::vector<const AdCacheSlotInfo*> pending;
    for (const auto& [cacheId, slot] : _cacheIDToSlot)
        pending.push_back(slot);
    // The map is emptied before any event goes out, since a listener may start a new cache and
    // change it. With A and B pending, a failure for C reports the slots of both, each with the
    // type and tier of C's report.
    const std::string tier = GetTierForCacheId(placementId);
    _cacheIDToSlot.clear();
    for (const AdCacheSlotInfo* slot : pending)
        events.FailedToCacheAd(adType, ID, tier, slot);
}

void VungleAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    // Filed before the load call so that an immediate answer finds its slot. Asking again for a
    // pending id replaces the slot, and the next report goes to the newer one.
    _cacheIDToSlot[cacheID] = adCacheSlotInfo;
    if (_vungleMethodInvoker) _vungleMethodInvoker->LoadVideoAd(cacheID);
    eventInvoker().StartedCachingAd(AdType::Video, ID, GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo);
}

bool VungleAdProvider::HasCachedVideo(const std::string& cacheID) {
    // The native side is asked rather than the map, which holds only unanswered requests.
    return _vungleMethodInvoker && _vungleMethodInvoker->IsVideoAdLoaded(cacheID);
}

void VungleAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                 const std::string& cacheID) {
    // Must come before the show call, whose reports rely on the remembered slot and location.
    RememberShow(AdType::Video, adCacheSlotInfo, adLocationInfo);
    if (_vungleMethodInvoker) _vungleMethodInvoker->ShowVideoAd(cacheID);
}

} // namespace Tessal::Monetization::Vungle
