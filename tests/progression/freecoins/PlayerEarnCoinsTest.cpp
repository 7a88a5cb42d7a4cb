/*
 * Checks when an earn-coins offer is shown and what a tap on it does. ShouldShowInGUI decides from
 * the offer's record in UserSave, its repeatability or cooldown, the app version and the online
 * overrides; Trigger pays, opens a page, starts a login, plays a video or queues a gift, and
 * leaves the record that may hide the offer later. Both accept a profile or an index into the
 * built-in list. The tests set the fixture's social, video, device and override objects, call
 * these two and then look at the save, the opened pages and the analytics events.
 */
#include "progression/freecoins/PlayerEarnCoins.h"

#include "progression/SourcesFixture.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Id = EarnCoinsData::Id;
using Type = EarnCoinsData::Type;
using Repeatability = EarnCoinsData::Repeatability;
using Profile = EarnCoinsData::EarnCurrencyProfile;

class PlayerEarnCoinsTest : public SourcesTest {
protected:
    void TearDown() override {
        // This static state would otherwise carry over into the next test.
        FacebookRewardsInfo::ResetForTests();
        SourcesTest::TearDown();
    }
    // Every custom link has the same id, so the key alone tells two of them apart in the records
    // and overrides. The cooldown is in seconds.
    static Profile Custom(const std::string& key, Repeatability repeatability, int32_t cooldown = 0) {
        Profile profile;
        profile.id = Id::CustomLink;
        profile.type = Type::OpenURL;
        profile.repeatability = repeatability;
        profile.customIdentifier = key;
        profile.url = "https://example.org/" + key;
        profile.cooldown = cooldown;
        return profile;
    }
    static const Profile& Twitter() { return EarnCoinsData::socialProfiles()[0]; }
    size_t Clicks() const {
        size_t n = 0;
        for (const auto& e : analytics.events)
            n += e.name == "Earn Coins item clicked";
        return n;
    }
};

// A use is recorded as the app version it happened under. "Once" hides the offer on any record,
// "once per version" only while the recorded version equals the running one, and "forever" ignores
// the record.
TEST_F(PlayerEarnCoinsTest, AnOfferShowsByItsUseRecordAndRepeatability) {
    struct Case {
        const char* name;
        Repeatability repeatability;
        // No value means that the offer has no record at all.
        std::optional<std::string> usedUnder;
        const char* appVersion;
        bool shown;
    };
    const Case cases[] = {
        {"once, unused", Repeatability::Once, std::nullopt, "5.1", true},
        {"once, used", Repeatability::Once, std::string("5.1"), "5.1", false},
        {"once per version, used under this version", Repeatability::OncePerVersion, std::string("5.1"), "5.1", false},
        {"once per version, used under an older version", Repeatability::OncePerVersion, std::string("5.1"), "5.2",
         true},
        {"forever, used", Repeatability::Forever, std::string("5.1"), "5.1", true},
    };
    for (const Case& c : cases) {
        device.version = c.appVersion;
        // Each rule is tried on both kinds of offer, since built-in offers are recorded by id and
        // custom links by their key, in separate maps.
        for (bool custom : {false, true}) {
            Profile profile = custom ? Custom("newsletter", c.repeatability) : Twitter();
            // Needed for the copied built-in profile, which comes with a repeatability of its own.
            profile.repeatability = c.repeatability;
            // Both maps are emptied, or the record of an earlier round would decide this one.
            UserSave::earnCurrencyData().clear();
            UserSave::earnCurrencyCustomSocialLinkData().clear();
            if (c.usedUnder) {
                if (custom)
                    UserSave::earnCurrencyCustomSocialLinkData()["newsletter"] = *c.usedUnder;
                else
                    UserSave::earnCurrencyData()[Id::TwitterVarnok] = *c.usedUnder;
            }
            EXPECT_EQ(PlayerEarnCoins::ShouldShowInGUI(profile), c.shown) << c.name << (custom ? " (custom)" : "");
        }
    }
}

TEST_F(PlayerEarnCoinsTest, ACooldownOfferHidesUntilItsTimeIsUpThenForgetsTheUse) {
    const Profile link = Custom("weekly-news", Repeatability::Cooldown, 3600);
    SetUtcNow(DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Utc));
    PlayerEarnCoins::Trigger(link);
    EXPECT_TRUE(UserSave::socialMediaOnCooldown().contains("weekly-news"));

    // Used at 10:00:00 with 3600 seconds of cooldown, the offer is hidden through 10:59:59 and
    // back at exactly 11:00:00.
    SetUtcNow(DateTime(2024, 3, 5, 10, 59, 59, DateTimeKind::Utc));
    EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(link));
    EXPECT_TRUE(UserSave::socialMediaOnCooldown().contains("weekly-news"));
    SetUtcNow(DateTime(2024, 3, 5, 11, 0, 0, DateTimeKind::Utc));
    // Asking is not a pure query here: the call that finds the cooldown over also removes the
    // record, as the next check shows.
    EXPECT_TRUE(PlayerEarnCoins::ShouldShowInGUI(link));
    EXPECT_FALSE(UserSave::socialMediaOnCooldown().contains("weekly-news"));
}

