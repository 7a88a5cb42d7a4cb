/*
 * Runs the game's single ad manager: it builds the ad controller with its listeners, forwards show
 * and cache requests to it, and turns its callbacks into game events, overlays, sound changes and
 * payouts. A video's payout is taken in Show, bound to a cache slot in WillShowAd, paid in
 * FinishedWatchingVideo, and dropped when the show is refused, fails or is closed early. The
 * static functions reach the controller through the one instance and give a neutral answer until
 * it is initialized. CreateAdSystemManager therefore has to run first, once the age restriction is
 * settled.
 */
#include "ads/setup/AdSystemManager.h"

#include "ads/core/AdSystemLog.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSettingsProvider.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/scheduling/tasks/ThreadPooling.h"
#include "foundation/scheduling/timers/Timer.h"
#include "game/hooks/VideoAdEvents.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "startup/HouseKeeper.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/Guid.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/Settings.h"
#include "storage/save/services/AdsSave.h"
#include "ui/framework/controller/UIScreenController.h"

#include <string_view>

namespace {

using Tessal::Common::Ads::AdSystemLog;
using Tessal::Common::Utility::CoroutineUtil;

// Marks a last-shown provider that was loaded from the save, as opposed to one recorded since
// launch.
constexpr std::string_view kSavedSuffix = AdSystemManager::LAST_SHOWED_PROVIDER_SAVED_SUFFIX;

void RunNextFrame(std::function<void()> action) {
    CoroutineUtil::StartCoroutine(CoroutineUtil::ExecuteActionNextFrame(std::move(action)));
}

// Gives null while no screen controller exists; callers check for it, so ad callbacks still work
// without a UI.
UIScreenController* Screens() {
    return UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr;
}

} // namespace

AdSystemManager::AdSystemManager() {
    Initialize();
}

AdSystemManager::~AdSystemManager() {
    // The subscribed lambdas capture this manager, so they are disconnected before anything they
    // use is torn down.
    _connections.clear();
    if (_adController) {
        // The controller was given plain pointers to listeners it does not own. They are withdrawn
        // here, while the objects behind them still exist.
        _adController->RemoveEventListener(this);
        if (_eventHandler) _adController->RemoveEventListener(_eventHandler.get());
        if (_adSystemEventLogger) _adController->RemoveEventListener(_adSystemEventLogger.get());
        if (_adEventLogger) _adController->RemoveEventListener(_adEventLogger.get());
    }
}

void AdSystemManager::ResetForTests() {
    // The manager is owned through this plain pointer; deleting null does nothing, so a reset
    // without a manager is allowed. Dropping the test settings makes the next manager build its
    // own.
    delete _instance;
    _instance = nullptr;
    _settingsForTests.reset();
}

void AdSystemManager::CreateAdSystemManager() {
    if (_instance) {
        AdSystemLog::LogWarning(
            "AdSystemManager.CreateAdSystemManager was called, but an instance had already been created! Ignoring.");
    } else {
        // Stored once built, so that its queries answer only when it is whole.
        AdSystemManager* manager = new AdSystemManager();
        _instance = manager;
    }
    // Also runs when the instance already existed, so a repeated call creates nothing but still
    // asks for caching.
    Cache();
}

