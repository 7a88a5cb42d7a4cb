#include "app/cli/CommandLine.h"
#include "app/device/ProgramVersion.h"
#include "app/modes/HeadlessCapture.h"
#include "app/modes/HeadlessPurchase.h"
#include "app/player/AutomatedPlayer.h"
#include "app/player/HeadlessAnniversary.h"
#include "app/player/HeadlessDiagnostics.h"
#include "app/player/HeadlessLanguageList.h"
#include "app/player/HeadlessStorePopups.h"
#include "app/session/HeadlessRun.h"
#include "foundation/utilities/time/DateTime.h"
#include "platform/benchmarks/OrvaneBenchmarks.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Simulated seconds beyond this would not fit the frame counter.
constexpr double kMaxSeconds = 1e9;

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whole numbers in decimal only, within [least, most]: the library's conversion
// would take 0x10 as 16, 010 as 8 and a number too large as the largest one. The
// text it converts is the number written plainly.
CLI::Validator WholeNumber(int64_t least, int64_t most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            const bool negative = text.size() > 1 && text[0] == '-';
            if (!AllDigits(std::string_view(text).substr(negative ? 1 : 0)))
                return "'" + text + "' is not a whole number";
            if (negative && least >= 0)
                return "'" + text + "' is not between " + std::to_string(least) + " and " + std::to_string(most);
            int64_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
                return "'" + text + "' is not between " + std::to_string(least) + " and " + std::to_string(most);
            text = std::to_string(value);
            return {};
        },
        "", "WholeNumber");
}

// A plain decimal number from 0 to `most`: digits, an optional fraction and exponent;
// no nan, infinity or hexadecimal forms.
CLI::Validator DecimalNumber(double most) {
    return CLI::Validator(
        [most](std::string& text) -> std::string {
            std::string_view rest = text;
            auto digits = [&rest] {
                size_t n = 0;
                while (n < rest.size() && std::isdigit(static_cast<unsigned char>(rest[n])))
                    ++n;
                rest.remove_prefix(n);
                return n;
            };
            size_t mantissa = digits();
            if (!rest.empty() && rest[0] == '.') {
                rest.remove_prefix(1);
                mantissa += digits();
            }
            bool valid = mantissa > 0;
            if (valid && !rest.empty() && (rest[0] == 'e' || rest[0] == 'E')) {
                rest.remove_prefix(1);
                if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
                valid = digits() > 0;
            }
            if (!valid || !rest.empty()) return "'" + text + "' is not a decimal number";
            // Too small a number reads as 0, too large a one as infinity (the program keeps the C locale).
            if (std::strtod(text.c_str(), nullptr) > most)
                return "'" + text + "' is not between 0 and " + std::to_string(std::llround(most));
            return {};
        },
        "", "DecimalNumber");
}

