#pragma once
#include <exception>
#include <functional>
#include <string>

namespace Data::Migration {

// How a failed step of the player-data migration is reported: to the log and as an
// analytics event naming the exception, the last key read and the version migrated
// from. Part of PlayerInfoMigrator.
class MigrationFailureReport {
public:
    static constexpr const char* LAST_SEEN_BUNDLE_VERSION_KEY = "lastSeenBundleVersionKey";

    static void Log(const std::string& lastKey, const std::exception& exception);
    // Runs a step's rows; a failure is reported under the last key read.
    static bool Guarded(const std::function<void()>& rows);
};

} // namespace Data::Migration
