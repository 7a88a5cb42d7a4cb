#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Data::Migration {

// Copies the options and markers that older versions kept as single entries of the
// key-value preference store into the save records, once, and records the version
// reached in the local record. The legacy entries are only read. Run by the save
// manager's initialisation after the player-data migration; saves when it ends.
//
// A "breadcrumbs" entry that is no breadcrumb record is reported and skipped, and
// the run goes on: otherwise every start would stop there and write the legacy
// options over the player's current ones again.
class DeviceOptionsMigrator {
public:
    static constexpr int32_t MIGRATE_VERSION = 1;

    static constexpr const char* OPTION_SFX_KEY = "OPTION_SFX";
    static constexpr const char* OPTION_MUSIC_KEY = "OPTION_MUSIC";
    static constexpr const char* OPTION_ZURERACHALLENGERS_KEY = "OPTION_ZURERACHALLENGERS";
    static constexpr const char* OPTION_REMINDER_PREFERENCE_KEY = "OPTION_REMINDER_PREFERENCE";
    static constexpr const char* OPTION_REMINDER_DEFAULT_OFF_KEY = "OPTION_REMINDER_WITH_DEFAULT_OFF";
    static constexpr const char* HAS_LOGGED_GAMECENTER_LOGIN_KEY = "flurry_has_logged_gc";
    static constexpr const char* HAS_LOGGED_FACEBOOK_LOGIN_KEY = "flurry_has_logged_fb";
    static constexpr const char* HAS_LOGGED_DAILY_EVENT_SOCIAL_PREFIX = "socflurdaily";
    static constexpr const char* AWARD_ISNEW_KEY_PREFIX = "isAwardNew";
    static constexpr const char* AWARD_HASPAYED_OUT_KEY_PREFIX = "hasPayed";
    static constexpr const char* AWARDS_FIRST_LOADED_KEY = "awardsFirstLoaded";
    static constexpr const char* KEY_FIRST_TIME_RUN = "SetShouldShowPopupToFalse";
    static constexpr const char* BREADCRUMBS_KEY = "breadcrumbs";
    static constexpr const char* LAST_EVENT_TYPE_SHOWN_KEY = "lastEventTypeShown";
    static constexpr const char* LAST_EVENT_SHOWN_TIMESTAMP_KEY = "lastEventShownTimestamp";
    static constexpr const char* LAST_SEEN_BUNDLE_VERSION_KEY = "lastSeenBundleVersionKey";
    static constexpr const char* PrefsKeyPersistedSessionEventNumber = "SessionEventNumber";

    static constexpr const char* MIGRATION_ERROR_EVENT = "DeviceOptions Migration error";

    static bool CanMigrate();
    // Runs the versions that are due, then saves the game.
    static void Migrate();
    // The next initialisation migrates again (developer tools).
    static void ResetMigratedVersion();
    // Remembers the key as the last one read, then asks the preference store.
    static bool HasDeviceOptionsKey(std::string_view key);

    static const std::string& lastKeyRead() { return _lastKeyRead; }

private:
    static void MigrateVersion1();
    static void MigrateOptions();
    static void MigrateAnalyticsMarkers();
    static void MigrateAwards();
    static void MigrateUserMarkers();
    static void MigrateBreadcrumbs();
    static void ReportFailure(const std::string& errorType, const std::string& lastKey);

    static inline std::string _lastKeyRead;
};

} // namespace Data::Migration
