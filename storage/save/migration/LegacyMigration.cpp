/*
 * Runs two migrators in sequence; the second CanMigrate is asked only after the first migration,
 * if due, has returned.
 */
#include "storage/save/migration/LegacyMigration.h"

#include "storage/save/migration/DeviceOptionsMigrator.h"
#include "storage/save/migration/PlayerInfoMigrator.h"

namespace Data::Migration {

void LegacyMigration::RunIfDue() {
    if (PlayerInfoMigrator::CanMigrate()) PlayerInfoMigrator::Migrate();
    if (DeviceOptionsMigrator::CanMigrate()) DeviceOptionsMigrator::Migrate();
}

} // namespace Data::Migration