TEST_F(PlayerEarnCoinsTest, ADisabledOverrideHidesTheOfferWhateverItsRecord) {
    // The override table is optional and absent by default, so it has to be created before entries
    // can be added.
    overrides.overrides.emplace();
    Info::SocialLinkOverrideInfo disabled;
    disabled.enabled = false;
    (*overrides.overrides)["TwitterVarnok"] = disabled;
    (*overrides.overrides)["newsletter"] = disabled;
    // Neither offer has a use record, so the override alone hides them. A built-in offer is looked
    // up by the name of its id, a custom link by its key.
    EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(Twitter()));
    EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(Custom("newsletter", Repeatability::Forever)));
    // An offer that the table does not list follows the usual rules.
    EXPECT_TRUE(PlayerEarnCoins::ShouldShowInGUI(EarnCoinsData::socialProfiles()[1]));
    (*overrides.overrides)["TwitterVarnok"].enabled = true;
    // An enabled entry does not hide the offer, so its own record and repeatability decide again.
    EXPECT_TRUE(PlayerEarnCoins::ShouldShowInGUI(Twitter()));
}

TEST_F(PlayerEarnCoinsTest, ASocialLinkPaysOnceSavesAndOpensItsPage) {
    std::vector<std::pair<std::string, int32_t>> opened;
    Connection onOpened = PlayerEarnCoins::OnRewardURLOpened.Subscribe(
        [&opened](const std::string& name, int32_t coins) { opened.emplace_back(name, coins); });
    int saves = 0;
    Connection onSaved = SaveManager::saveComplete.Subscribe([&saves] { ++saves; });
    const int32_t coins = InventorySave::coins();

    PlayerEarnCoins::Trigger(Twitter());
    // The second tap finds the offer used: it logs a message but pays nothing, opens no page and
    // counts no click.
    PlayerEarnCoins::Trigger(Twitter());

    EXPECT_EQ(InventorySave::coins(), coins + 300);
    // The number of saves is left open; what matters is that the payment caused at least one.
    EXPECT_GE(saves, 1);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int32_t>>{{"TwitterVarnok", 300}}));
    EXPECT_EQ(OpenedURLs(), 1);
    EXPECT_EQ(engine::Application::lastOpenedURL(), EarnCoinsData::kTwitterPage);
    EXPECT_EQ(UserSave::earnCurrencyData().at(Id::TwitterVarnok), "5.12.0");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(log->Contains("An already trigerred coin earner button has been pressed!"));
}

// The three cases cover the three places where a use is kept: the map by id, the map by key and
// the cooldown list.
TEST_F(PlayerEarnCoinsTest, TheSaveThatKeepsAnOffersCoinsAlsoKeepsItsUse) {
    // The app may be stopped while the page is open: what the payment's save wrote
    // is all that is left, and it must not offer the same coins again.
    Profile once = Custom("newsletter", Repeatability::Once);
    once.defaultAmountOfCoins = 250;
    Profile cooldown = Custom("weekly-news", Repeatability::Cooldown, 3600);
    cooldown.defaultAmountOfCoins = 100;
    // The clock is not moved afterwards, so the cooldown of the third offer cannot run out before
    // the check.
    SetUtcNow(DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Utc));
    struct Case {
        const char* name;
        Profile profile;
        int32_t coins;
    };
    const Case cases[] = {{"a built-in social link", Twitter(), 300},
                          {"a custom link used once", once, 250},
                          {"a custom link on a cooldown", cooldown, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, because the coins of the earlier ones add up in the same save.
        const int32_t coins = InventorySave::coins();
        PlayerEarnCoins::Trigger(c.profile);
        // The write has to be finished before loading. Load then replaces the state in memory, so
        // the checks see only what reached the disk.
        SaveManager::WaitForWrites();
        SaveManager::Load();
        EXPECT_EQ(InventorySave::coins(), coins + c.coins);
        EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(c.profile));
    }
}

