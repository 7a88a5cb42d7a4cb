/*
 * Checks the charges of rewarded videos: each kind allows a number of uses per period, a period
 * begins with its first use, and the uses return when it ends. The fixture sets the clock, so the
 * tests move time by hand and look at the exact second of a change. Limits come from built-in
 * values or from the text setting video_reward_cooldowns, while the use counts live in the ads
 * save and so follow saving, reloading and account changes.
 */
#include "progression/CollectionFixture.h"

#include "progression/rewards/CooldownManager.h"
#include "storage/save/services/AdsSave.h"

namespace {

class CooldownManagerTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // The base set-up runs first, then the clock is put at 10:00, the start that the times in
        // the tests count from.
        SetUtcNow(DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Utc));
    }
    // Sets a time on the same day. It is absolute, not a step forward from the current time.
    void At(int32_t hour, int32_t minute, int32_t second = 0) {
        SetUtcNow(DateTime(2024, 3, 5, hour, minute, second, DateTimeKind::Utc));
    }
    // The kind must exist in the saved cooldowns, since the result is dereferenced directly.
    static int32_t Total(const char* id) { return AdsSave::cooldowns()->Get(id)->totalCharges; }
};

TEST_F(CooldownManagerTest, TwoVideosUseUpThePeriodThatTheFirstStarted) {
    EXPECT_TRUE(CooldownManager::HasCharge("coins"));
    CooldownManager::Consume("coins");
    At(10, 5);
    CooldownManager::Consume("coins");
    struct Case {
        int32_t hour, minute, second;
        bool charge;
        int32_t used;
    };
    // The period runs eight hours from the first use at 10:00. Had the use at 10:05 restarted it,
    // there would be no charge at 18:00.
    const Case cases[] = {{10, 6, 0, false, 2}, {17, 59, 59, false, 2}, {18, 0, 0, true, 0}};
    for (const Case& c : cases) {
        At(c.hour, c.minute, c.second);
        EXPECT_EQ(CooldownManager::HasCharge("coins"), c.charge) << c.hour << ":" << c.minute;
        EXPECT_EQ(CooldownManager::GetChargesUsed("coins"), c.used);
    }
    // The next period starts with its own first charge.
    At(19, 0);
    CooldownManager::Consume("coins");
    // The start is the time of the use, 19:00, not 18:00 when the last period ended.
    EXPECT_EQ(AdsSave::cooldowns()->activeCooldowns.at("coins")->startTime,
              DateTime(2024, 3, 5, 19, 0, 0, DateTimeKind::Utc));
    CooldownManager::Consume("coins");
    // A third use finds no charge left and is not counted.
    CooldownManager::Consume("coins");
    EXPECT_EQ(CooldownManager::GetChargesUsed("coins"), 2);
}

TEST_F(CooldownManagerTest, TheBuiltInKindsAndTheirLimits) {
    struct Case {
        const char* id;
        int32_t charges; // -1: never runs out
    };
    const Case cases[] = {
        {"hoverboard", 2}, {"coins", 2}, {"score_booster", 2}, {"headstart", 2}, {"doublecoinsvideo", -1}};
    for (const Case& c : cases) {
        // An unlimited kind is used ten times, well past the limit of 2 that the others have.
        const int32_t uses = c.charges < 0 ? 10 : c.charges;
        for (int32_t i = 0; i < uses; ++i) {
            EXPECT_TRUE(CooldownManager::HasCharge(c.id)) << c.id << " " << i;
            CooldownManager::Consume(c.id);
        }
        EXPECT_EQ(CooldownManager::HasCharge(c.id), c.charges < 0) << c.id;
    }
}

TEST_F(CooldownManagerTest, TheOnlineSettingReplacesLimitsAndKeepsTheUse) {
    CooldownManager::Consume("coins");
    // Each entry is id:charges:seconds. The blank after a comma is optional when read, and
    // AsString writes it back.
    settings.values["video_reward_cooldowns"] = "coins:3:3600, headstart:1:60,newkind:1:10";
    RemoteSettings::finishedDownloading.Invoke();
    EXPECT_EQ(Total("coins"), 3);
    // The use made under the old limit still counts, so two of the three charges remain.
    EXPECT_EQ(CooldownManager::GetChargesUsed("coins"), 1);
    // The period already running takes the new length too, so it ends at 11:00 instead of 18:00.
    EXPECT_EQ(AdsSave::cooldowns()->activeCooldowns.at("coins")->seconds, 3600);
    EXPECT_EQ(AdsSave::cooldowns()->AsString(), "coins:3:3600, headstart:1:60, newkind:1:10");

    CooldownManager::Consume("coins");
    CooldownManager::Consume("coins");
    EXPECT_FALSE(CooldownManager::HasCharge("coins"));
    At(11, 0);
    EXPECT_TRUE(CooldownManager::HasCharge("coins")) << "an hour after the period began";

    CooldownManager::Consume("newkind");
    EXPECT_FALSE(CooldownManager::HasCharge("newkind"));
    // The use of newkind was at 11:00:00, so its ten seconds end exactly here.
    At(11, 0, 10);
    EXPECT_TRUE(CooldownManager::HasCharge("newkind"));
}