void AdSystemManager::Initialize() {
    // The caller's stack says which start-up path ran ahead of the age gate.
    if (Info::AgeRestriction::waitForAgeRestriction())
        AdSystemLog::LogError("AdSystemManager initialized before AgeRestriction has been setup!\n" +
                              Tessal::Common::Utility::ThreadPooling::StackTrace::Capture().ToString());
    // Settings injected by a test win; otherwise a regular provider is built.
    std::shared_ptr<Tessal::Common::Ads::IAdSettingsProvider> settings = _settingsForTests;
    if (!settings) settings = std::make_shared<AdSettingsProvider>();
    _adController = std::make_unique<AdController>(settings, AdCacheSlots::adCacheSlots(), AdsSave::interstitialStats(),
                                                   AdsSave::videoStats());
    // The source goes through the static query, which answers nullopt until CreateAdSystemManager
    // has stored the instance. Slots asked during construction therefore get no list.
    for (const auto& slot : _adController->adCacheSlots())
        slot->SetProviderListSource(
            [](const Tessal::Common::Ads::AdCacheSlot& s) { return GetProvidersForCacheSlot(s); });
    // The flow logger hears a failure before the handler moves the waterfall on, so
    // that a wrap the failure causes reads as the end of the waterfall.
    _adSystemEventLogger = std::make_unique<Tessal::Common::JsonUtil::AdSystemEventLogger>();
    _eventHandler = std::make_unique<AdController::EventHandler>(*_adController);
    _adEventLogger = std::make_unique<AdEventLogger>();
    // The order of these four calls carries meaning. This manager and the flow logger go in ahead
    // of _eventHandler, so that they see a cache failure while the failing provider is still the
    // current one.
    _adController->AddEventListener(this);
    _adController->AddEventListener(_adSystemEventLogger.get());
    _adController->AddEventListener(_eventHandler.get());
    _adController->AddEventListener(_adEventLogger.get());
    // Subscriptions capturing this are kept in _connections, which the destructor clears.
    _connections.push_back(UIScreenController::OnWillShowScreen.Subscribe(
        [this](const std::string& name) { HandleOnWillShowScreen(name); }));
    _connections.push_back(
        UIScreenController::OnOverlayManuallyClosed.Subscribe([this] { _adController->RestartCacheCoroutine(); }));
    LoadLastShowedProviders();
    // The controller received the stats when it was built, so a refresh that touches data must
    // hand it the current ones. Other kinds of refresh are ignored.
    _connections.push_back(AppRefresh::hasRefreshed.Subscribe([this](RefreshType type) {
        if (AppRefresh::HasFlag(type, RefreshType::Data))
            _adController->UpdateStats(AdsSave::interstitialStats(), AdsSave::videoStats());
    }));
    _isInitialized = true;
    // The instance pointer is stored only after this constructor returns. Invoked right here,
    // subscribers would still find isInitialized() false, so the event waits for the next frame.
    RunNextFrame([] { onAdSystemInitialized.Invoke(); });
}

void AdSystemManager::LoadLastShowedProviders() {
    // The loaded values are marked as saved ones. A value saved with the mark gets
    // it once, not once more per launch.
    for (const auto& [slot, provider] : AdsSave::lastShowedProviders()) {
        std::string value = provider;
        // A value stored with the mark twice loses both here and gets one back below.
        while (value.size() >= kSavedSuffix.size() && value.ends_with(kSavedSuffix))
            value.resize(value.size() - kSavedSuffix.size());
        _lastShowedProviderPerSlot[slot] = value + std::string(kSavedSuffix);
    }
}

bool AdSystemManager::isInitialized() {
    // Both parts count: the pointer is set after construction, and the flag is raised near the end
    // of it.
    return _instance && _instance->_isInitialized;
}

void AdSystemManager::Cache() {
    if (isInitialized()) _instance->_adController->Cache();
}

bool AdSystemManager::IsCached(const AdLocationInfo* location) {
    return isInitialized() && location && _instance->_adController->IsCached(location);
}

// Shows the ad for a location and, for a video, holds the payout until that show ends. An
// interstitial's payout argument is not used. The payout is not called if the show is turned away
// by one of the checks below.
void AdSystemManager::Show(const AdLocationInfo* location, std::function<void()> payout) {
    if (!isInitialized()) {
        AdSystemLog::LogError("Show called, but Ad System has not been initialised!");
        return;
    }
    AdSystemManager& m = *_instance;
    if (!m._showAllowed || !location) return;
    // Further calls are ignored until the next frame, so a double tap within one frame opens one
    // ad and cannot replace the payout of the first.
    m._showAllowed = false;
    if (location->adType == AdType::Video) {
        m.SaveCurrentOrientation();
        // Taken only after the checks, so a rejected call leaves an earlier show's payout
        // untouched.
        m._videoReward = std::move(payout);
        m._videoRewardLocation = location;
    }
    if (Globals::DEBUG_SKIP_VIDEO_ADS && location->adType == AdType::Video) {
        m._currentlyShowingAdAtLocation = location;
        m.SkipVideoAd();
        // Nothing was opened, so the next show need not wait for a frame.
        m._showAllowed = true;
        return;
    }
    m.ShowAd(location);
    // The instance is looked up again instead of being captured, because the manager may have been
    // deleted before the next frame.
    RunNextFrame([] {
        if (_instance) _instance->_showAllowed = true;
    });
}