// A UTC start of the simulated clock: YYYY-MM-DD (midnight) or YYYY-MM-DDTHH:MM:SSZ,
// from 1970 on. Its ticks, or none for any other text or a day that does not exist.
std::optional<int64_t> ParseUtcStart(std::string_view text) {
    const bool withTime = text.size() == 20;
    if (text.size() != 10 && !withTime) return std::nullopt;
    const std::string_view pattern = withTime ? "dddd-dd-ddTdd:dd:ddZ" : "dddd-dd-dd";
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
    }
    auto field = [text](size_t at, size_t length) {
        int32_t value = 0;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    const int32_t year = field(0, 4);
    if (year < 1970) return std::nullopt;
    try {
        const DateTime start(year, field(5, 2), field(8, 2), withTime ? field(11, 2) : 0, withTime ? field(14, 2) : 0,
                             withTime ? field(17, 2) : 0, DateTimeKind::Utc);
        return start.Ticks();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A library check without its own name in the help, which shows the option's type
// name alone (FILE, not FILE:FILE).
CLI::Validator Unnamed(CLI::Validator check) {
    check.description("");
    return check;
}

// A value that looks like an option is one whose value was forgotten (--data --quiet).
const CLI::Validator kFolderName(
    [](std::string& text) -> std::string {
        if (text.empty()) return "the folder name is empty";
        if (text[0] == '-') return "'" + text + "' looks like an option; give a folder starting with '-' as ./" + text;
        return {};
    },
    "", "FolderName");

// A text value that is not a forgotten value followed by the next option.
const CLI::Validator kNotAnOption(
    [](std::string& text) -> std::string {
        if (text.empty()) return "the value is empty";
        if (text.rfind("--", 0) == 0) return "'" + text + "' looks like an option, not a value";
        return {};
    },
    "", "NotAnOption");

// A text as printable ASCII: other bytes as \xNN, so that a binary file's bytes never reach the terminal.
std::string Printable(std::string_view text, size_t most = 60) {
    std::string out;
    for (unsigned char c : text.substr(0, most)) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (text.size() > most) out += "...";
    return out;
}

// The script of an --input file: one entry or more a line, lines ended by LF or
// CRLF, blank lines skipped. Empty with the message on stderr when it cannot be played.
std::optional<std::string> ReadScriptFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "runner: --input %s: cannot read the file\n", Printable(name).c_str());
        return std::nullopt;
    }
    std::string script;
    std::istringstream lines(text.str());
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::vector<HeadlessRun::Step> steps;
        std::string error;
        if (line.find('\0') != std::string::npos || !HeadlessRun::ParseScript(line, steps, error)) {
            std::fprintf(stderr, "runner: --input %s: line %d: not a script line ('%s')\n", Printable(name).c_str(),
                         number, Printable(line).c_str());
            return std::nullopt;
        }
        if (!script.empty()) script += ',';
        script += line;
    }
    if (script.empty()) {
        std::fprintf(stderr, "runner: --input %s: the file holds no script\n", Printable(name).c_str());
        return std::nullopt;
    }
    return script;
}

// A report goes to standard output ("-") or into a regular file, through a link to
// one, in a folder this user can write (the report is written beside its file and
// renamed over it): a folder that does not exist or cannot be written, a name of a
// folder, device or pipe, or a link to nothing is refused before the session starts.
// A link to nothing is not followed: the report would make a file wherever it points.
std::string ReportPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    if (path == "-") return {};
    std::error_code error;
    const fs::path given = fs::absolute(path, error);
    if (error) return error.message();
    if (fs::is_symlink(fs::symlink_status(given, error)) && !fs::exists(fs::status(given, error)))
        return "a link to nothing (" + fs::read_symlink(given, error).string() + "); give a file or a link to one";
    const fs::path target = fs::weakly_canonical(given, error);
    if (error) return error.message();
    const fs::file_status status = fs::status(target, error);
    if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular)
        return "not a regular file (give - for standard output)";
    const fs::path folder = target.parent_path();
    if (fs::status(folder, error).type() != fs::file_type::directory)
        return "the folder " + folder.string() + " does not exist";
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "the folder " + folder.string() + " cannot be written (" + std::strerror(errno) + ")";
    return {};
}

// One to four dot-separated numbers of at most six digits each ("1.89.0").
bool VersionText(std::string_view text) {
    int32_t parts = 0;
    size_t digits = 0;
    for (const char c : text) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 6) {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0 && parts < 4;
}

// The help's usage line: the program takes options only (the hidden operands catch
// what follows "--", to refuse it).
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string name) const override {
        return get_label("Usage") + ": " + name + " [OPTIONS]\n";
    }
};

// The option library's own errors as the program's other messages: one line under
// the program's name, then where to look.
std::string FailureMessage(const CLI::App*, const CLI::Error& error) {
    return std::string("runner: ") + error.what() + "\nrunner: run with --help for more information\n";
}

std::string DataFolderHelp(const std::string& folder) {
    return "folder of the player's save and preferences (default: " +
           (folder.empty() ? std::string("$XDG_DATA_HOME/runner or ~/.local/share/runner") : folder) + ")";
}

// The values read into locals first: the options keep them only when given.
struct Values {
    double seconds = 0;
    int32_t seed = 0;
    uint32_t playerSeed = 0;
    std::string inputFile;
    std::string dateText;
    // "--" ends the options; nothing may follow it, since the program takes no operands.
    std::vector<std::string> operands;
};

