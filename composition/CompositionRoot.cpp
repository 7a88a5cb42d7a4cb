/*
 * Wires the program's parts together through one ordered table of rows, each holding a slot's
 * name, its implementation, a stage, an install action and an optional remove action. Start
 * prepares the simulated device and the settings, installs the process-start rows, then runs the
 * housekeeping, whose awards step pulls in a second group of rows. The game scene's rows run when
 * that scene is loaded with its menu, or when BuildGameScene is called. Rows that can be undone
 * are recorded as they are installed, and Stop walks that record backwards. Table order is
 * therefore significant: later rows may lean on earlier ones, both coming up and going down.
 */
#include "composition/CompositionRoot.h"

#include "ads/providers/SimulatedAdBridgeNatives.h"
#include "ads/rewardedvideo/RewardedVideoSlots.h"
#include "ads/setup/AdSystemSlots.h"
#include "ads/setup/VideoAdsOverlayCloseButton.h"
#include "analytics/FlurryHousekeeping.h"
#include "analytics/facade/Flurry.h"
#include "analytics/facade/FlurryBridgeSink.h"
#include "analytics/facade/FlurryDeviceAnalytics.h"
#include "analytics/facade/FlurryFileEvents.h"
#include "analytics/facade/FlurrySaveAnalytics.h"
#include "analytics/facade/FlurrySaveAnalyticsUser.h"
#include "analytics/facade/FlurryScreens.h"
#include "analytics/onboarding/OnboardingTracking.h"
#include "backend/auth/Auth.h"
#include "backend/auth/AuthSaveAccount.h"
#include "backend/auth/signin/GoogleSignInPlugin.h"
#include "backend/services/WebClientReportTransport.h"
#include "cloudsave/CloudSaveSlots.h"
#include "cloudsave/hooks/CloudSaveFrontScreen.h"
#include "cloudsave/popups/CloudSavePopups.h"
#include "composition/AutomatedGame.h"
#include "composition/BundleItemsFromFactories.h"
#include "composition/RunSounds.h"
#include "composition/TemplateRow.h"
#include "composition/WholeGameScene.h"
#include "devtools/storage/StorageSizeLogging.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/core/Root.h"
#include "events/LiveEventSlots.h"
#include "events/hooks/EventMenuModels.h"
#include "events/hunt/PrizeIconPrefabData.h"
#include "foundation/components/animation/AnimationEventRecord.h"
#include "foundation/components/quality/QualityManager.h"
#include "foundation/logging/native/Locale.h"
#include "foundation/logging/native/Platform.h"
#include "game/character/Character.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunInventory.h"
#include "game/hooks/RunMissions.h"
#include "game/hooks/RunStats.h"
#include "game/hooks/RunnerHead.h"
#include "game/run/Game.h"
#include "game/run/GameScene.h"
#include "localization/StringsLookup.h"
#include "platform/DeviceCultureDates.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/hooks/AutomationGame.h"
#include "platform/hooks/CaptureDistortion.h"
#include "platform/hooks/DeviceAnalytics.h"
#include "platform/hooks/ReportTransport.h"
#include "presentation/hooks/AssetBundleItems.h"
#include "presentation/hooks/MenuScreens.h"
#include "presentation/run/RenderedRunnerHead.h"
#include "progression/PlayerUpgrades.h"
#include "progression/collection/RunCollection.h"
#include "progression/hooks/BoardScreenView.h"
#include "progression/hooks/CodeRedemption.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/hooks/SocialLinkOverrides.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/hooks/CatalogueText.h"
#include "progression/rewards/InRunRewards.h"
#include "progression/stats/CharacterStats.h"
#include "progression/stats/GameStats.h"
#include "social/FacebookSession.h"
#include "social/SocialServices.h"
#include "social/hooks/SocialOutbound.h"
#include "startup/CodeRedemptionClient.h"
#include "startup/HouseKeeper.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/LoadingScene.h"
#include "startup/RemoteConfigurationStartup.h"
#include "startup/bundles/Factories.h"
#include "startup/config/SettingsSocialLinkOverrides.h"
#include "startup/hooks/HousekeepingAnalytics.h"
#include "startup/hooks/HousekeepingScreens.h"
#include "startup/hooks/LoadingColors.h"
#include "startup/hooks/RemoteConfigAnalytics.h"
#include "startup/hooks/StorageUsageReport.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/records/Globals.h"
#include "startup/sound/RunSoundPlayer.h"
#include "storage/files/FileUtil.h"
#include "storage/save/hooks/SaveAccount.h"
#include "storage/save/hooks/SaveAnalytics.h"
#include "storage/save/hooks/SaveAnalyticsUser.h"
#include "storage/save/hooks/SaveCollection.h"
#include "storage/save/hooks/SaveDeviceCulture.h"
#include "storage/save/hooks/SaveTextKeys.h"
#include "storage/settings/SettingsEngine.h"
#include "store/hooks/StoreMenuModels.h"
#include "store/native/SimulatedStoreNatives.h"
#include "store/promotions/PromotionManager.h"
#include "store/providers/InAppDevicePlatform.h"
#include "store/purchase/PurchaseVerifier.h"
#include "store/slots/CatalogueProductIds.h"
#include "store/slots/StoreHousekeeping.h"
#include "store/slots/StoreOffersSource.h"
#include "tournament/TournamentHousekeeping.h"
#include "tournament/ZurEraIdleAnimation.h"
#include "tournament/accounts/SocialManagerAccount.h"
#include "tournament/popups/CountryPopup.h"
#include "tournament/popups/ZurEraPopup.h"
#include "track/GamePositionRoot.h"
#include "track/hooks/ApplicationResume.h"
#include "track/themes/ThemeCaptureDistortion.h"
#include "ui/events/EventPopups.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/access/ScreenControllerFlurryScreens.h"
#include "ui/framework/controller/access/ScreenControllerSlots.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/effects/decorations/TrackDecorationEffects.h"
#include "ui/framework/hooks/RunStartHooks.h"
#include "ui/framework/hooks/WordHuntLetters.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/resizers/RootScaler.h"
#include "ui/framework/screens/NotebookScreen.h"
#include "ui/framework/screens/PlaceholderTemplates.h"
#include "ui/framework/slideins/SlideInTemplates.h"
#include "ui/ingame/IngameRunInterface.h"
#include "ui/ingame/RunScreens.h"
#include "ui/ingame/gameover/GameOverScreen.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/hud/UIMessageHelper.h"
#include "ui/ingame/pause/CountdownPopup.h"
#include "ui/ingame/pause/PauseScreen.h"
#include "ui/ingame/revive/SaveMeManager.h"
#include "ui/ingame/revive/SaveMePopup.h"
#include "ui/ingame/revive/SaveMeVideoPopup.h"
#include "ui/menus/boards/BoardScreen.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/characters/CharacterScreen.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/footer/FooterTemplates.h"
#include "ui/menus/front/FrontScreen.h"
#include "ui/menus/front/FrontScreenCloudSaveResume.h"
#include "ui/menus/models/EventMenuModelsSource.h"
#include "ui/menus/models/StoreMenuModelsSource.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/menus/models/UIModelControllerScene.h"
#include "ui/menus/popups/MenuPopups.h"
#include "ui/menus/settings/SettingsPopups.h"
#include "ui/menus/topbar/TopBar.h"
#include "ui/rewards/awards/AwardsScreen.h"
#include "ui/rewards/celebration/CelebrationPopup.h"
#include "ui/rewards/challenges/ChallengesScreen.h"
#include "ui/rewards/freestuff/FreeStuffScreen.h"
#include "ui/rewards/prizes/PrizePopups.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardPopup.h"
#include "ui/social/login/FbPromotionPopup.h"
#include "ui/store/offers/OfferPopups.h"
#include "ui/store/popups/ConsumablesPopup.h"
#include "ui/store/popups/FirstPurchaseBonusPopup.h"
#include "ui/store/popups/NotEnoughCurrencyPopup.h"
#include "ui/store/popups/PromoCodePopup.h"
#include "ui/store/popups/PurchaseErrorPopup.h"
#include "ui/store/popups/RewardedVideoScreensSource.h"
#include "ui/store/popups/StorePopup.h"
#include "ui/store/screen/StoreScreen.h"
#include "ui/store/screen/StoreScrollSource.h"
#include "ui/store/screen/upgrade/UpgradeScreen.h"
#include "ui/store/welcomepack/WelcomePackPopup.h"
#include "ui/tournament/ZurEraOnlineScreen.h"
#ifndef RUNNER_RELEASE_BUILD
#include "devtools/abtests/ABTestTesterPopup.h"
#include "devtools/ads/AdSystemTesterPopup.h"
#include "devtools/ads/DebugSettingsPopup.h"
#include "devtools/celebration/CelebrationTester.h"
#include "devtools/celebration/CelebrationTesterPopup.h"
#include "devtools/collection/CharacterOwnagePopup.h"
#include "devtools/device/DeviceUtilityTesterPopup.h"
#include "devtools/events/EventTesterManager.h"
#include "devtools/events/EventTesterPopup.h"
#include "devtools/hunt/WeeklyHuntTesterPopup.h"
#include "devtools/secret/DiagnosticControlSource.h"
#include "devtools/secret/SecretPopup.h"
#include "devtools/selection/ScrollListSelectPopup.h"
#include "devtools/settings/DeveloperSwitchesSource.h"
#include "devtools/settings/SceneViewToolSource.h"
#endif

