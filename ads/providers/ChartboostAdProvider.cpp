/*
 * Connects Chartboost's static events and calls to the provider for interstitials and rewarded
 * videos. Load results go through Answer to the slot waiting for that location. Show events ignore
 * the location they carry and are raised by ad type, so each show is remembered before the network
 * is asked to display it. A rewarded video pays at its dismissal, according to a flag that its
 * display clears and its completion sets.
 */
#include "ads/providers/ChartboostAdProvider.h"

#include "ads/core/AdSystemLog.h"
#include "ads/networks/chartboost/Chartboost.h"
#include "ads/providers/AdDeviceFacts.h"

namespace Tessal::Monetization {

using ChartboostPlugin::Chartboost;

namespace {
// A plain function, so that Answer can pass its address as the error reporter.
void LogError(const std::string& message) {
    Common::Ads::AdSystemLog::LogError(message);
}
} // namespace

bool ChartboostAdProvider::Supports(AdType adType, const AdProviderConfiguration& configuration) {
    if (!Chartboost::IsSupportedOnPlatform() || configuration.appID.empty() || configuration.appSignature.empty())
        return false;
    // With a full configuration on a supported platform, a Kindle gets interstitials but no
    // videos. The device is looked up for videos alone, since the first test settles the other
    // type.
    return adType != AdType::Video || !AdBridgeCommon::AdDeviceFacts::Current().kindle;
}

void ChartboostAdProvider::CheckPlatformSupport(const AdProviderConfiguration& configuration) {
    SupportAsAnswered({AdType::Video, AdType::Interstitial}, &Supports, configuration);
}

void ChartboostAdProvider::OnInitialize(const AdProviderConfiguration& configuration) {
    StartNetwork([this] { AddListeners(); },
                 [&] { Chartboost::StartSession(configuration.appID, configuration.appSignature); });
}

void ChartboostAdProvider::AddListeners() {
    // Both helpers take a pointer to an invoker method and fix the ad type. The handlers copy
    // them, because these locals end with AddListeners while the subscriptions live on.
    const auto interstitialShow = [this](auto raise) { RaiseForShow(raise, AdType::Interstitial); };
    const auto videoShow = [this](auto raise) { RaiseForShow(raise, AdType::Video); };
    using Invoker = AbstractAdProvider::EventListenerInvoker;
    // The network's own result is passed on, so a failed start is reported as failed.
    On(Chartboost::onInitFinished, [this](bool succeeded) { FinishInitialization(succeeded); });
    On(Chartboost::onClickInterstitial,
       [interstitialShow](const std::string&) { interstitialShow(&Invoker::ClickedAd); });
    On(Chartboost::onFailToLoadInterstitial,
       [this](const std::string& location) { Answer(AdType::Interstitial, location, false); });
    On(Chartboost::onCacheInterstitial,
       [this](const std::string& location) { Answer(AdType::Interstitial, location, true); });
    On(Chartboost::onDismissInterstitial,
       [interstitialShow](const std::string&) { interstitialShow(&Invoker::DismissedAd); });
    On(Chartboost::onDisplayInterstitial,
       [interstitialShow](const std::string&) { interstitialShow(&Invoker::ShowedAd); });
    On(Chartboost::onCacheRewardedVideo,
       [this](const std::string& location) { Answer(AdType::Video, location, true); });
    On(Chartboost::onFailToLoadRewardedVideo,
       [this](const std::string& location) { Answer(AdType::Video, location, false); });
    On(Chartboost::onClickRewardedVideo, [videoShow](const std::string&) { videoShow(&Invoker::ClickedAd); });
    On(Chartboost::onDisplayRewardedVideo, [this, videoShow](const std::string&) {
        // Cleared before the event is raised, so each displayed video starts unrewarded. Display,
        // complete, dismiss closes with true; a following display and dismiss without a completion
        // closes with false.
        _completedRewardedVideo = false;
        videoShow(&Invoker::ShowedAd);
    });
    // Completion raises nothing by itself; the flag waits for the dismissal below.
    On(Chartboost::onCompleteRewardedVideo, [this](const std::string&) { _completedRewardedVideo = true; });
    On(Chartboost::onDismissRewardedVideo,
       [this](const std::string&) { CloseShow(_completedRewardedVideo, AdType::Video); });
}

// Shared end of the four load events. A location that matches no waiting request is reported
// through LogError, with a text that tells success from failure.
void ChartboostAdProvider::Answer(AdType adType, const std::string& location, bool cached) {
    AnswerReport(location, cached, adType, &LogError,
                 cached ? "Received cached success for cacheID not in dictionary: "
                        : "Received cache failed for cacheID not in dictionary: ");
}

void ChartboostAdProvider::ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo,
                                            const AdLocationInfo* adLocationInfo, const std::string& cacheID) {
    // Must come before the network call, since the display, click and dismiss handlers have
    // nothing but the ad type to go by.
    RememberShow(AdType::Interstitial, adCacheSlotInfo, adLocationInfo);
    Chartboost::ShowInterstitial(cacheID);
}

void ChartboostAdProvider::CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    // Runs before the request, so an answer that comes back during the call does not get ahead of
    // it.
    StartCaching(AdType::Interstitial, adCacheSlotInfo, cacheID);
    Chartboost::CacheInterstitial(cacheID);
}

void ChartboostAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                     const std::string& cacheID) {
    RememberShow(AdType::Video, adCacheSlotInfo, adLocationInfo);
    Chartboost::ShowRewardedVideo(cacheID);
}

void ChartboostAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    StartCaching(AdType::Video, adCacheSlotInfo, cacheID);
    Chartboost::CacheRewardedVideo(cacheID);
}

bool ChartboostAdProvider::HasCachedVideo(const std::string& cacheID) {
    // Asks the network each time; this provider keeps no list of loaded locations that could go
    // stale.
    return Chartboost::HasCachedRewardedVideo(cacheID);
}

bool ChartboostAdProvider::HasCachedInterstitial(const std::string& cacheID) {
    return Chartboost::HasCachedInterstitial(cacheID);
}

} // namespace Tessal::Monetization
