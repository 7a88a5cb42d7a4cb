/*
 * Checks how the legacy player data is read from and written to disk, and how its texts are turned
 * into typed values. The file tests write a payload into the test's data folder and load it
 * through the migrator, comparing the resulting PlayerInfoData or the failure. The reader tests
 * skip the files and fill a KeyTable by hand, then check the result, the output value and the key
 * remembered as last read. That remembered key matters because the error event sent by a failed
 * migration carries it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "MigrationTestSupport.h"

#include "storage/save/facades/UserSave.h"

namespace {

using Data::Migration::Key;
using Data::Migration::PlayerInfoData;
using Data::Migration::PlayerInfoMigrator;
using Data::Migration::PowerupTypeLegacy;

class PlayerInfoDataFileTest : public MigrationTest {
protected:
    // Init runs while the data folder still has no legacy file, so a test decides itself when one
    // appears.
    void SetUp() override {
        MigrationTest::SetUp();
        SaveManager::Init();
    }
};

TEST_F(PlayerInfoDataFileTest, KeyNamesMustMatchExactlyWhilePowerupNamesIgnoreCase) {
    Payload payload;
    payload.version = 7; // not checked
    // Of these five rows two survive: the lower-case coin name and the unknown name are dropped,
    // and the second HighestScore replaces the first.
    payload.keys = {{"AmountOfCoins", "120"},
                    {"amountofcoins", "999"},
                    {"NoSuchKey", "1"},
                    {"HighestScore", "5"},
                    {"HighestScore", "6"}};
    // JETPACK and jetpack are the same powerup, so the later 4 replaces the 2 and is not added to
    // it. The unknown rocket is logged and skipped without failing the load.
    payload.amounts = {{"JETPACK", 2}, {"headstart500", 3}, {"rocket", 9}, {"jetpack", 4}};
    payload.tiers = {{"CoinMagnet", 2}};
    WritePlayerData(payload);

    const PlayerInfoData data = PlayerInfoMigrator::LoadPlayerInfoData();
    ASSERT_EQ(data.mainPlayerInfoData.size(), 2u);
    EXPECT_EQ(data.mainPlayerInfoData.at(Key::AmountOfCoins), "120");
    EXPECT_EQ(data.mainPlayerInfoData.at(Key::HighestScore), "6");
    ASSERT_EQ(data.upgradeAmounts.size(), 2u);
    EXPECT_EQ(data.upgradeAmounts.at(PowerupTypeLegacy::jetpack), 4);
    EXPECT_EQ(data.upgradeAmounts.at(PowerupTypeLegacy::headstart500), 3);
    EXPECT_TRUE(log->Contains("'rocket'"));
    EXPECT_EQ(data.upgradeTiers.at(PowerupTypeLegacy::coinmagnet), 2);
    // The parts kept outside the player data stay unset when their files are absent, so a caller
    // can tell missing from empty.
    EXPECT_FALSE(data.zurEraManager);
    EXPECT_FALSE(data.socialData);
    EXPECT_FALSE(data.adSystemData);
}

// The direct load throws, while Migrate turns the same failure into one analytics event. The
// marker stays unset, which is why the next round can try again in the same fixture.
TEST_F(PlayerInfoDataFileTest, TruncatedPayloadFailsTheLoadAndIsReportedWithoutMarking) {
    Payload payload;
    payload.keys = {{"AmountOfCoins", "120"}, {"AmountOfKeys", "3"}};
    payload.amounts = {{"hoverboard", 2}};
    std::vector<uint8_t> bytes = Bytes(payload);
    struct Case {
        const char* name;
        size_t keep;
    };
    // The version and the key count take 8 bytes, so keeping 12 cuts into the first entry. The
    // tier table is empty and consists of its 4-byte count alone, so dropping 4 bytes removes
    // exactly that table. With nothing kept, even the version can't be read.
    const Case cases[] = {{"inside a key text", 12}, {"before the tier table", bytes.size() - 4}, {"empty", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count below would also include the events of earlier rounds.
        flurry.events.clear();
        WritePlayerData(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(c.keep)));
        EXPECT_THROW(PlayerInfoMigrator::LoadPlayerInfoData(), std::exception);
        PlayerInfoMigrator::Migrate();
        ASSERT_EQ(flurry.Count("PlayerInfo Migration error"), 1u);
        const RecordedEvent& event = flurry.events.back();
        EXPECT_EQ(event.parameters.begin()->first, "Exception Type");
        EXPECT_NE(event.parameters.at("Exception Type").find("EndOfStreamException"), std::string::npos);
        // Just the presence is checked here, because the failure comes from reading the file and
        // not from converting a particular key.
        EXPECT_TRUE(event.parameters.contains("Last loaded key"));
        // No last seen bundle version was stored by this test, so the parameter is sent with an
        // empty text.
        EXPECT_EQ(event.parameters.at("Migrated from"), "");
        EXPECT_FALSE(UserSave::hasMigratedPlayerInfo());
        EXPECT_TRUE(PlayerInfoMigrator::CanMigrate());
    }
}

TEST_F(PlayerInfoDataFileTest, FileWrittenWithAnotherSecretFailsItsCheck) {
    // The payload itself is well formed; the secret is the one thing that differs from a readable
    // file.
    Tessal::Common::Utility::FileUtil::Save(UserData("playerdata"), Bytes(Payload{}), "not-our-secret");
    EXPECT_THROW(PlayerInfoMigrator::LoadPlayerInfoData(), Tessal::Common::Utility::IOException);
}

TEST_F(PlayerInfoDataFileTest, WriterAndReaderRoundTripEveryPart) {
    PlayerInfoData data;
    data.mainPlayerInfoData[Key::AmountOfCoins] = "1200";
    data.mainPlayerInfoData[Key::Stats] = "Diamond=3";
    // An empty text is a stored value, not a missing key. It has to survive the trip, which is why
    // three entries are expected back.
    data.mainPlayerInfoData[Key::ScheduledFirstInterstitialShowTime] = "";
    data.upgradeAmounts[PowerupTypeLegacy::hoverboard] = 4;
    data.upgradeAmounts[PowerupTypeLegacy::characterLetter] = 1;
    data.upgradeTiers[PowerupTypeLegacy::jetpack] = 5;
    data.zurEraManager = std::make_shared<storage::ValueDict>();
    data.zurEraManager->Set("country", storage::Value("dk"));
    data.zurEraRanks = std::make_shared<storage::ValueDict>();
    data.zurEraRanks->Set("tournamentId", storage::Value("t1"));
    // The map sits in an optional and has to be created before an entry can be added.
    data.socialData.emplace();
    (*data.socialData)["friend"] = Friend::Status{DateTime(2016, 1, 2, 3, 4, 5, DateTimeKind::Utc), 3};
    data.adSystemData = std::make_shared<storage::ValueDict>();
    data.adSystemData->Set("seenThisDay", storage::Value(int64_t{2}));
    PlayerInfoMigrator::SavePlayerInfoData(data);

    const PlayerInfoData back = PlayerInfoMigrator::LoadPlayerInfoData();
    EXPECT_EQ(back.mainPlayerInfoData.size(), 3u);
    EXPECT_EQ(back.mainPlayerInfoData.at(Key::AmountOfCoins), "1200");
    EXPECT_EQ(back.mainPlayerInfoData.at(Key::ScheduledFirstInterstitialShowTime), "");
    EXPECT_EQ(back.upgradeAmounts.at(PowerupTypeLegacy::characterLetter), 1);
    EXPECT_EQ(back.upgradeTiers.at(PowerupTypeLegacy::jetpack), 5);
    ASSERT_TRUE(back.zurEraManager);
    EXPECT_EQ(*back.zurEraManager->Find("country"), storage::Value("dk"));
    // This part was not set before saving, and it must come back unset instead of as an empty
    // dictionary.
    EXPECT_FALSE(back.zurEraPlayerIds);
    ASSERT_TRUE(back.zurEraRanks);
    ASSERT_TRUE(back.socialData);
    EXPECT_EQ(back.socialData->at("friend").gamesCashedIn, 3);
    // Comparing ticks checks the moment without involving the kind, which was UTC when saved and
    // is unspecified in the expected value.
    EXPECT_EQ(back.socialData->at("friend").lastPokeTime.Ticks(), DateTime(2016, 1, 2, 3, 4, 5).Ticks());
    ASSERT_TRUE(back.adSystemData);
    // The number is wrapped as a 64-bit integer on both sides, so its stored type is compared
    // along with its value.
    EXPECT_EQ(*back.adSystemData->Find("seenThisDay"), storage::Value(int64_t{2}));
}

TEST_F(PlayerInfoDataFileTest, CanMigrateNeedsAFileAndNoMarker) {
    EXPECT_FALSE(PlayerInfoMigrator::CanMigrate());
    // Numbered copies alone count.
    WritePlayerData(Bytes(Payload{}), UserData("playerdata.3"));
    EXPECT_TRUE(PlayerInfoMigrator::CanMigrate());
    UserSave::SetHasMigratedPlayerInfo(true);
    // The file is still there, so the marker alone is enough to turn the migration off.
    EXPECT_FALSE(PlayerInfoMigrator::CanMigrate());
}

TEST_F(PlayerInfoDataFileTest, NoPathIsBuiltWithoutAUserDataFolder) {
    engine::Application::SetPersistentDataPath("");
    // The text is filled beforehand to show that a failed lookup clears the output and does not
    // leave the old path in it.
    std::string path = "unchanged";
    EXPECT_FALSE(PlayerInfoMigrator::TryGetLoadPaths(path));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(PlayerInfoMigrator::GetSavePath());
    EXPECT_FALSE(PlayerInfoMigrator::GetSocialDataSavePath());
    EXPECT_FALSE(PlayerInfoMigrator::GetAdSystemFolderPath());
    EXPECT_FALSE(PlayerInfoMigrator::CanMigrate());
    EXPECT_FALSE(PlayerInfoMigrator::LoadAdSystemDataFile());
    EXPECT_TRUE(PlayerInfoMigrator::LoadZurEraJsonFile("zurera_manager").IsNull());
    // Loading the main data has no empty result to fall back on and throws, unlike the optional
    // parts above.
    EXPECT_THROW(PlayerInfoMigrator::LoadPlayerInfoData(), Tessal::Common::Utility::InvalidOperationException);
    PlayerInfoMigrator::SavePlayerInfoData(PlayerInfoData{});
    // An empty folder joined with the file name would give this path at the root of the disk, so
    // the save must have written nothing there.
    EXPECT_FALSE(std::filesystem::exists("/playerdata"));
}

// Each row stores its text under the same key and runs one reader on it. In the failing rows the
// variable starts with a value other than the expected zero, so the check also proves that the
// reader overwrote it.
TEST_F(PlayerInfoDataFileTest, TypedReadersTable) {
    PlayerInfoMigrator::KeyTable d;
    struct Case {
        const char* text;
        std::function<bool(const PlayerInfoMigrator::KeyTable&)> check;
    };
    using M = PlayerInfoMigrator;
    const Case cases[] = {
        {" -12 ",
         [](auto& t) {
             int32_t v = 1;
             return M::TryLoadInt(t, Key::Stats, v) && v == -12;
         }},
        {"1,000",
         [](auto& t) {
             // Group separators are refused; the text is not cut to 1 or joined to 1000.
             int32_t v = 1;
             return !M::TryLoadInt(t, Key::Stats, v) && v == 0;
         }},
        {"2147483648",
         [](auto& t) {
             // This is one more than the largest 32-bit value, 2147483647. The reader fails with
             // zero and neither wraps nor clamps.
             int32_t v = 1;
             return !M::TryLoadInt(t, Key::Stats, v) && v == 0;
         }},
        {"2147483648",
         [](auto& t) {
             // The same text fits in 64 bits, so the choice of reader decides whether it is
             // accepted.
             int64_t v = 0;
             return M::TryLoadLong(t, Key::Stats, v) && v == 2147483648;
         }},
        {"0x10",
         [](auto& t) {
             int64_t v = 1;
             return !M::TryLoadLong(t, Key::Stats, v) && v == 0;
         }},
        {" 1.5e2 ",
         [](auto& t) {
             // Exponents and outer spaces are accepted: 1.5 times 100 gives 150.
             float v = 0;
             return M::TryLoadFloat(t, Key::Stats, v) && v == 150.0f;
         }},
        {"1,5",
         [](auto& t) {
             // A decimal comma is refused whatever the device culture, so this can't turn into 15
             // or 1.5.
             float v = 1;
             return !M::TryLoadFloat(t, Key::Stats, v) && v == 0.0f;
         }},
        {"TRUE",
         [](auto& t) {
             bool v = false;
             return M::TryLoadBool(t, Key::Stats, v) && v;
         }},
        {" false ",
         [](auto& t) {
             bool v = true;
             return M::TryLoadBool(t, Key::Stats, v) && !v;
         }},
        {"1",
         [](auto& t) {
             bool v = true;
             return !M::TryLoadBool(t, Key::Stats, v) && !v;
         }},
        {"",
         [](auto& t) {
             // An empty text counts as found and replaces the old value.
             std::string v = "x";
             return M::TryLoadString(t, Key::Stats, v) && v.empty();
         }},
        {"99",
         [](auto& t) {
             // Numeric text is taken as the raw enum value.
             Info::Boards::BoardId v{};
             return M::TryLoadEnum(t, Key::Stats, v) && static_cast<int32_t>(v) == 99;
         }},
        {"miami",
         [](auto& t) {
             Info::Boards::BoardId v{};
             return M::TryLoadEnum(t, Key::Stats, v) && v == Info::Boards::BoardId::miami;
         }},
        {"Miami",
         [](auto& t) {
             // Enum names are case-sensitive here, unlike the powerup names in the data file.
             Info::Boards::BoardId v = Info::Boards::BoardId::miami;
             return !M::TryLoadEnum(t, Key::Stats, v) && static_cast<int32_t>(v) == 0;
         }},
        {"1,,2",
         [](auto& t) {
             // An empty element throws even though a default array is given. The default covers a
             // missing key or an empty text, not a malformed list.
             try {
                 M::LoadIntArray(t, Key::Stats, {0, 0, 0});
                 return false;
             } catch (const std::exception&) {
                 return true;
             }
         }},
        {"4, 5,-6",
         [](auto& t) {
             return M::LoadIntArray(t, Key::Stats, {}) == std::vector<int32_t>{4, 5, -6};
         }},
        {"",
         [](auto& t) {
             return M::LoadIntArray(t, Key::Stats, {0, 0, 0}) == std::vector<int32_t>{0, 0, 0};
         }},
        {"true,False",
         [](auto& t) {
             return M::LoadBoolArray(t, Key::Stats, {}) == std::vector<bool>{true, false};
         }},
        {"true,1",
         [](auto& t) {
             // Elements follow the same rule as the single flag, so "1" is no boolean, but here
             // the failure is an exception and not a false result.
             try {
                 M::LoadBoolArray(t, Key::Stats, {});
                 return false;
             } catch (const std::exception&) {
                 return true;
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        d[Key::Stats] = c.text;
        EXPECT_TRUE(c.check(d));
        // The key is remembered even when the conversion failed or threw, so an error event can
        // name the row that caused it.
        EXPECT_EQ(PlayerInfoMigrator::lastKeyRead(), Key::Stats);
    }
    // A missing key: false, the zero value, the default array; the key is still the last read.
    PlayerInfoMigrator::KeyTable empty;
    int32_t v = 5;
    EXPECT_FALSE(PlayerInfoMigrator::TryLoadInt(empty, Key::NumberOfRuns, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(PlayerInfoMigrator::lastKeyRead(), Key::NumberOfRuns);
    EXPECT_EQ(PlayerInfoMigrator::LoadIntArray(empty, Key::CurrentMissionSetProgress, {0, 0, 0}),
              (std::vector<int32_t>{0, 0, 0}));
}

// A reader that knows the device's format tries it first and then falls back to the invariant
// forms. The kind comes from the text: a trailing Z gives UTC, and a text without a zone stays
// unspecified.
TEST_F(PlayerInfoDataFileTest, DateReaderPrefersTheDeviceCultureAndKeepsTheKind) {
    DayFirstCulture culture;
    PlayerInfoMigrator::KeyTable d;
    struct Case {
        const char* text;
        bool dayFirstDevice;
        bool read;
        DateTime expected;
        DateTimeKind kind;
    };
    // In the fourth row 02-03-2016 means 2 March to the day-first device, while a month-first
    // reading would give 3 February.
    const Case cases[] = {
        {"2016-03-01 10:00:00", false, true, DateTime(2016, 3, 1, 10, 0, 0), DateTimeKind::Unspecified},
        {"2016-03-01T10:00:00Z", false, true, DateTime(2016, 3, 1, 10, 0, 0), DateTimeKind::Utc},
        {"03/01/2016 10:00:00", false, true, DateTime(2016, 3, 1, 10, 0, 0), DateTimeKind::Unspecified},
        // Both read it: the device's reading (day first) wins.
        {"02-03-2016 10:00:00", true, true, DateTime(2016, 3, 2, 10, 0, 0), DateTimeKind::Unspecified},
        // Only the invariant forms read it.
        {"2016-03-01 10:00:00", true, true, DateTime(2016, 3, 1, 10, 0, 0), DateTimeKind::Unspecified},
        {"yesterday", true, false, DateTime(), DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.dayFirstDevice)
            SaveDeviceCulture::Install(&culture);
        else
            SaveDeviceCulture::Remove(&culture);
        d[Key::LastKnownServerTime] = c.text;
        // Five ticks is a value no row expects, so the unreadable text must have reset it to the
        // default date.
        DateTime value = DateTime(5);
        EXPECT_EQ(PlayerInfoMigrator::TryLoadDateTime(d, Key::LastKnownServerTime, value), c.read);
        EXPECT_EQ(value, c.expected);
        // The kind needs its own check, because the UTC row compares equal above to an expected
        // date of unspecified kind.
        EXPECT_EQ(value.Kind(), c.kind);
    }
}

} // namespace