#include <memory>

namespace {

using Stage = CompositionRoot::Stage;
using When = CompositionRoot::When;

// The empty step is what InstallStage compares against when it is called without one, so these
// rows run once per InstallStage(Stage::ProcessStart) call.
constexpr When kAtStart{Stage::ProcessStart, {}};
// Both halves must match: the stage says a housekeeping step has started, and the step narrows it
// to the awards. Another step's announcement finds no row with its name and installs nothing.
constexpr When kBeforeAwards{Stage::HouseKeeperStep, HouseKeeper::AwardsStep};
// Rows with this value run again for each game scene that is built, so they look up live scene
// objects at that moment instead of keeping any from an earlier scene.
constexpr When kInGameScene{Stage::GameScene, {}};

// The scene is registered and loaded under this one constant, so the two uses can't drift apart.
constexpr const char* kLoadingScene = "Bootstrap";

// One object per implementation, for the process.
template <class Implementation>
Implementation& The() {
    // Constructed on the first call, which is normally the first install of a row that names the
    // type, and not when the table is built. Later calls return the same address, so Remove is
    // handed the very object that Install was given.
    static Implementation implementation;
    // One class may fill several slots. LiveEventSlots, for example, stands in ten rows, and all
    // ten get this single object, so whatever state it holds is shared between those slots.
    return implementation;
}

// The row of a slot filled by the process's one `Implementation`, taken out on stop.
template <class Slot, class Implementation>
CompositionRoot::Row SlotRow(std::string_view slot, std::string_view implementation, When when) {
    // The lambdas capture nothing: slot and implementation are fixed by the template arguments,
    // and the object is fetched when the action runs. The two string views are stored as they are,
    // without a copy of the text, so callers pass literals, which live as long as the process.
    return {slot, implementation, when, [] { Slot::Install(&The<Implementation>()); },
            [] { Slot::Remove(&The<Implementation>()); }};
}

// The row of a slot filled by what `instance()` gives: a manager's own object.
template <class Slot, auto instance>
CompositionRoot::Row SlotRow(std::string_view slot, std::string_view implementation, When when) {
    // Chosen over the other SlotRow when the second template argument is a function's address and
    // not a type. instance() is called inside the actions, so building the table does not bring
    // the manager to life; installing the row does. It must return the same object each time, or
    // Remove would be given a different address from the one installed.
    return {slot, implementation, when, [] { Slot::Install(&instance()); }, [] { Slot::Remove(&instance()); }};
}

// Holds the subscription that passes Auth's sign-in on to SaveAccount::authenticated. It sits
// outside the row because the row's install and remove lambdas capture nothing and need a common
// place to hand it over.
Connection& AuthenticatedForward() {
    // Starts out empty; the row's install fills it and the row's remove assigns an empty
    // Connection over it.
    static Connection connection;
    return connection;
}

// Remembers which template paths the placeholder row registered, so that its remove action takes
// out exactly those and leaves the real screens' templates alone.
std::vector<std::string>& Placeholders() {
    static std::vector<std::string> paths;
    return paths;
}

// Owns the redemption client while its slot is installed. Null is a normal state: it holds before
// install, after remove, and whenever ForAddress gives no client for the build's address.
std::unique_ptr<CodeRedemptionClient>& Redemption() {
    static std::unique_ptr<CodeRedemptionClient> client;
    return client;
}

using VARNOK::Orvane::Game;

// The character screen hears of a social logout.
class CharacterScreensLogout final : public ISocialLogoutListener {
public:
    // Looks the manager up at the time of the logout, so this listener holds no pointer and can be
    // constructed before the manager is.
    void OnFacebookLogout() override { UI::Screens::CharacterScreenManager::Instance().OnFacebookLogout(); }
};

} // namespace

// Every slot has its installer. A slot added before its owner is built is listed here
// as `constexpr AwaitedSlot kAwaitedSlots[] = {{"Slot", "library"}, ...};` and returned below.
std::span<const AwaitedSlot> CompositionRoot::AwaitedSlots() {
    // An empty span means that no slot is waiting for an owner. Once entries exist, the array
    // behind the span has to outlive the call, which is why the pattern above makes it constexpr
    // at namespace scope.
    return {};
}