// Where an option's value goes; a flag of its own action runs it instead.
using Target = std::variant<int64_t*, double*, int32_t*, uint32_t*, bool*, std::string*, std::optional<int32_t>*,
                            std::optional<std::string>*, std::vector<std::string>*, std::function<void()>>;

// A check of the value, or a transform that may rewrite it, applied in the row's order.
struct Check {
    CLI::Validator validator;
    bool transforms = false;
};

Check Transform(CLI::Validator validator) {
    return {std::move(validator), true};
}

// A value checked by a function that names its problem (empty when it reads).
Check Problem(std::string (*problem)(const std::string&), std::string name = "") {
    return {CLI::Validator([problem](std::string& text) { return problem(text); }, "", std::move(name))};
}

// One option of the command line.
struct Row {
    const char* name;
    std::string help;
    Target target;
    const char* typeName = nullptr; // the value's name in the help; none for a flag
    std::vector<Check> checks = {};
    std::vector<const char*> excludes = {};
    std::vector<const char*> needs = {};
    bool hidden = false; // for tests, out of the help
};

std::string DateProblem(const std::string& text) {
    if (ParseUtcStart(text)) return {};
    return "'" + Printable(text) + "' is no UTC date (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ, from 1970)";
}

std::string VersionProblem(const std::string& text) {
    if (VersionText(text)) return {};
    return "not a version of up to four dot-separated numbers: '" + Printable(text) + "'";
}

std::string ProductProblem(const std::string& id) {
    if (HeadlessPurchase::KnownProduct(id)) return {};
    return "unknown product id '" + Printable(id) + "'";
}

std::string RootsProblem(const std::string& file) {
    return HeadlessTournament::RootsProblem(file);
}

