/*
 * Checks what the migration does to the save once the legacy data has been read. Some tests place
 * a legacy file and start the save manager again, which covers the whole pass together with its
 * marker, its save and its error events. Others call one migration step with a hand-made KeyTable
 * and then read the values back through the save facades. A step returns false and sends one error
 * event when a row fails; rows before the failure stay applied and later rows of that step are
 * skipped. The recording collection shows which rewards, outfits and characters were handed on.
 */
#include <string>
#include <vector>

#include "MigrationTestSupport.h"

#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/hooks/SaveAnalyticsUser.h"
#include "storage/save/migration/MigrationSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/EventsSave.h"
#include "storage/save/services/ZurEraSave.h"

namespace {

using Data::Migration::Key;
using Data::Migration::PlayerInfoMigrator;
using Data::Migration::PowerupTypeLegacy;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

// Name of the event that the tests count to tell how many steps failed.
constexpr const char* kError = "PlayerInfo Migration error";

class PlayerInfoMigratorTest : public MigrationTest {
protected:
    void SetUp() override {
        MigrationTest::SetUp();
        SaveManager::Init();
    }
    // The save manager's start-up with the legacy file in place, as at a launch.
    void Launch() {
        SaveManager::ResetForTests();
        SaveManager::Init();
    }
    // Returns the last loaded key of the events with the given name, in sending order. An event of
    // that name without the parameter makes at() throw and fails the test.
    static std::vector<std::string> KeysOf(const std::vector<RecordedEvent>& events, const char* name) {
        std::vector<std::string> keys;
        for (const auto& e : events)
            if (e.name == name) keys.push_back(e.parameters.at("Last loaded key"));
        return keys;
    }
};

TEST_F(PlayerInfoMigratorTest, AllStepsSucceedMarksTheMigrationAndSaves) {
    Payload p;
    p.keys = {{"AmountOfCoins", "120"},      {"AmountOfKeys", "2"},        {"TutorialCompleted", "True"},
              {"NeverAskForRating", "true"}, {"LastEventItemID", "item7"}, {"BehavioralAdsAllowed", "False"}};
    p.amounts = {{"hoverboard", 4}};
    // SetUp has already started the save manager without a legacy file, so the new launch is what
    // finds this one.
    WritePlayerData(p);
    Launch();

    EXPECT_TRUE(UserSave::hasMigratedPlayerInfo());
    EXPECT_EQ(flurry.Count(kError), 0u);
    EXPECT_EQ(InventorySave::coins(), 120);
    EXPECT_EQ(InventorySave::keys(), 2);
    EXPECT_TRUE(OnboardingSave::isTutorialCompleted());
    EXPECT_EQ(EventsSave::lastEventItemID(), "item7");
    // The save happened: a restart reads the migrated values and does not migrate again.
    Launch();
    EXPECT_TRUE(UserSave::hasMigratedPlayerInfo());
    // A second pass would be visible in the marker check and the balances, which still have to
    // match the legacy file.
    EXPECT_EQ(InventorySave::coins(), 120);
    EXPECT_FALSE(PlayerInfoMigrator::CanMigrate());
}

// The balance is reached by adding the difference to what the fresh record holds. The event of -3
// for a target of 2 keys shows a start of 5, and the 120 for coins shows a start of 0.
TEST_F(PlayerInfoMigratorTest, BalancesBecomeTheLegacyAmountsThroughOneIncreaseEach) {
    Payload p;
    p.keys = {{"AmountOfCoins", "120"}, {"AmountOfKeys", "2"}, {"AmountOfUnrewardedCoins", "9"}};
    WritePlayerData(p);
    // Drops the events sent during start-up, so the list below holds just what the migration sent.
    flurry.events.clear();
    PlayerInfoMigrator::Migrate();
    std::vector<std::string> amounts;
    for (const auto& e : flurry.events)
        if (e.name == "Soft currency earned") {
            amounts.push_back(e.parameters.at("currency_id") + " " + e.parameters.at("Amount"));
            EXPECT_EQ(e.parameters.at("source_id"), "PlayerInfoMigration");
        }
    EXPECT_EQ(amounts, (std::vector<std::string>{"Coins 120", "Keys -3"}));
    // Unrewarded coins take the legacy value as well, but without an entry in the list of currency
    // events.
    EXPECT_EQ(InventorySave::unrewardedCoins(), 9);
}

TEST_F(PlayerInfoMigratorTest, AFailedStepIsReportedTheOthersRunAndNothingIsAppliedTwice) {
    Payload p;
    p.keys = {{"AmountOfCoins", "500"},
              {"CurrentMissionSetProgress", "1,,2"}, // fails the player step
              {"HighestScore", "900"},               // after the failing row: not applied
              {"TutorialCompleted", "True"},         // a later step still runs
              {"PayBonusFacebook", "True"}};
    WritePlayerData(p);
    // This text is expected back as "Migrated from" in the error event.
    engine::PlayerPrefs::SetString("lastSeenBundleVersionKey", "1.40.0");
    Launch();

    ASSERT_EQ(flurry.Count(kError), 1u);
    EXPECT_EQ(KeysOf(flurry.events, kError), std::vector<std::string>{"CurrentMissionSetProgress"});
    for (const auto& e : flurry.events)
        if (e.name == kError) {
            EXPECT_EQ(e.parameters.at("Migrated from"), "1.40.0");
            EXPECT_EQ(e.parameters.size(), 4u);
        }
    // The check is for inequality, so it does not depend on the score a fresh record starts with.
    EXPECT_NE(PlayerSave::highScore(), 900);
    EXPECT_TRUE(OnboardingSave::isTutorialCompleted());
    EXPECT_EQ(InventorySave::coins(), 500);
    // The promised bonus is queued by the user step, which still runs after the player step has
    // failed.
    ASSERT_EQ(collection.rewards.size(), 1u);
    // The pass is complete, so it is marked and saved despite the failure.
    EXPECT_TRUE(UserSave::hasMigratedPlayerInfo());

    // The player spends coins; later launches and data refreshes keep that and queue nothing again.
    InventorySave::DecreaseCoins(200, "item", "");
    SaveManager::Save();
    // The next launch reads from disk, so the write has to be finished first or the old balance
    // could come back.
    SaveManager::WaitForWrites();
    Launch();
    SaveManager::OnAppRefresh(RefreshType::Data);
    // 500 less the 200 spent is 300. Applying the legacy file again would bring the balance back
    // to 500.
    EXPECT_EQ(InventorySave::coins(), 300);
    EXPECT_EQ(collection.rewards.size(), 1u);
    // Still the one event from the first launch, since the event list was not cleared in between.
    EXPECT_EQ(flurry.Count(kError), 1u);
}

TEST_F(PlayerInfoMigratorTest, ATournamentFailureDoesNotKeepTheMarkerUnset) {
    Payload p;
    p.keys = {{"AmountOfCoins", "10"}};
    WritePlayerData(p);
    auto playerIds = std::make_shared<storage::ValueDict>();
    auto entry = std::make_shared<storage::ValueDict>();
    // The number fits in a 64-bit integer, so reading it works and the conversion to a date is
    // what fails.
    entry->Set("expiry", storage::Value(int64_t{4000000000000000000})); // past the last date
    playerIds->Set("p1", storage::Value(entry));
    PlayerInfoMigrator::SaveZurEraJsonFile("zurera_playerids", playerIds);
    Launch();
    ASSERT_EQ(flurry.Count(kError), 1u);
    // For the tournament files the reported key is the name of the JSON field, not one of the
    // player data keys.
    EXPECT_EQ(KeysOf(flurry.events, kError), std::vector<std::string>{"expiry"});
    // Together with the failed player step above, this shows that the marker records a finished
    // pass and not a flawless one.
    EXPECT_TRUE(UserSave::hasMigratedPlayerInfo());
}

// Several legacy types can lead to one upgrade, and their counts are added: 2 of headstart500 and
// 3 of headstart2000 give 5.
TEST_F(PlayerInfoMigratorTest, PowerupConversionSumsHeadstartsAndReportsUnknownTypes) {
    const auto converted = PlayerInfoMigrator::ConvertLegacyPowerupsToUpgrades({{PowerupTypeLegacy::headstart500, 2},
                                                                                {PowerupTypeLegacy::headstart2000, 3},
                                                                                {PowerupTypeLegacy::hoverboard, 4},
                                                                                {PowerupTypeLegacy::supermysterybox, 1},
                                                                                {PowerupTypeLegacy::_notset, 8}});
    EXPECT_EQ(converted.size(), 2u);
    EXPECT_EQ(converted.at(UpgradeType::headstart2000), 5);
    EXPECT_EQ(converted.at(UpgradeType::hoverboard), 4);
    // One event for two unconverted entries: supermysterybox is reported, while _notset is skipped
    // silently.
    ASSERT_EQ(flurry.Count("Migration unhandled upgrades"), 1u);
    EXPECT_EQ(flurry.events.back().parameters.at("Unhandled powerup"), "supermysterybox");

    // The legacy counts take the place of the whole map, the fresh record's entries included.
    EXPECT_TRUE(PlayerInfoMigrator::MigratePowerups({{PowerupTypeLegacy::headstart500, 2}}));
    // The comparison covers the whole map, so an entry left over from the fresh record would fail
    // it.
    EXPECT_EQ(Data::Migration::MigrationSave::cloud().powerups,
              (OrderedMap<UpgradeType, int32_t>{{UpgradeType::headstart2000, 2}}));
    // Reading the amount of a type that is no longer in the map gives 0.
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 0); // the fresh record's three are gone

