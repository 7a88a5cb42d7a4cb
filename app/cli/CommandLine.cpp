#include "app/cli/CommandLine.h"
#include "app/modes/HeadlessCapture.h"
#include "app/modes/HeadlessPurchase.h"
#include "app/session/AutomatedPlayer.h"
#include "app/session/HeadlessAnniversary.h"
#include "foundation/utilities/time/DateTime.h"
#include "platform/benchmarks/OrvaneBenchmarks.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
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

// A plain decimal number: digits, an optional fraction and exponent; no nan,
// infinity or hexadecimal forms.
CLI::Validator DecimalNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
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

} // namespace

std::string ProgramVersion() {
    // The version the simulated device reports for the game.
    return Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::kBundleVersion;
}

std::string DefaultDataFolder() {
    for (auto [variable, below] : {std::pair{"XDG_DATA_HOME", "runner"}, std::pair{"HOME", ".local/share/runner"}}) {
        const char* base = std::getenv(variable);
        if (base && base[0] == '/') return (std::string(base) + "/").append(below);
    }
    return {};
}

std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
    Options options;
    const std::string defaultData = DefaultDataFolder();
    double seconds = 0;
    int32_t seed = 0;
    uint32_t playerSeed = 0;
    std::string inputFile;
    std::string dateText;

    CLI::App app("The headless game: runs frames at 60 fps on a simulated clock and keeps the player's save in "
                 "the data folder.",
                 "runner");
    app.formatter(std::make_shared<HelpFormatter>());
    app.get_formatter()->column_width(24);
    app.failure_message(FailureMessage);
    app.set_version_flag("--version", std::string("runner ") + ProgramVersion(),
                         "print the program's version and exit");
    // "--" ends the options; nothing may follow it, since the program takes no operands.
    std::vector<std::string> operands;
    app.add_option("operands", operands)->group("");
    // One line per option.
    CLI::Option* frames = app.add_option("--frames", options.frames, "frames to run at 60 fps (default 600)")
                              ->transform(WholeNumber(0, std::numeric_limits<int64_t>::max()))
                              ->type_name("N");
    CLI::Option* simulated =
        app.add_option("--seconds", seconds, "simulated seconds (at most 1e9) to run instead of a frame count")
            ->check(DecimalNumber())
            ->check(CLI::Range(0.0, kMaxSeconds).description(""))
            ->type_name("S");
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "seed of the engine's random source")
            ->transform(WholeNumber(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
            ->type_name("N");
    app.add_option("--data", options.dataFolder, DataFolderHelp(defaultData))->check(kFolderName)->type_name("DIR");
    app.add_flag("--realtime", options.realtime, "pace frames to the wall clock instead of running flat out");
    app.add_option(
           "--date", dateText,
           "start the simulated clock at this UTC time, YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ (default 2026-01-01)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (ParseUtcStart(text)) return {};
                return "'" + Printable(text) + "' is no UTC date (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ, from 1970)";
            },
            "", "UtcDate"))
        ->type_name("DATE");
    app.add_flag("--quiet", options.quiet, "only errors on the console, no other engine log");
    app.add_option("--language", options.language, "the simulated device's locale (de, pt-BR; default: LC_ALL/LANG)")
        ->check(kNotAnOption)
        ->type_name("CODE");
    CLI::Option* player =
        app.add_option("--player", playerSeed, "play a run with a seeded random player until the runner dies")
            ->transform(WholeNumber(0, std::numeric_limits<uint32_t>::max()))
            ->type_name("SEED");
    CLI::Option* script =
        app.add_option(
               "--script", options.run.script,
               "play a run with gestures FRAME:up|down|left|right|tap|doubletap|headstart|jetpack|pogostick,...")
            ->check(kNotAnOption)
            ->type_name("TEXT");
    app.add_option("--hoverboards", options.run.hoverboards, "hoverboards in the player's inventory for the run")
        ->transform(WholeNumber(0, 1000))
        ->type_name("N");
    app.add_option("--headstarts", options.run.headstarts,
                   "headstarts in the player's inventory for the run (the HUD's button spends them)")
        ->transform(WholeNumber(0, 1000))
        ->type_name("N");
    CLI::Option* input = app.add_option("--input", inputFile, "play a run with the gestures of --script read from FILE")
                             ->check(Unnamed(CLI::ExistingFile))
                             ->type_name("FILE");
    CLI::Option* runs = app.add_option("--runs", options.session.runs,
                                       "play N runs by the automated player, seeded by --seed; between runs it visits "
                                       "a menu screen and buys there")
                            ->transform(WholeNumber(1, 1000))
                            ->type_name("N");
    CLI::Option* skill =
        app.add_option("--skill", options.session.skill, "the automated player's skill, 1 (clumsy) to 10 (default 5)")
            ->transform(WholeNumber(AutomatedPlayer::kMinSkill, AutomatedPlayer::kMaxSkill))
            ->type_name("N");
    CLI::Option* buyKeys = app.add_flag("--buy-keys", options.session.buyKeys,
                                        "short of keys at a revive offer, buy a key pack on the simulated store");
    CLI::Option* character =
        app.add_option("--character", options.session.character,
                       "before the first run, pick the character NAME (its id, e.g. \"frank\") on the character screen")
            ->check(kNotAnOption)
            ->type_name("NAME");
    CLI::Option* board =
        app.add_option("--board", options.session.board,
                       "before the first run, pick the board NAME (its id, e.g. \"normal\") on the board screen")
            ->check(kNotAnOption)
            ->type_name("NAME");
    CLI::Option* pauseUi =
        app.add_flag("--pause-each-run", options.session.pauseEachRun,
                     "send each run to the background once and resume it from the pause screen; open the "
                     "challenges screen from the front screen's footer before the first run");
    CLI::Option* visitMenus =
        app.add_flag("--visit-menus", options.session.visitMenus,
                     "before the first run, open the awards and the free-stuff screens by the front screen's "
                     "buttons and the menu footers, and come back");
    CLI::Option* promotionPopup = app.add_flag(
        "--promotion-popup", options.session.openPromotion,
        "before the first run, open the current promotion's offer popup by the front screen's promotion button and "
        "close it again");
    CLI::Option* welcomePack =
        app.add_flag("--welcome-pack", options.session.openWelcomePack,
                     "before the first run, open the welcome pack from the front screen's button where it is "
                     "offered, and close it again");
    CLI::Option* reviveVideo =
        app.add_flag("--revive-video", options.session.reviveWithVideo,
                     "at a revive offer with a video ready, watch it on the simulated ad networks");
    CLI::Option* quickVideo =
        app.add_flag("--quick-video", options.session.watchQuickVideo,
                     "before the first run, watch the front screen's quick video once one is ready");
    app.add_flag_callback(
        "--anniversary-video", [] { HeadlessAnniversary::Enable(); },
        "before the first run, open the anniversary board offer from the store's limited deal once a video is ready, "
        "and watch it (the shipped store has no such deal: the session says so)");
    app.add_option("--android-api", options.androidApiLevel, "the API level the simulated phone reports, 1 to 99")
        ->check(CLI::Range(1, 99).description(""))
        ->type_name("LEVEL");
    app.add_option("--bundle-version", options.bundleVersion,
                   "the game version the simulated phone reports (recorded as the first installed one on a "
                   "fresh data folder)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (VersionText(text)) return {};
                return "not a version of up to four dot-separated numbers: '" + Printable(text) + "'";
            },
            "", ""))
        ->type_name("X.Y.Z");
    app.add_option("--ad-no-fill", options.adNoFill,
                   "the simulated ad network of this provider id (adcolony, vungle, ...) answers every load with "
                   "no fill; may be repeated")
        ->type_name("NETWORK");
    app.add_option("--ad-networks", options.adNetworksFile,
                   "read the ad networks' ids from FILE (table.Property=value entries), in place of the build's")
        ->check(Unnamed(CLI::ExistingFile))
        ->type_name("FILE");
    app.add_option("--capture", options.captureFolder,
                   "save a PNG picture of each screen and popup shown into DIR, named by order and screen "
                   "(003-GameOverScreen.png); made owner-only when missing")
        ->check(kNotAnOption)
        ->type_name("DIR");
    CLI::Option* report = app.add_option("--report", options.session.report, "write a JSON report of the runs to FILE")
                              ->check(kNotAnOption)
                              ->type_name("FILE");
    app.add_option("--benchmark", options.benchmark, "play one game benchmark and print its metrics")
        ->check(CLI::IsMember(Tessal::Common::Benchmarks::OrvaneBenchmarkContainer::BenchmarkNames()))
        ->type_name("NAME")
        ->excludes(player)
        ->excludes(script)
        ->excludes(input)
        ->excludes(runs);
    // The tournament service to join (https only) and the roots its certificate is checked against.
    CLI::Option* tournament =
        app.add_option("--tournament", options.tournament.address,
                       "join the country's tournament on the service at URL")
            ->check(CLI::Validator([](std::string& text) { return HeadlessTournament::AddressProblem(text); }, "", ""))
            ->type_name("URL");
    app.add_option("--tournament-roots", options.tournament.rootsFile,
                   "check the services' certificates against the PEM roots in FILE, not the system's")
        ->check(CLI::Validator([](std::string& text) { return HeadlessTournament::RootsProblem(text); }, "", ""))
        ->type_name("FILE")
        ->needs(tournament);
    // The social backend (https only); the player logs in through the simulated social session.
    CLI::Option* social =
        app.add_option("--social-backend", options.social.address,
                       "log in to the simulated social network and use the social backend at URL")
            ->check(CLI::Validator([](std::string& text) { return HeadlessSocial::AddressProblem(text); }, "", ""))
            ->type_name("URL");
    app.add_option("--social-roots", options.social.rootsFile,
                   "check the social backend's certificate against the PEM roots in FILE as well")
        ->check(CLI::Validator([](std::string& text) { return HeadlessTournament::RootsProblem(text); }, "", ""))
        ->type_name("FILE")
        ->needs(social);
    // With the social backend of --social-backend or of --backend (checked once both are read).
    CLI::Option* socialLogins =
        app.add_option("--social-logins", options.social.logins,
                       "log in N times (1 to 10), logging out in between (each login after the previous one ended)")
            ->check(CLI::Range(1, 10).description(""))
            ->type_name("N");
    // The cloud-save service and its account service (https only); the player signs in with the simulated
    // phone account, switches cloud save on and answers a conflict as the popups recommend.
    CLI::Option* cloudSave =
        app.add_option("--cloud-save", options.cloudSave.address, "keep the progress in the cloud-save service at URL")
            ->check(CLI::Validator([](std::string& text) { return HeadlessCloudSave::AddressProblem(text); }, "", ""))
            ->type_name("URL");
    CLI::Option* cloudSaveAccount =
        app.add_option("--cloud-save-account", options.cloudSave.accountAddress,
                       "sign in to the cloud save's account service at URL")
            ->check(CLI::Validator([](std::string& text) { return HeadlessCloudSave::AddressProblem(text); }, "", ""))
            ->type_name("URL");
    cloudSave->needs(cloudSaveAccount);
    cloudSaveAccount->needs(cloudSave);
    app.add_option("--cloud-save-roots", options.cloudSave.rootsFile,
                   "check the cloud-save and account services' certificates against the PEM roots in FILE as well")
        ->check(CLI::Validator([](std::string& text) { return HeadlessTournament::RootsProblem(text); }, "", ""))
        ->type_name("FILE")
        ->needs(cloudSave);
    // The settings service (https only) in place of the build's; its check salt comes from the environment.
    CLI::Option* settingsService =
        app.add_option("--settings-service", options.settings.address,
                       std::string("download the online settings from the service at URL, checked with the salt in ") +
                           HeadlessSettingsService::CHECK_SALT_VARIABLE)
            ->check(
                CLI::Validator([](std::string& text) { return HeadlessSettingsService::AddressProblem(text); }, "", ""))
            ->type_name("URL");
    app.add_option("--settings-roots", options.settings.rootsFile,
                   "check the settings service's certificate against the PEM roots in FILE as well")
        ->check(CLI::Validator([](std::string& text) { return HeadlessTournament::RootsProblem(text); }, "", ""))
        ->type_name("FILE")
        ->needs(settingsService);
    // The maker's analytics backend (https only); its signing key comes from the environment.
    CLI::Option* analytics =
        app.add_option("--analytics", options.analytics.address,
                       std::string("upload the game's analytics to the backend at URL, signed with the key in ") +
                           HeadlessAnalytics::KEY_VARIABLE + " (the online settings still switch them on)")
            ->check(CLI::Validator([](std::string& text) { return HeadlessAnalytics::AddressProblem(text); }, "", ""))
            ->type_name("URL");
    app.add_option("--analytics-roots", options.analytics.rootsFile,
                   "check the analytics backend's certificate against the PEM roots in FILE as well")
        ->check(CLI::Validator([](std::string& text) { return HeadlessTournament::RootsProblem(text); }, "", ""))
        ->type_name("FILE")
        ->needs(analytics);
    // One live service for all of the above, each service at its own path under the base (see
    // app/backend/HeadlessBackend.h); a service named by its own option keeps that address.
    CLI::Option* backend =
        app.add_option("--backend", options.backend.address,
                       "reach every live service at its own path under the https base URL: /settings, /backend/, "
                       "/tournament, /auth/ and /cloud/, /social, /analytics (a service's own option overrides it)")
            ->check(CLI::Validator([](std::string& text) { return HeadlessBackend::AddressProblem(text); }, "", ""))
            ->type_name("URL");
    app.add_option("--backend-roots", options.backend.rootsFile,
                   "check the live service's certificate against the PEM roots in FILE, not the system's")
        ->check(CLI::Validator([](std::string& text) { return HeadlessTournament::RootsProblem(text); }, "", ""))
        ->type_name("FILE")
        ->needs(backend);
    // A purchase from the simulated store, made once the game is up.
    CLI::Option* buy =
        app.add_option("--buy", options.buy, "buy a store product by id once the game is up, and print the balance")
            ->check(CLI::Validator(
                [](std::string& id) -> std::string {
                    if (HeadlessPurchase::KnownProduct(id)) return {};
                    return "unknown product id '" + Printable(id) + "'";
                },
                "", "ProductId"))
            ->type_name("ID");
    app.add_flag("--stop-after-purchase-save", options.stopAfterPurchaseSave,
                 "stop the process (SIGSTOP) once the purchase's save is written, before the store hears the finish")
        ->needs(buy)
        ->group("");
    app.add_flag("--stop-at-store-close", options.stopAtStoreClose,
                 "stop the process (SIGSTOP) the moment the game asks the simulated store to close an order")
        ->group("");
