/*
 * Drives the migration that copies legacy PlayerPrefs entries into the save records, and checks
 * the outcome through the save facades. A test puts entries in PlayerPrefs, calls Start to run
 * SaveManager::Init, then reads the migrated values, the recorded analytics events and the stored
 * version. That version decides whether a later start migrates again, since the legacy entries
 * themselves stay in PlayerPrefs. Tests of a second start save, wait for the writes and reset
 * SaveManager first, so the next Start works from what reached the disk.
 */
#include <functional>
#include <string>
#include <vector>

#include "MigrationTestSupport.h"

#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/migration/DeviceOptionsMigrator.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"

namespace {

using Data::Migration::DeviceOptionsMigrator;
using engine::PlayerPrefs;

// Start is left to each test rather than run in SetUp, because the migration happens inside it: an
// entry put afterwards would be missed.
class DeviceOptionsMigratorTest : public MigrationTest {
protected:
    // Legacy entries are in place before the first start of this version.
    void Start() { SaveManager::Init(); }
};

// One legacy entry to plant. A non-null text decides its kind, and number is then ignored:
// {"OPTION_SFX", 0, "on"} stores the string "on", not 0.
struct Entry {
    const char* key;
    int32_t number;
    const char* text; // a text entry when set
};

void Put(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (e.text)
            PlayerPrefs::SetString(e.key, e.text);
        else
            PlayerPrefs::SetInt(e.key, e.number);
    }
}

TEST_F(DeviceOptionsMigratorTest, OptionGridCopiesEachLegacyEntryByItsRule) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool sfx, music, challengers;
        int32_t reminder;
    };
    // A fresh record: sound and music on, challengers on, reminder -1.
    const bool sfx0 = true, music0 = true, ch0 = true;
    const int32_t rem0 = -1;
    // An absent entry leaves the record's default, and for the on/off options any nonzero integer
    // means on (music 5 gives true). A text where an integer belongs counts as off. The reminder
    // takes its preference entry as is, even 0; the default-off entry matters only without it, and
    // only when it is 1, so a default-off of 0 still leaves -1.
    const std::vector<Case> cases = {
        {"nothing legacy", {}, sfx0, music0, ch0, rem0},
        {"sfx 0, music 5", {{"OPTION_SFX", 0, nullptr}, {"OPTION_MUSIC", 5, nullptr}}, false, true, ch0, rem0},
        {"challengers 0", {{"OPTION_ZURERACHALLENGERS", 0, nullptr}}, sfx0, music0, false, rem0},
        {"sfx not an integer", {{"OPTION_SFX", 0, "on"}}, false, music0, ch0, rem0},
        {"reminder 0 wins over default-off 1",
         {{"OPTION_REMINDER_PREFERENCE", 0, nullptr}, {"OPTION_REMINDER_WITH_DEFAULT_OFF", 1, nullptr}},
         sfx0,
         music0,
         ch0,
         0},
        {"only default-off 1", {{"OPTION_REMINDER_WITH_DEFAULT_OFF", 1, nullptr}}, sfx0, music0, ch0, 1},
        {"only default-off 0", {{"OPTION_REMINDER_WITH_DEFAULT_OFF", 0, nullptr}}, sfx0, music0, ch0, rem0},
        {"reminder stored as is", {{"OPTION_REMINDER_PREFERENCE", 7, nullptr}}, sfx0, music0, ch0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one process and one save folder, so preferences, loaded state and files
        // are all cleared. Otherwise the version 1 recorded by one case would keep the next from
        // migrating.
        PlayerPrefs::DeleteAll();
        SaveManager::ResetForTests();
        std::filesystem::remove_all(SavePath());
        Put(c.entries);
        Start();
        EXPECT_EQ(PreferencesSave::soundEffectsEnabled(), c.sfx);
        EXPECT_EQ(PreferencesSave::musicEnabled(), c.music);
        EXPECT_EQ(PreferencesSave::zurEraChallengersEnabled(), c.challengers);
        EXPECT_EQ(PreferencesSave::localNotificationsEnabled(), c.reminder);
        // The version is recorded in the case with no legacy entries too.
        EXPECT_EQ(UserSave::migratedDeviceOptionsVersion(), 1);
    }
}

