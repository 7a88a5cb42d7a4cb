/*
 * Turns the argument list into an Options value, or into an exit status when the program should
 * stop there. The validators check each option's text, and some rewrite it, before CLI11 converts
 * it; rules between options are declared next, and the parse applies them all. After the parse,
 * values whose presence matters are copied from locals into Options only when their option was
 * given. A script file is then flattened into the comma-separated form that --script takes, and
 * the data folder is settled last, so that --data can stand in for an unusable environment.
 */
#include "app/CommandLine.h"

#include "app/AutomatedPlayer.h"
#include "platform/benchmarks/OrvaneBenchmarks.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace {

// Simulated seconds beyond this would not fit the frame counter.
constexpr double kMaxSeconds = 1e9;

// Empty text fails, which the search alone would let through, as it finds no wrong character in
// nothing.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whole numbers in decimal only, within [least, most]: the library's conversion
// would take 0x10 as 16, 010 as 8 and a number too large as the largest one. The
// text it converts is the number written plainly.
CLI::Validator WholeNumber(int64_t least, int64_t most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            // A minus sign is taken off only where the range reaches below zero, so -5 for
            // --frames is "not a whole number". A lone "-" keeps its sign and fails the digit
            // test.
            const bool negative = least < 0 && text.size() > 1 && text[0] == '-';
            if (!AllDigits(std::string_view(text).substr(negative ? 1 : 0)))
                return "'" + text + "' is not a whole number";
            // Digits alone can still overflow: 99999999999999999999 makes from_chars report an
            // error, which gives the same message as a number outside the range.
            int64_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
                return "'" + text + "' is not between " + std::to_string(least) + " and " + std::to_string(most);
            // The rewritten text reaches the conversion only through transform(), since CLI11
            // drops changes made by a validator added with check(). "007" goes on as "7".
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
            // The text is eaten from the front and must be used up at the end. "1.5e3" counts two
            // mantissa digits, then one exponent digit, and leaves nothing. ".5" and "5." pass;
            // "." has no digit, "1e" has no exponent digit, and "-1" stops at its sign.
            std::string_view rest = text;
            auto digits = [&rest] {
                size_t n = 0;
                // The cast matters: isdigit is undefined for the negative values a plain char can
                // hold.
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
            // Leftover text fails too, as the "s" of "10s" does.
            if (!valid || !rest.empty()) return "'" + text + "' is not a decimal number";
            return {};
        },
        "", "DecimalNumber");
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
        // Just the double dash is refused, so a value with a single leading dash passes here,
        // unlike in kFolderName.
        if (text.rfind("--", 0) == 0) return "'" + text + "' looks like an option, not a value";
        return {};
    },
    "", "NotAnOption");

// Shows the folder resolved for this environment, or the two places it is looked for when neither
// variable gives one.
std::string DataFolderHelp(const std::string& folder) {
    return "folder of the player's save and preferences (default: " +
           (folder.empty() ? std::string("$XDG_DATA_HOME/runner or ~/.local/share/runner") : folder) + ")";
}

} // namespace

// The first variable holding an absolute path wins. A relative or empty value is passed over like
// an unset one: with XDG_DATA_HOME=data and HOME=/home/player the result is
// /home/player/.local/share/runner. Empty when neither serves, which the caller has to handle.
std::string DefaultDataFolder() {
    for (auto [variable, below] : {std::pair{"XDG_DATA_HOME", "runner"}, std::pair{"HOME", ".local/share/runner"}}) {
        const char* base = std::getenv(variable);
        if (base && base[0] == '/') return (std::string(base) + "/").append(below);
    }
    return {};
}