TEST_F(PlayerEarnCoinsTest, TheLoginOfferPaysOnlyAfterAConfirmedLoginAndOnlyOnce) {
    struct Case {
        const char* name;
        bool canStart;
        bool succeeds;
        bool paid;
    };
    // The order matters: the successful login comes last, because after it the offer no longer
    // starts a login.
    const Case cases[] = {{"refused before it starts", false, false, false},
                          {"fails", true, false, false},
                          {"succeeds", true, true, true}};
    const Profile& login = EarnCoinsData::profiles()[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        social.canStart = c.canStart;
        social.loginSucceeds = c.succeeds;
        const int32_t coins = InventorySave::coins();
        PlayerEarnCoins::Trigger(login);
        // This holds for the successful case too, since its 5000 coins arrive as a pending reward
        // and not in the balance.
        EXPECT_EQ(InventorySave::coins(), coins); // nothing paid on the tap itself
        EXPECT_EQ(UserSave::hasPaidOutFacebookReward(), c.paid);
        EXPECT_EQ(OpenedURLs(), 0);
    }
    // One entry for three attempts: only the successful login leads to a screen.
    EXPECT_EQ(screens.calls, std::vector<std::string>{"LoggedIn"});
    EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(login));
    PlayerEarnCoins::Trigger(login);
    // The refused attempt is counted as well, so three cases give three; the extra tap above adds
    // none.
    EXPECT_EQ(social.loginsStarted, 3);
    // Pending rewards are searched by amount, to show that the fourth tap queued no second
    // payment.
    int loginRewards = 0;
    for (const auto& reward : InventorySave::pendingRewards())
        loginRewards += reward->amount == 5000 ? 1 : 0;
    EXPECT_EQ(loginRewards, 1);
}

// A record that would hide a one-time offer has no effect here; only the paid-out flag does.
TEST_F(PlayerEarnCoinsTest, TheLoginOfferIgnoresItsUseRecord) {
    UserSave::earnCurrencyData()[Id::FacebookLogin] = "5.12.0";
    EXPECT_TRUE(PlayerEarnCoins::ShouldShowInGUI(1));
    UserSave::SetHasPaidOutFacebookReward(true);
    EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(1));
}

TEST_F(PlayerEarnCoinsTest, TheVideoOfferPlaysOnlyACachedAdAndPaysTheVideoPrize) {
    // The offer is shown although no ad is cached; the tap is what checks for one and does nothing
    // without it.
    EXPECT_TRUE(PlayerEarnCoins::ShouldShowInGUI(0));
    PlayerEarnCoins::Trigger(0);
    EXPECT_EQ(video.shown, 0);
    video.cached = true;
    PlayerEarnCoins::Trigger(0);
    EXPECT_EQ(video.shown, 1);
    EXPECT_EQ(video.prizes, std::vector<UI::Screens::RewardManagement::UnlockItemSource>{
                                UI::Screens::RewardManagement::UnlockItemSource::VideoAdPrizeEarn});
    // Watching leaves nothing that hides the offer, so it can be taken again.
    EXPECT_TRUE(PlayerEarnCoins::ShouldShowInGUI(0));
}

TEST_F(PlayerEarnCoinsTest, TheWeeklyGiftQueuesASuperBoxAndWaitsForNextSaturday) {
    social.loggedIn = true;
    // A Wednesday. The gift's week is set through the last known server time, not through
    // SetUtcNow as in the cooldown tests.
    UserSave::SetLastKnownServerTime(DateTime(2024, 3, 13, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(PlayerEarnCoins::GetNumberOfDisplayedNonOfferEarners(), 3);
    PlayerEarnCoins::Trigger(2);
    // Stops the test here on an empty list, since front() below would have no element to refer to.
    ASSERT_EQ(InventorySave::pendingRewards().size(), 1u);
    const auto& box = InventorySave::pendingRewards().front();
    EXPECT_EQ(box->CelebrationRewardOrigin, UI::Screens::RewardManagement::CelebrationRewardOrigin::SuperMysteryBox);
    EXPECT_EQ(box->tessalAnalyticsSourceId, std::optional<std::string>("FacebookGift"));
    EXPECT_EQ(box->varnokAnalyticsSourceMetaOrNull, std::optional<std::string>("facebookweeklygift"));
    EXPECT_EQ(screens.calls, std::vector<std::string>{"Celebration"});
    EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(2));
    // Taking the gift hides one of the three earners counted before.
    EXPECT_EQ(PlayerEarnCoins::GetNumberOfDisplayedNonOfferEarners(), 2);
    social.loggedIn = false;
    // Saturday has come, but a player who is logged out is still not shown the gift.
    UserSave::SetLastKnownServerTime(DateTime(2024, 3, 16, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(2));
}

TEST_F(PlayerEarnCoinsTest, AnOfferWithoutAnAddressOpensNothing) {
    Profile profile = Custom("no-link", Repeatability::Forever);
    profile.url.clear();
    PlayerEarnCoins::Trigger(profile);
    EXPECT_EQ(OpenedURLs(), 0);
    // The tap is counted even though there is no page to open.
    EXPECT_EQ(Clicks(), 1u);
}

} // namespace
