/*
 * Exercises the small data files kept beside the main player data: friends, tournaments and
 * advertisement statistics. Bytes or JSON are saved under a secret, read back through
 * PlayerInfoMigrator's loaders, and in several tests handed to its Migrate functions, whose
 * results are then read from the static save classes. Those statics and the captured log and
 * analytics events are shared state, so table loops reset what they check before each case. A
 * recurring distinction is that a missing file counts as normal and logs no error, while a damaged
 * one is reported and yields no data.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "MigrationTestSupport.h"

#include "storage/io/BinaryReader.h"
#include "storage/json/text/TessalJson.h"
#include "storage/save/services/AdsSave.h"
#include "storage/save/services/SocialSave.h"
#include "storage/save/services/ZurEraSave.h"

namespace {

using Data::Migration::Key;
using Data::Migration::LegacySecrets;
using Data::Migration::PlayerInfoMigrator;
using storage::Value;
using storage::ValueDict;
using Tessal::Common::Utility::BinaryWriter;
using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::MemoryStream;

class LegacySideFilesTest : public MigrationTest {
protected:
    // The base fixture is set up first and the save manager after it, because the tests read
    // static save classes such as SocialSave and AdsSave once a migration has run.
    void SetUp() override {
        MigrationTest::SetUp();
        SaveManager::Init();
    }
    // One friend row, with its fields in the order they are written to the file.
    struct FriendRecord {
        std::string id;
        int32_t games;
        int64_t poke;
        int64_t reserved;
    };
    // Builds the payload by hand: a version byte, a four-byte count, then the rows. The count is
    // passed separately from the rows so that the two can disagree, as when a file claims
    // 1000000000 rows but holds one.
    static std::vector<uint8_t> FriendsFile(uint8_t version, int32_t count, const std::vector<FriendRecord>& records) {
        MemoryStream stream;
        BinaryWriter writer(stream);
        writer.Write(version);
        writer.Write(count);
        for (const FriendRecord& r : records) {
            writer.Write(std::string_view(r.id));
            writer.Write(r.games);
            writer.Write(r.poke);
            // Version 1 rows stop after the poke time. A reader that ignored this difference would
            // lose its place from the second row onwards.
            if (version == 2) writer.Write(r.reserved);
        }
        return stream.ToArray();
    }
    // Uses the social data secret that belongs to this file, so a case that fails to load does so
    // because of its payload.
    void WriteFriends(const std::vector<uint8_t>& bytes) const {
        FileUtil::Save(UserData("socialdata"), bytes, LegacySecrets::SOCIALDATA_SECRET);
    }
    static std::shared_ptr<ValueDict> Json(std::string_view text) {
        return Tessal::Common::Serialization::Parsing::TessalJson::Deserialize(text).AsDict();
    }
};

// Both loading cases must end with the single friend f2. The version 1 case also carries a row
// with an empty id, which has to be read in full to reach f2 and then dropped.
TEST_F(LegacySideFilesTest, FriendsFileVersionsTable) {
    const int64_t utcPoke = PlayerInfoMigrator::ToBinary(DateTime(2016, 3, 1, 10, 0, 0, DateTimeKind::Utc));
    // A date different from utcPoke, so taking the poke time from the reserved field or from the
    // dropped row would show up as 2015 instead of 2016.
    const int64_t other = PlayerInfoMigrator::ToBinary(DateTime(2015, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
        // Null means the log is not checked for that case, not that it must be empty.
        const char* logged;
    };
    // The last case is cut inside a string: version 2, a count of 1 in four little-endian bytes,
    // an id length of 2, and then just one letter. Like the impossible counts, it must end in a
    // logged error and an empty result, not an exception reaching the caller.
    const Case cases[] = {
        {"version 1, first id empty", FriendsFile(1, 2, {{"", 9, other, 0}, {"f2", 4, utcPoke, 0}}), true, nullptr},
        {"version 2, reserved field skipped", FriendsFile(2, 1, {{"f2", 4, utcPoke, other}}), true, nullptr},
        {"version 3", FriendsFile(3, 0, {}), false, "Could not social load data: Unsupported playerdata file version"},
        {"count past the payload", FriendsFile(2, 1000000000, {{"f2", 4, utcPoke, other}}), false,
         "Could not social load data: "},
        {"negative count", FriendsFile(2, -1, {}), false, "Could not social load data: "},
        {"payload ends early", std::vector<uint8_t>{2, 1, 0, 0, 0, 2, 'f'}, false, "Could not social load data: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share the same message prefix, so a message left from an earlier case
        // would satisfy the check below.
        log->Clear();
        WriteFriends(c.bytes);
        auto friends = PlayerInfoMigrator::LoadSocialDataFile();
        ASSERT_EQ(friends.has_value(), c.loads);
        if (c.logged) {
            EXPECT_TRUE(log->Contains(c.logged));
        }
        if (!friends) continue;
        ASSERT_EQ(friends->size(), 1u);
        const Friend::Status& status = friends->at("f2");
        EXPECT_EQ(status.gamesCashedIn, 4);
        EXPECT_EQ(status.lastPokeTime, DateTime(2016, 3, 1, 10, 0, 0));
        // The kind needs its own check, because the comparison above treats a UTC time as equal to
        // one built without a kind.
        EXPECT_EQ(status.lastPokeTime.Kind(), DateTimeKind::Utc);
    }
    // With no file at all the result is empty too, but nothing may be logged as an error.
    std::filesystem::remove(UserData("socialdata"));
    log->Clear();
    EXPECT_FALSE(PlayerInfoMigrator::LoadSocialDataFile());
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

// The 64-bit form holds the kind in its top two bits and the ticks in the 62 below. Converting
// there and back must preserve both.
TEST_F(LegacySideFilesTest, BinaryDateTimeFormRoundTripsEveryKind) {
    // In this zone string local time is one hour ahead of UTC with no summer time, so 10:00 local
    // is stored as 09:00 UTC. A fixed zone keeps the result independent of the machine running the
    // test.
    SetZone("CET-1");
    const DateTime clock(2016, 3, 1, 10, 0, 0);
    struct Case {
        DateTime value;
        uint64_t kindBits;
        DateTime back;
    };
    const Case cases[] = {
        {DateTime::SpecifyKind(clock, DateTimeKind::Utc), 1, DateTime::SpecifyKind(clock, DateTimeKind::Utc)},
        {DateTime::SpecifyKind(clock, DateTimeKind::Local), 2, DateTime::SpecifyKind(clock, DateTimeKind::Local)},
        {clock, 0, clock},
    };
    for (const Case& c : cases) {
        const int64_t binary = PlayerInfoMigrator::ToBinary(c.value);
        // The cast to unsigned matters: a local value has its highest bit set and is negative as
        // int64_t, so a signed shift would give -2 instead of 2.
        EXPECT_EQ(static_cast<uint64_t>(binary) >> 62, c.kindBits);
        const DateTime back = PlayerInfoMigrator::FromBinary(binary);
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(back.Kind(), c.back.Kind());
    }
    // A local value is stored as its UTC ticks.
    EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(PlayerInfoMigrator::ToBinary(
                                       DateTime::SpecifyKind(clock, DateTimeKind::Local))) &
                                   ((uint64_t{1} << 62) - 1)),
              DateTime(2016, 3, 1, 9, 0, 0).Ticks());
}

// Covers the friends writer on a stream, on a stream without a map, and through the real file into
// SocialSave.
TEST_F(LegacySideFilesTest, FriendsWriterRoundTripsAndWritesTheReservedCopy) {
    PlayerInfoMigrator::FriendMap friends;
    friends["a"] = Friend::Status{DateTime(2016, 3, 1, 10, 0, 0, DateTimeKind::Utc), 2};
    // A friend with the minimum date and no games is still a valid row and must survive, which the
    // size check of 2 confirms.
    friends["b"] = Friend::Status{DateTime::MinValue(), 0};
    MemoryStream stream;
    PlayerInfoMigrator::WriteSocialData(stream, friends);
    std::vector<uint8_t> bytes = stream.ToArray();
    EXPECT_EQ(bytes[0], 2);
    MemoryStream input(bytes, false);
    const auto back = PlayerInfoMigrator::ReadSocialData(input);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.at("a").lastPokeTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.at("a").lastPokeTime.Ticks(), friends["a"].lastPokeTime.Ticks());
    // Reaching the exact end shows that reader and writer agree on the row length; an unread
    // reserved field would leave eight bytes for the last friend.
    EXPECT_EQ(input.Position(), input.Length());

    MemoryStream none;
    PlayerInfoMigrator::WriteSocialData(none, std::nullopt);
    // No map is written as an empty list: the version byte 2 and a four-byte zero count.
    EXPECT_EQ(none.ToArray(), (std::vector<uint8_t>{2, 0, 0, 0, 0}));

    PlayerInfoMigrator::SaveSocialDataFile(friends);
    auto loaded = PlayerInfoMigrator::LoadSocialDataFile();
    ASSERT_TRUE(loaded);
    PlayerInfoMigrator::MigrateSocialSave(loaded);
    EXPECT_EQ(SocialSave::friendStatus().size(), 2u);
    EXPECT_EQ(SocialSave::friendStatus().at("a").gamesCashedIn, 2);
}

// Runs the three tournament files through save, load and migration in one pass, with missing and
// wrongly typed values placed among the good ones.
TEST_F(LegacySideFilesTest, TournamentFilesMapIntoTheTournamentSave) {
    // Numbers may arrive as text, as with the score "12". Times in this file are seconds since
    // 1970, so 1456826400 becomes 10:00 on 1 March 2016 and 60 becomes one minute past midnight on
    // 1 January 1970.
    PlayerInfoMigrator::SaveZurEraJsonFile(
        "zurera_manager",
        Json(R"({"country":"dk","localPlayerPublicKey":"pub","unsubmittedScoreNoTournament":"12",)"
             R"("lastSubmittedScoreStartTime":1456826400,"currentTournament":{"id":"t1","sequenceId":3,)"
             R"("participants":["a","b"],"closed":true,"rank":2,"endTime":60},)"
             R"("previousTournament":{"id":"t0","closed":true,"submittedScore":40}})"));
    PlayerInfoMigrator::SaveZurEraJsonFile("zurera_playerids",
                                           Json(R"({"p1":{"name":"Ann","publicKey":"k1","expiry":635924448000000000},)"
                                                R"("p2":{"expiry":0},"p3":{"expiry":-5},"p4":7})"));
    PlayerInfoMigrator::SaveZurEraJsonFile(
        "zurera_ranks", Json(R"({"tournamentId":"t1","ranks":{"k1":{"country":"dk","rank":4},"k2":5,"k3":{}}})"));
    const auto manager = PlayerInfoMigrator::LoadZurEraJsonFile("zurera_manager").AsDict();
    const auto ids = PlayerInfoMigrator::LoadZurEraJsonFile("zurera_playerids").AsDict();
    const auto ranks = PlayerInfoMigrator::LoadZurEraJsonFile("zurera_ranks").AsDict();
    ASSERT_TRUE(manager && ids && ranks);
    // The pending rank comes from the main player data as text, not from a side file, which is why
    // it is passed in a separate key map.
    PlayerInfoMigrator::MigrateZurEraSave({{Key::PendingZurEraResultRank, "3"}}, manager, ids, ranks);
    EXPECT_EQ(flurry.Count("PlayerInfo Migration error"), 0u);

    EXPECT_EQ(ZurEraSave::pendingZurEraResultsRank(), 3);
    const ManagerData& m = *ZurEraSave::managerData();
    EXPECT_EQ(m.country, "dk");
    EXPECT_EQ(m.localPlayerPublicKey, std::optional<std::string>("pub"));
    EXPECT_FALSE(m.localPlayerPrivateKey);
    EXPECT_EQ(m.unsubmittedScoreNoTournament, 12);
    EXPECT_EQ(m.lastSubmittedScoreStartTime, DateTime(2016, 3, 1, 10, 0, 0));
    // The input has no next tournament time, yet the field is filled with the 1970 epoch in UTC.
    // The missing private key, by contrast, stays empty.
    ASSERT_TRUE(m.nextTournamentTime);
    EXPECT_EQ(*m.nextTournamentTime, DateTime(1970, 1, 1, 0, 0, 0));
    EXPECT_EQ(m.nextTournamentTime->Kind(), DateTimeKind::Utc);
    ASSERT_TRUE(m.currentTournament);
    EXPECT_EQ(m.currentTournament->id, "t1");
    EXPECT_EQ(m.currentTournament->sequenceId, 3);
    EXPECT_TRUE(m.currentTournament->closed);
    EXPECT_EQ(m.currentTournament->participants, (std::optional<std::vector<std::string>>({"a", "b"})));
    EXPECT_FALSE(m.currentTournament->scoreMatchedParticipants);
    EXPECT_EQ(m.currentTournament->endTime, DateTime(1970, 1, 1, 0, 1, 0));
    ASSERT_TRUE(m.previousTournament);
    EXPECT_EQ(m.previousTournament->submittedScore, 40);
    EXPECT_FALSE(m.previousTournament->closed); // the short form leaves it
    // The JSON gives no rank for this tournament, so the default of -1 remains.
    EXPECT_EQ(m.previousTournament->rank, -1);

    const auto& players = ZurEraSave::playerIdsData()->players;
    // p4 is a plain number instead of an object and is dropped. p2 and p3 are kept, but their
    // expiries of 0 and -5 count as no expiry.
    EXPECT_EQ(players.size(), 3u);
    EXPECT_EQ(players.at("p1").name, std::optional<std::string>("Ann"));
    ASSERT_TRUE(players.at("p1").expiry);
    // Player expiries are stored as ticks and must come through unchanged, unlike the manager's
    // times in seconds.
    EXPECT_EQ(players.at("p1").expiry->Ticks(), 635924448000000000);
    EXPECT_FALSE(players.at("p2").expiry);
    EXPECT_FALSE(players.at("p3").expiry);
    EXPECT_FALSE(players.contains("p4"));

    const RanksData& r = *ZurEraSave::ranksData();
    EXPECT_EQ(r.tournamentId, std::optional<std::string>("t1"));
    // Unlike the player list, a rank entry that is not an object keeps its key: k2 maps to null,
    // so code walking the ranks has to check the pointer. The empty object k3 gives a real record
    // with rank -1.
    ASSERT_EQ(r.ranks.size(), 3u);
    EXPECT_EQ(r.ranks.at("k1")->rank, 4);
    EXPECT_EQ(r.ranks.at("k1")->country, "dk");
    EXPECT_FALSE(r.ranks.at("k2"));
    EXPECT_EQ(r.ranks.at("k3")->rank, -1);
}

// A file saved under a different secret and a file that does not exist both load as null, but just
// the first logs a failure.
TEST_F(LegacySideFilesTest, TournamentFileWithAnotherSecretOrMissingIsAbsent) {
    FileUtil::Save(UserData("zurera_ranks"), std::vector<uint8_t>{'{', '}'}, "someone-else");
    EXPECT_TRUE(PlayerInfoMigrator::LoadZurEraJsonFile("zurera_ranks").IsNull());
    EXPECT_TRUE(log->Contains("LoadJsonFile failed: "));
    log->Clear();
    EXPECT_TRUE(PlayerInfoMigrator::LoadZurEraJsonFile("zurera_manager").IsNull());
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);

    // Saving a null dictionary must leave no file behind, even though one was written under this
    // name at the start of the test.
    PlayerInfoMigrator::SaveZurEraJsonFile("zurera_ranks", nullptr);
    EXPECT_FALSE(std::filesystem::exists(UserData("zurera_ranks")));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(LegacySideFilesTest, AdStatisticsWriterFlattensTheVersionList) {
    auto stats = Json(R"({"seenThisHour":"3","listVersionForID":{"a":"1","b":"2"}})");
    PlayerInfoMigrator::SaveAdSystemDataFile(stats);
    // The check is on the caller's own dictionary: saving rewrites the nested list in place as
    // "a:1,b:2,", trailing comma included. Code that still needs the nested form must copy it
    // before saving.
    EXPECT_EQ(*stats->Find("listVersionForID"), Value("a:1,b:2,"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "AdSystem"));
    const auto loaded = PlayerInfoMigrator::LoadAdSystemDataFile();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded->Find("listVersionForID"), Value("a:1,b:2,"));
    // Saving what the loader gave keeps the flat text.
    PlayerInfoMigrator::SaveAdSystemDataFile(loaded);
    EXPECT_EQ(*PlayerInfoMigrator::LoadAdSystemDataFile()->Find("listVersionForID"), Value("a:1,b:2,"));

    // Migration turns the flat text back into a map and reads the text "3" as a number.
    EXPECT_TRUE(PlayerInfoMigrator::MigrateAdsSave({}, loaded));
    EXPECT_EQ(AdsSave::interstitialStats()->seenThisHour, 3);
    EXPECT_EQ(AdsSave::interstitialStats()->listVersionForID.size(), 2u);
    EXPECT_EQ(AdsSave::interstitialStats()->listVersionForID.at("b"), "2");
}

// Separates input that is tolerated from input that fails the step. An entry with two colons is
// skipped and a null number is ignored, while a repeated id or a number that cannot be read makes
// the call return false.
TEST_F(LegacySideFilesTest, VersionListAndStatisticsTable) {
    struct Case {
        const char* json;
        bool succeeds;
        std::vector<std::pair<std::string, std::string>> versions;
        const char* failedKey;
    };
    const Case cases[] = {
        {R"({"listVersionForID":"a:1,b:2,"})", true, {{"a", "1"}, {"b", "2"}}, nullptr},
        {R"({"listVersionForID":"a:1:2,b:2"})", true, {{"b", "2"}}, nullptr},
        {R"({"listVersionForID":"a:1,a:2"})", false, {}, "listVersionForID"},
        {R"({"seenThisDay":"many"})", false, {}, "seenThisDay"},
        {R"({"seenThisDay":null,"currentHour":5})", true, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        flurry.events.clear();
        // Without this reset, statistics from an earlier case could satisfy the check that the
        // migration produced some.
        AdsSave::SetInterstitialStats(nullptr);
        EXPECT_EQ(PlayerInfoMigrator::MigrateAdsSave({{Key::BehavioralAdsAllowed, "True"}}, Json(c.json)), c.succeeds);
        // Checked for failing cases too: broken statistics must not cost the separate consent
        // flag.
        EXPECT_TRUE(AdsSave::behavioralAdsAllowed());
        if (c.succeeds) {
            ASSERT_TRUE(AdsSave::interstitialStats());
            const auto& list = AdsSave::interstitialStats()->listVersionForID;
            using Pairs = std::vector<std::pair<std::string, std::string>>;
            EXPECT_EQ(Pairs(list.begin(), list.end()), c.versions);
        } else {
            // A failure is reported as one event naming the key being read at the time, which is
            // how a bad field can be traced.
            ASSERT_EQ(flurry.Count("PlayerInfo Migration error"), 1u);
            const auto& parameters = flurry.events.back().parameters;
            ASSERT_TRUE(parameters.contains("Last loaded key"));
            EXPECT_EQ(parameters.at("Last loaded key"), c.failedKey);
        }
    }
}

// A broken statistics file costs the statistics only, never the player's progress.
TEST_F(LegacySideFilesTest, UnreadableAdStatisticsLeaveTheRestOfTheMigration) {
    Payload payload;
    payload.keys = {{"AmountOfCoins", "120"}};
    WritePlayerData(payload);
    std::filesystem::create_directories(dir.path() / "AdSystem");
    // Two texts break off, one inside a value and one inside a unicode escape. The third is
    // complete JSON, but its root is an array.
    const char* texts[] = {"{\"seenThisHour\": ", "{\"seenThisHour\":\"\\u12", "[1,2]"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        log->Clear();
        const std::string json(text);
        FileUtil::Save(UserData("AdSystem/showlimits"), std::vector<uint8_t>(json.begin(), json.end()),
                       LegacySecrets::ADSYSTEM_FILE_SECRET);
        Data::Migration::PlayerInfoData data;
        ASSERT_NO_THROW(data = PlayerInfoMigrator::LoadPlayerInfoData());
        EXPECT_FALSE(data.adSystemData);
        EXPECT_EQ(data.mainPlayerInfoData.at(Key::AmountOfCoins), "120");
        // The two broken objects start with a brace and must be logged. The array parses without
        // error and is merely not a dictionary, so it gives no data and no message.
        EXPECT_EQ(log->Contains("Could not load interstitial stats "), text[0] == '{');
    }
}

// With an empty folder, appending a file name would give a path at the root of the file system,
// such as /socialdata. Loads must return nothing, and saves must log an error without creating
// such a file.
TEST_F(LegacySideFilesTest, EmptyUserDataFolderReadsAndWritesNothing) {
    engine::Application::SetPersistentDataPath("");
    EXPECT_FALSE(PlayerInfoMigrator::LoadAdSystemDataFile());
    EXPECT_FALSE(PlayerInfoMigrator::LoadSocialDataFile());
    PlayerInfoMigrator::SaveAdSystemDataFile(Json(R"({"seenThisHour":1})"));
    EXPECT_TRUE(log->Contains("Could not save interstitial stats data: "));
    PlayerInfoMigrator::SaveSocialDataFile(std::nullopt);
    EXPECT_TRUE(log->Contains("Error saving social data: "));
    EXPECT_FALSE(std::filesystem::exists("/showlimits"));
    EXPECT_FALSE(std::filesystem::exists("/socialdata"));
}

} // namespace