// The table is the one place that says what fills each slot and when. InstallStage scans it from
// top to bottom, so within a stage the position of a row is its install order, and Stop undoes
// rows the other way round. A new row belongs after whatever its install action depends on. A null
// remove action marks parts that belong to the game scene and are not undone by Stop.
const std::vector<CompositionRoot::Row>& CompositionRoot::Rows() {
    // Built on the first call and constant from then on. That matters beyond cost: the record of
    // installed rows keeps pointers to these elements, and a vector that grew or was rebuilt would
    // leave them dangling.
    static const std::vector<Row> rows = {
        // ---- at process start: what the save, the device and the loading scene call up through
        {"QualityManager's high-performance query", "DeviceInfo (platform)", kAtStart,
         [] { DeviceInfo::InstallQualityQuery(); },
         [] { VARNOK::Common::Visuals::QualityManager::SetHighPerformanceDeviceQuery({}); }},
        SlotRow<Flurry, FlurryBridgeSink>("Flurry", "FlurryBridgeSink over the outside analytics SDK's bridge (analytics/facade)", kAtStart),
        SlotRow<FlurryScreens, ScreenControllerFlurryScreens>("FlurryScreens", "ScreenControllerFlurryScreens (ui/framework/controller/access)", kAtStart),
        SlotRow<SaveAnalyticsUser, FlurrySaveAnalyticsUser>("SaveAnalyticsUser", "FlurrySaveAnalyticsUser (analytics/facade)", kAtStart),
        SlotRow<HousekeepingAds, AdSystemHousekeeping>("HousekeepingAds", "AdSystemHousekeeping over AdSystemManager and the debug providers (ads)", kAtStart),
        SlotRow<SkipVideoAds, AdSystemSkipVideoAds>("SkipVideoAds", "AdSystemSkipVideoAds over AdSystemManager (ads)", kAtStart),
        SlotRow<EventVideos, AdSystemEventVideos>("EventVideos", "AdSystemEventVideos over AdSystemManager (ads)", kAtStart),
        SlotRow<ReviveVideos, AdSystemReviveVideos>("ReviveVideos", "AdSystemReviveVideos over AdSystemManager (ads)", kAtStart),
        SlotRow<DailyVideoLimit, AdSystemDailyVideoLimit>("DailyVideoLimit", "AdSystemDailyVideoLimit over AdSystemManager (ads)", kAtStart),
        SlotRow<EarnCoinsVideo, RewardedVideoEarnCoins>("EarnCoinsVideo", "RewardedVideoEarnCoins over AdSystemManager and VideoAdPrizeManager (ads)", kAtStart),
        SlotRow<HousekeepingOfferWall, RewardedVideoHousekeeping>("HousekeepingOfferWall", "RewardedVideoHousekeeping over OfferWallManager and VideoAdPrizeManager (ads)", kAtStart),
        SlotRow<GameOverAds, RewardedVideoGameOverAds>("GameOverAds", "RewardedVideoGameOverAds over AdSystemManager (ads)", kAtStart),
        SlotRow<KeysVideo, RewardedVideoKeys>("KeysVideo", "RewardedVideoKeys over VideoAdPrizeManager (ads)", kAtStart),
        SlotRow<FrontScreenAds, RewardedVideoFrontScreenAds>("FrontScreenAds", "RewardedVideoFrontScreenAds over AdSystemManager (ads)", kAtStart),
        SlotRow<FrontScreenOfferWall, RewardedVideoFrontScreenOfferWall>("FrontScreenOfferWall", "RewardedVideoFrontScreenOfferWall over OfferWallManager (ads)", kAtStart),
        SlotRow<StoreVideos, RewardedVideoStoreVideos>("StoreVideos", "RewardedVideoStoreVideos over AdSystemManager and CoinsForVideoManager (ads)", kAtStart),
        SlotRow<RewardedVideoScreens, RewardedVideoScreensSource>("RewardedVideoScreens", "RewardedVideoScreensSource over the consumables popup's table (ui/store)", kAtStart),
        SlotRow<HousekeepingStore, StoreHousekeeping>("HousekeepingStore", "StoreHousekeeping (store)", kAtStart),
        SlotRow<BoardPromotions, UI::Screens::PromotionSlots>("BoardPromotions", "PromotionSlots over PromotionManager (store)", kAtStart),
        SlotRow<StoreOffers, StoreOffersSource>("StoreOffers", "StoreOffersSource over the purchase flow's offer rules (store)", kAtStart),
        SlotRow<RunTripleItems, UI::Screens::PromotionSlots>("RunTripleItems", "PromotionSlots over PromotionManager (store)", kAtStart),
        SlotRow<StoreMenuModels, Menus::StoreMenuModelsSource>("StoreMenuModels", "StoreMenuModelsSource over the model controller (ui/menus)", kAtStart),
        SlotRow<EventMenuModels, Menus::EventMenuModelsSource>("EventMenuModels", "EventMenuModelsSource over the model controller (ui/menus)", kAtStart),
        SlotRow<CharacterPurchaseScreens, &UI::Screens::CharacterScreenManager::Instance>("CharacterPurchaseScreens", "CharacterScreenManager (ui/menus)", kAtStart),
        SlotRow<BoardScreenView, &BoardScreenViewSource::Instance>("BoardScreenView", "BoardScreenViewSource over BoardScreenManager (ui/menus)", kAtStart),
        SlotRow<CharacterScreens, &UI::Screens::CharacterScreenManager::Instance>("CharacterScreens", "CharacterScreenManager (ui/menus)", kAtStart),
        SlotRow<LiveEvents, LiveEventSlots>("LiveEvents", "LiveEventSlots over the scheduler, the hunt, the daily word and the offers (events)", kAtStart),
        SlotRow<PickupLiveEvents, LiveEventSlots>("PickupLiveEvents", "LiveEventSlots over the scheduler, the hunt, the daily word and the offers (events)", kAtStart),
        SlotRow<RunCharacterDay, LiveEventSlots>("RunCharacterDay", "LiveEventSlots over the scheduler, the hunt, the daily word and the offers (events)", kAtStart),
        SlotRow<DailyWordStreak, LiveEventSlots>("DailyWordStreak", "LiveEventSlots over the scheduler, the hunt, the daily word and the offers (events)", kAtStart),
        SlotRow<LimitedBoardOffer, LiveEventSlots>("LimitedBoardOffer", "LiveEventSlots over the scheduler, the hunt, the daily word and the offers (events)", kAtStart),
        SlotRow<HousekeepingLiveEvents, LiveEventSlots>("HousekeepingLiveEvents", "LiveEventSlots over the scheduler, the hunt, the daily word and the offers (events)", kAtStart),
        SlotRow<EventBoardRestore, LiveEventSlots>("EventBoardRestore", "LiveEventSlots over the scheduler (events)", kAtStart),
        SlotRow<EventTried, LiveEventSlots>("EventTried", "LiveEventSlots over the scheduler (events)", kAtStart),
        SlotRow<WeeklyHuntPeriod, LiveEventSlots>("WeeklyHuntPeriod", "LiveEventSlots over the weekly hunt (events)", kAtStart),
        SlotRow<WordHuntDownloads, LiveEventSlots>("WordHuntDownloads", "LiveEventSlots over the daily word (events)", kAtStart),
        SlotRow<StoreScroll, StoreScrollSource>("StoreScroll", "StoreScrollSource over the store screen (ui/store/screen)", kAtStart),
        SlotRow<HousekeepingTournament, ZurEra::TournamentHousekeeping>("HousekeepingTournament", "TournamentHousekeeping (tournament)", kAtStart),
        SlotRow<GameServices, SocialServices>("GameServices", "SocialServices over SocialManager (social)", kAtStart),
        SlotRow<SocialNetwork, SocialServices>("SocialNetwork", "SocialServices over SocialManager (social)", kAtStart),
        SlotRow<SocialLoginState, SocialServices>("SocialLoginState", "SocialServices over SocialManager (social)", kAtStart),
        SlotRow<HousekeepingSocial, SocialServices>("HousekeepingSocial", "SocialServices over SocialManager (social)", kAtStart),
        SlotRow<SocialTournament, &ZurEra::SocialManagerAccount::instance>("SocialTournament", "SocialManagerAccount over the tournament manager (tournament)", kAtStart),
        SlotRow<SocialLogoutListener, CharacterScreensLogout>("SocialLogoutListener", "CharacterScreensLogout over CharacterScreenManager (ui/menus)", kAtStart),
        SlotRow<DeviceCountry, ZurEra::CountryServices>("DeviceCountry", "CountryServices (tournament)", kAtStart),
        SlotRow<HousekeepingAnalytics, FlurryHousekeeping>("HousekeepingAnalytics", "FlurryHousekeeping (analytics)", kAtStart),
        SlotRow<StorageUsageReport, Diagnostics::StorageUsageReporter>("StorageUsageReport", "StorageUsageReporter over StorageSizeLogging (devtools/storage)", kAtStart),
        SlotRow<OnboardingTracking, Onboarding::OnboardingTracking>("OnboardingTracking", "Onboarding::OnboardingTracking (analytics)", kAtStart),
        SlotRow<RemoteConfigAnalytics, FlurryRemoteConfig>("RemoteConfigAnalytics", "FlurryRemoteConfig (analytics)", kAtStart),
        SlotRow<DeviceAnalytics, FlurryDeviceAnalytics>("DeviceAnalytics", "FlurryDeviceAnalytics (analytics/facade)", kAtStart),
        SlotRow<SaveAnalytics, FlurrySaveAnalytics>("SaveAnalytics", "FlurrySaveAnalytics (analytics/facade)", kAtStart),
        {"FileUtil's write-failure events", "FlurryFileEvents (analytics/facade)", kAtStart,
         [] { The<FlurryFileEvents>().Install(); }, [] { The<FlurryFileEvents>().Remove(); }},
        SlotRow<AnimationEventRecord, &Globals::AnimationEventRecorder>("AnimationEventRecord", "Globals::TryAddAnimationEvent (startup/records)", kAtStart),
        {"FileUtil's debug switch", "Globals::DEBUG (startup/records)", kAtStart,
         [] { Tessal::Common::Utility::FileUtil::SetDebugSwitch([] { return Globals::DEBUG; }); },
         [] { Tessal::Common::Utility::FileUtil::SetDebugSwitch(nullptr); }},
        SlotRow<SaveCloudSync, Cloud::CloudSaveSlots>("SaveCloudSync", "CloudSaveSlots over CloudSave (cloudsave)", kAtStart),
        SlotRow<CloudSaveStatus, Cloud::CloudSaveSlots>("CloudSaveStatus", "CloudSaveSlots over CloudSave (cloudsave)", kAtStart),
        SlotRow<StartupCloudSave, Cloud::CloudSaveSlots>("StartupCloudSave", "CloudSaveSlots over CloudSave (cloudsave)", kAtStart),
        SlotRow<HousekeepingCloudSave, Cloud::CloudSaveSlots>("HousekeepingCloudSave", "CloudSaveSlots over CloudSave (cloudsave)", kAtStart),
        SlotRow<FrontScreenCloudSave, Cloud::CloudSaveSlots>("FrontScreenCloudSave", "CloudSaveSlots over CloudSave (cloudsave)", kAtStart),
        SlotRow<CloudSaveFrontScreen, FrontScreenCloudSaveResume>("CloudSaveFrontScreen", "FrontScreenCloudSaveResume (ui/menus/front)", kAtStart),
        SlotRow<SaveAccount, Tessal::Common::Backend::Authentication::AuthSaveAccount>("SaveAccount", "AuthSaveAccount (backend/auth)", kAtStart),
        {"SaveAccount::authenticated", "Auth's sign-in (backend/auth)", kAtStart,
         [] {
             // The result has to be stored, as it is the handle by which the remove action below
             // ends the forwarding. The inner lambda refers to SaveAccount's static event, so it
             // needs no capture and has no object whose lifetime could run out.
             AuthenticatedForward() = Tessal::Common::Backend::Authentication::Auth::SubscribeAuthenticated(
                 [] { SaveAccount::authenticated.Invoke(); });
         },
         [] { AuthenticatedForward() = {}; }},
        {"CodeRedemption", "CodeRedemptionClient over the build's https address (startup)", kAtStart,
         [] {
             // The client is made here and not when the table is built, because the address is
             // read from the build configuration at install time. ForAddress may return null,
             // which the next line allows for.
             Redemption() = CodeRedemptionClient::ForAddress(BuildConfiguration::Get().codeRedemptionUrl);
             // Without a client the slot is simply left unfilled, and startup goes on. The slot
             // gets a raw pointer, while ownership stays with Redemption().
             if (Redemption()) CodeRedemption::Install(Redemption().get());
         },
         [] {
             // The slot must let go before the client is destroyed below; in the other order it
             // would briefly point to freed memory. The check mirrors the one at install, so a
             // slot that was never filled is not touched.
             if (Redemption()) CodeRedemption::Remove(Redemption().get());
             // Resetting a null pointer does nothing, so this runs in both cases and leaves the
             // row ready to be installed again.
             Redemption().reset();
         }},
        SlotRow<SaveTextKeys, StringsLookup>("SaveTextKeys", "StringsLookup (localization)", kAtStart),
        SlotRow<CatalogueText, StringsLookup>("CatalogueText", "StringsLookup (localization)", kAtStart),
        SlotRow<SaveDeviceCulture, DeviceCultureDates>("SaveDeviceCulture", "DeviceCultureDates (platform)", kAtStart),
        SlotRow<SaveCollection, RunCollection>("SaveCollection", "RunCollection (progression/collection)", kAtStart),
        SlotRow<RunInventory, RunCollection>("RunInventory", "RunCollection (progression/collection)", kAtStart),
        SlotRow<SocialLinkOverrides, SettingsSocialLinkOverrides>("SocialLinkOverrides", "SettingsSocialLinkOverrides (startup/config)", kAtStart),
        {"RunAudio", "RunSoundPlayer over the sound pool (startup/sound), the run's clips (RunSounds)", kAtStart,
         [] { RunAudio::Install(RunSounds::Player()); },
         [] {
             // ExistingPlayer is asked instead of Player, the call used at install, and its null
             // answer is handled: with no player there is nothing to take out of the slot.
             if (RunSoundPlayer* player = RunSounds::ExistingPlayer()) RunAudio::Remove(player);
             // Comes after the slot has been cleared, so RunAudio never holds a player that has
             // already been destroyed.
             RunSounds::DestroyPlayer();
         }},
        SlotRow<ThemeMusic, ThemeManagerMusic>("ThemeMusic", "ThemeManagerMusic over the theme manager (RunSounds)", kAtStart),
        {"AssetBundleItems", "BundleItemsFromFactories (composition)", kAtStart,
         [] {
             // The mapping table is loaded before the slot is filled, so nobody can reach the
             // bundle items through the slot while the load is still to come.
             if (!Factories::Instance().LoadMappings("Info/AssetBundleMappings"))
                 engine::Debug::LogError("[CompositionRoot] no character bundle table in the resources");
             // Runs even when the table could not be loaded: the failure is logged and startup
             // continues with the slot filled, so callers find an implementation there either way.
             AssetBundleItems::Install(&The<BundleItemsFromFactories>());
         },
         [] { AssetBundleItems::Remove(&The<BundleItemsFromFactories>()); }},
        SlotRow<RunnerHead, RenderedRunnerHead>("RunnerHead", "RenderedRunnerHead (presentation/run)", kAtStart),
        SlotRow<RunInterface, IngameRunInterface>("RunInterface", "IngameRunInterface (ui/ingame) over ScreenControllerRunInterface (ui/framework/controller/access)", kAtStart),
        SlotRow<ApplicationResume, ScreenControllerApplicationResume>("ApplicationResume", "ScreenControllerApplicationResume (ui/framework/controller/access)", kAtStart),
        SlotRow<TrackDecorations, TrackDecorationEffects>("TrackDecorations", "TrackDecorationEffects (ui/framework/effects/decorations)", kAtStart),
        SlotRow<MenuScreens, ScreenControllerMenuScreens>("MenuScreens", "ScreenControllerMenuScreens (ui/framework/controller/access)", kAtStart),
        SlotRow<ScreenRequests, ScreenControllerScreenRequests>("ScreenRequests", "ScreenControllerScreenRequests (ui/framework/controller/access)", kAtStart),
        SlotRow<LoadingColors, UI::ColorDataLoadingColors>("LoadingColors", "ColorDataLoadingColors (ui/framework/colors)", kAtStart),
        SlotRow<HousekeepingScreens, ScreenControllerHousekeepingScreens>("HousekeepingScreens", "ScreenControllerHousekeepingScreens (ui/framework/controller/access)", kAtStart),
        SlotRow<AutomationGame, AutomatedGame>("AutomationGame", "AutomatedGame: the screen controller's, with the revive price (composition)", kAtStart),
        SlotRow<RunStartRevive, SaveMeRunStart>("RunStartRevive", "SaveMeRunStart (ui/ingame/revive)", kAtStart),
        TemplateRow<ConfirmationPopup, CoinBoxSizer, NotebookScreen>("the templates built in code", "ConfirmationPopup, CoinBoxSizer, NotebookScreen (ui/framework)", kAtStart),
        GroupRow<Cloud::UI::CloudSavePopups>("the cloud-save popups' templates", "CloudSavePopups (cloudsave)", kAtStart),
        TemplateRow<IngameScreen, CountdownPopup, SaveMePopup, SaveMeVideoPopup, PauseScreen, GameOverScreen>("the in-run screens' templates", "IngameScreen, CountdownPopup, SaveMePopup, SaveMeVideoPopup, PauseScreen, GameOverScreen (ui/ingame)", kAtStart),
        GroupRow<MenuFooters::Templates>("the menu footers' templates", "MenuFooters (ui/menus/footer)", kAtStart),
        TemplateRow<UI::Screens::BoardScreen>("the board screen's template", "BoardScreen (ui/menus/boards)", kAtStart),
        TemplateRow<UI::Screens::CharacterScreen>("the character screen's template", "CharacterScreen (ui/menus/characters)", kAtStart),
        TemplateRow<CelebrationPopup>("the celebration's template", "CelebrationPopup (ui/rewards/celebration)", kAtStart),
        GroupRow<PrizePopups>("the prize and token box popups' templates", "PrizePopups (ui/rewards/prizes)", kAtStart),
        TemplateRow<WelcomeBackRewardPopup>("the welcome-back popup's template", "WelcomeBackRewardPopup (ui/rewards/welcomeback)", kAtStart),
        {"the awards screen's template", "AwardsScreen (ui/rewards/awards)", kAtStart,
         [] {
             // The menu footers' row stands earlier in the table, so the footer templates are
             // already registered when the badge step below runs. Moving this row above that one
             // would break the order.
             engine::Resources::RegisterTemplate<AwardsScreen>();
             // The menus' footer is the menus' own (ui/menus): its awards button's badge is the awards' part.
             AwardsScreen::BadgeTheMeFooter();
         },
         [] { engine::Resources::UnregisterTemplate<AwardsScreen>(); }},
        TemplateRow<FreeStuffScreen>("the free-stuff screen's template", "FreeStuffScreen (ui/rewards/freestuff)", kAtStart),
        TemplateRow<UI::Screens::ChallengesScreen>("the challenges screen's template", "ChallengesScreen (ui/rewards/challenges)", kAtStart),
        SlotRow<ChallengesPage, UI::Screens::ChallengesScreenPages>("ChallengesPage", "ChallengesScreenPages (ui/rewards/challenges)", kAtStart),
        TemplateRow<TopBar>("the menu's top bar's template", "TopBar (ui/menus/topbar)", kAtStart),
        GroupRow<MenuPopups>("the character popups' templates", "MenuPopups (ui/menus/popups)", kAtStart),
        GroupRow<SettingsPopups>("the consent, withdrawal and language popups' templates", "SettingsPopups (ui/menus/settings)", kAtStart),
        TemplateRow<FrontScreen, FrontScreen::PromotionButton>("the front screen's templates", "FrontScreen, its promotion button (ui/menus/front)", kAtStart),
        GroupRow<SocialScreens>("the social popups' templates", "FbPromotionPopup, LeaderboardPopup, LeaderboardOnlineScreen, FriendsOnlineScreen, GameOverLeaderboardContent (ui/social)", kAtStart),
        // The store registers its deals' asset types with its template.
        {"the store's template and refresh requests", "StoreScreen (ui/store/screen)", kAtStart,
         [] {
             // The template goes in before the listening starts, so a refresh request that arrives
             // right after the next line finds the store's template already registered.
             StoreScreen::RegisterTemplate();
             StoreScreen::ListenForRefreshRequests();
         },
         [] {
             // The mirror image of the install action: requests are cut off first, so none can
             // reach the store screen once its template is gone.
             StoreScreen::StopListening();
             StoreScreen::UnregisterTemplate();
         }},
        TemplateRow<StorePopup, FirstPurchaseBonusPopup, NotEnoughCurrencyPopup, ConsumablesPopup, PurchaseErrorPopup, PromoCodePopup, PromoCodeRestoredPopup, UpgradeScreen, UpgradePopup, UI::WelcomePack::WelcomePackPopup>("the store popups' and the upgrades' templates", "StorePopup, FirstPurchaseBonusPopup, NotEnoughCurrencyPopup, ConsumablesPopup, PurchaseErrorPopup, PromoCodePopup, PromoCodeRestoredPopup (ui/store/popups), UpgradeScreen, UpgradePopup (ui/store/screen/upgrade), WelcomePackPopup (ui/store/welcomepack)", kAtStart),
        GroupRow<UI::Popups::OfferPopups>("the offer popups' templates, under their promotions' popup names", "BoardBundlePopup, CharacterBoardPromotionPopup, MultiBoardPromotionPopup, CurrencyPackPromotionPopup, CharacterPromotionPopup, BoardBundlePromoPopup, BoardPromotionPopup, TripleItemPromotionPopup (ui/store/offers)", kAtStart),
        GroupRow<EventPopups>("the live-event popups' templates and the front screen's event popup", "EventPopups (ui/events)", kAtStart),
        // Taking the template out forgets the icons loaded from it.
        {"the weekly hunt's prize icons' template", "PrizeIconPrefabData (events/hunt)", kAtStart,
         [] { PrizeIconPrefabData::RegisterTemplate(); }, [] { PrizeIconPrefabData::UnregisterTemplate(); }},
        TemplateRow<ZurEra::UI::ZurEraOnlineScreen, ZurEra::UI::GameOverZurEraContent, ZurEra::ZurEraPopup, ZurEra::CountryPopup>("the tournament screen's and the game-over tab's templates", "ZurEraOnlineScreen, GameOverZurEraContent (ui/tournament), ZurEraPopup, CountryPopup (tournament)", kAtStart),
        GroupRow<SlideInTemplates>("the banners' templates", "SlideInTemplates (ui/framework/slideins)", kAtStart),
#ifndef RUNNER_RELEASE_BUILD
        TemplateRow<DevTools::ScrollListSelectPopup, DevTools::EventTesterPopup, DevTools::CelebrationTesterPopup, DevTools::WeeklyHuntTesterPopup, DevTools::CharacterOwnagePopup, DevTools::ABTestTesterPopup, DevTools::AdSystemTesterPopup, DevTools::DebugSettingsPopup>("the testers' templates", "ScrollListSelectPopup, EventTesterPopup, CelebrationTesterPopup, WeeklyHuntTesterPopup, CharacterOwnagePopup, ABTestTesterPopup, AdSystemTesterPopup, DebugSettingsPopup (devtools)", kAtStart),
        TemplateRow<DevTools::DeviceUtilityTesterPopup>("the device utility tester's template", "DeviceUtilityTesterPopup (devtools)", kAtStart),
        TemplateRow<DevTools::SecretPopup>("the diagnostic popup's template", "SecretPopup (devtools)", kAtStart),
#endif
        // After the screens that exist have registered theirs.
        {"the screens not built yet", "PlaceholderTemplates (ui/framework/screens)", kAtStart,
         [] { Placeholders() = PlaceholderTemplates::Register(); },
         [] {
             // Removal runs backwards through the table, so the placeholders leave before the
             // templates of the real screens, which were registered ahead of them. Only the
             // remembered paths are passed on.
             PlaceholderTemplates::Unregister(Placeholders());
             // Forgetting the paths keeps a repeated remove from unregistering templates that a
             // later install may have put under the same names.
             Placeholders().clear();
         }},
        SlotRow<ReportTransport, Tessal::Common::Backend::WebClientReportTransport>("ReportTransport", "WebClientReportTransport (backend/services)", kAtStart),
        // The device names the store first: the catalogue is built with its product ids.
        {"StoreProductIds", "CatalogueProductIds over the store's catalogue (store)", kAtStart,
         [] {
             InAppDevicePlatform::Apply();
             // No other row uses this object, so on the first start it is constructed here, after
             // the device's store has been applied. Swapping the two lines would build it too
             // early.
             StoreProductIds::Install(&The<CatalogueProductIds>());
         },
         [] { StoreProductIds::Remove(&The<CatalogueProductIds>()); }},
        SlotRow<CaptureDistortion, ThemeCaptureDistortion>("CaptureDistortion", "ThemeCaptureDistortion (track/themes)", kAtStart),
#ifndef RUNNER_RELEASE_BUILD
        // The developer tools; a build for players holds none of them, and their slots read off.
        SlotRow<DeveloperSwitches, DevTools::DeveloperSwitchesSource>("DeveloperSwitches", "DeveloperSwitchesSource over DebugSettings and the demo mode (devtools)", kAtStart),
        SlotRow<DebugSettings, DevTools::DeveloperSwitchesSource>("DebugSettings", "DeveloperSwitchesSource over DebugSettings (devtools)", kAtStart),
        SlotRow<SceneViewTool, DevTools::SceneViewToolSource>("SceneViewTool", "SceneViewToolSource over SceneViewWindowManager (devtools)", kAtStart),
        SlotRow<DiagnosticControl, DevTools::DiagnosticControlSource>("DiagnosticControl", "DiagnosticControlSource, the hidden button of the diagnostic popup (devtools)", kAtStart),
        SlotRow<EventTester, DevTools::EventTesterReaders>("EventTester", "EventTesterReaders over EventTesterManager (devtools)", kAtStart),
        {"the celebration tester's game-over grant", "CelebrationTester (devtools)", kAtStart,
         [] { The<DevTools::CelebrationTester>().ListenToGameOvers(); },
         [] { The<DevTools::CelebrationTester>().StopListening(); }},
#endif

        // ---- before the awards: the save, the language, the remote configuration and the collection are up
        {"RunUpgrades", "PlayerUpgrades (progression)", kBeforeAwards, [] { PlayerUpgrades::InstallForRun(); },
         [] { PlayerUpgrades::RemoveFromRun(); }},
        SlotRow<RunStats, &GameStats::Instance>("RunStats", "GameStats (progression/stats)", kBeforeAwards),
        SlotRow<RunMissions, &MissionsManager::Instance>("RunMissions", "MissionsManager (progression/missions)", kBeforeAwards),
        {"RunRewards", "InRunRewards (progression/rewards)", kBeforeAwards, [] { InRunRewards::Install(); },
         [] { InRunRewards::Uninstall(); }},
        // Before the awards subscribe to the run: the game-over order is RunScreens' own.
        {"the run's start and end", "RunScreens (ui/ingame)", kBeforeAwards, [] { RunScreens::Start(); },
         [] { RunScreens::Stop(); }},

        // ---- each game scene: the scene's own parts
        // Under the interface root; the run controller asks it for the main menu as it starts.
        {"the screen controller", "UIScreenControllerScene (ui/framework/controller/scene)", kInGameScene,
         [] {
             // Three attempts in order of preference: the game's own interface root, then
             // whichever root the engine lists first, and a new one only if there is none. Reusing
             // a root keeps the screens from ending up under a second, separate interface.
             engine::ui::Root* root = UI::InterfaceRoot::Find();
             if (!root) root = engine::ui::Root::first();
             if (!root) root = UI::InterfaceRoot::Create();
             // Create takes a reference, so root must be non-null by now; the last fallback above
             // is what provides for that. The rows below read UIScreenController::Instance(),
             // which is why this row leads its stage.
             UIScreenControllerScene::Create(*root);
         },
         nullptr},
        // Beside the screens: the menus' 3D models under their anchors, which the screens ask for.
        {"the menu models", "UIModelControllerScene (ui/menus/models)", kInGameScene,
         [] {
             // Depends on the screen controller's row having run just before. With no controller,
             // models stays null, the animation step below is skipped too, and the scene goes on
             // without menu models.
             UIScreenController* screens = UIScreenController::Instance();
             // The animation is then added to the model prefab and not to single models, so one
             // call here serves the models made from it afterwards.
             Menus::UIModelController* models = screens ? Menus::UIModelControllerScene::Create(*screens) : nullptr;
             // Every menu model carries the tournament celebration's moves (tournament/).
             if (engine::GameObject* model = models ? models->ModelPrefab.get() : nullptr)
                 ZurEra::ZurEraIdleAnimation::AddTo(*model);
         },
         nullptr},
        {"the ad overlays' components", "AdOverlayComponents (ads/setup)", kInGameScene,
         [] {
             // Also relies on the controller made by the first row of this stage, and does nothing
             // when there isn't one.
             if (UIScreenController* screens = UIScreenController::Instance()) AdOverlayComponents::Attach(*screens);
         },
         nullptr},
        {"the runner's statistics listener", "CharacterStats (progression/stats)", kInGameScene,
         [] {
             // The listener is attached to the runner's own object, so it shares that object's
             // lifetime and needs no remove action. A scene without a runner gets no listener.
             if (Character* runner = Character::Instance()) runner->gameObject()->AddComponent<CharacterStats>();
         },
         nullptr},
        // Over the screens and popups: the power-ups' names and the controller's queued
        // messages, one at a time: each fade's end lets the controller show the next.
        {"the in-run message label", "UIMessageHelper (ui/ingame/hud)", kInGameScene,
         [] {
             // The label needs both a controller and its top layer. If either is absent the row
             // ends early, and messageHelper keeps the value it had.
             UIScreenController* screens = UIScreenController::Instance();
             engine::GameObject* layer = screens ? screens->_topLayer.get() : nullptr;
             if (!layer) return;
             // Parenting it to the top layer's transform is what places the label over the screens
             // and popups and ties its lifetime to that layer.
             UIMessageHelper* label = UIMessageHelper::Create(*layer->transform());
             // Hands the controller the label's object, so that it has something to show its
             // messages with. The subscription below closes the loop: controller shows, label
             // fades, controller is told to go on.
             screens->messageHelper = label->gameObject();
             // The label lives with the scene; the controller is looked up when a fade ends.
             label->readyForNextMessage
                 .Subscribe([] {
                     // The lambda captures no controller, and the null check covers a fade that
                     // ends when none exists any more. Without this call a queued message would
                     // not be told that the label is free.
                     if (UIScreenController* controller = UIScreenController::Instance())
                         controller->ReadyForNextMessage();
                 })
                 .Release();
         },
         nullptr},
        {"the run's sound names", "RunSounds (composition)", kInGameScene,
         [] {
             // Both objects must already be in the scene, which is why this stage is installed
             // after the scene has been built.
             Game* game = Game::Instance();
             // Found by its object name, so renaming that object in the scene would turn this row
             // into a silent no-op.
             engine::GameObject* powerups = engine::GameObject::Find("Powerups");
             // Passed by reference, so the two null checks have to come first. A scene that has
             // only one of the two gets no sound names at all.
             if (game && powerups) RunSounds::NameInScene(*game, *powerups);
         },
         nullptr},
    };
    // Callers get a reference to the static vector and may keep pointers to its elements for the
    // rest of the process.
    return rows;
}