TEST_F(DeviceOptionsMigratorTest, MarkersAwardsAndUserEntriesReachTheirFacades) {
    // Takes out the installed device culture, so the year-first timestamp below is read without
    // its help.
    SaveDeviceCulture::Remove(SaveDeviceCulture::instance());
    // Some keys carry a name after a fixed prefix: "socflurdaily" is followed by the event name
    // that becomes the map key, "isAwardNew" and "hasPayed" by the name of an AwardId.
    Put({{"flurry_has_logged_gc", 1, nullptr},
         {"flurry_has_logged_fb", 0, nullptr},
         {"socflurdailySocial Facebook Friends Retrieved", 42, nullptr},
         {"isAwardNewCOLLECT_OLD_TROPHY_ITEMS_MB", 0, nullptr},
         {"hasPayedCOLLECT_OLD_TROPHY_ITEMS_MB", 1, nullptr},
         {"isAwardNewNO_SUCH_AWARD", 0, nullptr},
         {"awardsFirstLoaded", 1, nullptr},
         {"SetShouldShowPopupToFalse", 0, "anything"},
         {"breadcrumbs", 0, R"({"lastDailyWord":"RUN","weeklyHuntPeriodExpireDateTicks":77,"lastMissionSet":4})"},
         {"lastEventTypeShown", 0, "CharacterName"},
         {"lastEventShownTimestamp", 0, "2016-03-01 10:00:00"},
         {"lastSeenBundleVersionKey", 0, "1.52.0"},
         {"SessionEventNumber", 12, nullptr}});
    Start();
    EXPECT_TRUE(AnalyticsSave::hasLoggedGameCenterLogin());
    EXPECT_FALSE(AnalyticsSave::hasLoggedFacebookLogin());
    EXPECT_EQ(AnalyticsSave::hasLoggedFlurryDailyEventSocial().at("Social Facebook Friends Retrieved"), 42);
    // An event with no legacy entry gets no key at all, rather than a count of 0.
    EXPECT_FALSE(AnalyticsSave::hasLoggedFlurryDailyEventSocial().contains("Social Friends Consolidated"));
    EXPECT_FALSE(PlayerSave::awardIsNew().at(AwardId::COLLECT_OLD_TROPHY_ITEMS_MB));
    EXPECT_TRUE(PlayerSave::awardHasPayedOut().at(AwardId::COLLECT_OLD_TROPHY_ITEMS_MB));
    EXPECT_TRUE(PlayerSave::awardsFirstLoaded());
    EXPECT_TRUE(UserSave::hasUserRunAppBefore());
    EXPECT_EQ(UserSave::breadcrumbs()->lastDailyWord, "RUN");
    EXPECT_EQ(UserSave::breadcrumbs()->weeklyHuntPeriodExpireDateTicks, 77);
    EXPECT_EQ(UserSave::breadcrumbs()->lastMissionSet, 4);
    EXPECT_EQ(UserSave::lastEventTypeShown(), OvEventType::CharacterName);
    EXPECT_EQ(UserSave::lastEventShownTimestamp(), DateTime(2016, 3, 1, 10, 0, 0));
    EXPECT_EQ(UserSave::lastSeenBundleVersion(), "1.52.0");
    EXPECT_EQ(VarnokAnalyticsSave::persistedSessionEventNumber(), 12);
    // The award name that matches no AwardId, NO_SUCH_AWARD, is passed over without an error
    // event.
    EXPECT_EQ(flurry.Count(DeviceOptionsMigrator::MIGRATION_ERROR_EVENT), 0u);
    // Legacy entries are only read.
    EXPECT_EQ(PlayerPrefs::GetString("breadcrumbs").substr(0, 17), R"({"lastDailyWord":)");
}

// Event type names are matched by case: "CharacterName" is accepted above, while "characterName"
// leaves None. Neither bad text counts as a migration error.
TEST_F(DeviceOptionsMigratorTest, TextsThatNameNothingLeaveTheirFieldsAlone) {
    Put({{"lastEventTypeShown", 0, "characterName"}, {"lastEventShownTimestamp", 0, "not a date"}});
    Start();
    EXPECT_EQ(UserSave::lastEventTypeShown(), OvEventType::None);
    EXPECT_EQ(UserSave::lastEventShownTimestamp(), Data::Save::Internal::CloudData{}.lastEventShownTimestamp);
    EXPECT_EQ(flurry.Count(DeviceOptionsMigrator::MIGRATION_ERROR_EVENT), 0u);
}

TEST_F(DeviceOptionsMigratorTest, TimestampIsReadInTheDevicesCulture) {
    // Install receives a pointer to this local, so it must stay alive through Start. Day first,
    // 02-03-2016 is 2 March, not 3 February.
    DayFirstCulture culture;
    SaveDeviceCulture::Install(&culture);
    Put({{"lastEventShownTimestamp", 0, "02-03-2016 10:00:00"}});
    Start();
    EXPECT_EQ(UserSave::lastEventShownTimestamp(), DateTime(2016, 3, 2, 10, 0, 0));
}

