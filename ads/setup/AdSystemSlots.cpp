/*
 * Answers the lower layers' questions about ads through the static calls of AdSystemManager, after
 * turning a location id into the table's entry where one is needed. Start-up registers the
 * provider factories first and creates the manager last. The revive offer's part also keeps state:
 * _showing and _onFinished describe its show under way, and whichever of payout, failure,
 * dismissal or overlay close comes first clears them, so a later one finds nothing left to end.
 */
#include "ads/setup/AdSystemSlots.h"

#include "ads/providers/AdColonyAdProvider.h"
#include "ads/providers/AdMobAdProvider.h"
#include "ads/providers/ChartboostAdProvider.h"
#include "ads/providers/FacebookAdProvider.h"
#include "ads/providers/InMobiAdProvider.h"
#include "ads/providers/MobVistaAdProvider.h"
#include "ads/providers/SuperAwesomeAdProvider.h"
#include "ads/providers/SupersonicAdProvider.h"
#include "ads/providers/TapJoyAdProvider.h"
#include "ads/providers/VungleAdProvider.h"
#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSettingsProvider.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "ads/setup/AdSystemManager.h"
#include "ads/setup/DebugAdProvider.h"
#include "ui/framework/controller/UIScreenController.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Linear search by id; an id missing from the table gives null, which callers test before they go
// to the manager. The result is the table's own pointer, so it can be compared by address as the
// revive code does.
const AdLocations::AdLocationInfo* FindLocation(std::string_view id) {
    const auto& all = AdLocations::adLocations();
    auto found =
        std::find_if(all.begin(), all.end(), [&](const AdLocations::AdLocationInfo* l) { return l->id == id; });
    return found == all.end() ? nullptr : *found;
}

} // namespace

// The id goes to the manager as it stands, without a table lookup, so an unknown one is the
// manager's to answer.
bool AdSystemSkipVideoAds::GetAvailabilityForLocation(std::string_view locationId) const {
    return AdSystemManager::GetAvailabilityForLocation(std::string(locationId));
}

// An unknown id counts as not cached; the && keeps the null from reaching the manager.
bool AdSystemSkipVideoAds::IsCached(std::string_view locationId) const {
    const AdLocations::AdLocationInfo* location = FindLocation(locationId);
    return location && AdSystemManager::IsCached(location);
}

bool AdSystemDailyVideoLimit::IsDailyVideoLimitReached() {
    return AdSystemManager::IsImpressionLimitReached(AdType::Video, Tessal::Common::Ads::ImpressionLimitType::Day);
}

void AdSystemHousekeeping::CreateAdSystemManager() {
    using Tessal::Common::Ads::AbstractAdProvider;
    using Tessal::Common::Ads::DebugAdProvider;
    // Registers while no class is registered yet, so a repeated call adds no second factory for a
    // network and goes straight to the manager.
    if (!AbstractAdProvider::HasProviderClasses()) {
        // The union of both settings lists: an interstitial id already among the video ids is not
        // added again. Video ids A, B with interstitial ids B, C give A, B, C.
        std::vector<std::string> ids = AdSettingsProvider::videoProviderIDs();
        for (const std::string& id : AdSettingsProvider::interstitialProviderIDs())
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        using EngineCommon::Tessal::Monetization::AdMob::AdMobAdProvider;
        using Tessal::Monetization::AdColonyAdProvider;
        using Tessal::Monetization::ChartboostAdProvider;
        using Tessal::Monetization::InMobiAdProvider;
        using Tessal::Monetization::TapJoyAdProvider;
        using Tessal::Monetization::FacebookAds::FacebookAdProvider;
        using Tessal::Monetization::MobVista::MobVistaAdProvider;
        using Tessal::Monetization::SuperAwesome::SuperAwesomeAdProvider;
        using Tessal::Monetization::Vungle::VungleAdProvider;
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<VungleAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<AdMobAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<SuperAwesomeAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<ChartboostAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<TapJoyAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<AdColonyAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<SupersonicAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<InMobiAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<MobVistaAdProvider>(); });
        AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<FacebookAdProvider>(); });
        // Must match the registrations above. A network registered there but left out here would
        // get a debug provider as well when the settings name its id.
        const std::vector<std::string> built = {
            VungleAdProvider::ID,   AdMobAdProvider::ID,    SuperAwesomeAdProvider::ID, ChartboostAdProvider::ID,
            TapJoyAdProvider::ID,   AdColonyAdProvider::ID, SupersonicAdProvider::ID,   InMobiAdProvider::ID,
            MobVistaAdProvider::ID, FacebookAdProvider::ID};
        // Ids without a class of their own get a debug provider each: with A, B, C in the settings
        // and A, B built, that is C. The factory holds a copy of the id because it can run after
        // the loop variable is gone.
        for (const std::string& id : ids)
            if (std::find(built.begin(), built.end(), id) == built.end())
                AbstractAdProvider::RegisterProviderClass(
                    [id] { return std::make_unique<DebugAdProvider>(id, false); });
        // The stand-ins the tester's switch puts in place of the networks.
        AbstractAdProvider::RegisterDebugProviderClass([](const std::string& id, bool supportsMulticaching) {
            return std::make_unique<DebugAdProvider>(id, supportsMulticaching);
        });
    }
    // Comes after the registrations because creating the manager also starts caching, which needs
    // the providers.
    AdSystemManager::CreateAdSystemManager();
}