    // Upgrades without a legacy tier drop out of the map.
    EXPECT_TRUE(
        PlayerInfoMigrator::MigrateUpgrades({{PowerupTypeLegacy::jetpack, 4}, {PowerupTypeLegacy::letters, 2}}));
    // The letters entry has no place in the upgrades either, so jetpack is all that is left.
    EXPECT_EQ(InventorySave::upgrades(), (OrderedMap<UpgradeType, int32_t>{{UpgradeType::jetpack, 4}}));

    // A grant after the migration still reaches the types that dropped out.
    InventorySave::IncreaseAmount(UpgradeType::hoverboard, 1);
    InventorySave::IncreaseTier(UpgradeType::coinmagnet);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 1);
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::coinmagnet), 1);
}

// The first table shows the formats in use: a list of flags, name=value pairs, raw numbers, enum
// names and a tick count. The second shows how far a step gets before a bad row stops it.
// Statistic names ignore case, and an unknown one is passed over before its value is parsed, or
// the "x" would fail the step.
TEST_F(PlayerInfoMigratorTest, PlayerProgressRows) {
    PlayerInfoMigrator::KeyTable d{
        {Key::UnlockedTrophies, "true,false,true"},
        {Key::Stats, "diamond=3;Goldbar=7;NoSuchStat=x"},
        {Key::HasSkippedMission2, "True"},
        {Key::CurrentCharacter, "3"},
        {Key::CurrentHoverboard, "miami"},
        {Key::AmountOfSuperMysteryBoxesOpened, "4"},
        {Key::UnreportedGamesTimestamp, std::to_string(DateTime(2016, 3, 1, 10, 0, 0).Ticks())}};
    // The stored ticks are local time. One hour east of UTC, 10:00 becomes the 9:00 expected
    // below, so the zone has to be set before the step runs.
    SetZone("CET-1");
    EXPECT_TRUE(PlayerInfoMigrator::MigratePlayerSave(d));
    EXPECT_EQ(PlayerSave::GetStatValue(Stat::Diamond), 3);
    EXPECT_EQ(PlayerSave::GetStatValue(Stat::Goldbar), 7);
    const auto& trophies = Data::Migration::MigrationSave::cloud().unlockedTrophies;
    // The record may hold more trophies than the legacy list, so just a lower bound is checked
    // before indexing.
    ASSERT_GE(trophies.size(), 3u);
    EXPECT_TRUE(trophies[0]);
    EXPECT_FALSE(trophies[1]);
    EXPECT_TRUE(trophies[2]);
    // Two of the three flags are true.
    EXPECT_EQ(PlayerSave::GetTrophyAchievementProgressCount(), 2);
    // The number in the key name starts at 1 and the mission index at 0, so HasSkippedMission2
    // sets index 1.
    EXPECT_TRUE(PlayerSave::HasSkippedMission(1));
    EXPECT_FALSE(PlayerSave::HasSkippedMission(0));
    EXPECT_EQ(PlayerSave::currentCharacterId(), static_cast<Characters::CharacterId>(3));
    EXPECT_EQ(PlayerSave::currentBoardId(), Info::Boards::BoardId::miami);
    EXPECT_EQ(PlayerSave::GetMysteryBoxesOpened(MysteryBox::Type::Super), 4);
    EXPECT_EQ(PlayerSave::unreportedGamesTimeStamp(), DateTime(2016, 3, 1, 9, 0, 0));

    // A trailing separator fails the step after the statistics before it.
    d = {{Key::Stats, "Diamond=5;"}, {Key::NumberOfRuns, "77"}};
    EXPECT_FALSE(PlayerInfoMigrator::MigratePlayerSave(d));
    // The first pair is applied as soon as it is read and is not rolled back when the empty text
    // after the semicolon fails.
    EXPECT_EQ(PlayerSave::GetStatValue(Stat::Diamond), 5);
    EXPECT_NE(PlayerSave::completedRunCount(), 77);
    // The event list was not cleared, so this also proves that the first table caused no error.
    EXPECT_EQ(KeysOf(flurry.events, kError), std::vector<std::string>{"Stats"});
}