void AdSystemManager::ShowAd(const AdLocationInfo* location) {
    // Set before the controller is asked, so that a callback arriving during Show already finds
    // the location.
    _currentlyShowingAdAtLocation = location;
    if (_adController->Show(location)) {
        // The transition overlay bridges the time until ShowedAd puts up the overlay for the ad
        // itself.
        if (UIScreenController* screens = Screens()) {
            if (location->adType == AdType::Video)
                screens->ShowVideoAdsTransitionOverlay(location->id);
            else
                screens->ShowTransitionAdsOverlay();
        }
        return;
    }
    // A refused show shows nothing: neither its location nor its payout stays for a later event.
    _currentlyShowingAdAtLocation = nullptr;
    // Only a video took a payout in Show; a refused interstitial must not drop one held for a
    // video.
    if (location->adType == AdType::Video) DropPayout();
}

void AdSystemManager::SkipVideoAd() {
    // No provider shows it: the payout is bound to the undetermined slot and location
    // the skip reports, so that it is paid by the skip and by nothing else.
    const AdCacheSlotInfo* slot = AdCacheSlots::UNDETERMINED_SLOT();
    const AdLocationInfo* location = AdLocations::UNDETERMINED_LOCATION();
    _videoRewardLocation = location;
    _videoRewardSlot = slot;
    // The finish comes first because it pays; a dismissal ahead of it would drop the payout. Both
    // are called directly on this manager, so the controller's other listeners, the loggers among
    // them, hear nothing of a skipped video.
    FinishedWatchingVideo("", "", slot, location);
    DismissedAd(AdType::Video, "", "", slot, location);
}

void AdSystemManager::SaveCurrentOrientation() {
    // Only the two upright orientations are remembered; landscape or anything else is stored as
    // Portrait.
    _currentScreenOrientation = engine::Screen::orientation() == engine::ScreenOrientation::PortraitUpsideDown
                                    ? engine::ScreenOrientation::PortraitUpsideDown
                                    : engine::ScreenOrientation::Portrait;
}

void AdSystemManager::ResetOrientationIfNeeded() {
    // An upright or square screen needs no repair: 1080 wide by 1920 high returns here, 1920 by
    // 1080 goes on.
    if (engine::Screen::height() >= engine::Screen::width()) return;
    // The saved upright orientation is forced first, and autorotation comes back only a second
    // later. The landscape directions are switched off before AutoRotation is set, or the screen
    // could turn sideways again.
    engine::Screen::SetOrientation(_currentScreenOrientation);
    Tessal::Common::Timer::Timer::ExecuteWithDelay(1.0f, [] {
        engine::Screen::SetAutorotateToLandscapeLeft(false);
        engine::Screen::SetAutorotateToLandscapeRight(false);
        engine::Screen::SetAutorotateToPortrait(true);
        engine::Screen::SetAutorotateToPortraitUpsideDown(Utilities::SafeArea::PortraitUpsideDownIsAllowed);
        engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    });
}

void AdSystemManager::DisableAudio() {
    // The player's options are stored before they are switched off; the other way round the muted
    // values would be the ones restored.
    HouseKeeper::SaveAudioOptionsBeforeVideoAds(Info::Settings::optionSfx(), Info::Settings::optionMusic());
    Info::Settings::DisableAllSoundOptions();
}

void AdSystemManager::EnableAudio() {
    // Reached from both the finish and the dismissal, so a fully watched video runs it twice.
    HouseKeeper::TryRestoreSoundOptionAfterLostFocusIfNeeded();
}

