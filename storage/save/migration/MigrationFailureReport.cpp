/*
 * Runs groups of migration rows so that a standard exception ends only its own group, and reports
 * it to the log and to analytics. Guarded names the key that LegacyKeyReader read last, which
 * locates the failure only as closely as the latest read.
 */
#include "storage/save/migration/MigrationFailureReport.h"

#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "engine/resources/PlayerPrefs.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/containers/OrderedMap.h"
#include "storage/save/hooks/SaveAnalytics.h"
#include "storage/save/migration/LegacyKeyReader.h"

namespace Data::Migration {

namespace {

constexpr const char* kMigrationErrorEvent = "PlayerInfo Migration error";

std::string TypeName(const std::exception& error) {
    // The reference keeps the dynamic type, so a derived exception is named as itself.
    return boost::core::demangle(typeid(error).name());
}

} // namespace

// Rows after the failing one are skipped, while changes made by earlier rows stay.
bool MigrationFailureReport::Guarded(const std::function<void()>& rows) {
    try {
        rows();
        return true;
    } catch (const std::exception& error) {
        Log(LegacyKeyReader::LastKeyName(), error);
        return false;
    }
}

void MigrationFailureReport::Log(const std::string& lastKey, const std::exception& exception) {
    const std::string type = TypeName(exception);
    const std::string fullText = type + ": " + exception.what();
    SDebug::LogError("Exception while migrating, lastKey: '" + lastKey + "'\n" + fullText);
    OrderedMap<std::string, std::string> parameters;
    parameters["Exception Type"] = fullText;
    parameters["Last loaded key"] = lastKey;
    parameters["Migrated from"] = engine::PlayerPrefs::HasKey(LAST_SEEN_BUNDLE_VERSION_KEY)
                                      ? engine::PlayerPrefs::GetString(LAST_SEEN_BUNDLE_VERSION_KEY)
                                      : std::string();
    // Here the exception type is the parameter's name, not its value.
    parameters[type] = lastKey;
    SaveAnalytics::LogEventWithSeveralParameters(kMigrationErrorEvent, parameters);
}

} // namespace Data::Migration