TEST_F(PlayerInfoMigratorTest, InventoryRowsHandOutfitsToTheCharacterManager) {
    // The text is a flat list of character and outfit in turn: slick with 2, then rivet with 1.
    PlayerInfoMigrator::KeyTable d{{Key::CharacterLastSelectedThemes, "slick,2,rivet,1"},
                                   {Key::UnlockedHoverboardTypes, "fortune,True"}};
    EXPECT_TRUE(PlayerInfoMigrator::MigrateInventorySave(d));
    EXPECT_EQ(collection.selections.size(), 2u);
    EXPECT_EQ(collection.selections[0], std::make_pair(Characters::CharacterId::slick, 2));
    // The legacy board name fortune leads to the board now called kitty, so the names can't be
    // matched directly.
    EXPECT_NE(std::find(InventorySave::unlockedBoards().begin(), InventorySave::unlockedBoards().end(),
                        Info::Boards::BoardId::kitty),
              InventorySave::unlockedBoards().end());

    // Without a collection the outfits can't be handed on. The step logs this and still succeeds,
    // so it does not count as a failed migration.
    SaveCollection::Remove(SaveCollection::instance());
    EXPECT_TRUE(PlayerInfoMigrator::MigrateInventorySave(d));
    EXPECT_TRUE(log->Contains("No character manager installed"));
}