void AdSystemManager::ShowOverlay(AdType adType, const AdCacheSlotInfo* slot) {
    UIScreenController* screens = Screens();
    if (!screens) return;
    // The tier is read from the last-shown map, so ShowedAd has to update that map before calling
    // this. A null slot gives an empty id and tier.
    if (adType == AdType::Video)
        screens->ShowVideoAdsOverlay(slot ? slot->id : std::string(), GetLastShowedProviderTierForCacheSlot(slot));
    else
        screens->ShowAdsOverlay();
}

// A fully watched video gets here twice, once on finish and again on dismissal.
void AdSystemManager::HideOverlay(AdType adType) {
    UIScreenController* screens = Screens();
    if (!screens) return;
    if (adType == AdType::Video)
        screens->HideVideoAdsOverlay(true);
    else
        screens->HideAdsOverlay();
}

// Pays the held payout if the finished video belongs to the show that took it. The location must
// match, and the slot too once WillShowAd has bound one; an unbound slot is not compared. On a
// mismatch the payout stays held for its own show.
void AdSystemManager::GiveReward(const AdCacheSlotInfo* slot, const AdLocationInfo* location) {
    if (!_videoReward) {
        SDebug::LogError("Tried to GiveReward but _videoReward is null!");
        return;
    }
    // A finished video of another show than the one that took the payout pays nothing.
    if (location != _videoRewardLocation || (_videoRewardSlot && slot != _videoRewardSlot)) {
        AdSystemLog::LogError("Finished video at " + (location ? location->id : std::string("none")) +
                              " does not belong to the show that holds the payout");
        return;
    }
    // The payout is moved out and the held state cleared before it runs. A reward that itself
    // starts a new video show would otherwise have its fresh payout dropped afterwards.
    std::function<void()> reward = std::move(_videoReward);
    DropPayout();
    reward();
}

void AdSystemManager::UpdateLastShowedProviders(const AdCacheSlotInfo* slot, const std::string& providerID,
                                                const std::string& providerTier, bool save) {
    if (!slot) return;
    // The tier is more precise than the provider ID and is preferred; the ID stands in when no
    // tier is given. Overwriting also removes the mark of a loaded value.
    _lastShowedProviderPerSlot[slot->id] = providerTier.empty() ? providerID : providerTier;
    // Stored without the loaded values' mark, which is for reading only.
    OrderedMap<std::string, std::string> stored;
    // The whole map is written again, not just this slot. With slot A loaded as "x" plus the mark
    // and B shown now as "y", the save gets "x" and "y" while A keeps its mark in memory.
    for (const auto& [id, value] : _lastShowedProviderPerSlot) {
        std::string plain = value;
        while (plain.ends_with(kSavedSuffix))
            plain.resize(plain.size() - kSavedSuffix.size());
        stored[id] = plain;
    }
    AdsSave::SetLastShowedProviders(std::move(stored));
    if (save) SaveManager::Save();
}

void AdSystemManager::UpdateLastShowedAdCacheSlots(AdType adType, const AdCacheSlotInfo* slot, bool save) {
    if (!slot) return;
    // One slot is kept per ad type, in the saved map that GetLastPlayedCacheSlotID reads.
    AdsSave::lastShowedCacheSlots()[adType] = slot->id;
    if (save) SaveManager::Save();
}

void AdSystemManager::WillShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                                 const AdCacheSlotInfo* slot, const AdLocationInfo* location) {
    // Only the second of these two calls saves, so both records reach storage in a single write.
    UpdateLastShowedProviders(slot, providerID, providerTier, false);
    UpdateLastShowedAdCacheSlots(adType, slot, true);
    // From here on only a finish on this slot can collect the payout. A video at another location
    // leaves the binding alone.
    if (adType == AdType::Video && _videoReward && location == _videoRewardLocation) _videoRewardSlot = slot;
    if (adType == AdType::Video) {
        onWillShowVideo.Invoke(slot, location);
        VideoAdEvents::onWillShowVideo.Invoke();
    } else {
        onWillShowInterstitial.Invoke(slot, location);
    }
}