namespace {

// What Start leaves behind for Stop. One instance serves the process, so two overlapping starts
// would share and mix their records.
struct State {
    // Rows in the order they were actually installed, which can't be read back from the table
    // alone because stages run at different times. It points into the table and owns nothing. Rows
    // without a remove action are left out.
    std::vector<const CompositionRoot::Row*> installed;
    // Listens to the housekeeping's steps. It is filled only while Start runs the housekeeper and
    // is emptied again right after.
    Connection steps;
};

// A function-local static, so the record exists from the first use on, whichever of the functions
// here happens to need it first.
State& S() {
    static State state;
    return state;
}

// Runs the install action of each row whose stage and step both match, in table order.
// InstallStage(Stage::HouseKeeperStep, HouseKeeper::AwardsStep), for instance, selects the five
// rows marked kBeforeAwards, from RunUpgrades to the run's start and end. Nothing here checks
// whether a row is already installed, so a repeated call repeats the actions.
void InstallStage(Stage stage, std::string_view step = {}) {
    for (const CompositionRoot::Row& row : CompositionRoot::Rows()) {
        // The step is compared for the other stages as well. They match because the rows and the
        // default argument both leave it empty; a step given for one of those stages would select
        // nothing.
        if (row.when.stage != stage || row.when.step != step) continue;
        // Runs before the row is recorded, so a row enters the record only once its install action
        // has returned.
        row.install();
        // Game scene rows have no remove action, so building scene after scene does not make the
        // record grow, and Stop never calls an empty action.
        if (row.remove) S().installed.push_back(&row);
    }
}

// The phone's native classes and the device answer through simulated handlers.
void SimulateDevice(const CultureInfo& culture) {
    // The handlers are registered before anything else in Start, so that the settings, the
    // managers and the rows that follow already get simulated answers from their first native call
    // on.
    VARNOK::Components::Native::Locale::RegisterSimulatedNativeClass();
    VARNOK::Components::Native::Platform::RegisterSimulatedNativeClass();
    // The account object is created here and handed over as a shared pointer with its default
    // contents; no reference to it is kept in this function.
    Tessal::Common::Plugins::SignIn::GoogleSignInPlugin::RegisterSimulatedNativeClass(
        std::make_shared<Tessal::Common::Plugins::SignIn::GoogleSignInPlugin::SimulatedAccount>());
    Tessal::Common::Plugins::Facebook::FacebookSession::RegisterSimulatedNativeClass(
        std::make_shared<Tessal::Common::Plugins::Facebook::FacebookSession::SimulatedNetwork>());
    // The platform stores: the Android billing class and the iOS functions.
    auto store = std::make_shared<InAppPurchase::Simulated::StoreScript>();
    // Unfinished purchases live in the data folder, as a platform store keeps them.
    if (!engine::Application::persistentDataPath().empty())
        store->openTransactionsFile = engine::Application::persistentDataPath() + "/SimulatedStore/open-transactions";
    // Both platforms get the same script object, so a purchase recorded through one is seen by the
    // other. The transactions file is set beforehand: a data path of /data/game gives
    // /data/game/SimulatedStore/open-transactions. An empty data path leaves the setting at its
    // default, instead of producing a path at the root of the file system.
    InAppPurchase::Simulated::RegisterAndroidStore(store);
    InAppPurchase::Simulated::RegisterIOSStore(store);
    // The ad networks the game reaches through its JSON bridge.
    Tessal::Monetization::AdBridgeCommon::Simulated::RegisterAll();
    // The simulated store signs with its own test key; no deployment key applies.
    InAppPurchase::PurchaseVerifier::TrustKey(store->PublicKey());
    // The culture comes from the caller's options and is set process-wide, before the settings are
    // loaded and before the rows that deal with dates and texts are installed.
    CultureInfo::SetCurrentCulture(culture);
    // The switch is set ahead of Init, so that the initialisation already runs with the simulated
    // device chosen.
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::Init();
}

// Registers builders by scene name; registering builds nothing by itself. The game scene's builder
// runs when that scene is loaded, which may be long after Start has returned, so it captures
// menuScene by value and keeps no reference to the options.
void RegisterScenes(bool menuScene) {
    engine::SceneManager::RegisterScene(LoadLevel::LoadLevelCtrl::GAME_SCENE_NAME, [menuScene](engine::Scene&) {
        // Leaves the scene empty for a caller that fills it through BuildGameScene. That function
        // installs the same stage, so letting both fill one scene would run its rows twice.
        if (!menuScene) return;
        // Placed in the scene ahead of the parts that GameScene::Build and the rows add after it.
        engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
        GameScene::Build();
        // Must precede the rows: the screen controller's row looks for this root first. Were it
        // missing at that point, the row would settle for another root or create one of its own,
        // and this line would then add a second.
        UI::InterfaceRoot::Create();
        // Comes last because the six rows of this stage search for what the lines above have made,
        // and most of them quietly skip their work when they don't find it.
        InstallStage(Stage::GameScene);
    });
    // The loading scene's objects keep themselves alive across its load, so they
    // are made at once: the housekeeping starts the managers before anything reads them.
    engine::SceneManager::RegisterScene(kLoadingScene, [](engine::Scene&) {});
}

} // namespace