// The options in the help's order. A session's options need --runs; the ways to play a
// run exclude each other.
std::vector<Row> OptionTable(Options& options, Values& values, const std::string& defaultData) {
    using Limits32 = std::numeric_limits<int32_t>;
    return {
        {.name = "--frames",
         .help = "frames to run at 60 fps (default 600)",
         .target = &options.frames,
         .typeName = "N",
         .checks = {Transform(WholeNumber(0, std::numeric_limits<int64_t>::max()))},
         .excludes = {"--seconds"}},
        {.name = "--seconds",
         .help = "simulated seconds (at most 1e9) to run instead of a frame count",
         .target = &values.seconds,
         .typeName = "S",
         .checks = {{DecimalNumber(kMaxSeconds)}}},
        {.name = "--seed",
         .help = "seed of the engine's random source",
         .target = &values.seed,
         .typeName = "N",
         .checks = {Transform(WholeNumber(Limits32::min(), Limits32::max()))}},
        {.name = "--data",
         .help = DataFolderHelp(defaultData),
         .target = &options.dataFolder,
         .typeName = "DIR",
         .checks = {{kFolderName}}},
        {.name = "--realtime",
         .help = "pace frames to the wall clock instead of running flat out",
         .target = &options.realtime},
        {.name = "--date",
         .help = "start the simulated clock at this UTC time, YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ (default 2026-01-01)",
         .target = &values.dateText,
         .typeName = "DATE",
         .checks = {Problem(DateProblem, "UtcDate")}},
        {.name = "--quiet", .help = "only errors on the console, no other engine log", .target = &options.quiet},
        {.name = "--language",
         .help = "the simulated device's locale (de, pt-BR; default: LC_ALL/LANG)",
         .target = &options.language,
         .typeName = "CODE",
         .checks = {{kNotAnOption}}},
        {.name = "--player",
         .help = "play a run with a seeded random player until the runner dies",
         .target = &values.playerSeed,
         .typeName = "SEED",
         .checks = {Transform(WholeNumber(0, std::numeric_limits<uint32_t>::max()))},
         .excludes = {"--script"}},
        {.name = "--script",
         .help = "play a run with gestures FRAME:up|down|left|right|tap|doubletap|headstart|jetpack|pogostick,...",
         .target = &options.run.script,
         .typeName = "TEXT",
         .checks = {{kNotAnOption}}},
        {.name = "--hoverboards",
         .help = "hoverboards in the player's inventory for the run",
         .target = &options.run.hoverboards,
         .typeName = "N",
         .checks = {Transform(WholeNumber(0, 1000))}},
        {.name = "--headstarts",
         .help = "headstarts in the player's inventory for the run (the HUD's button spends them)",
         .target = &options.run.headstarts,
         .typeName = "N",
         .checks = {Transform(WholeNumber(0, 1000))}},
        {.name = "--input",
         .help = "play a run with the gestures of --script read from FILE",
         .target = &values.inputFile,
         .typeName = "FILE",
         .checks = {{Unnamed(CLI::ExistingFile)}},
         .excludes = {"--script", "--player"}},
        {.name = "--runs",
         .help = "play N runs by the automated player, seeded by --seed; between runs it visits a menu screen and "
                 "buys there (no argument at all: --runs 3)",
         .target = &options.session.runs,
         .typeName = "N",
         .checks = {Transform(WholeNumber(1, 1000))},
         .excludes = {"--player", "--script", "--input"}},
        {.name = "--skill",
         .help = "the automated player's skill, 1 (clumsy) to 10 (default 5)",
         .target = &options.session.skill,
         .typeName = "N",
         .checks = {Transform(WholeNumber(AutomatedPlayer::kMinSkill, AutomatedPlayer::kMaxSkill))},
         .needs = {"--runs"}},
        {.name = "--buy-keys",
         .help = "short of keys at a revive offer, buy a key pack on the simulated store",
         .target = &options.session.buyKeys,
         .needs = {"--runs"}},
        {.name = "--character",
         .help = "before the first run, pick the character NAME (its id, e.g. \"frank\") on the character screen",
         .target = &options.session.character,
         .typeName = "NAME",
         .checks = {{kNotAnOption}},
         .needs = {"--runs"}},
        {.name = "--board",
         .help = "before the first run, pick the board NAME (its id, e.g. \"normal\") on the board screen",
         .target = &options.session.board,
         .typeName = "NAME",
         .checks = {{kNotAnOption}},
         .needs = {"--runs"}},
        {.name = "--board-theme",
         .help = "once the --board is selected, tap its theme button N (1 or 2) on the board screen: a theme not "
                 "owned is previewed, an owned one picked",
         .target = &options.session.boardTheme,
         .typeName = "N",
         .checks = {Transform(WholeNumber(1, 2))},
         .needs = {"--board"}},
        {.name = "--pause-each-run",
         .help = "send each run to the background once and resume it from the pause screen; open the challenges "
                 "screen from the front screen's footer before the first run",
         .target = &options.session.pauseEachRun,
         .needs = {"--runs"}},
        {.name = "--visit-menus",
         .help = "before the first run, open the awards and the free-stuff screens by the front screen's buttons and "
                 "the menu footers, and come back",
         .target = &options.session.visitMenus,
         .needs = {"--runs"}},
        {.name = "--visit-friends",
         .help = "before the first run, open the friends and the high-score screens by the front screen's friends "
                 "button and the footer's tabs, come back, and open the top bar's high-score popup",
         .target = &options.session.visitFriends,
         .needs = {"--runs"}},
        {.name = "--promotion-popup",
         .help = "before the first run, open the current promotion's offer popup by the front screen's promotion "
                 "button and close it again",
         .target = &options.session.openPromotion,
         .needs = {"--runs"}},
        {.name = "--welcome-pack",
         .help = "before the first run, open the welcome pack from the front screen's button where it is offered, "
                 "and close it again",
         .target = &options.session.openWelcomePack,
         .needs = {"--runs"}},
        {.name = "--tournament-popups",
         .help = "before the first run, open the tournament's introduction by the front screen's friends button "
                 "while its marker invites to it, and the tournament's country list from the settings popup, closing "
                 "each again",
         .target = &options.session.openTournamentPopups,
         .needs = {"--runs"}},
        {.name = "--language-list",
         .help = "the first time the front screen shows before a run, open the language list from the settings "
                 "popup's language row, read which language it marks, and close it and the settings popup again",
         .target = std::function<void()>([] { HeadlessLanguageList::Enable(); }),
         .needs = {"--runs"}},
        {.name = "--revive-video",
         .help = "at a revive offer with a video ready, watch it on the simulated ad networks",
         .target = &options.session.reviveWithVideo,
         .needs = {"--runs"}},
        {.name = "--quick-video",
         .help = "before the first run, watch the front screen's quick video once one is ready",
         .target = &options.session.watchQuickVideo,
         .needs = {"--runs"}},
        {.name = "--prize-lists",
         .help = "at a celebration, before opening each box, look at its prize list by its button and close the "
                 "list again",
         .target = &options.session.lookAtPrizeLists,
         .needs = {"--runs"}},
        {.name = "--anniversary-video",
         .help = "before the first run, open the anniversary board offer from the store's limited deal once a video "
                 "is ready, and watch it (the shipped store has no such deal: the session says so)",
         .target = std::function<void()>([] { HeadlessAnniversary::Enable(); }),
         .needs = {"--runs"}},
        {.name = "--android-api",
         .help = "the API level the simulated phone reports, 1 to 99",
         .target = &options.androidApiLevel,
         .typeName = "LEVEL",
         .checks = {Transform(WholeNumber(1, 99))}},
        {.name = "--bundle-version",
         .help = "the game version the simulated phone reports (recorded as the first installed one on a fresh data "
                 "folder)",
         .target = &options.bundleVersion,
         .typeName = "X.Y.Z",
         .checks = {Problem(VersionProblem)}},
        {.name = "--ad-no-fill",
         .help = "the simulated ad network of this provider id (adcolony, vungle, ...) answers every load with no "
                 "fill; may be repeated",
         .target = &options.adNoFill,
         .typeName = "NETWORK"},
        {.name = "--ad-networks",
         .help = "read the ad networks' ids from FILE (table.Property=value entries), in place of the build's",
         .target = &options.adNetworksFile,
         .typeName = "FILE",
         .checks = {{Unnamed(CLI::ExistingFile)}}},
        {.name = "--capture",
         .help = "save a PNG picture of each screen and popup shown into DIR, named by order and screen "
                 "(003-GameOverScreen.png); made owner-only when missing",
         .target = &options.captureFolder,
         .typeName = "DIR",
         .checks = {{kNotAnOption}}},
        {.name = "--report",
         .help = "write a JSON report of the runs to FILE",
         .target = &options.session.report,
         .typeName = "FILE",
         .checks = {{kNotAnOption}},
         .needs = {"--runs"}},
        {.name = "--benchmark",
         .help = "play one game benchmark and print its metrics",
         .target = &options.benchmark,
         .typeName = "NAME",
         .checks = {{CLI::IsMember(Tessal::Common::Benchmarks::OrvaneBenchmarkContainer::BenchmarkNames())}},
         .excludes = {"--player", "--script", "--input", "--runs"}},
        // The live services (https only), each with the roots its certificate is checked against.
        {.name = "--tournament",
         .help = "join the country's tournament on the service at URL",
         .target = &options.tournament.address,
         .typeName = "URL",
         .checks = {Problem(HeadlessTournament::AddressProblem)}},
        {.name = "--tournament-roots",
         .help = "check the services' certificates against the PEM roots in FILE, not the system's",
         .target = &options.tournament.rootsFile,
         .typeName = "FILE",
         .checks = {Problem(RootsProblem)},
         .needs = {"--tournament"}},
        // The player logs in through the simulated social session.
        {.name = "--social-backend",
         .help = "log in to the simulated social network and use the social backend at URL",
         .target = &options.social.address,
         .typeName = "URL",
         .checks = {Problem(HeadlessSocial::AddressProblem)}},
        {.name = "--social-roots",
         .help = "check the social backend's certificate against the PEM roots in FILE as well",
         .target = &options.social.rootsFile,
         .typeName = "FILE",
         .checks = {Problem(RootsProblem)},
         .needs = {"--social-backend"}},
        // With the social backend of --social-backend or of --backend (checked once both are read).
        {.name = "--social-logins",
         .help = "log in N times (1 to 10), logging out in between (each login after the previous one ended)",
         .target = &options.social.logins,
         .typeName = "N",
         .checks = {Transform(WholeNumber(1, 10))}},
        // The player signs in with the simulated phone account, switches cloud save on and
        // answers a conflict as the popups recommend.
        {.name = "--cloud-save",
         .help = "keep the progress in the cloud-save service at URL",
         .target = &options.cloudSave.address,
         .typeName = "URL",
         .checks = {Problem(HeadlessCloudSave::AddressProblem)},
         .needs = {"--cloud-save-account"}},
        {.name = "--cloud-save-account",
         .help = "sign in to the cloud save's account service at URL",
         .target = &options.cloudSave.accountAddress,
         .typeName = "URL",
         .checks = {Problem(HeadlessCloudSave::AddressProblem)},
         .needs = {"--cloud-save"}},
        {.name = "--cloud-save-roots",
         .help = "check the cloud-save and account services' certificates against the PEM roots in FILE as well",
         .target = &options.cloudSave.rootsFile,
         .typeName = "FILE",
         .checks = {Problem(RootsProblem)},
         .needs = {"--cloud-save"}},
        {.name = "--cloud-save-later",
         .help = "leave cloud save off at start-up, for the front screen's introduction to offer it later",
         .target = &options.cloudSave.later,
         .needs = {"--cloud-save"}},
        // In place of the build's; its check salt comes from the environment.
        {.name = "--settings-service",
         .help = std::string("download the online settings from the service at URL, checked with the salt in ") +
                 HeadlessSettingsService::CHECK_SALT_VARIABLE,
         .target = &options.settings.address,
         .typeName = "URL",
         .checks = {Problem(HeadlessSettingsService::AddressProblem)}},
        {.name = "--settings-roots",
         .help = "check the settings service's certificate against the PEM roots in FILE as well",
         .target = &options.settings.rootsFile,
         .typeName = "FILE",
         .checks = {Problem(RootsProblem)},
         .needs = {"--settings-service"}},
        // The maker's analytics backend; its signing key comes from the environment.
        {.name = "--analytics",
         .help = std::string("upload the game's analytics to the backend at URL, signed with the key in ") +
                 HeadlessAnalytics::KEY_VARIABLE + " (the online settings still switch them on)",
         .target = &options.analytics.address,
         .typeName = "URL",
         .checks = {Problem(HeadlessAnalytics::AddressProblem)}},
        {.name = "--analytics-roots",
         .help = "check the analytics backend's certificate against the PEM roots in FILE as well",
         .target = &options.analytics.rootsFile,
         .typeName = "FILE",
         .checks = {Problem(RootsProblem)},
         .needs = {"--analytics"}},
        // One live service for all of the above, each service at its own path under the base (see
        // app/backend/HeadlessBackend.h); a service named by its own option keeps that address.
        {.name = "--backend",
         .help = "reach every live service at its own path under the https base URL: /settings, /backend/, "
                 "/tournament, /auth/ and /cloud/, /social, /analytics, /code/ (a service's own option overrides it)",
         .target = &options.backend.address,
         .typeName = "URL",
         .checks = {Problem(HeadlessBackend::AddressProblem)}},
        {.name = "--backend-roots",
         .help = "check the live service's certificate against the PEM roots in FILE, not the system's",
         .target = &options.backend.rootsFile,
         .typeName = "FILE",
         .checks = {Problem(RootsProblem)},
         .needs = {"--backend"}},
        // A purchase from the simulated store, made once the game is up.
        {.name = "--buy",
         .help = "buy a store product by id once the game is up, and print the balance",
         .target = &options.buy,
         .typeName = "ID",
         .checks = {Problem(ProductProblem, "ProductId")}},
        {.name = "--stop-after-purchase-save",
         .help = "stop the process (SIGSTOP) once the purchase's save is written, before the store hears the finish",
         .target = &options.stopAfterPurchaseSave,
         .needs = {"--buy"},
         .hidden = true},
        {.name = "--stop-at-store-close",
         .help = "stop the process (SIGSTOP) the moment the game asks the simulated store to close an order",
         .target = &options.stopAtStoreClose,
         .hidden = true},
        {.name = "--stop-between-store-writes",
         .help = "stop the process (SIGSTOP) the first time the simulated store is between its ledger's two writes",
         .target = std::function<void()>([] { HeadlessPurchase::StopBetweenTheStoresLedgerWrites(); }),
         .hidden = true},
#ifndef RUNNER_RELEASE_BUILD
        // Test content (a promotion of its own, say) in a copy of the resource folder; a
        // player's game reads only its own.
        {.name = "--resources",
         .help = "read the game's resource files from DIR instead of the build's resource folder",
         .target = &options.resourcesFolder,
         .typeName = "DIR",
         .checks = {{Unnamed(CLI::ExistingDirectory)}},
         .hidden = true},
        // The testers' settings, as the developer popups would leave them.
        {.name = "--event-tester",
         .help = "run the event tester's event of TYPE for 24 hours from the start instead of the online one",
         .target = &options.developer.eventType,
         .typeName = "TYPE",
         .checks = {Problem(HeadlessDeveloper::EventTypeProblem)}},
        {.name = "--celebration-tester",
         .help = "grant the celebration tester's reward ORIGIN:TYPE:AMOUNT at every game over",
         .target = &options.developer.celebration,
         .typeName = "REWARD",
         .checks = {Problem(HeadlessDeveloper::CelebrationProblem)}},
        {.name = "--diagnostic-popup",
         .help = "the first time the front screen shows before a run, open the hidden diagnostic popup from the "
                 "settings popup, show its tabs and copy its values",
         .target = std::function<void()>([] { HeadlessDiagnostics::Enable(); }),
         .needs = {"--runs"},
         .hidden = true},
        {.name = "--store-popups",
         .help = "the first time the front screen shows before a run, open the store popup by the coin box, the "
                 "first-purchase bonus popup by its button and the promo-code popup from the settings popup, type a "
                 "code there and confirm it, closing each",
         .target = std::function<void()>([] { HeadlessStorePopups::Enable(); }),
         .needs = {"--runs"},
         .hidden = true},
        {.name = "--census",
         .help = "write to FILE the component classes the game created, their references never set and the "
                 "lookups that found nothing",
         .target = &options.censusFile,
         .typeName = "FILE",
         .checks = {{kNotAnOption}}},
#endif
    };
}