void AdSystemManager::ShowedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                               const AdCacheSlotInfo* slot, const AdLocationInfo* location) {
    // Repeats the record without saving, since WillShowAd already saved it. It must precede
    // ShowOverlay, which reads the tier back from the map.
    UpdateLastShowedProviders(slot, providerID, providerTier, false);
    UpdateLastShowedAdCacheSlots(adType, slot, false);
    ShowOverlay(adType, slot);
    if (adType == AdType::Video) {
        // Only videos mute the game; interstitials leave the sound options as they are.
        DisableAudio();
        onShowedVideo.Invoke(slot, location);
    } else {
        onShowedInterstitial.Invoke(slot, location);
    }
}

void AdSystemManager::FinishedWatchingVideo(const std::string&, const std::string&, const AdCacheSlotInfo* slot,
                                            const AdLocationInfo* location) {
    HideOverlay(AdType::Video);
    EnableAudio();
    // The payout runs before the events, so their subscribers already see its effects.
    GiveReward(slot, location);
    onFinishedWatchingVideo.Invoke(slot, location);
    VideoAdEvents::onFinishedWatchingVideo.Invoke();
    // A watched video leaves its place to be filled again. The undetermined slot marks a skipped
    // video that used up no cached ad, so nothing is fetched for it.
    if (slot != AdCacheSlots::UNDETERMINED_SLOT()) Cache();
}

void AdSystemManager::DismissedAd(AdType adType, const std::string&, const std::string&, const AdCacheSlotInfo* slot,
                                  const AdLocationInfo* location) {
    HideOverlay(adType);
    _currentlyShowingAdAtLocation = nullptr;
    if (adType == AdType::Video) {
        // Closed before the end: that show's payout is gone.
        if (location == _videoRewardLocation) DropPayout();
        // A video closed early has had no finish callback, so this is where its sound comes back.
        EnableAudio();
        // The video may have left the screen in landscape; the orientation saved in Show is
        // brought back here.
        ResetOrientationIfNeeded();
        onDismissedVideo.Invoke(slot, location);
        VideoAdEvents::onDismissedVideo.Invoke();
    } else {
        onDismissedInterstitial.Invoke(slot, location);
    }
}

void AdSystemManager::FailedToShowAd(AdType adType, const std::string&, const std::string&, const AdCacheSlotInfo* slot,
                                     const AdLocationInfo* location) {
    HideOverlay(adType);
    _currentlyShowingAdAtLocation = nullptr;
    // A failed interstitial ends here: the player gets no message, no payout is involved and no
    // new caching is requested.
    if (adType == AdType::Interstitial) {
        onFailedToShowInterstitial.Invoke(slot, location);
        return;
    }
    // A failure at some other location must not cost the waiting show its payout.
    if (location == _videoRewardLocation) DropPayout();
    if (UIScreenController* screens = Screens())
        screens->QueueErrorMessageSlidein(Localization::Localized("SLIDEIN_VIDEO_PLAY_ERROR"));
    onFailedToShowVideo.Invoke(slot, location);
    VideoAdEvents::onFailedToShowVideo.Invoke();
    if (slot != AdCacheSlots::UNDETERMINED_SLOT()) Cache();
}

void AdSystemManager::CachedAd(AdType adType, const std::string&, const std::string&, const AdCacheSlotInfo* slot,
                               bool wasAlreadyCached) {
    // The impression limit is looked up as the event is sent, so subscribers learn both that an ad
    // is ready and whether the limit stops it from being shown.
    if (adType == AdType::Video)
        onCachedVideo.Invoke(slot, wasAlreadyCached, IsImpressionLimitReached(AdType::Video, ImpressionLimitType::Any));
    else
        onCachedInterstitial.Invoke(slot, IsImpressionLimitReached(AdType::Interstitial, ImpressionLimitType::Any));
}

void AdSystemManager::FailedToCacheAd(AdType adType, const std::string& providerID, const std::string&,
                                      const AdCacheSlotInfo* slot) {
    // A late failure from a provider the slot has already left is not passed on. This relies on
    // hearing the failure before _eventHandler moves the waterfall; afterwards the current
    // provider could be the next one, and a real failure would be dropped. IDs are compared here,
    // so a different tier of the same provider still passes.
    if (_adController->GetCurrentProviderIDForCacheSlot(slot) != providerID) return;
    if (adType == AdType::Video)
        onFailedToCacheVideo.Invoke(slot);
    else
        onFailedToCacheInterstitial.Invoke(slot);
}

