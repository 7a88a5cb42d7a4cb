#pragma once

namespace Data::Migration {

// The migrations of what older versions of the game left behind, in the order the
// save manager's initialisation runs them: the player-data files, then the options
// kept in the preference store. Each runs only while it is due.
struct LegacyMigration {
    static void RunIfDue();
};

} // namespace Data::Migration