// Each row becomes an option; the constraints follow once every option exists.
void AddOptions(CLI::App& app, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        CLI::Option* option = std::visit(
            [&](auto target) -> CLI::Option* {
                using T = decltype(target);
                if constexpr (std::is_same_v<T, std::function<void()>>)
                    return app.add_flag_callback(row.name, target, row.help);
                else if constexpr (std::is_same_v<T, bool*>)
                    return app.add_flag(row.name, *target, row.help);
                else
                    return app.add_option(row.name, *target, row.help);
            },
            row.target);
        for (const Check& check : row.checks) {
            if (check.transforms)
                option->transform(check.validator);
            else
                option->check(check.validator);
        }
        if (row.typeName) option->type_name(row.typeName);
        if (row.hidden) option->group("");
    }
    for (const Row& row : rows) {
        CLI::Option* option = app.get_option(row.name);
        for (const char* other : row.excludes)
            option->excludes(app.get_option(other));
        for (const char* other : row.needs)
            option->needs(app.get_option(other));
    }
}

} // namespace

std::string DefaultDataFolder() {
    for (auto [variable, below] : {std::pair{"XDG_DATA_HOME", "runner"}, std::pair{"HOME", ".local/share/runner"}}) {
        const char* base = std::getenv(variable);
        if (base && base[0] == '/') return (std::string(base) + "/").append(below);
    }
    return {};
}

