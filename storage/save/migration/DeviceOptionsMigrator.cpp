/*
 * Copies options, analytics markers, award flags and user markers from the old PlayerPrefs entries
 * into the save facades, in numbered steps. Migrate runs the steps after the version stored in
 * UserSave and records each one as it succeeds, so a failed step is tried again on the next call.
 * Lookups go through HasDeviceOptionsKey, which remembers the key so that a failure report can
 * name it. An entry that is absent leaves its saved value alone, and the old entries are not
 * deleted.
 */
#include "storage/save/migration/DeviceOptionsMigrator.h"

#include <exception>
#include <memory>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "engine/resources/PlayerPrefs.h"
#include "foundation/logging/SDebug.h"
#include "progression/records/AwardId.h"
#include "storage/Exceptions.h"
#include "storage/json/text/TessalJson.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/hooks/SaveAnalytics.h"
#include "storage/save/migration/LegacyText.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "storage/serialization/TessalSerializer.h"

namespace Data::Migration {

namespace {

using engine::PlayerPrefs;

// Each name is both the tail of an old preference key and the key in the saved map, so a changed
// spelling would miss the stored entry.
constexpr const char* kSocialEvents[] = {
    "Social GameCenter Friends Retrieved",
    "Social Facebook Friends Retrieved",
    "Social Friends Consolidated",
};

// typeid on the reference gives the thrown type rather than std::exception; demangling makes it
// readable, since ReportFailure also uses it as a parameter name.
std::string TypeName(const std::exception& error) {
    return boost::core::demangle(typeid(error).name());
}

} // namespace

bool DeviceOptionsMigrator::CanMigrate() {
    return UserSave::migratedDeviceOptionsVersion() != MIGRATE_VERSION;
}

// With 0 stored, the next Migrate starts again at step 1.
void DeviceOptionsMigrator::ResetMigratedVersion() {
    UserSave::SetMigratedDeviceOptionsVersion(0);
}

// The key is remembered before the lookup, found or not, and as a copy because the view may point
// into a temporary string.
bool DeviceOptionsMigrator::HasDeviceOptionsKey(std::string_view key) {
    _lastKeyRead = std::string(key);
    return PlayerPrefs::HasKey(key);
}

void DeviceOptionsMigrator::Migrate() {
    // With 0 stored the loop starts at v = 1; if that step throws, 0 stays stored.
    for (int32_t v = UserSave::migratedDeviceOptionsVersion() + 1; v <= MIGRATE_VERSION; ++v) {
        try {
            if (v == 1) MigrateVersion1();
        } catch (const std::exception& error) {
            ReportFailure(TypeName(error), _lastKeyRead);
            // Later steps must not run past a failed one: recording their version would mean the
            // failed step is never retried.
            break;
        }
        UserSave::SetMigratedDeviceOptionsVersion(v);
    }
    // Runs after a failure too, so values set before the exception are saved. The retry sets them
    // again from the old entries.
    SaveManager::Save();
}

// An exception in one group skips the groups after it and leaves the step unrecorded.
void DeviceOptionsMigrator::MigrateVersion1() {
    MigrateOptions();
    MigrateAnalyticsMarkers();
    MigrateAwards();
    MigrateUserMarkers();
}

void DeviceOptionsMigrator::MigrateOptions() {
    if (HasDeviceOptionsKey(OPTION_SFX_KEY))
        PreferencesSave::SetSoundEffectsEnabled(PlayerPrefs::GetInt(OPTION_SFX_KEY) != 0);
    if (HasDeviceOptionsKey(OPTION_MUSIC_KEY))
        PreferencesSave::SetMusicEnabled(PlayerPrefs::GetInt(OPTION_MUSIC_KEY) != 0);
    if (HasDeviceOptionsKey(OPTION_ZURERACHALLENGERS_KEY))
        PreferencesSave::SetZurEraChallengersEnabled(PlayerPrefs::GetInt(OPTION_ZURERACHALLENGERS_KEY) != 0);
    // The second key counts only when the first is absent: a stored preference of 0 wins over a 1
    // under the other key. There, anything but 1 changes nothing.
    if (HasDeviceOptionsKey(OPTION_REMINDER_PREFERENCE_KEY)) {
        PreferencesSave::SetLocalNotificationsEnabled(PlayerPrefs::GetInt(OPTION_REMINDER_PREFERENCE_KEY));
    } else if (HasDeviceOptionsKey(OPTION_REMINDER_DEFAULT_OFF_KEY)) {
        if (PlayerPrefs::GetInt(OPTION_REMINDER_DEFAULT_OFF_KEY, 0) == 1)
            PreferencesSave::SetLocalNotificationsEnabled(1);
    }
}

void DeviceOptionsMigrator::MigrateAnalyticsMarkers() {
    if (HasDeviceOptionsKey(HAS_LOGGED_GAMECENTER_LOGIN_KEY))
        AnalyticsSave::SetHasLoggedGameCenterLogin(PlayerPrefs::GetInt(HAS_LOGGED_GAMECENTER_LOGIN_KEY) != 0);
    if (HasDeviceOptionsKey(HAS_LOGGED_FACEBOOK_LOGIN_KEY))
        AnalyticsSave::SetHasLoggedFacebookLogin(PlayerPrefs::GetInt(HAS_LOGGED_FACEBOOK_LOGIN_KEY) != 0);
    for (const char* event : kSocialEvents) {
        const std::string key = std::string(HAS_LOGGED_DAILY_EVENT_SOCIAL_PREFIX) + event;
        if (HasDeviceOptionsKey(key))
            AnalyticsSave::hasLoggedFlurryDailyEventSocial()[event] = PlayerPrefs::GetInt(key);
    }
}

void DeviceOptionsMigrator::MigrateAwards() {
    // The old keys end in the award's name, not its number, so they depend on what NameOf returns.
    for (AwardId award : LegacyText::MembersByValue<AwardId>()) {
        const std::string name = LegacyText::NameOf(award);
        const std::string isNewKey = AWARD_ISNEW_KEY_PREFIX + name;
        if (HasDeviceOptionsKey(isNewKey)) PlayerSave::awardIsNew()[award] = PlayerPrefs::GetInt(isNewKey, 1) != 0;
        const std::string payedKey = AWARD_HASPAYED_OUT_KEY_PREFIX + name;
        if (HasDeviceOptionsKey(payedKey))
            PlayerSave::awardHasPayedOut()[award] = PlayerPrefs::GetInt(payedKey, 0) != 0;
    }
    if (HasDeviceOptionsKey(AWARDS_FIRST_LOADED_KEY))
        PlayerSave::SetAwardsFirstLoaded(PlayerPrefs::GetInt(AWARDS_FIRST_LOADED_KEY, 0) != 0);
}

void DeviceOptionsMigrator::MigrateUserMarkers() {
    // The entry's presence alone is the answer; its value is not read.
    if (HasDeviceOptionsKey(KEY_FIRST_TIME_RUN)) UserSave::SetHasUserRunAppBefore(true);
    MigrateBreadcrumbs();
    if (HasDeviceOptionsKey(LAST_EVENT_TYPE_SHOWN_KEY)) {
        const std::string text = PlayerPrefs::GetString(LAST_EVENT_TYPE_SHOWN_KEY);
        // A text that matches no event type is skipped without a report, as is an unreadable
        // timestamp below.
        if (std::optional<OvEventType> type = LegacyText::ParseEnumExact<OvEventType>(text))
            UserSave::SetLastEventTypeShown(*type);
    }
    if (HasDeviceOptionsKey(LAST_EVENT_SHOWN_TIMESTAMP_KEY)) {
        DateTime timestamp;
        if (LegacyText::TryParseDeviceDateTime(PlayerPrefs::GetString(LAST_EVENT_SHOWN_TIMESTAMP_KEY), timestamp))
            UserSave::SetLastEventShownTimestamp(timestamp);
    }
    if (HasDeviceOptionsKey(LAST_SEEN_BUNDLE_VERSION_KEY))
        UserSave::SetLastSeenBundleVersion(PlayerPrefs::GetString(LAST_SEEN_BUNDLE_VERSION_KEY));
    if (HasDeviceOptionsKey(PrefsKeyPersistedSessionEventNumber))
        VarnokAnalyticsSave::SetPersistedSessionEventNumber(PlayerPrefs::GetInt(PrefsKeyPersistedSessionEventNumber));
}

// A text that is no breadcrumb record leaves the current one and is reported; the
// rows after it still run.
void DeviceOptionsMigrator::MigrateBreadcrumbs() {
    if (!HasDeviceOptionsKey(BREADCRUMBS_KEY)) return;
    // Caught here, a bad text does not reach Migrate, so the step still counts as done and the
    // breadcrumbs are not tried again.
    try {
        storage::Value document =
            Tessal::Common::Serialization::Parsing::TessalJson::Deserialize(PlayerPrefs::GetString(BREADCRUMBS_KEY));
        if (!document.IsDict())
            throw Tessal::Common::Utility::FormatException("The breadcrumbs text is no JSON object.");
        Tessal::Common::Serialization::TessalSerializer serializer;
        // The conversion finishes before the setter is called, so a throw leaves the current
        // record in place.
        UserSave::SetBreadcrumbs(std::make_shared<Breadcrumb::BreadcrumbSave>(
            serializer.ConvertValue<Breadcrumb::BreadcrumbSave>(document)));
    } catch (const std::exception& error) {
        SDebug::LogError("[DeviceOptionsMigrator] Skipped the legacy breadcrumbs: " + std::string(error.what()));
        ReportFailure(TypeName(error), BREADCRUMBS_KEY);
    }
}

void DeviceOptionsMigrator::ReportFailure(const std::string& errorType, const std::string& lastKey) {
    OrderedMap<std::string, std::string> parameters;
    parameters["Exception Type"] = errorType;
    parameters["Last loaded key"] = lastKey;
    // Asks PlayerPrefs directly, as HasDeviceOptionsKey would overwrite the last key read while it
    // is being reported.
    parameters["Migrated from"] = PlayerPrefs::HasKey(LAST_SEEN_BUNDLE_VERSION_KEY)
                                      ? PlayerPrefs::GetString(LAST_SEEN_BUNDLE_VERSION_KEY)
                                      : std::string();
    // The same key again, this time under a parameter named after the exception type.
    parameters[errorType] = lastKey;
    SaveAnalytics::LogEventWithSeveralParameters(MIGRATION_ERROR_EVENT, parameters);
}

} // namespace Data::Migration
