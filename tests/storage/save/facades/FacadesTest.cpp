/*
 * Exercises the static save facades by writing through one property and then reading the record
 * behind it, a facade's getter, or a raised event. Because most checks compare a facade call with
 * cloud(), local() or another facade, a property bound to the wrong field or the wrong record
 * fails here. The fixture starts the save system first, since a facade works on the active save
 * game. Later tests take that state through saving, loading, an account switch and a deletion of
 * the files, and check which values stay and which are replaced.
 */
#include <algorithm>

#include "storage/save/SaveTestSupport.h"

#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/DebugSave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/EventsSave.h"
#include "storage/save/services/SocialSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "storage/save/services/ZurEraSave.h"

class FacadesTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Runs after the base SetUp, so that what the base prepares is in place when the save
        // system starts.
        SaveManager::Init();
    }
};

// The event reports writes, not changes: storing the same time twice raises it twice. The tester
// switch alters what the getter returns, while the setter goes on storing and raising as before.
TEST_F(FacadesTest, TheServerTimeEventIsRaisedOnEveryWriteAndTheTesterSwitchGivesDeviceTime) {
    int raised = 0;
    Connection c = UserSave::onKnownServerTimeChange.Subscribe([&] { ++raised; });
    const DateTime server(2025, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    UserSave::SetLastKnownServerTime(server);
    UserSave::SetLastKnownServerTime(server);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(UserSave::lastKnownServerTime(), server);

    DebugSave::SetUseLocalTimeInsteadOfServerTime(true);
    UserSave::SetLastKnownServerTime(server);
    EXPECT_EQ(raised, 3);
    // Comparing with a second call to Now() works because the test moves the clock by hand with
    // Advance.
    EXPECT_EQ(UserSave::lastKnownServerTime(), Tessal::CDateTime::Now());
    clock.Advance(60);
    EXPECT_EQ(UserSave::lastKnownServerTime(), Tessal::CDateTime::Now());
    // The server time is still in the local record while the switch hides it from the getter.
    EXPECT_EQ(UserSave::local().lastKnownServerTime, server);
}

// Any one of the four counters is enough to make the player a purchaser. Setting it back to 0
// shows that the answer is worked out from the current counts and is not remembered, and it leaves
// the next counter to be tested alone.
TEST_F(FacadesTest, AnyPurchaseCountMakesThePlayerAPurchaser) {
    struct Case {
        // A plain function pointer is enough, as the setters are static and take the same
        // argument.
        void (*set)(int32_t);
    };
    EXPECT_FALSE(UserSave::hasPurchasedOrRestored());
    for (Case c : {Case{UserSave::SetInAppConsumablePurchaseCount}, Case{UserSave::SetInAppNonConsumablePurchaseCount},
                   Case{UserSave::SetInAppRestoredPurchaseCount}, Case{UserSave::SetInAppLegacyPurchaseCount}}) {
        c.set(1);
        EXPECT_TRUE(UserSave::hasPurchasedOrRestored());
        c.set(0);
        EXPECT_FALSE(UserSave::hasPurchasedOrRestored());
    }
}

// Outfit 0 is the default look. It is stored when reported as seen, yet the query answers false
// for it, so the set and the query disagree on purpose for that one index.
TEST_F(FacadesTest, OutfitsSeenNeverCountTheDefaultLook) {
    using CharacterId = Characters::CharacterId;
    UserSave::OutfitSeen(CharacterId::dusk, 0);
    UserSave::OutfitSeen(CharacterId::dusk, 2);
    UserSave::OutfitSeen(CharacterId::dusk, 2);
    EXPECT_FALSE(UserSave::IsCharacterOutfitSeen(CharacterId::dusk, 0));
    EXPECT_TRUE(UserSave::IsCharacterOutfitSeen(CharacterId::dusk, 2));
    EXPECT_FALSE(UserSave::IsCharacterOutfitSeen(CharacterId::dusk, 1));
    EXPECT_FALSE(UserSave::IsCharacterOutfitSeen(CharacterId::rivet, 2));
    // Three calls leave two entries: the values are held in a set, so the second report of outfit
    // 2 adds nothing.
    EXPECT_EQ(UserSave::characterOutfitsSeen().at(CharacterId::dusk), (std::set<int32_t>{0, 2}));
}

// Counters saturate instead of wrapping round to a negative number. A wall that has no entry yet
// reads as 0.
TEST_F(FacadesTest, CountersAddUpAndStopAtTheLimit) {
    EXPECT_EQ(UserSave::GetOfferWallCoinsPaidOut("wall"), 0);
    UserSave::IncrementOfferWallCoinsPaidOut("wall", 50);
    UserSave::IncrementOfferWallCoinsPaidOut("wall", 25);
    EXPECT_EQ(UserSave::GetOfferWallCoinsPaidOut("wall"), 75);
    // 75 + INT32_MAX does not fit in int32_t, so the sum is held at INT32_MAX.
    UserSave::IncrementOfferWallCoinsPaidOut("wall", INT32_MAX);
    EXPECT_EQ(UserSave::GetOfferWallCoinsPaidOut("wall"), INT32_MAX);

    UserSave::SetNumberOfBreadCrumbsShownOnFrontPage(INT32_MAX - 1);
    // The first increment reaches INT32_MAX exactly and the second must leave it there.
    UserSave::IncrementNumberOfBreadCrumbsShownOnFrontPage();
    UserSave::IncrementNumberOfBreadCrumbsShownOnFrontPage();
    EXPECT_EQ(UserSave::numberOfBreadCrumbsShownOnFrontPage(), INT32_MAX);
}

// A device's name and its log-in time are separate pieces of data, and the list is built from
// devices that have both a name entry and a time.
TEST_F(FacadesTest, KnownDevicesAreListedWithTheirLastLogIn) {
    const DateTime first(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime later(2025, 2, 1, 0, 0, 0, DateTimeKind::Utc);
    UserSave::LogKnownDevice("d1", "", first);
    UserSave::LogKnownDevice("d2", "Pixel", first);
    // Logging d1 again replaces its empty name and its earlier time, so it stays one device.
    UserSave::LogKnownDevice("d1", "Galaxy", later);
    // Writes a name without any log-in time, which keeps d3 out of the list: three names, two
    // listed devices.
    UserSave::editCloud().knownDevices["d3"] = "never logged in";
    auto devices = UserSave::GetKnownDeviceList();
    // Stops the test here on a wrong size, since the lines below index the list directly.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0], std::make_pair(std::string("Galaxy"), later));
    EXPECT_EQ(devices[1], std::make_pair(std::string("Pixel"), first));
    UserSave::editCloud().knownDevices["d2"] = "";
    // An empty stored name is replaced on reading, so the entry is still listed.
    EXPECT_EQ(UserSave::GetKnownDeviceList()[1].first, "unknown");
}

// Guards the properties whose name differs from the stored field, or whose value lives in another
// facade's record. The opt-out, for example, is set through PreferencesSave and lands in
// UserSave's local record.
TEST_F(FacadesTest, PropertiesReachFieldsOfAnotherNameAndRecord) {
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<bool()> stored;
    };
    // The cache slot, promo code and friend cases write through the container that the getter
    // returns. They pass only if that is a reference to the stored container and not a copy.
    const Case cases[] = {
        {"mission intro", [] { OnboardingSave::SetShouldShowMissionIntroPopup(true); },
         [] { return OnboardingSave::cloud().shouldShowMissionIntroductionPopup; }},
        {"first run session", [] { OnboardingSave::SetFirstNonTutorialRunSession(4); },
         [] { return OnboardingSave::cloud().firstNotInTutorialRunSession == 4; }},
        {"runs since guideline", [] { OnboardingSave::SetNumberOfRunsSinceLastGuideline(2); },
         [] { return OnboardingSave::local().numberOfRunsSinceLastGuideline == 2; }},
        {"cache slots", [] { AdsSave::lastShowedCacheSlots()[AdType::Video] = "s"; },
         [] { return AdsSave::local().lastShowedCacheSlotIDs.at(AdType::Video) == "s"; }},
        {"promo codes", [] { UserSave::promoCodes().push_back("x"); },
         [] { return UserSave::cloud().usedPromoCodes.size() == 1; }},
        {"analytics user id", [] { AnalyticsSave::SetVarnokUserId("u1"); },
         [] { return VarnokAnalyticsSave::varnokAnalyticsUserId() == "u1"; }},
        {"opt-out", [] { PreferencesSave::SetCloudSaveOptedOut(true); },
         [] { return UserSave::local().cloudSaveOptedOut; }},
        {"friends", [] { SocialSave::friendStatus()["f"].gamesCashedIn = 2; },
         [] { return SocialSave::cloud().friendStatus.at("f").gamesCashedIn == 2; }},
        {"medal week", [] { ZurEraSave::SetLastWeekMedalWasShown(7); },
         [] { return ZurEraSave::local().lastWeekMedalWasShown == 7; }},
    };
    // The cases share one save game and nothing is reset between them, so a new case should check
    // a field that no earlier case has written.
    for (const Case& c : cases) {
        c.write();
        EXPECT_TRUE(c.stored()) << c.what;
    }
}

// Two onboarding values are saved under account A, one in the local record and one in the cloud
// record. After the switch to B the run count is still 3, but the tutorial flag is back at false.
TEST_F(FacadesTest, LocalFieldsStayWithTheDeviceThroughAnAccountSwitch) {
    UserSave::SetCloudSaveEverEnabled(true);
    // Records A as the last used tag, so that authenticating as B below counts as a change of
    // account.
    engine::PlayerPrefs::SetString(SaveManager::LAST_USED_TESSALTAG_KEY, "A");
    OnboardingSave::SetNumberOfRunsSinceLastGuideline(3);
    OnboardingSave::SetIsTutorialCompleted(true);
    SaveManager::Save();
    // Lets the writes for A finish before the switch begins.
    SaveManager::WaitForWrites();
    SaveAccount::SetTessalTagForTests("B");
    // Raises the event by hand in place of a real log-in. The tag has to be set before this, as
    // the handlers run for the account that is current now.
    SaveAccount::authenticated.Invoke();
    EXPECT_EQ(OnboardingSave::numberOfRunsSinceLastGuideline(), 3);
    EXPECT_FALSE(OnboardingSave::isTutorialCompleted()) << "the other account's cloud record";
}

// Both sticker queries turn true as soon as any one of the four popups has been shown. Each flag
// is cleared again before the next, so no flag can pass on the strength of another.
TEST_F(FacadesTest, TheStickerQueriesWaitForAnyFirstTimePopup) {
    EXPECT_FALSE(OnboardingSave::ShouldShowStickersForCharacterThemes());
    EXPECT_FALSE(OnboardingSave::ShouldShowStickersForHoverboards());
    const std::function<void(bool)> flags[] = {
        OnboardingSave::SetHasShownHoverboardPopup, OnboardingSave::SetHasShownCollectPopup,
        OnboardingSave::SetHasShownFacebookPopup, OnboardingSave::SetHasShownMissionIntroPopup};
    for (const auto& set : flags) {
        set(true);
        EXPECT_TRUE(OnboardingSave::ShouldShowStickersForCharacterThemes());
        EXPECT_TRUE(OnboardingSave::ShouldShowStickersForHoverboards());
        set(false);
    }
    // The end-of-game mission popup is not one of the four and must not open the queries.
    OnboardingSave::SetHasShownEndGameMissionPopup(true);
    EXPECT_FALSE(OnboardingSave::ShouldShowStickersForHoverboards());
}

TEST_F(FacadesTest, TheDailyWordMaskAndTimesLeft) {
    // 0b101 has bits 0 and 2 set, so the record holds 4 + 1 = 5, and reading it back gives true at
    // index 2 and false at index 1.
    EventsSave::SetWordHuntUnlockedMask(IntMask(0b101));
    EXPECT_EQ(EventsSave::cloud().wordHuntUnlockedMask, 5);
    EXPECT_TRUE(EventsSave::wordHuntUnlockedMask()[2]);
    EXPECT_FALSE(EventsSave::wordHuntUnlockedMask()[1]);

    EXPECT_LE(EventsSave::wordHuntTimeLeft().Ticks(), 0) << "a new record expires at its creation";
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddHours(2));
    // Two hours were granted and 3600 seconds have passed, which leaves one hour. The next 7200
    // seconds take it to minus one hour, so callers have to deal with negative times.
    clock.Advance(3600);
    EXPECT_EQ(EventsSave::wordHuntTimeLeft(), TimeSpan::FromHours(1));
    clock.Advance(7200);
    EXPECT_EQ(EventsSave::wordHuntTimeLeft(), TimeSpan::FromHours(-1)) << "not clamped";
    EventsSave::wordHuntExpireDeviceTime = DateTime();
    // 700,000 days are more than 1,900 years, so a default DateTime counts from about year 1, and
    // this time left is not clamped either.
    EXPECT_LT(EventsSave::dailyWordDeviceTimeLeft().TotalDays(), -700000.0);
}

