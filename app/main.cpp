// The headless game: boots the engine with the loading scene and runs frames at
// a fixed 60 fps on a manual clock, as fast as the machine allows (or in real
// time with --realtime), then prints a one-line summary. The player's save game
// lives in the data folder, which one session holds at a time: it is loaded at
// start, counts the session and is written when the application quits; the exit
// status is 1 when that save (or the report) was not written, the automated player
// gave up waiting on the interface (app/player/HeadlessStall.h) or a session's runs did not
// end within their time (ten simulated minutes a run, app/session/SessionTimeLimit.h), 2 for a command line
// that cannot be run or a data folder that cannot be used. SIGINT, SIGTERM and SIGHUP end
// the session at the next frame as a quit does, and the status is then 130, 143 or 129. With --player or --script
// it plays a run on the test track until the runner dies (app/session/HeadlessRun.h); with
// --runs a session of runs by the automated player (app/session/HeadlessSession.h).
#include "ads/providers/SimulatedAdBridgeNatives.h"
#include "app/HeapCount.h"
#include "app/backend/HeadlessAnalytics.h"
#include "app/backend/HeadlessBackend.h"
#include "app/backend/HeadlessCloudSave.h"
#include "app/backend/HeadlessServiceRoots.h"
#include "app/backend/HeadlessSettingsService.h"
#include "app/backend/HeadlessSocial.h"
#include "app/backend/HeadlessTournament.h"
#include "app/cli/CommandLine.h"
#include "app/console/HeadlessConsole.h"
#include "app/console/HeadlessMissions.h"
#include "app/console/HeadlessStartup.h"
#include "app/device/HeadlessCensus.h"
#include "app/device/HeadlessDataFolder.h"
#include "app/device/HeadlessDeveloper.h"
#include "app/device/HeadlessLocalization.h"
#include "app/device/HeadlessSignals.h"
#include "app/modes/HeadlessAutomation.h"
#include "app/modes/HeadlessCapture.h"
#include "app/modes/HeadlessPurchase.h"
#include "app/player/HeadlessStall.h"
#include "app/session/HeadlessRun.h"
#include "app/session/HeadlessSession.h"
#include "composition/CompositionRoot.h"
#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/resources/DeviceFlush.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/OnboardingSave.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include <unistd.h>

namespace {

// The game is taken down before the statics go, or the sound pool's objects ask a
// destroyed engine to destroy them.
void TakeDown() {
    HeadlessCapture::Stop();
    HeadlessPurchase::Stop();
    HeadlessMissions::Stop();
    CompositionRoot::Stop();
    HeadlessTournament::Stop();
    HeadlessSocial::Stop();
    HeadlessCloudSave::Stop();
    HeadlessSettingsService::Stop();
    HeadlessAnalytics::Stop();
    HeadlessBackend::Stop();
    headless::ForgetRoots();
    engine::Engine::Shutdown();
    engine::Clock::Set(nullptr);
}

// With the report on standard output, the console's lines go to standard error:
// standard output is then the report alone, for a program to read. False when it cannot.
bool KeepStandardOutputForTheReport(const Options& options) {
    if (options.session.report != "-") return true;
    const int reportOut = ::dup(STDOUT_FILENO);
    std::FILE* report = reportOut >= 0 ? ::fdopen(reportOut, "w") : nullptr;
    if (!report || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fprintf(stderr, "runner: --report -: cannot keep standard output for the report\n");
        return false;
    }
    HeadlessSession::ReportTo(report);
    return true;
}

// Owner-only, locked against a second session and with a cache that can serve,
// before anything is written; then the pictures' folder and the application's paths.
std::optional<int> OpenFolders(const Options& options) {
    std::error_code error;
    std::filesystem::path data = std::filesystem::absolute(options.dataFolder, error);
    if (std::optional<int> refused = headless::OpenDataFolder(data)) return refused;
    if (!options.captureFolder.empty()) {
        const std::string problem = HeadlessCapture::PrepareFolder(options.captureFolder);
        if (!problem.empty()) {
            std::fprintf(stderr, "runner: --capture %s: %s\n", options.captureFolder.c_str(), problem.c_str());
            return 2;
        }
    }
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetTemporaryCachePath(headless::CacheFolder(data).string());
    return std::nullopt;
}

// The live services the command line names, and the roots their certificates are checked against.
bool ConfigureServices(const Options& options) {
    if (!HeadlessTournament::Configure(options.tournament)) return false;
    if (!HeadlessSocial::Configure(options.social)) return false;
    if (!HeadlessCloudSave::Configure(options.cloudSave)) return false;
    HeadlessSettingsService::Configure(options.settings);
    HeadlessAnalytics::Configure(options.analytics);
    HeadlessBackend::Configure(options.backend);
    return headless::TrustRoots({{"--backend-roots", options.backend.rootsFile},
                                 {"--tournament-roots", options.tournament.rootsFile},
                                 {"--social-roots", options.social.rootsFile},
                                 {"--cloud-save-roots", options.cloudSave.rootsFile},
                                 {"--settings-roots", options.settings.rootsFile},
                                 {"--analytics-roots", options.analytics.rootsFile}});
}

// The ad networks' ids of --ad-networks in place of the build's; false when the file cannot be read.
bool ReadAdNetworks(const Options& options) {
    if (options.adNetworksFile.empty()) return true;
    // The ids are keys of the networks: read, never printed.
    std::ifstream in(options.adNetworksFile);
    std::string text;
    bool read = true;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        read = false; // the stream's buffer throws on a read error (a file of /proc, a failing disk)
    }
    if (!read || (!in && !in.eof())) {
        std::fprintf(stderr, "runner: --ad-networks: cannot read the file\n");
        return false;
    }
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
    BuildConfiguration values = BuildConfiguration::Get();
    values.adNetworkConstants = std::move(text);
    BuildConfiguration::Replace(std::move(values));
    return true;
}