void AdSystemManager::ChangedProvider(AdType, const std::shared_ptr<AdProviderInfo>&,
                                      const std::string& changedWaterfallID) {
    onChangedProvider.Invoke(changedWaterfallID);
}

void AdSystemManager::PriorityListWrapped(const std::string& waterfallID) {
    onPriorityListWrapped.Invoke(waterfallID);
}

void AdSystemManager::HandleOnWillShowScreen(const std::string& screenName) {
    // In a run failed caches wait for the expiry check, unless the settings allow retrying.
    _adController->allowReCacheOnFail =
        Info::OnlineSettings::instance().GetValue(ONLINE_SETTINGS_ALLOW_RECACHE_DURING_RUN_KEY, false) ||
        screenName != "IngameUI";
}

// The static queries.

bool AdSystemManager::GetAvailabilityForLocation(const std::string& locationID) {
    // As in the queries below, the initialization check comes first, so the instance is not
    // touched before it exists.
    return isInitialized() && _instance->_adController->GetAvailabilityForLocation(locationID);
}

bool AdSystemManager::GetAvailabilityForCacheSlot(const std::string& cacheSlotID) {
    return isInitialized() && _instance->_adController->GetAvailabilityForAdCacheSlot(cacheSlotID);
}

bool AdSystemManager::AreInterstitialsAllowed() {
    return isInitialized() && _instance->_adController->AreInterstitialsAllowed();
}

bool AdSystemManager::IsImpressionLimitReached(AdType adType, ImpressionLimitType type) {
    return isInitialized() && _instance->_adController->IsImpressionLimitReached(adType, type);
}

int32_t AdSystemManager::GetImpressionLimit(AdType adType, ImpressionLimitType type) {
    // -1 means that no manager can answer yet, which keeps it apart from a real limit of 0.
    return isInitialized() ? _instance->_adController->GetImpressionLimit(adType, type) : -1;
}

bool AdSystemManager::HasPriorityListWrapped(const std::string& cacheSlotID) {
    return isInitialized() && _instance->_adController->HasPriorityListWrapped(cacheSlotID);
}

// Tells whether the available slots of the location's ad type have all run through their provider
// lists. With three video slots, one unavailable and two wrapped, the answer is true. It is also
// true when no slot qualifies, so true alone does not prove that anything was tried.
bool AdSystemManager::HaveAllCachePoolPriorityListsWrapped(const AdLocationInfo* location) {
    if (!isInitialized() || !location) return false;
    AdController& controller = *_instance->_adController;
    for (const AdCacheSlotInfo* slot : AdCacheSlots::adCacheSlots()) {
        if (slot->adType != location->adType) continue;
        if (!controller.GetAvailabilityForAdCacheSlot(slot->id)) continue;
        // A single available slot that still has providers to try settles the answer.
        if (!controller.HasPriorityListWrapped(slot->id)) return false;
    }
    return true;
}

std::string AdSystemManager::GetNextProviderInWaterfall(const AdLocationInfo* location) {
    return isInitialized() && location ? _instance->_adController->GetNextProviderInWaterfall(location) : std::string();
}

std::optional<std::vector<std::shared_ptr<AdSystemManager::AdProviderInfo>>>
AdSystemManager::GetProvidersForCacheSlot(const Tessal::Common::Ads::AdCacheSlot& slot) {
    // nullopt says that the manager cannot answer yet, which differs from an empty provider list.
    if (!isInitialized()) return std::nullopt;
    return _instance->_adController->GetProvidersForCacheSlot(slot);
}

const AdSystemManager::AdCacheSlotInfo* AdSystemManager::GetAdCacheSlotInfoFromID(const std::string& cacheSlotID) {
    // Falls back to the undetermined slot instead of null. Being early is silent, while an unknown
    // ID is logged below.
    if (!isInitialized()) return AdCacheSlots::UNDETERMINED_SLOT();
    if (auto* slot = _instance->_adController->GetAdCacheSlotFromID(cacheSlotID)) return slot->info;
    AdSystemLog::LogError("Couldn't find ad cacheSlot for ID: " + cacheSlotID);
    return AdCacheSlots::UNDETERMINED_SLOT();
}