// The reward is queued if the first flag reads as true, the character flag is not set and a
// collection is installed. The paid marker is also set when the character had already been given,
// so that row expects no reward but a paid state.
TEST_F(PlayerInfoMigratorTest, LegacySocialBonusTable) {
    struct Case {
        const char* name;
        PlayerInfoMigrator::KeyTable keys;
        bool installed;
        size_t rewards;
        bool paid;
    };
    const Case cases[] = {
        {"promised, not given", {{Key::PayBonusFacebook, "True"}}, true, 1, true},
        {"already given", {{Key::PayBonusFacebook, "True"}, {Key::PayBonusFacebookCharacter, "True"}}, true, 0, true},
        {"not a flag", {{Key::PayBonusFacebook, "1"}}, true, 0, false},
        {"not promised", {{Key::PayBonusFacebook, "False"}}, true, 0, false},
        {"no managers", {{Key::PayBonusFacebook, "True"}}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a new value empties the lists but keeps the object's address, so a pointer
        // installed earlier stays valid.
        collection = RecordingCollection{};
        if (c.installed)
            SaveCollection::Install(&collection);
        else
            SaveCollection::Remove(&collection);
        // The save outlives a round, so a marker set by the row before would otherwise carry over.
        UserSave::SetHasPaidOutFacebookReward(false);
        EXPECT_TRUE(PlayerInfoMigrator::MigrateUserSave(c.keys));
        EXPECT_EQ(collection.rewards.size(), c.rewards);
        // Without managers the marker stays unset, because nothing was handed out.
        EXPECT_EQ(UserSave::hasPaidOutFacebookReward(), c.paid);
        if (c.rewards) {
            const auto& reward = *collection.rewards.front();
            // The reward and the unlock are separate calls, so both are checked for the same
            // character.
            EXPECT_EQ(reward.characterId, Characters::CharacterId::facebookRewardCharacter01);
            EXPECT_EQ(reward.CelebrationRewardOrigin, CelebrationRewardOrigin::CharacterUnlock);
            EXPECT_EQ(reward.rewardType, CelebrationRewardType::character);
            EXPECT_EQ(collection.unlockedCharacters,
                      std::vector<Characters::CharacterId>{Characters::CharacterId::facebookRewardCharacter01});
        }
    }
}

// The same clock text ends up differently depending on its row: server time is labelled UTC
// without a shift, the install date is converted from local time, and the quit date keeps its
// clock time.
TEST_F(PlayerInfoMigratorTest, UserAndAnalyticsDatesAreConvertedByTheirRows) {
    SetZone("CET-1");
    DayFirstCulture culture;
    SaveDeviceCulture::Install(&culture);
    // Taken before the step, because the last play date is expected to stay as it was.
    const DateTime before = UserSave::lastPlayDate();
    PlayerInfoMigrator::KeyTable d{{Key::LastKnownServerTime, "01-03-2016 10:00:00"},
                                   {Key::FirstInstallDate, "01-03-2016 10:00:00"},
                                   {Key::LastPlayDate, "2016-03-01 10:00:00"}, // invariant only: not taken
                                   {Key::LastQuitDate, "05-03-2016 10:00:00"},
                                   {Key::CharacterThemesSeen, "slick-2,2,1"},
                                   {Key::CollectCoinsDummyData, "A:True"},
                                   {Key::LastPurchasedBundle, "BundleTier3"}};
    EXPECT_TRUE(PlayerInfoMigrator::MigrateUserSave(d));
    EXPECT_EQ(UserSave::lastKnownServerTime(), DateTime(2016, 3, 1, 10, 0, 0));
    EXPECT_EQ(UserSave::lastKnownServerTime().Kind(), DateTimeKind::Utc);
    // Local 10:00 in a zone one hour ahead is 9:00 UTC.
    EXPECT_EQ(UserSave::firstInstallDate(), DateTime(2016, 3, 1, 9, 0, 0));
    // This row accepts the device's format alone, without the fallback to the invariant forms that
    // the general date reader has.
    EXPECT_EQ(UserSave::lastPlayDate(), before);
    EXPECT_EQ(UserSave::lastQuitDate(), DateTime(2016, 3, 5, 10, 0, 0));
    // The set holds outfits 1 and 2 once, in ascending order, whatever the order in the text.
    EXPECT_EQ(UserSave::characterOutfitsSeen().at(Characters::CharacterId::slick), (std::set<int32_t>{1, 2}));
    // The text names a single entry, yet the result is a table of 14.
    EXPECT_EQ(UserSave::collectCoinsDummyData().size(), 14u);
    EXPECT_EQ(UserSave::lastPurchasedBundle(), InAppData::BundleTier::BundleTier3);

    PlayerInfoMigrator::KeyTable a{
        {Key::LastLoggedDailyData, ""}, {Key::FlurryUserId, "legacy-user"}, {Key::AnalyticsSamplingKey, "0.25"}};
    EXPECT_TRUE(PlayerInfoMigrator::MigrateAnalyticsSave(a));
    // An empty date text gives the lowest date and does not fail the step.
    EXPECT_EQ(AnalyticsSave::lastLoggedDailyData(), DateTime::MinValue());
    EXPECT_EQ(AnalyticsSave::analyticsSamplingKey(), 0.25f);
    // The user id goes to the player preferences and not into the save record.
    EXPECT_EQ(engine::PlayerPrefs::GetString(SaveAnalyticsUser::FLURRY_USER_ID_KEY), "legacy-user");
}

TEST_F(PlayerInfoMigratorTest, EventRows) {
    // Four nines make it visible which places the step overwrites.
    EventsSave::weeklyHuntProgressData()->tokenProgress = {9, 9, 9, 9};
    PlayerInfoMigrator::KeyTable d{{Key::SpecialChallengeData, "h12,3,x,5"},
                                   {Key::HasLoggedWeeklyHuntPeriod2, "False"},
                                   {Key::DailyWordUnlockMask, "-1"},
                                   {Key::LastEventID, "9000000000"}};
    EXPECT_TRUE(PlayerInfoMigrator::MigrateEventsSave(d));
    EXPECT_EQ(EventsSave::weeklyHuntProgressData()->huntStartVersion, "h12");
    // The first part of "h12,3,x,5" is the version and the rest are counts by place. 3 goes to the
    // first, "x" is unreadable and leaves the 9, 5 goes to the third, and the fourth is not in the
    // text and keeps its 9.
    EXPECT_EQ(EventsSave::weeklyHuntProgressData()->tokenProgress, (std::vector<int32_t>{3, 9, 5, 9}));
    // Period 2 is index 1; the periods without a row keep their true.
    EXPECT_EQ(EventsSave::hasLoggedWeeklyHuntPeriod(), (std::deque<bool>{true, false, true, true}));
    // The mask -1 has its 32 bits set, so the highest one, bit 31, must survive the conversion.
    EXPECT_TRUE(EventsSave::wordHuntUnlockedMask().Get(31));
    // The id is larger than a 32-bit integer can hold, so it has to be read as 64 bits.
    EXPECT_EQ(EventsSave::lastEventID(), 9000000000);

    // Lists loaded shorter than the four periods grow instead of being written past their end.
    EventsSave::hasLoggedWeeklyHuntPeriod().clear();
    EventsSave::weeklyHuntProgressData()->tokenProgress.clear();
    d = {{Key::HasLoggedWeeklyHuntPeriod4, "False"}, {Key::SpecialChallengeData, "v,1,2"}};
    EXPECT_TRUE(PlayerInfoMigrator::MigrateEventsSave(d));
    // Writing period 4 into an empty list needs four places, and the three in front are filled
    // with true.
    EXPECT_EQ(EventsSave::hasLoggedWeeklyHuntPeriod(), (std::deque<bool>{true, true, true, false}));
    // The token list grows just as far as the text has counts, so it ends with two entries and is
    // not padded to four.
    EXPECT_EQ(EventsSave::weeklyHuntProgressData()->tokenProgress, (std::vector<int32_t>{1, 2}));
}

TEST_F(PlayerInfoMigratorTest, CharacterNameEventTable) {
    MappedKeys keys;
    // WORD_DOG is left out on purpose, so one of the two words in the JSON below has no text.
    keys.keys = {"WORD_CAT"};
    SaveTextKeys::Install(&keys);
    {
        auto e = PlayerInfoMigrator::DeserializeCharacterEventDataFromJson(
            R"({"charactersList":[5,7],"currentCharacter":7,"categoryWordsList":["WORD_CAT","WORD_DOG"],)"
            R"("collectedLetterIndex":3,"eventCategory":2,"eventID":12345678901,"wasLastCharacterCompleted":"True"})");
        EXPECT_EQ(e->charactersList, (std::vector<Characters::CharacterId>{static_cast<Characters::CharacterId>(5),
                                                                           static_cast<Characters::CharacterId>(7)}));
        ASSERT_TRUE(e->categoryWordsList);
        // The unmapped word becomes an empty text and keeps its place, so the positions of the
        // other words do not shift.
        EXPECT_EQ(*e->categoryWordsList, (std::vector<std::string>{"WORD_CAT", ""}));
        // The JSON says 3, but progress in a list with an unmapped word is discarded and set back
        // to -1.
        EXPECT_EQ(e->collectedLetterIndex, -1);
        EXPECT_EQ(e->eventCategory, OvEventCategory::Cat2);
        EXPECT_EQ(e->eventID, 12345678901);
        // The flag is written as the text "True" in the JSON and is still accepted as a boolean.
        EXPECT_TRUE(e->wasLastCharacterCompleted);
        EXPECT_TRUE(log->Contains("Invalid CharacterNameEvent progress StringID"));
    }
    {
        auto e = PlayerInfoMigrator::DeserializeCharacterEventDataFromJson(R"({"collectedLetterIndex":3})");
        // A valid object without a category gives None, which differs from the Cat1 that
        // unreadable text gives further down.
        EXPECT_EQ(e->eventCategory, OvEventCategory::None);
        EXPECT_FALSE(e->categoryWordsList);
        // With no word list there is nothing to check against, so the index is kept.
        EXPECT_EQ(e->collectedLetterIndex, 3);
    }
    {
        auto e = PlayerInfoMigrator::DeserializeCharacterEventDataFromJson("not json");
        // Text that is not JSON does not throw; it gives an event with its starting values,
        // category Cat1 and index -1.
        EXPECT_EQ(e->eventCategory, OvEventCategory::Cat1);
        EXPECT_EQ(e->collectedLetterIndex, -1);
    }
    // A number outside the known categories is mapped to None and not kept as a raw value.
    EXPECT_EQ(PlayerInfoMigrator::DeserializeCharacterEventDataFromJson(R"({"eventCategory":9})")->eventCategory,
              OvEventCategory::None);
    // Once the text has parsed as JSON, a wrong type inside it is an error: a null word throws
    // instead of being treated like an unmapped one.
    EXPECT_THROW(PlayerInfoMigrator::DeserializeCharacterEventDataFromJson(R"({"categoryWordsList":[null]})"),
                 std::exception);
    // Text that is not a number is refused here, although a flag given as text was accepted above.
    EXPECT_THROW(PlayerInfoMigrator::DeserializeCharacterEventDataFromJson(R"({"skippedCharacters":"many"})"),
                 std::exception);
}

} // namespace
