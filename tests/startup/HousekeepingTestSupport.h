/*
 * Stands in for the services that housekeeping calls and gives its tests a fixture around them.
 * One recorder implements the hook interfaces, appends the commands it receives to a single
 * ordered list, and answers queries from public fields that a test can set or from constants. It
 * installs itself on construction and removes itself on destruction; as a fixture member it is in
 * place before SetUp runs and stays until TearDown has ended. The component is created only on
 * request, which leaves a test time to set the answers first.
 */
#pragma once
#include "engine/loop/Event.h"
#include "foundation/SharedEvent.h"
#include "startup/HouseKeeper.h"
#include "startup/RemoteConfigTestSupport.h"
#include "startup/hooks/HousekeepingAds.h"
#include "startup/hooks/HousekeepingAnalytics.h"
#include "startup/hooks/HousekeepingCloudSave.h"
#include "startup/hooks/HousekeepingLiveEvents.h"
#include "startup/hooks/HousekeepingOfferWall.h"
#include "startup/hooks/HousekeepingScreens.h"
#include "startup/hooks/HousekeepingSocial.h"
#include "startup/hooks/HousekeepingStore.h"
#include "startup/hooks/HousekeepingTournament.h"
#include "startup/hooks/StorageUsageReport.h"

#include <optional>
#include <string>
#include <vector>