std::string AdSystemManager::GetCurrentProviderIDForCacheSlot(const AdCacheSlotInfo* slot) {
    return isInitialized() ? _instance->_adController->GetCurrentProviderIDForCacheSlot(slot) : std::string();
}

// The flow logger compares this with the tier of a cache answer; the empty text given before
// initialization differs from any named tier.
std::string AdSystemManager::GetCurrentProviderTierForCacheSlot(const AdCacheSlotInfo* slot) {
    return isInitialized() ? _instance->_adController->GetCurrentProviderTierForCacheSlot(slot) : std::string();
}

std::string AdSystemManager::GetHighestPriorityCachedProviderTierForSlot(const AdCacheSlotInfo* slot) {
    return isInitialized() ? _instance->_adController->GetHighestPriorityCachedProviderTierForSlot(slot)
                           : std::string();
}

// The result may still carry the saved mark if the slot has shown nothing since launch, so compare
// it with a plain tier only after allowing for the mark.
std::string AdSystemManager::GetLastShowedProviderTierForCacheSlot(const AdCacheSlotInfo* slot) {
    if (!isInitialized()) {
        AdSystemLog::LogError("GetLastShowedProviderForLocation called, but Ad System has not been initialised!");
        return {};
    }
    if (!slot) return {};
    const auto& map = _instance->_lastShowedProviderPerSlot;
    // Looked up with find, because indexing would add an empty entry that the next update would
    // write to the save.
    auto found = map.find(slot->id);
    return found == map.end() ? std::string() : found->second;
}

std::string AdSystemManager::GetLastPlayedCacheSlotID(AdType adType) {
    if (!isInitialized()) {
        AdSystemLog::LogError("GetLastPlayedLocation called, but Ad System has not been initialised!");
        return {};
    }
    // Read from the save rather than from the instance, so it also answers for ads shown before
    // this launch.
    const auto& map = AdsSave::lastShowedCacheSlots();
    auto found = map.find(adType);
    return found == map.end() ? std::string() : found->second;
}

// Empty when nothing is being shown, and also for a tester's show, which sets no location.
std::string AdSystemManager::GetIdOfAdlocationBeingShown() {
    return isInitialized() && _instance->_currentlyShowingAdAtLocation ? _instance->_currentlyShowingAdAtLocation->id
                                                                       : std::string();
}

void AdSystemManager::ChangeToNextProviderDebug() {
    if (!isInitialized()) return;
    _instance->_adController->ChangeToNextProvider();
    // The change only selects another provider; caching has to be requested separately for it to
    // load.
    _instance->_adController->Cache();
}

// In this and the next three checks a null slot simply gives false.
bool AdSystemManager::IsCachingDebug(const AdCacheSlotInfo* slot) {
    return isInitialized() && slot && _instance->_adController->IsCaching(slot);
}

bool AdSystemManager::IsCachedDebug(const AdCacheSlotInfo* slot) {
    return isInitialized() && slot && _instance->_adController->IsCachedDebug(slot);
}

bool AdSystemManager::IsProviderCachedDebug(const AdProviderInfo& provider, const AdCacheSlotInfo* slot) {
    return isInitialized() && slot && _instance->_adController->IsProviderCachedDebug(provider, slot);
}

bool AdSystemManager::IsProviderCachingDebug(const AdProviderInfo& provider, const AdCacheSlotInfo* slot) {
    return isInitialized() && slot && _instance->_adController->IsProviderCachingDebug(provider, slot);
}

void AdSystemManager::UpdateDebugPriorityListVersion(AdType adType) {
    if (!isInitialized()) return;
    // A fresh GUID serves as the version, so it differs from whatever was set before.
    _instance->_adController->SetDebugPriorityListVersion(adType, storage::Guid::NewGuid().ToString());
}

std::string AdSystemManager::GetDebugProviderId(const std::string& providerID) {
    // The pointer alone is enough here, because it is stored only after the constructor has built
    // the controller.
    return _instance ? _instance->_adController->GetDebugProviderId(providerID) : std::string();
}