// An int in the result means stop with that status, which is 0 after --help, so a caller must look
// at which alternative it holds before using the options.
std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
    Options options;
    const std::string defaultData = DefaultDataFolder();
    // CLI11 writes into these locals during the parse. Their zeros do not tell whether an option
    // was given; its count() does, so --seed 0 still counts as a seed.
    double seconds = 0;
    int32_t seed = 0;
    uint32_t playerSeed = 0;
    std::string inputFile;

    CLI::App app("The headless game: runs frames at 60 fps on a simulated clock and keeps the player's save in "
                 "the data folder.",
                 "runner");
    app.get_formatter()->column_width(24);
    // One line per option.
    CLI::Option* frames = app.add_option("--frames", options.frames, "frames to run at 60 fps (default 600)")
                              ->transform(WholeNumber(0, std::numeric_limits<int64_t>::max()))
                              ->type_name("N");
    // The plain-number check comes first because a NaN compares false with any bound, so a range
    // test alone is no guard against it. The bounds themselves are allowed. The empty description
    // keeps the range out of the help, whose text states the limit.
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
                             ->check(CLI::ExistingFile)
                             ->type_name("FILE");
    CLI::Option* runs =
        app.add_option("--runs", options.session.runs, "play N runs by the automated player, seeded by --seed")
            ->transform(WholeNumber(1, 1000))
            ->type_name("N");
    CLI::Option* skill =
        app.add_option("--skill", options.session.skill, "the automated player's skill, 1 (clumsy) to 10 (default 5)")
            ->transform(WholeNumber(AutomatedPlayer::kMinSkill, AutomatedPlayer::kMaxSkill))
            ->type_name("N");
    CLI::Option* report = app.add_option("--report", options.session.report, "write a JSON report of the runs to FILE")
                              ->check(kNotAnOption)
                              ->type_name("FILE");
    // Declared after the options it excludes, because it needs their pointers.
    app.add_option("--benchmark", options.benchmark, "play one game benchmark and print its metrics")
        ->check(CLI::IsMember(Tessal::Common::Benchmarks::OrvaneBenchmarkContainer::BenchmarkNames()))
        ->type_name("NAME")
        ->excludes(player)
        ->excludes(script)
        ->excludes(input)
        ->excludes(runs);
    // CLI11 records an exclusion on both options, so each pair is stated once. Together with the
    // benchmark's own list, these let at most one of --player, --script, --input, --runs and
    // --benchmark through.
    frames->excludes(simulated);
    player->excludes(script);
    input->excludes(script);
    input->excludes(player);
    runs->excludes(player);
    runs->excludes(script);
    runs->excludes(input);
    // A need goes one way: --runs works without --skill or --report, but neither of them works
    // without --runs.
    skill->needs(runs);
    report->needs(runs);

    // A request for help also arrives as a ParseError. exit() prints the help or the message and
    // returns 0 for help; CLI11's various failure codes become the one kUsageError.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : kUsageError;
    }
    if (simulated->count() > 0) options.seconds = seconds;
    if (seedOption->count() > 0) options.seed = seed;
    // The session takes the same seed as unsigned, so -1 becomes 4294967295.
    if (seedOption->count() > 0) options.session.seed = static_cast<uint32_t>(seed);
    if (!inputFile.empty()) {
        std::ifstream file(inputFile, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // The state of the file is tested, not that of the text: copying an empty file sets the
        // fail bit of the text stream alone, and so gives an empty script instead of an error.
        if (!file) {
            std::fprintf(stderr, "runner: cannot read the script %s\n", inputFile.c_str());
            return kUsageError;
        }
        // One entry or more a line, lines ended by LF or CRLF; blank lines are skipped.
        std::string script;
        std::istringstream lines(text.str());
        for (std::string line; std::getline(lines, line);) {
            // The carriage return goes before the test for blank lines, as a blank CRLF line
            // arrives as "\r". The lines "5:up", "" and "9:left" become "5:up,9:left".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            if (!script.empty()) script += ',';
            script += line;
        }
        options.run.script = script;
    }
    if (player->count() > 0) options.run.playerSeed = playerSeed;
    // Tells a typed --frames 600 from the default of the same value.
    options.framesGiven = frames->count() > 0;
    if (options.dataFolder.empty()) options.dataFolder = defaultData;
    // Reached only after a successful parse, so --help works without a home folder.
    if (options.dataFolder.empty()) {
        std::fputs("runner: no data folder: HOME and XDG_DATA_HOME are not set; give one with --data DIR\n", stderr);
        return kUsageError;
    }
    return options;
}