// The subsystems above start-up, as one recorder of the calls they receive.
class RecordingSubsystems final : public IHousekeepingCloudSave,
                                  public IHousekeepingStore,
                                  public IHousekeepingLiveEvents,
                                  public IHousekeepingTournament,
                                  public IHousekeepingSocial,
                                  public IHousekeepingAds,
                                  public IHousekeepingOfferWall,
                                  public IHousekeepingAnalytics,
                                  public IHousekeepingScreens,
                                  public IStorageUsageReport {
public:
    // The constructor body runs after the field initialisers below, so whoever reads an installed
    // hook finds the defaults already in place.
    RecordingSubsystems() { InstallAll(); }
    // Removal runs in the destructor body, while the event and string fields still exist.
    ~RecordingSubsystems() override { RemoveAll(); }

    // Cloud save: the start-up routine takes `cloudStartupFrames` frames.
    engine::Routine StartUpRoutine() override {
        calls.push_back("cloud.StartUpRoutine");
        // Yields once per pass, then sets cloudStartupDone when resumed after the last yield. With
        // the default 3 there are three yields and the flag turns true on the next resumption;
        // with 0 it finishes without yielding.
        for (int i = 0; i < cloudStartupFrames; ++i)
            co_yield engine::NextFrame{};
        cloudStartupDone = true;
    }
    void Commit() override { calls.push_back("cloud.Commit"); }
    void StartAppResume() override { calls.push_back("cloud.StartAppResume"); }

    void InitInApps() override { calls.push_back("store.InitInApps"); }
    // InitInApps only records its call and leaves this answer alone, so a test moves the store to
    // initialised by setting the field itself.
    bool isInitialized() const override { return storeInitialized; }
    bool productRequestSucceeded() const override { return productRequestOk; }
    void RequestIAPInfo() override { calls.push_back("store.RequestIAPInfo"); }
    void StartFirstPurchaseBonusCheck() override { calls.push_back("store.StartFirstPurchaseBonusCheck"); }

    void InitializeEventScheduler() override { calls.push_back("events.InitializeEventScheduler"); }
    void DownloadDailyWord() override { calls.push_back("events.DownloadDailyWord"); }
    // The day is ignored: each day gets the same reward.
    DailyWordReward GetRewardForDay(int32_t) const override { return reward; }

    void InitManager() override { calls.push_back("tournament.InitManager"); }
    void InitNotificationSlideIns() override { calls.push_back("tournament.InitNotificationSlideIns"); }
    bool hasManager() const override { return true; }
    void RefreshTournament() override { calls.push_back("tournament.RefreshTournament"); }
    std::optional<DateTime> currentTournamentOfficialEndUtc() const override { return tournamentEnd; }

    void Init() override { calls.push_back("social.Init"); }
    // Hands out the recorder's own event, so a test raises it through the field, and subscribers
    // must not use it after the recorder is gone.
    SharedEvent<bool>& friendsConsolidated() override { return consolidated; }
    bool consolidatedFriendsCompleted() const override { return false; }
    void AnnounceToFriends(int32_t mask) override {
        // The mask becomes part of the entry in decimal, so a mask of 3 is recorded as
        // "social.AnnounceToFriends 3".
        calls.push_back("social.AnnounceToFriends " + std::to_string(mask));
    }
    // Both profile answers come from one string, so they cannot disagree: an empty name means no
    // profile.
    bool HasFacebookProfile() const override { return !profile.empty(); }
    std::string profileName() const override { return profile; }

    void CreateAdSystemManager() override { calls.push_back("ads.CreateAdSystemManager"); }
    void InitializeOfferWall() override { calls.push_back("ads.InitializeOfferWall"); }
    DateTime GetLastTimeAVideoForKeysWasSeen() const override { return DateTime::MinValue(); }

    void HandleFlurryUserIDBackup() override { calls.push_back("analytics.HandleFlurryUserIDBackup"); }
    void SetUserId() override { calls.push_back("analytics.SetUserId"); }
    void InitializePublisherTracker(bool force) override {
        calls.push_back(std::string("analytics.InitializePublisherTracker ") + (force ? "forced" : "sampled"));
    }
    void InitializeRunTracker() override { calls.push_back("analytics.InitializeRunTracker"); }
    void InitInRunLogging() override { calls.push_back("analytics.InitInRunLogging"); }
    void ReportOnboardingQuit() override { calls.push_back("analytics.ReportOnboardingQuit"); }
    void RegisterStorageUsage() override { calls.push_back("devtools.RegisterStorageUsage"); }

    void QueueFacebookPayoutPopup() override { calls.push_back("ui.QueueFacebookPayoutPopup"); }
    bool screenControllerExists() const override { return controllerExists; }
    int32_t GetAmountOfCachedScreens() const override { return cachedScreens; }
    std::string topScreenName() const override { return topScreen; }
    engine::Event<const std::string&>& OnChangedScreen() override { return screenChanged; }
    bool automationRunning() const override { return false; }

    // Entries from different interfaces share this list, which lets a test compare the order of
    // calls across subsystems. Queries leave no entry.
    std::vector<std::string> calls;
    int cloudStartupFrames = 3;
    bool cloudStartupDone = false;
    bool storeInitialized = false;
    bool productRequestOk = true;
    DailyWordReward reward;
    // Empty by default, which reports no official end.
    std::optional<DateTime> tournamentEnd;
    std::string profile;
    bool controllerExists = true;
    int32_t cachedScreens = 0;
    std::string topScreen;
    SharedEvent<bool> consolidated;
    engine::Event<const std::string&> screenChanged;

private:
    // Each base interface has its own registration and needs a line both here and in RemoveAll.
    // One left out there would keep a pointer to a destroyed recorder installed.
    void InstallAll() {
        HousekeepingCloudSave::Install(this);
        HousekeepingStore::Install(this);
        HousekeepingLiveEvents::Install(this);
        HousekeepingTournament::Install(this);
        HousekeepingSocial::Install(this);
        HousekeepingAds::Install(this);
        HousekeepingOfferWall::Install(this);
        HousekeepingAnalytics::Install(this);
        HousekeepingScreens::Install(this);
        StorageUsageReport::Install(this);
    }
    void RemoveAll() {
        HousekeepingCloudSave::Remove(this);
        HousekeepingStore::Remove(this);
        HousekeepingLiveEvents::Remove(this);
        HousekeepingTournament::Remove(this);
        HousekeepingSocial::Remove(this);
        HousekeepingAds::Remove(this);
        HousekeepingOfferWall::Remove(this);
        HousekeepingAnalytics::Remove(this);
        HousekeepingScreens::Remove(this);
        StorageUsageReport::Remove(this);
    }
};

// A fresh installation with the housekeeping's process state forgotten.
class HousekeepingTest : public RemoteConfigTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The housekeeping component on its object, created now.
    HouseKeeper* CreateHouseKeeper();

    RecordingSubsystems subsystems;
};