// Shared gate of the tester functions: it needs an initialized manager and the debug flag, and
// logs the caller's text on refusal.
bool AdSystemManager::DebugAllowed(const char* refusal) {
    if (isInitialized() && Globals::DEBUG) return true;
    AdSystemLog::LogError(refusal);
    return false;
}

// The slot must not be null; both callers check that first. GiveReward will pay only for a finish
// that reports the undetermined location and this same slot.
void AdSystemManager::TakeDebugPayout(const AdCacheSlotInfo* slot, std::function<void()> payout) {
    // A tester's show has no location of its own; the payout is bound to the slot it shows on.
    if (slot->adType != AdType::Video) return;
    // Show is bypassed here, so the orientation that the dismissal restores has to be saved
    // separately.
    SaveCurrentOrientation();
    _videoReward = std::move(payout);
    _videoRewardLocation = AdLocations::UNDETERMINED_LOCATION();
    _videoRewardSlot = slot;
}

void AdSystemManager::DebugCacheAdOnSlot(const AdCacheSlotInfo* slot) {
    // The gate runs before the null check, so a refusal is logged even without a slot, while a
    // null slot with debug on returns silently.
    if (!DebugAllowed("DebugCacheAdOnSlot called, but Ad System has not been initialized or debug is off") || !slot)
        return;
    _instance->_adController->DebugCacheAdOnSlot(slot);
}

void AdSystemManager::DebugShowAdOnSlot(const AdCacheSlotInfo* slot, std::function<void()> payout) {
    if (!DebugAllowed("DebugShowAdOnSlot called, but Ad System has not been initialized or debug is off") || !slot)
        return;
    // The payout is in place before the show starts, so a callback raised during it already finds
    // the payout. This path does not use the one-show-per-frame lock.
    _instance->TakeDebugPayout(slot, std::move(payout));
    _instance->_adController->DebugShowAdOnSlot(slot);
}

void AdSystemManager::DebugCacheAdForProvider(const AdProviderInfo& provider, const AdCacheSlotInfo* slot) {
    if (!DebugAllowed("DebugCacheAdForProvider called, but Ad System has not been initialized or debug is off") ||
        !slot)
        return;
    _instance->_adController->DebugCacheAdForProvider(provider, slot);
}

void AdSystemManager::DebugShowAdForProvider(const AdProviderInfo& provider, const AdCacheSlotInfo* slot,
                                             std::function<void()> payout) {
    if (!DebugAllowed("DebugShowAdOnProvider called, but Ad System has not been initialized or debug is off") || !slot)
        return;
    // Same order as in DebugShowAdOnSlot; naming a provider does not change how the payout is
    // bound.
    _instance->TakeDebugPayout(slot, std::move(payout));
    _instance->_adController->DebugShowAdForProvider(provider, slot);
}

OrderedMap<std::string, bool>* AdSystemManager::GetDebugProviderListState(AdType adType) {
    if (!DebugAllowed("GetCacheIdDefinitionsForDebug called, but Ad System has not been initialized or debug is off"))
        return nullptr;
    // Hands out the address of the controller's map, not a copy, so edits by the caller reach that
    // map directly. The pointer must not outlive the manager; null means the request was refused.
    return &_instance->_adController->GetDebugProviderListState(adType);
}

std::optional<std::vector<std::shared_ptr<AdSystemManager::AdProviderInfo>>>
AdSystemManager::DebugGetProviderListForSlot(const AdCacheSlotInfo* slot) {
    if (!DebugAllowed("DebugGetProviderListForSlot called, but Ad System has not been initialized or debug is off") ||
        !slot)
        return std::nullopt;
    return _instance->_adController->DebugGetProviderListForSlot(slot);
}

std::string AdSystemManager::DebugGetCacheIdForProvider(const AdProviderInfo& provider, const AdCacheSlotInfo* slot) {
    // Empty text stands for a refusal or a null slot.
    if (!DebugAllowed("DebugGetCacheIdForProvider called, but Ad System has not been initialized or debug is off") ||
        !slot)
        return {};
    return _instance->_adController->DebugGetCacheIdForProvider(provider, slot);
}
