/*
 * Forwards what the layers below ask about rewarded videos to the ad system manager, the prize
 * manager, the offer wall manager and the coins-for-video manager. The adapters keep no ad state
 * of their own: the two front screen ones with constructors hold only event connections, which
 * relay the managers' events to the static events of the front screen. The store adapter receives
 * location ids as text and resolves them through Find, while the others name a fixed location.
 * Showing and paying are separate steps: Show hands the callback on, and a prize is paid when
 * GiveReward is called.
 */
#include "ads/rewardedvideo/RewardedVideoSlots.h"

#include "ads/rewardedvideo/CoinsForVideoManager.h"
#include "ads/rewardedvideo/OfferWallManager.h"
#include "ads/rewardedvideo/VideoAdPrizeManager.h"
#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "ads/setup/AdSystemManager.h"

namespace {

using Tessal::Common::JsonUtil::AdTrackingSystemLogger;
using Location = AdLocations::AdLocationInfo;

// The location of that id; none for an id the table does not hold.
const Location* Find(const std::string& id) {
    // Ids are compared by exact text, and the result is the table's own entry, so it can go
    // straight to the ad system manager. Null entries are skipped; of two entries with the same id
    // the first wins.
    for (const Location* location : AdLocations::adLocations())
        if (location && location->id == id) return location;
    return nullptr;
}

} // namespace

bool RewardedVideoEarnCoins::IsCached() const {
    return AdSystemManager::IsCached(AdLocations::EARN_COINS_VIDEOS());
}

void RewardedVideoEarnCoins::Show(std::function<void()> onWatched) {
    AdSystemManager::Show(AdLocations::EARN_COINS_VIDEOS(), std::move(onWatched));
}

void RewardedVideoEarnCoins::GiveReward(UI::Screens::RewardManagement::UnlockItemSource rewardSource) {
    // A call pays the prize current at that moment and counts as one watched video, so the caller
    // must make it once per finished video.
    VideoAdPrizeManager::instance().GiveReward(rewardSource);
}

void RewardedVideoHousekeeping::InitializeOfferWall() {
    OfferWallManager::instance().Initialize();
}

DateTime RewardedVideoHousekeeping::GetLastTimeAVideoForKeysWasSeen() const {
    return VideoAdPrizeManager::GetLastTimeAVideoForKeysWasSeen();
}

bool RewardedVideoHousekeeping::isOfferwallActive() {
    return OfferWallManager::isOfferwallActive();
}

bool RewardedVideoGameOverAds::IsDoubleCoinsVideoCached() const {
    return AdSystemManager::IsCached(AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS());
}

void RewardedVideoGameOverAds::ShowDoubleCoinsVideo(std::function<void()> onWatched) {
    // The click is logged before the video is asked for, so it is counted whatever Show then does.
    // The store adapter differs: there the caller logs the click through LogButtonClick.
    AdTrackingSystemLogger::LogVideoAdButtonClick(AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS());
    AdSystemManager::Show(AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS(), std::move(onWatched));
}

bool RewardedVideoGameOverAds::IsInterstitialCached() const {
    return AdSystemManager::IsCached(AdLocations::GAME_OVER_INTERSTITIALS());
}

void RewardedVideoGameOverAds::ShowInterstitial() {
    // The empty callback is deliberate: no reward hangs on an interstitial, so nothing has to run
    // after it.
    AdSystemManager::Show(AdLocations::GAME_OVER_INTERSTITIALS(), nullptr);
}

void RewardedVideoGameOverAds::LogAttemptToShowDoubleCoinsButton() {
    AdTrackingSystemLogger::LogAttemptToShowButtonFlow(AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS());
}

bool RewardedVideoKeys::IsVideoForKeysAvailable() const {
    return VideoAdPrizeManager::instance().IsVideoForKeysAvailable();
}