TEST_F(CooldownManagerTest, NoChargesNeverAndUnlimitedAlwaysHaveACharge) {
    // Zero charges block a kind and -1 lifts its limit. The setting is in place before the first
    // question, so no download event is needed here.
    settings.values["video_reward_cooldowns"] = "coins:0:60, hoverboard:-1:60, doublecoinsvideo:1:60";
    EXPECT_FALSE(CooldownManager::HasCharge("coins"));
    for (int i = 0; i < 5; ++i)
        CooldownManager::Consume("hoverboard");
    EXPECT_TRUE(CooldownManager::HasCharge("hoverboard"));
    CooldownManager::Consume("doublecoinsvideo");
    EXPECT_FALSE(CooldownManager::HasCharge("doublecoinsvideo")) << "the setting limits it";
}

TEST_F(CooldownManagerTest, AnUnknownKindHasNoCharge) {
    EXPECT_FALSE(CooldownManager::HasCharge("jetpack"));
    // Using an unknown kind is logged and leaves no entry in the save.
    CooldownManager::Consume("jetpack");
    EXPECT_EQ(CooldownManager::GetChargesUsed("jetpack"), 0);
    EXPECT_TRUE(log->Contains("[Cooldown] Could not find: jetpack"));
    EXPECT_FALSE(AdsSave::cooldowns()->activeCooldowns.contains("jetpack"));
}

TEST_F(CooldownManagerTest, ASettingStopsAtTheFirstEntryThatDoesNotParse) {
    settings.values["video_reward_cooldowns"] = "coins:3:3600, headstart:x:60, hoverboard:5:5";
    EXPECT_TRUE(CooldownManager::HasCharge("coins"));
    EXPECT_EQ(Total("coins"), 3);
    // The entries before the broken one stay applied, while it and those after it are dropped. So
    // hoverboard keeps 2 although its own entry is well formed.
    EXPECT_EQ(Total("headstart"), 2) << "left at its built-in limit";
    EXPECT_EQ(Total("hoverboard"), 2);
    EXPECT_TRUE(log->Contains("[Cooldown] Could not parse the cooldown \"headstart:x:60\""));
    // Fewer than three parts give no cooldown, while parts after the third are ignored.
    EXPECT_EQ(CooldownManager::Parse("a:1"), nullptr);
    const auto parsed = CooldownManager::Parse("a:4:20:extra");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->id, "a");
    EXPECT_EQ(parsed->totalCharges, 4);
    EXPECT_EQ(parsed->seconds, 20);
    EXPECT_EQ(parsed->usedCharges, 0);
}

TEST_F(CooldownManagerTest, ChargesFollowTheActiveAccount) {
    settings.values["video_reward_cooldowns"] = "coins:3:3600";
    SaveManager::DebugSaveGameChange("A"); // the first tag carries this device's progress over
    CooldownManager::Consume("coins");
    // Saved before the switch, so that A's use is there when A is loaded again.
    SaveManager::Save();

    SaveManager::DebugSaveGameChange("B");
    EXPECT_EQ(CooldownManager::GetChargesUsed("coins"), 0) << "B's own record";
    EXPECT_EQ(Total("coins"), 3) << "the setting applies to B's record too";
    for (int i = 0; i < 3; ++i)
        CooldownManager::Consume("coins");
    EXPECT_FALSE(CooldownManager::HasCharge("coins"));
    SaveManager::Save();

    // Switching back shows that each account kept its own count: 1 for A and 3 for B.
    SaveManager::DebugSaveGameChange("A");
    EXPECT_EQ(CooldownManager::GetChargesUsed("coins"), 1);
    EXPECT_TRUE(CooldownManager::HasCharge("coins"));
    SaveManager::DebugSaveGameChange("B");
    EXPECT_EQ(CooldownManager::GetChargesUsed("coins"), 3);
}

TEST_F(CooldownManagerTest, AReloadedRecordIsReadAfresh) {
    CooldownManager::Consume("coins");
    SaveManager::Save();
    CooldownManager::Consume("coins"); // not saved: lost with the reload
    SaveManager::OnAppRefresh(RefreshType::Data);
    EXPECT_EQ(CooldownManager::GetChargesUsed("coins"), 1);
    // This use must reach the reloaded record. If the manager still held the one from before the
    // reload, the saved count would stay at 1.
    CooldownManager::Consume("coins");
    EXPECT_EQ(AdsSave::cooldowns()->activeCooldowns.at("coins")->usedCharges, 2);
}

} // namespace