// Subscribes to static events, so this object can be built before the manager exists. The handlers
// capture this, and their connections are kept in _connections.
AdSystemReviveVideos::AdSystemReviveVideos() {
    // Video events are raised for all locations; comparing the pointer picks out the revival's.
    const auto revival = [](const AdLocations::AdLocationInfo* location) {
        return location == AdLocations::REVIVAL_VIDEOS();
    };
    // A show that ends unpaid is forgotten before the offer hears how it ended.
    const auto endUnpaid = [this](auto& told) {
        // State is cleared before the event is raised, so a listener that calls Show again from
        // its handler does not have the new show wiped afterwards.
        _showing = false;
        _onFinished = nullptr;
        told.Invoke();
    };
    _connections.push_back(AdSystemManager::onFailedToShowVideo.Subscribe(
        [this, revival, endUnpaid](const AdSystemManager::AdCacheSlotInfo*,
                                   const AdLocations::AdLocationInfo* location) {
            if (_showing && revival(location)) endUnpaid(ReviveVideos::onShowVideoFailure);
        }));
    // Closed before it paid: the offer hears of it; a paid video has ended already.
    _connections.push_back(AdSystemManager::onDismissedVideo.Subscribe(
        [this, revival, endUnpaid](const AdSystemManager::AdCacheSlotInfo*,
                                   const AdLocations::AdLocationInfo* location) {
            if (_showing && revival(location)) endUnpaid(ReviveVideos::onDismissedVideo);
        }));
    // This event carries no location, so _showing alone tells whether the closed overlay belongs
    // to a revive video.
    _connections.push_back(UIScreenController::OnOverlayManuallyClosed.Subscribe([this, endUnpaid] {
        if (_showing) endUnpaid(ReviveVideos::onVideoOverlayClosed);
    }));
}

bool AdSystemReviveVideos::IsCached() const {
    return AdSystemManager::IsCached(AdLocations::REVIVAL_VIDEOS());
}

// The callback and _showing are set before the manager is called, because a failure or the payout
// may arrive while that call is still running. If one does, _showing is already false when the
// call returns and the check below reports nothing more.
void AdSystemReviveVideos::Show(std::function<void()> onFinished) {
    _onFinished = std::move(onFinished);
    _showing = true;
    AdSystemManager::Show(AdLocations::REVIVAL_VIDEOS(), [this] {
        // A payout that comes after the show has ended unpaid, for example after the overlay was
        // closed by hand, is ignored.
        if (!_showing) return;
        _showing = false;
        // Moved to a local and the state cleared before the call, so onFinished may itself start
        // another show. The explicit null is needed because a moved-from std::function has an
        // unspecified value.
        std::function<void()> finished = std::move(_onFinished);
        _onFinished = nullptr;
        if (finished) finished();
    });
    // A show the manager refused (nothing cached, another show under way) never starts.
    if (_showing && AdSystemManager::GetIdOfAdlocationBeingShown() != AdLocations::REVIVAL_VIDEOS()->id) {
        _showing = false;
        _onFinished = nullptr;
        ReviveVideos::onShowVideoFailure.Invoke();
    }
}

void AdSystemReviveVideos::LogAttemptToShowButton() {
    Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogAttemptToShowButtonFlow(AdLocations::REVIVAL_VIDEOS());
}

void AdSystemReviveVideos::LogButtonClick() {
    Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogVideoAdButtonClick(AdLocations::REVIVAL_VIDEOS());
}

// Without a screen controller no overlay counts as visible.
bool AdSystemReviveVideos::IsVideoOverlayVisible() const {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens && screens->IsVideoAdsOverlayVisible();
}

bool AdSystemEventVideos::IsCached(std::string_view location) const {
    const AdLocations::AdLocationInfo* info = FindLocation(location);
    return info && AdSystemManager::IsCached(info);
}

// With an unknown location nothing is shown and the payout is dropped uncalled.
void AdSystemEventVideos::Show(std::string_view location, std::function<void()> payout) {
    if (const AdLocations::AdLocationInfo* info = FindLocation(location))
        AdSystemManager::Show(info, std::move(payout));
}

// The caller passes in whether a video is cached, unlike the revive button's log call; an unknown
// location logs nothing.
void AdSystemEventVideos::LogAttemptToShowButton(std::string_view location, bool cached) {
    if (const AdLocations::AdLocationInfo* info = FindLocation(location))
        Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogAttemptToShowButtonFlow(info, cached);
}

void AdSystemEventVideos::LogButtonClick(std::string_view location) {
    if (const AdLocations::AdLocationInfo* info = FindLocation(location))
        Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogVideoAdButtonClick(info);
}
