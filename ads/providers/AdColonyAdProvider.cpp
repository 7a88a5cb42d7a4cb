/*
 * Plays rewarded videos through AdColony's static events and calls, with the reward flag and the
 * set of loaded zones as shared state. A load request ends in a caching event, which fills the set
 * and answers the waiting slot. A show takes its zone out of the set and clears the flag; the
 * reward event sets the flag, and the close event reads it to decide whether the show pays.
 */
#include "ads/providers/AdColonyAdProvider.h"

#include "ads/networks/adcolony/AdColony.h"
#include "foundation/logging/SDebug.h"

#include <algorithm>
#include <exception>

namespace Tessal::Monetization {

using AdColonyPlugin::AdColony;

bool AdColonyAdProvider::Supports(AdType adType, const AdProviderConfiguration& configuration) {
    const bool hasZone = std::any_of(configuration.zoneIDs.begin(), configuration.zoneIDs.end(),
                                     [](const std::string& zone) { return !zone.empty(); });
    return adType == AdType::Video && AdColony::IsSupportedOnPlatform() && !configuration.appID.empty() && hasZone;
}

void AdColonyAdProvider::CheckPlatformSupport(const AdProviderConfiguration& configuration) {
    SupportAsAnswered({AdType::Video}, &Supports, configuration);
}

void AdColonyAdProvider::OnInitialize(const AdProviderConfiguration& configuration) {
    StartNetwork([this] { AddListeners(); },
                 [&] {
                     try {
                         AdColony::Configure(configuration.appID, configuration.zoneIDs);
                     } catch (const std::exception& error) {
                         // Logged here and then rethrown unchanged, so the failure still reaches
                         // whoever runs this step.
                         SDebug::LogError(error.what());
                         throw;
                     }
                 });
}

void AdColonyAdProvider::AddListeners() {
    On(AdColony::onInitFinished, [this] { FinishInitialization(true); });
    On(AdColony::onAdReward, [this](bool success) { _receivedReward = success; });
    On(AdColony::onAdClosed, [this] { CloseShow(_receivedReward, AdType::Video); });
    On(AdColony::onCachingFailed, [this](const std::string& zone) {
        // A failure for a zone with no waiting slot is still passed on, without an ad type,
        // whereas a success for such a zone is dropped below.
        if (PendingSlot(zone))
            AnswerPending(zone, false);
        else
            FailPending(std::nullopt, zone);
    });
    On(AdColony::onCachingSuccess, [this](const std::string& zone) {
        if (!PendingSlot(zone)) return;
        // The zone goes in before the answer, so code that asks HasCachedVideo while being
        // answered already finds it.
        _availableVideos.insert(zone);
        AnswerPending(zone, true);
    });
}

void AdColonyAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                   const std::string& cacheID) {
    RememberShow(AdType::Video, adCacheSlotInfo, adLocationInfo);
    _availableVideos.erase(cacheID);
    // Clears what the last show left. If one video was rewarded and the next closes with no reward
    // event, the second close reads false.
    _receivedReward = false;
    const AdType type = adCacheSlotInfo ? adCacheSlotInfo->adType : AdType::Video;
    eventInvoker().ShowedAd(type, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo, adLocationInfo);
    AdColony::PlayVideoAd(cacheID);
}

void AdColonyAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    StartCaching(adCacheSlotInfo ? adCacheSlotInfo->adType : AdType::Video, adCacheSlotInfo, cacheID);
    AdColony::LoadVideoAd(cacheID);
}

bool AdColonyAdProvider::HasCachedVideo(const std::string& cacheID) {
    // Expiry is checked when somebody asks; an expired zone stays out until a new load succeeds.
    if (AdColony::IsVideoExpired(cacheID)) _availableVideos.erase(cacheID);
    return _availableVideos.contains(cacheID);
}

} // namespace Tessal::Monetization
