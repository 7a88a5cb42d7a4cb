/*
 * Serves videos through TapJoy, using the cache id as the placement name, so most reports can be
 * matched to their request directly. A successful load adds its placement to `_cachedIDs`, a show
 * or a failed load removes one entry, and HasCachedVideo looks there. ShowVideo stores the slot
 * and location that the later view callbacks report with.
 */
#include "ads/providers/TapJoyAdProvider.h"

#include "ads/networks/tapjoy/TapJoy.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"

#include <algorithm>

namespace Tessal::Monetization {

using TapjoyPlugin::TapJoy;

namespace {
void LogError(const std::string& message) {
    SDebug::LogError("[TapJoy] " + message);
}
} // namespace

// Both the app id and the SDK key are required, as Initialize takes the two together.
bool TapJoyAdProvider::Supports(AdType adType, const AdProviderConfiguration& configuration) {
    return adType == AdType::Video && TapJoy::IsSupportedOnPlatform() && !configuration.appID.empty() &&
           !configuration.appSDKKey.empty();
}

void TapJoyAdProvider::CheckPlatformSupport(const AdProviderConfiguration& configuration) {
    SupportAsAnswered({AdType::Video}, &Supports, configuration);
}

void TapJoyAdProvider::OnInitialize(const AdProviderConfiguration& configuration) {
    StartNetwork([this] { AddListeners(); },
                 [&] {
                     // A network that is already running finishes the provider at once instead of
                     // being started again.
                     if (TapJoy::isInitialized())
                         FinishInitialization(true);
                     else
                         TapJoy::Initialize(configuration.appID, configuration.appSDKKey);
                 });
}

void TapJoyAdProvider::AddListeners() {
    On(TapJoy::onInitializeFinished, [this](const std::string& result) {
        // Letter case in the result does not matter; any text other than the success value
        // finishes as failed.
        FinishInitialization(Common::Extensions::StringExtensions::ToLowerInvariant(result) ==
                             TapJoy::INITIALIZE_SUCCESS_RETURN_VALUE);
    });
    On(TapJoy::onFullScreenAdSuccess, [this](const std::string& placement) {
        // The offer wall reports through the same callback. Without this check its placement would
        // be listed as a cached video.
        if (placement == OFFERWALL_PLACEMENT) return;
        // Added before the answer goes out, so a listener that asks HasCachedVideo during the
        // event gets true.
        _cachedIDs.push_back(placement);
        AnswerReport(placement, true, AdType::Video, &LogError,
                     "Received cache success for cacheId not in dictionary: ");
    });
    On(TapJoy::onFullScreenAdFail, [this](const std::string& placement) {
        DropOneCachedID(placement);
        AnswerReport(placement, false, AdType::Video, &LogError,
                     "Received cache failed for cacheId not in dictionary: ");
    });
    On(TapJoy::onVideoError,
       [this](const std::string&) { RaiseForShow(&EventListenerInvoker::FailedToShowAd, AdType::Video); });
    On(TapJoy::onViewDidAppear, [this](const std::string& placement) {
        // Views of placements that are not video cache ids raise no video events.
        if (!IsVideoCacheID(placement)) return;
        // Reset on each appearance, so that a completion from an earlier video does not count for
        // this one.
        _completedVideo = false;
        eventInvoker().ShowedAd(AdType::Video, id(), GetTierForCacheId(placement), _showVideoCacheSlot,
                                _showVideoAdLocation);
    });
    On(TapJoy::onViewDidDisappear, [this](const std::string& placement) {
        if (!IsVideoCacheID(placement)) return;
        CloseShow(_completedVideo, AdType::Video, GetTierForCacheId(placement), _showVideoCacheSlot,
                  _showVideoAdLocation);
    });
    // Carries no placement; the flag is held until the view disappears, when it decides how the
    // show closes.
    On(TapJoy::onVideoComplete, [this] { _completedVideo = true; });
}

bool TapJoyAdProvider::IsVideoCacheID(const std::string& placement) {
    // Filled on first use and then kept. An empty result is not kept, so the next call asks again.
    if (_allVideoCacheIDs.empty()) _allVideoCacheIDs = GetAllCacheIDsAsList(AdType::Video);
    return std::find(_allVideoCacheIDs.begin(), _allVideoCacheIDs.end(), placement) != _allVideoCacheIDs.end();
}

void TapJoyAdProvider::DropOneCachedID(const std::string& placement) {
    // Removes a single entry: after two successful loads of one placement, one show still leaves
    // it cached. An unknown placement changes nothing.
    auto found = std::find(_cachedIDs.begin(), _cachedIDs.end(), placement);
    if (found != _cachedIDs.end()) _cachedIDs.erase(found);
}

void TapJoyAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                 const std::string& cacheID) {
    // Dropped before the show starts, so this load no longer counts as cached even if the show
    // fails.
    DropOneCachedID(cacheID);
    RememberShow(AdType::Video, adCacheSlotInfo, adLocationInfo);
    TapJoy::ShowFullScreenAd(cacheID);
}

// Announced under the id's tier, which the base has just recorded for the slot's.
void TapJoyAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    // A repeated request for the same id replaces the slot. The entry is made before the load, so
    // that its report finds it.
    _cacheIDToSlot[cacheID] = adCacheSlotInfo;
    eventInvoker().StartedCachingAd(AdType::Video, id(), GetTierForCacheId(cacheID), adCacheSlotInfo);
    TapJoy::GetFullScreenAd(cacheID);
}

bool TapJoyAdProvider::HasCachedVideo(const std::string& cacheID) {
    return std::find(_cachedIDs.begin(), _cachedIDs.end(), cacheID) != _cachedIDs.end();
}

} // namespace Tessal::Monetization
