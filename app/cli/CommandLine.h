#pragma once
#include "app/backend/HeadlessAnalytics.h"
#include "app/backend/HeadlessBackend.h"
#include "app/backend/HeadlessCloudSave.h"
#include "app/backend/HeadlessSettingsService.h"
#include "app/backend/HeadlessSocial.h"
#include "app/backend/HeadlessTournament.h"
#include "app/device/HeadlessDeveloper.h"
#include "app/player/RunGesture.h"
#include "app/session/SessionRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The headless game's command line. Each option is one line of the table in
// CommandLine.cpp, bound to a field here.
struct Options {
    int64_t frames = 600;
    std::optional<double> seconds;
    std::optional<int32_t> seed;
    std::string dataFolder; // the default data folder when not given
    bool realtime = false;
    std::optional<int64_t> startUtcTicks; // the simulated clock's start; none: the clock's default
    bool quiet = false;
    bool framesGiven = false;
    std::optional<std::string> language; // the simulated device's locale
    RunOptions run;
    SessionOptions session;                    // runs played by the automated player
    std::string benchmark;                     // the game benchmark to play, by name
    HeadlessTournament::Options tournament;    // the tournament service to join; none: offline
    HeadlessSocial::Options social;            // the social backend; none: offline
    HeadlessSettingsService::Options settings; // the settings service; none: the build's
    HeadlessAnalytics::Options analytics;      // the maker's analytics backend; none: the build's
    HeadlessCloudSave::Options cloudSave;      // the cloud-save and account services; none: unavailable
    HeadlessBackend::Options backend;          // one base for the services not named apart
    std::string buy;                           // a store product to buy once the game is up
    bool stopAfterPurchaseSave = false;
    bool stopAtStoreClose = false;
    HeadlessDeveloper::Options developer;     // the testers' settings; not in a release build
    std::string censusFile;                   // where the developer's census goes; none: no census
    std::optional<int32_t> androidApiLevel;   // the simulated phone's API level; none: the simulated device's
    std::optional<std::string> bundleVersion; // the game version the simulated phone reports; none: the program's
    std::vector<std::string> adNoFill;        // simulated ad networks (provider ids) that never fill a load
    std::string adNetworksFile;               // the ad networks' ids in place of the build's; none: the build's
    std::string captureFolder;                // where a picture of each screen shown goes; none: no pictures
    std::string resourcesFolder;              // the game's resource files; none: the build's
};

// Exit status of a command line that cannot be run.
inline constexpr int kUsageError = 2;

// The options, or the exit status when the run ends here: 0 after --help, 2 after
// a usage error (the message, naming the argument, is already on stderr).
std::variant<Options, int> ParseCommandLine(int argc, char** argv);

// Where the player's data lives unless --data says otherwise, as a Linux program
// keeps it: $XDG_DATA_HOME/runner, else ~/.local/share/runner. Empty when
// neither variable gives an absolute folder.
std::string DefaultDataFolder();