// Adding under a tag or reward id that is already present keeps the first value, so 2 survives the
// later 5. The values are stored as text.
TEST_F(FacadesTest, TheAnalyticsMapOperationsKeepFirstEntries) {
    VarnokAnalyticsSave::VarnokAnalyticsAddUnhandledAbTestData("tagA", 2);
    VarnokAnalyticsSave::VarnokAnalyticsAddUnhandledAbTestData("tagA", 5);
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsUnhandledAbTestData().at("tagA"), "2");
    VarnokAnalyticsSave::VarnokAnalyticsClearUnhandledAbTestData();
    EXPECT_TRUE(VarnokAnalyticsSave::varnokAnalyticsUnhandledAbTestData().empty());

    // The offer id is larger than 32 bits can hold, so it must stay 64 bits wide until it is
    // turned into text.
    VarnokAnalyticsSave::VarnokAnalyticsAddPendingOfferReward("100", 9000000000LL);
    VarnokAnalyticsSave::VarnokAnalyticsAddPendingOfferReward("100", 1);
    VarnokAnalyticsSave::VarnokAnalyticsAddPendingOfferReward("50", 7);
    // This getter returns a copy: clearing it must leave the stored map as it was.
    auto copy = VarnokAnalyticsSave::VarnokAnalyticsGetPendingOfferRewards();
    copy.clear();
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsPendingOfferRewardToOfferIdMap().at("100"), "9000000000");
    VarnokAnalyticsSave::VarnokAnalyticsRemovePendingOffer("100");
    // Removing an unknown id does nothing, so the entry for "50" is the one that remains.
    VarnokAnalyticsSave::VarnokAnalyticsRemovePendingOffer("absent");
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsPendingOfferRewardToOfferIdMap().size(), 1u);
    VarnokAnalyticsSave::VarnokAnalyticsClearPendingOffers();
    EXPECT_TRUE(VarnokAnalyticsSave::VarnokAnalyticsGetPendingOfferRewards().empty());

    EXPECT_FALSE(VarnokAnalyticsSave::isVarnokAnalyticsUserIdAssigned());
    VarnokAnalyticsSave::SetLocalVarnokAnalyticsUserId("device copy");
    EXPECT_FALSE(VarnokAnalyticsSave::isVarnokAnalyticsUserIdAssigned()) << "the cloud id counts";
    VarnokAnalyticsSave::SetVarnokAnalyticsUserId("id");
    EXPECT_TRUE(VarnokAnalyticsSave::isVarnokAnalyticsUserIdAssigned());
}