#ifndef RUNNER_RELEASE_BUILD
    // Test content (a promotion of its own, say) in a copy of the resource folder; a
    // player's game reads only its own.
    app.add_option("--resources", options.resourcesFolder,
                   "read the game's resource files from DIR instead of the build's resource folder")
        ->check(Unnamed(CLI::ExistingDirectory))
        ->type_name("DIR")
        ->group("");
    // The testers' settings, as the developer popups would leave them.
    app.add_option("--event-tester", options.developer.eventType,
                   "run the event tester's event of TYPE for 24 hours from the start instead of the online one")
        ->check(CLI::Validator([](std::string& text) { return HeadlessDeveloper::EventTypeProblem(text); }, "", ""))
        ->type_name("TYPE");
    app.add_option("--celebration-tester", options.developer.celebration,
                   "grant the celebration tester's reward ORIGIN:TYPE:AMOUNT at every game over")
        ->check(CLI::Validator([](std::string& text) { return HeadlessDeveloper::CelebrationProblem(text); }, "", ""))
        ->type_name("REWARD");
#endif
    frames->excludes(simulated);
    player->excludes(script);
    input->excludes(script);
    input->excludes(player);
    runs->excludes(player);
    runs->excludes(script);
    runs->excludes(input);
    skill->needs(runs);
    buyKeys->needs(runs);
    character->needs(runs);
    board->needs(runs);
    pauseUi->needs(runs);
    visitMenus->needs(runs);
    reviveVideo->needs(runs);
    quickVideo->needs(runs);
    promotionPopup->needs(runs);
    welcomePack->needs(runs);
    report->needs(runs);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : kUsageError;
    }
    if (simulated->count() > 0) options.seconds = seconds;
    if (seedOption->count() > 0) options.seed = seed;
    if (!dateText.empty()) options.startUtcTicks = ParseUtcStart(dateText);
    if (seedOption->count() > 0) options.session.seed = static_cast<uint32_t>(seed);
    if (!operands.empty()) {
        std::fprintf(stderr, "runner: unexpected argument '%s' (the program takes options only; see --help)\n",
                     Printable(operands.front()).c_str());
        return kUsageError;
    }
    // Everything the session would find wrong later is found now, before the save is touched.
    if (!inputFile.empty()) {
        std::optional<std::string> script = ReadScriptFile(inputFile);
        if (!script) return kUsageError;
        options.run.script = *script;
    } else if (script->count() > 0) {
        std::vector<HeadlessRun::Step> steps;
        std::string error;
        if (options.run.script.find_first_not_of(" \t") == std::string::npos)
            error = "the script is empty";
        else
            HeadlessRun::ParseScript(options.run.script, steps, error);
        if (!error.empty()) {
            std::fprintf(stderr, "runner: --script: %s\n", Printable(error, 200).c_str());
            return kUsageError;
        }
    }
    if (!options.session.report.empty()) {
        const std::string problem = ReportPathProblem(options.session.report);
        if (!problem.empty()) {
            std::fprintf(stderr, "runner: --report %s: %s\n", Printable(options.session.report).c_str(),
                         problem.c_str());
            return kUsageError;
        }
    }
    if (!options.captureFolder.empty()) {
        // Made once the data folder is held: a session refused there makes nothing.
        const std::string problem = HeadlessCapture::FolderProblem(options.captureFolder);
        if (!problem.empty()) {
            std::fprintf(stderr, "runner: --capture %s: %s\n", Printable(options.captureFolder).c_str(),
                         problem.c_str());
            return kUsageError;
        }
    }
    if (player->count() > 0) options.run.playerSeed = playerSeed;
    HeadlessBackend::Fill(options.backend,
                          {options.tournament, options.social, options.cloudSave, options.settings, options.analytics});
    if (socialLogins->count() > 0 && options.social.address.empty()) {
        std::fputs("runner: --social-logins requires --social-backend or --backend\n", stderr);
        return kUsageError;
    }
    options.framesGiven = frames->count() > 0;
    if (options.dataFolder.empty()) options.dataFolder = defaultData;
    if (options.dataFolder.empty()) {
        std::fputs("runner: no data folder: HOME and XDG_DATA_HOME are not set; give one with --data DIR\n", stderr);
        return kUsageError;
    }
    return options;
}