// What the simulated phone answers: the ad networks that never fill, its API level and the game's version.
void SetUpThePhone(const Options& options) {
    Tessal::Monetization::AdBridgeCommon::Simulated::AnswerNoFill(options.adNoFill);
    Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::SetAndroidApiLevel(
        options.androidApiLevel);
    Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::SetBundleVersion(options.bundleVersion);
}

// The game through the composition root, and what watches it from the console.
void StartTheGame(const Options& options, const CultureInfo& culture, bool plays) {
    HeadlessDeveloper::Apply(options.developer);
    HeadlessCensus::Begin(options.censusFile);
    CompositionRoot::Options game;
    game.culture = culture;
    game.menuScene = !plays;
    game.beforeAwards = [] { HeadlessMissions::Start(); };
    CompositionRoot::Start(game);
    HeadlessStartup::Watch();
    HeadlessTournament::Watch();
    HeadlessSocial::Watch();
    HeadlessPurchase::Begin(options.buy, options.stopAfterPurchaseSave);
    if (options.stopAtStoreClose) HeadlessPurchase::StopWhenTheStoreClosesAnOrder();
}

// The session, the pictures and the run or benchmark; false for a run that cannot be played.
bool BeginPlaying(const Options& options, HeadlessRun::Options& run) {
    HeadlessSession::Begin(options.session, run);
    if (headless::HeapCounting())
        HeadlessSession::CountAllocationsWith(headless::HeapAllocations, headless::HeapAllocationsOfAllThreads);
    HeadlessCapture::Begin(options.captureFolder);
    return HeadlessRun::Begin(run) && HeadlessAutomation::Begin(options.benchmark);
}

constexpr double kFrame = 1.0 / 60.0;

// The frames to run: as asked, else until the run, the session or the benchmark ends.
int64_t FramesToRun(const Options& options) {
    int64_t frames = options.seconds ? std::llround(*options.seconds * 60.0) : options.frames;
    if (HeadlessRun::Active() && !options.seconds && !options.framesGiven)
        frames = HeadlessSession::Active() ? std::numeric_limits<int64_t>::max() : HeadlessRun::kMaxFrames;
    if (HeadlessAutomation::Active() && !options.seconds && !options.framesGiven)
        frames = HeadlessAutomation::kMaxFrames;
    return frames;
}

// The frame loop, until its frames are run, the game quits, a signal asks to stop or
// the session runs out of its time; the frames it ran.
int64_t RunFrames(const Options& options, engine::ManualClock& clock, bool boundedByRuns,
                  std::chrono::steady_clock::time_point wallStart) {
    const int64_t frames = FramesToRun(options);
    int64_t ran = 0;
    for (; ran < frames && !engine::Engine::quitRequested() && !headless::StopRequested() &&
           !(boundedByRuns && HeadlessSession::OutOfTime());
         ++ran) {
        HeadlessSession::Step(clock, kFrame);
        HeadlessCapture::Step();
        HeadlessCloudSave::Step();
        if (options.realtime) {
            auto due = wallStart + std::chrono::duration<double>((ran + 1) * kFrame);
            std::this_thread::sleep_until(due);
        }
    }
    return ran;
}