// Brings the process up in a fixed order: device, settings, scenes, process-start rows,
// housekeeping, loading interface. The housekeeping is the turning point, as the managers it
// starts call through slots that must be filled by then. The game scene is only registered here;
// loading it or calling BuildGameScene comes later.
void CompositionRoot::Start(const Options& options) {
    State& s = S();
    // Goes even before the settings, since loading them may already ask the platform or the
    // culture something.
    SimulateDevice(options.culture);
    // Built-in settings first: the log categories take their levels from them.
    VARNOK::Components::Settings::SettingsEngine::Load();
    // Both scenes must be registered before the next line can load one of them by name.
    RegisterScenes(options.menuScene);
    // Makes the loading scene current, so the objects that the rows, the housekeeper and the
    // loading interface create from here on have a scene to belong to.
    engine::SceneManager::LoadScene(kLoadingScene);
    // Fills the slots before the housekeeper exists. With the two swapped, its early steps would
    // call through slots that nobody has filled.
    InstallStage(Stage::ProcessStart);
    // The caller's callback is copied into the lambda, so it does not depend on the options
    // object. Subscribing before the housekeeper is created matters too: a step announced earlier
    // would go unheard.
    s.steps = HouseKeeper::stepStarted.Subscribe([beforeAwards = options.beforeAwards](std::string_view step) {
        // Called for each step that is announced, though only the awards step has rows in the
        // table.
        InstallStage(Stage::HouseKeeperStep, step);
        // Follows the install above, so the callback finds the upgrades, statistics, missions and
        // rewards already in place, while the awards themselves have yet to start. An empty
        // callback is skipped.
        if (step == HouseKeeper::AwardsStep && beforeAwards) beforeAwards();
    });
    // The subscription made above lasts only across this line, so a step is heard here only if it
    // starts before AddComponent returns. Steps put off to a later frame would miss their rows.
    engine::GameObject::Create("HouseKeeper")->AddComponent<HouseKeeper>();
    // Ends the listening, so that a housekeeper created later can't install the awards rows a
    // second time.
    s.steps = {};
    // Its interface is sized like the game's, which may read it while both are up.
    LoadLevel::LoadingScene::Build([](engine::GameObject& uiRoot) { uiRoot.AddComponent<RootScaler>(); });
}