namespace {

// What the option library takes for the values it reads: the given options into their fields.
void KeepGiven(const CLI::App& app, const Values& values, Options& options) {
    if (app.count("--seconds") > 0) options.seconds = values.seconds;
    if (app.count("--seed") > 0) options.seed = values.seed;
    if (!values.dateText.empty()) options.startUtcTicks = ParseUtcStart(values.dateText);
    if (app.count("--seed") > 0) options.session.seed = static_cast<uint32_t>(values.seed);
}

// Everything the session would find wrong later is found now, before the save is touched:
// the script (read from its file), the report's and the pictures' places. False once the
// message is on stderr.
bool ReadScript(const CLI::App& app, const Values& values, Options& options) {
    if (!values.inputFile.empty()) {
        std::optional<std::string> script = ReadScriptFile(values.inputFile);
        if (!script) return false;
        options.run.script = *script;
    } else if (app.count("--script") > 0) {
        std::vector<HeadlessRun::Step> steps;
        std::string error;
        if (options.run.script.find_first_not_of(" \t") == std::string::npos)
            error = "the script is empty";
        else
            HeadlessRun::ParseScript(options.run.script, steps, error);
        if (!error.empty()) {
            std::fprintf(stderr, "runner: --script: %s\n", Printable(error, 200).c_str());
            return false;
        }
    }
    return true;
}

bool CheckReportPlace(const Options& options) {
    if (options.session.report.empty()) return true;
    const std::string problem = ReportPathProblem(options.session.report);
    if (problem.empty()) return true;
    std::fprintf(stderr, "runner: --report %s: %s\n", Printable(options.session.report).c_str(), problem.c_str());
    return false;
}

bool CheckCapturePlace(const Options& options) {
    if (options.captureFolder.empty()) return true;
    // Made once the data folder is held: a session refused there makes nothing.
    const std::string problem = HeadlessCapture::FolderProblem(options.captureFolder);
    if (problem.empty()) return true;
    std::fprintf(stderr, "runner: --capture %s: %s\n", Printable(options.captureFolder).c_str(), problem.c_str());
    return false;
}

// The services' addresses under --backend, then the options that need one of them.
bool FillServices(const CLI::App& app, Options& options) {
    HeadlessBackend::Fill(options.backend,
                          {options.tournament, options.social, options.cloudSave, options.settings, options.analytics});
    if (app.count("--social-logins") > 0 && options.social.address.empty()) {
        std::fputs("runner: --social-logins requires --social-backend or --backend\n", stderr);
        return false;
    }
    return true;
}

bool FindDataFolder(const std::string& defaultData, Options& options) {
    if (options.dataFolder.empty()) options.dataFolder = defaultData;
    if (!options.dataFolder.empty()) return true;
    std::fputs("runner: no data folder: HOME and XDG_DATA_HOME are not set; give one with --data DIR\n", stderr);
    return false;
}

} // namespace