// The lambdas capture nothing and raise static events, so only the kept connections tie them to
// this object. A second live instance would raise each front screen event twice.
RewardedVideoFrontScreenAds::RewardedVideoFrontScreenAds() {
    using Slot = AdSystemManager::AdCacheSlotInfo;
    // A report without a slot is passed on with an empty id, so listeners must accept one.
    _connections.push_back(AdSystemManager::onCachedInterstitial.Subscribe([](const Slot* slot, bool viewLimitReached) {
        FrontScreenAds::onCachedInterstitial.Invoke(slot ? slot->id : std::string(), viewLimitReached);
    }));
    // This and the next two subscriptions fold caching, failing and finishing into one event
    // without arguments. Listeners have to ask IsHomeVideoCached again, and the event also comes
    // for slots that the home video does not use.
    _connections.push_back(AdSystemManager::onCachedVideo.Subscribe(
        [](const Slot*, bool, bool) { FrontScreenAds::onVideoStateChanged.Invoke(); }));
    _connections.push_back(AdSystemManager::onFailedToCacheVideo.Subscribe(
        [](const Slot*) { FrontScreenAds::onVideoStateChanged.Invoke(); }));
    _connections.push_back(AdSystemManager::onFinishedWatchingVideo.Subscribe(
        [](const Slot*, const Location*) { FrontScreenAds::onVideoStateChanged.Invoke(); }));
}

bool RewardedVideoFrontScreenAds::isInitialized() const {
    return AdSystemManager::isInitialized();
}

bool RewardedVideoFrontScreenAds::IsHomeInterstitialCached() const {
    return AdSystemManager::IsCached(AdLocations::HOME_INTERSTITIALS());
}

void RewardedVideoFrontScreenAds::ShowHomeInterstitial() {
    AdSystemManager::Show(AdLocations::HOME_INTERSTITIALS(), nullptr);
}

bool RewardedVideoFrontScreenAds::IsHomeVideoCached() const {
    return AdSystemManager::IsCached(AdLocations::HOME_VIDEOS());
}

void RewardedVideoFrontScreenAds::LogAttemptToShowHomeVideoButton(bool cached) {
    // The cached flag is the caller's, not asked again here, so the log holds the state the caller
    // acted on.
    AdTrackingSystemLogger::LogAttemptToShowButtonFlow(AdLocations::HOME_VIDEOS(), cached);
}

bool RewardedVideoFrontScreenAds::IsVideoForKeysAvailable() const {
    return VideoAdPrizeManager::instance().IsVideoForKeysAvailable();
}

RewardedVideoFrontScreenOfferWall::RewardedVideoFrontScreenOfferWall()
    : _received(OfferWallManager::instance().onOfferWallReceived.Subscribe(
          [] { FrontScreenOfferWall::onOfferWallReceived.Invoke(); })) {}

bool RewardedVideoFrontScreenOfferWall::IsOfferWallAllowed() const {
    return OfferWallManager::instance().IsOfferWallAllowed();
}

bool RewardedVideoFrontScreenOfferWall::IsOfferWallAvailable() const {
    return OfferWallManager::instance().IsOfferWallAvailable();
}

void RewardedVideoFrontScreenOfferWall::ShowOfferWall(const std::string& placement) {
    OfferWallManager::instance().ShowOfferWall(placement);
}

void RewardedVideoFrontScreenOfferWall::GetPendingRewards() {
    OfferWallManager::instance().GetPendingRewards();
}

bool RewardedVideoStoreVideos::IsLocationAvailable(const std::string& location) const {
    // An unknown id answers false before the manager is asked. The manager is then given the id
    // text, not the entry found.
    return Find(location) && AdSystemManager::GetAvailabilityForLocation(location);
}

bool RewardedVideoStoreVideos::IsCached(const std::string& location) const {
    const Location* found = Find(location);
    return found && AdSystemManager::IsCached(found);
}

void RewardedVideoStoreVideos::Show(const std::string& location, std::function<void()> onWatched) {
    // For an unknown id nothing is shown and onWatched never runs, so a caller that waits for the
    // callback should check IsLocationAvailable or IsCached first.
    if (const Location* found = Find(location)) AdSystemManager::Show(found, std::move(onWatched));
}

int32_t RewardedVideoStoreVideos::CoinsForVideoAmount() {
    return CoinsForVideoManager::instance().GetRewardAmount();
}

void RewardedVideoStoreVideos::LogAttemptToShowButton(const std::string& location) {
    // An id missing from the table is dropped without a log entry, here and in LogButtonClick.
    if (const Location* found = Find(location)) AdTrackingSystemLogger::LogAttemptToShowButtonFlow(found);
}

void RewardedVideoStoreVideos::LogButtonClick(const std::string& location) {
    if (const Location* found = Find(location)) AdTrackingSystemLogger::LogVideoAdButtonClick(found);
}