// Separate from Start, so a caller that needs no track can leave it out. The result and the error
// text are passed through unchanged, and no rows are involved; Stop calls the matching
// UnloadContent whether or not this was used.
bool CompositionRoot::LoadTrackContent(std::string& error) {
    return WholeGameScene::LoadContent(error);
}

// The direct way to a full game scene, next to the builder that RegisterScenes sets up for the
// menu scene. Start has to come first, because the slots and templates that the scene's parts use
// are put in place there.
void CompositionRoot::BuildGameScene(uint32_t trackSeed) {
    // The seed goes to the scene builder untouched, and nothing in this class keeps it.
    WholeGameScene::Build(trackSeed);
    // After the build, since the rows look for the runner, the game and the powerups by lookup and
    // would otherwise pass over them without a word.
    InstallStage(Stage::GameScene);
}

// Undoes Start. Called without a start before it, or a second time, it finds an empty record and
// only the two closing calls below do anything.
void CompositionRoot::Stop() {
    State& s = S();
    // Already empty after a Start that ran to its end; this covers one that was left early, so
    // that no step can install rows while they are being removed.
    s.steps = {};
    // Newest first, so a row is taken out while the rows it was built upon are still in place. The
    // awards-step rows therefore go before the process-start rows, and the store's product ids
    // before the store's template.
    for (auto row = s.installed.rbegin(); row != s.installed.rend(); ++row)
        (*row)->remove();
    // Empties the record, so the next Start begins a fresh one and no row is removed twice.
    s.installed.clear();
    // These hooks have no row in the table, so the loop above doesn't reach them and they are
    // taken out by hand.
    RemoteConfigurationStartup::UninstallHooks();
    // Left until the end, when the rows have been removed and the slots they filled no longer lead
    // to code that might use the content.
    WholeGameScene::UnloadContent();
}