// The services settled, the application quit and its preferences on disk; whether the
// session's report was written.
bool Quit(engine::ManualClock& clock) {
    HeadlessAnalytics::Settle(clock, kFrame);
    HeadlessTournament::Settle(clock, kFrame);
    HeadlessBackend::Report();
    engine::Application::Quit();
    // The preferences the quit wrote in the background are on disk before anything is reported.
    engine::PlayerPrefs::WaitForWrites();
    return HeadlessSession::Finish();
}

void PrintSummary(int64_t ran, double simulated, double wall, const std::string& language) {
    const std::string runs = HeadlessSession::Active() ? HeadlessSession::Summary() : HeadlessRun::Summary();
    const std::string cutShort =
        headless::StopRequested() ? std::string(", cut short by ") + headless::StopSignalName() : std::string();
    std::printf("runner: %lld frames, %.3f s simulated, %.3f s wall, language %s%s%s%s%s\n",
                static_cast<long long>(ran), simulated, wall, language.c_str(), runs.c_str(),
                HeadlessMissions::Summary().c_str(), HeadlessStartup::Summary().c_str(),
                (HeadlessDeveloper::Summary() + cutShort).c_str());
}

// A session bounded by its runs that did not play them all, told why; false when it did.
bool RanOutOfTime(const Options& options, bool boundedByRuns) {
    const bool outOfTime = boundedByRuns && !headless::StopRequested() && !HeadlessStall::GaveUp() &&
                           HeadlessSession::RunsPlayed() < options.session.runs;
    if (!outOfTime) return false;
    const int32_t late = HeadlessSession::RunOutOfTime();
    const std::string why = late > 0 ? "run " + std::to_string(late) + " did not end within ten simulated minutes"
                                     : std::string("the menus around the runs went on too long");
    std::printf("runner: the session ran out of time after %d of %d runs (%s)\n", HeadlessSession::RunsPlayed(),
                options.session.runs, why.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    engine::MarkFrameThread(); // the start-up before the first frame runs here too
    std::variant<Options, int> parsed = ParseCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const Options& options = std::get<Options>(parsed);
    if (!options.resourcesFolder.empty()) engine::Resources::SetRoot(options.resourcesFolder);
    headless::CatchStopSignals();
    if (!KeepStandardOutputForTheReport(options)) return 2;
    // Line by line even into a pipe: a watching script sees each line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::optional<headless::QuietConsole> quiet;
    if (options.quiet) quiet.emplace();

    // Options refused before the data folder is made or locked.
    const std::optional<CultureInfo> culture = headless::DeviceCulture(options.language);
    if (!culture || !ReadAdNetworks(options)) return 2;
    if (std::optional<int> refused = OpenFolders(options)) return *refused;
    engine::Application::SetTargetFrameRate(60);
    if (options.seed) engine::Random::InitState(*options.seed);
    engine::ManualClock clock(options.startUtcTicks.value_or(engine::ManualClock::kDefaultStartTicks));
    engine::Clock::Set(&clock);
    if (!ConfigureServices(options)) return 2;
    SetUpThePhone(options);
    HeadlessRun::Options run = options.run;
    // A played run and a benchmark load a game scene of their own: the loading scene's
    // would be a second run controller and interface beside it.
    const bool plays = run.playerSeed || !run.script.empty() || options.session.runs > 0 || !options.benchmark.empty();
    StartTheGame(options, *culture, plays);
    const std::string language = headless::DescribeLanguage();
    std::printf("runner: session %d\n", OnboardingSave::currentSessionCount());
    if (!BeginPlaying(options, run)) {
        TakeDown();
        return 2;
    }

    // The runs' own time bound: a session that has not played its runs by then failed.
    const bool boundedByRuns = HeadlessSession::Active() && !options.seconds && !options.framesGiven;
    const auto wallStart = std::chrono::steady_clock::now();
    const int64_t ran = RunFrames(options, clock, boundedByRuns, wallStart);
    headless::SettleStopSignal();
    const bool reported = Quit(clock);
    const double simulated = engine::Time::unscaledTimeAsDouble();
    const bool counted = HeadlessCensus::Write();
    TakeDown();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    PrintSummary(ran, simulated, wall, language);
    const bool outOfTime = RanOutOfTime(options, boundedByRuns);
    const int saved = headless::ReportLastSave();
    // A player who gave up waiting on the interface ends the session as failed, once the save is written.
    if (saved != 0 || !reported || !counted || HeadlessStall::GaveUp() || outOfTime || HeadlessCapture::failed())
        return 1;
    // Cut short by a signal, once the save is written.
    return headless::StopRequested() ? 128 + headless::StopSignal() : 0;
}