TEST_F(DeviceOptionsMigratorTest, BadBreadcrumbsAreReportedSkippedAndTheRunCompletes) {
    Put({{"OPTION_SFX", 0, nullptr},
         {"breadcrumbs", 0, "{not json"},
         {"lastEventTypeShown", 0, "BiggerJackpot"},
         {"lastSeenBundleVersionKey", 0, "1.40.2"},
         {"SessionEventNumber", 9, nullptr}});
    Start();
    // An assertion rather than an expectation, since back() below needs at least one recorded
    // event.
    ASSERT_EQ(flurry.Count(DeviceOptionsMigrator::MIGRATION_ERROR_EVENT), 1u);
    const RecordedEvent& event = flurry.events.back();
    ASSERT_EQ(event.parameters.size(), 4u);
    // The exception type is both a value and a key: the fourth parameter is named by this text and
    // holds the legacy key that failed.
    const std::string type = event.parameters.at("Exception Type");
    EXPECT_NE(type.find("FormatException"), std::string::npos);
    EXPECT_EQ(event.parameters.at("Last loaded key"), "breadcrumbs");
    // This is the value of the lastSeenBundleVersionKey entry planted above.
    EXPECT_EQ(event.parameters.at("Migrated from"), "1.40.2");
    EXPECT_EQ(event.parameters.at(type), "breadcrumbs");
    EXPECT_TRUE(log->Contains("Skipped the legacy breadcrumbs"));
    // The rows after it ran and the version is recorded, so nothing runs again.
    EXPECT_EQ(UserSave::lastEventTypeShown(), OvEventType::BiggerJackpot);
    EXPECT_EQ(VarnokAnalyticsSave::persistedSessionEventNumber(), 9);
    EXPECT_EQ(UserSave::migratedDeviceOptionsVersion(), 1);
    // A skipped row does not hold the version back, so bad breadcrumbs are not retried at each
    // start.
    EXPECT_FALSE(DeviceOptionsMigrator::CanMigrate());

    // The player turns sound back on; the next start must not apply the legacy option again.
    PreferencesSave::SetSoundEffectsEnabled(true);
    SaveManager::Save();
    // Save only hands the records to the writer thread. Without this wait the reset and restart
    // could load a record older than the change.
    SaveManager::WaitForWrites();
    SaveManager::ResetForTests();
    Start();
    EXPECT_TRUE(PreferencesSave::soundEffectsEnabled());
    // The bad breadcrumbs are still in PlayerPrefs, so a second run would have raised the count to
    // 2.
    EXPECT_EQ(flurry.Count(DeviceOptionsMigrator::MIGRATION_ERROR_EVENT), 1u);
}

TEST_F(DeviceOptionsMigratorTest, ACompleteRunIsSavedAndNotRepeated) {
    Put({{"OPTION_MUSIC", 0, nullptr}});
    Start();
    EXPECT_FALSE(PreferencesSave::musicEnabled());
    EXPECT_FALSE(DeviceOptionsMigrator::CanMigrate());
    // Set to the opposite of the legacy 0, so that a repeated migration would show as music turned
    // off again.
    PreferencesSave::SetMusicEnabled(true);
    SaveManager::Save();
    SaveManager::WaitForWrites();

    SaveManager::ResetForTests();
    Start();
    EXPECT_EQ(UserSave::migratedDeviceOptionsVersion(), 1);
    EXPECT_TRUE(PreferencesSave::musicEnabled());
}

TEST_F(DeviceOptionsMigratorTest, ResetVersionMigratesAgainAtTheNextStart) {
    Put({{"OPTION_MUSIC", 0, nullptr}});
    Start();
    PreferencesSave::SetMusicEnabled(true);
    // Only the version is reset; it has to be saved below for the next start to see it. The legacy
    // 0 then overwrites the saved true.
    DeviceOptionsMigrator::ResetMigratedVersion();
    EXPECT_TRUE(DeviceOptionsMigrator::CanMigrate());
    SaveManager::Save();
    SaveManager::WaitForWrites();
    SaveManager::ResetForTests();
    Start();
    EXPECT_FALSE(PreferencesSave::musicEnabled());
}

TEST_F(DeviceOptionsMigratorTest, FreshInstallWritesOnlyTheVersionAndSaves) {
    Start();
    EXPECT_EQ(UserSave::migratedDeviceOptionsVersion(), 1);
    // The test never calls Save, so Start itself must have written the file by the time it
    // returns.
    EXPECT_TRUE(SaveFileExists("local"));
    // The key is noted when it is looked up, even with no entry behind it, so this shows that the
    // run got as far as SessionEventNumber.
    EXPECT_EQ(DeviceOptionsMigrator::lastKeyRead(), "SessionEventNumber");
}

} // namespace