// These properties hand out shared pointers. A change made through the returned object is a change
// to the record, with no setter call needed.
TEST_F(FacadesTest, RecordValuedPropertiesHandOutTheStoredObject) {
    ZurEraSave::managerData()->country = "DK";
    EXPECT_EQ(ZurEraSave::cloud().managerData->country, "DK");
    auto mine = std::make_shared<ManagerData>();
    ZurEraSave::SetManagerData(mine);
    // The setter keeps the caller's object and does not copy it, so an edit made after the call is
    // seen through the facade as well.
    mine->country = "SE";
    EXPECT_EQ(ZurEraSave::managerData()->country, "SE");
    // Before any result is stored, the three numbers read -1, which can be told apart from a real
    // 0.
    EXPECT_EQ(ZurEraSave::pendingZurEraResultsScore(), -1);
    EXPECT_EQ(ZurEraSave::pendingZurEraResultsRank(), -1);
    EXPECT_EQ(ZurEraSave::pendingZurEraResultsWeek(), -1);
    EXPECT_EQ(ZurEraSave::pendingZurEraResultID(), "");
    AdsSave::cooldowns()->activeCooldowns["coins"] = std::make_shared<Cooldown>();
    EXPECT_EQ(AdsSave::cloud().cooldowns->activeCooldowns.size(), 1u);
}