std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
    Options options;
    Values values;
    const std::string defaultData = DefaultDataFolder();

    CLI::App app("The headless game: runs frames at 60 fps on a simulated clock and keeps the player's save in "
                 "the data folder.",
                 "runner");
    app.formatter(std::make_shared<HelpFormatter>());
    app.get_formatter()->column_width(24);
    app.failure_message(FailureMessage);
    app.set_version_flag("--version", std::string("runner ") + ProgramVersion(),
                         "print the program's version and exit");
    app.add_option("operands", values.operands)->group("");
    AddOptions(app, OptionTable(options, values, defaultData));

    // No argument at all plays what scripts/game.sh plays then.
    const char* const noArguments[] = {argc > 0 ? argv[0] : "runner", "--runs", "3"};
    try {
        if (argc > 1)
            app.parse(argc, argv);
        else
            app.parse(3, noArguments);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : kUsageError;
    }
    KeepGiven(app, values, options);
    if (!values.operands.empty()) {
        std::fprintf(stderr, "runner: unexpected argument '%s' (the program takes options only; see --help)\n",
                     Printable(values.operands.front()).c_str());
        return kUsageError;
    }
    if (!ReadScript(app, values, options) || !CheckReportPlace(options) || !CheckCapturePlace(options))
        return kUsageError;
    if (app.count("--player") > 0) options.run.playerSeed = values.playerSeed;
    if (!FillServices(app, options)) return kUsageError;
    options.framesGiven = app.count("--frames") > 0;
    if (!FindDataFolder(defaultData, options)) return kUsageError;
    return options;
}