// A facade must not hold on to an old record. The value 6 was never saved, so Load brings back 5;
// after the files are deleted, the new save game starts at 0.
TEST_F(FacadesTest, FacadesFollowAReloadAndAReplacedSaveGame) {
    OnboardingSave::SetCurrentSessionCount(5);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    OnboardingSave::SetCurrentSessionCount(6);
    SaveManager::Load();
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 5) << "the reloaded record";

    SaveManager::DeleteFilesDebug(false, true);
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 0) << "the replaced save game";
    // Compares the pointers themselves, so a facade still bound to the old save game would fail
    // even if the values matched.
    EXPECT_EQ(OnboardingSave::instance().save(), SaveManager::activeSaveGame());
}

TEST_F(FacadesTest, ASecondFacadeInstanceMadeByHandIsReported) {
    // Creates the regular instance first, so that the one made by hand is the second.
    UserSave::instance();
    UserSave extra;
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Singleton instance of type 'UserSave' was already set, did you manually create a new "
                              "instance?"));
    EXPECT_EQ(extra.save(), SaveManager::activeSaveGame()) << "it is bound all the same";
}

// The value 2 is captured as text and then overwritten with -1, so the 2 read at the end can come
// only from the text that was passed back in.
TEST_F(FacadesTest, TheDebugViewOfTheFacadeRoundTrips) {
    DebugSave::SetOverridePerformanceLevel(2);
    SaveDataStrings texts = DebugSave::debug_saveData();
    DebugSave::SetOverridePerformanceLevel(-1);
    DebugSave::SetDebug_saveData({"", "", texts.localDebug});
    EXPECT_EQ(DebugSave::overridePerformanceLevel(), 2);
}
