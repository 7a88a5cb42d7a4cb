// The headless game: boots the engine with the loading scene and runs frames at
// a fixed 60 fps on a manual clock, as fast as the machine allows (or in real
// time with --realtime), then prints a one-line summary. The player's save game
// lives in the data folder, which one session holds at a time: it is loaded at
// start, counts the session and is written when the application quits; the exit
// status is 1 when that save (or the report) was not written, the automated player
// gave up waiting on the interface (app/session/HeadlessStall.h) or a session's runs did not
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
#include "app/device/HeadlessDataFolder.h"
#include "app/device/HeadlessDeveloper.h"
#include "app/device/HeadlessLocalization.h"
#include "app/device/HeadlessSignals.h"
#include "app/modes/HeadlessAutomation.h"
#include "app/modes/HeadlessCapture.h"
#include "app/modes/HeadlessPurchase.h"
#include "app/session/HeadlessRun.h"
#include "app/session/HeadlessSession.h"
#include "app/session/HeadlessStall.h"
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
#include "storage/save/OnboardingSave.h"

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

} // namespace

int main(int argc, char** argv) {
    engine::MarkFrameThread(); // the start-up before the first frame runs here too
    std::variant<Options, int> parsed = ParseCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const Options& options = std::get<Options>(parsed);
    if (!options.resourcesFolder.empty()) engine::Resources::SetRoot(options.resourcesFolder);
    headless::CatchStopSignals();
    // With the report on standard output, the console's lines go to standard error:
    // standard output is then the report alone, for a program to read.
    if (options.session.report == "-") {
        const int reportOut = ::dup(STDOUT_FILENO);
        std::FILE* report = reportOut >= 0 ? ::fdopen(reportOut, "w") : nullptr;
        if (!report || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
            std::fprintf(stderr, "runner: --report -: cannot keep standard output for the report\n");
            return 2;
        }
        HeadlessSession::ReportTo(report);
    }
    // Line by line even into a pipe: a watching script sees each line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::optional<headless::QuietConsole> quiet;
    if (options.quiet) quiet.emplace();

    std::error_code error;
    std::filesystem::path data = std::filesystem::absolute(options.dataFolder, error);
    // Owner-only, locked against a second session and with a cache that can serve,
    // before anything is written.
    if (std::optional<int> refused = headless::OpenDataFolder(data)) return *refused;
    if (!options.captureFolder.empty()) {
        const std::string problem = HeadlessCapture::PrepareFolder(options.captureFolder);
        if (!problem.empty()) {
            std::fprintf(stderr, "runner: --capture %s: %s\n", options.captureFolder.c_str(), problem.c_str());
            return 2;
        }
    }
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetTemporaryCachePath(headless::CacheFolder(data).string());
    engine::Application::SetTargetFrameRate(60);
    if (options.seed) engine::Random::InitState(*options.seed);

    engine::ManualClock clock(options.startUtcTicks.value_or(engine::ManualClock::kDefaultStartTicks));
    engine::Clock::Set(&clock);
    const std::optional<CultureInfo> culture = headless::DeviceCulture(options.language);
    if (!culture) return 2;
    if (!HeadlessTournament::Configure(options.tournament)) return 2;
    if (!HeadlessSocial::Configure(options.social)) return 2;
    if (!HeadlessCloudSave::Configure(options.cloudSave)) return 2;
    HeadlessSettingsService::Configure(options.settings);
    HeadlessAnalytics::Configure(options.analytics);
    HeadlessBackend::Configure(options.backend);
    if (!headless::TrustRoots({{"--backend-roots", options.backend.rootsFile},
                               {"--tournament-roots", options.tournament.rootsFile},
                               {"--social-roots", options.social.rootsFile},
                               {"--cloud-save-roots", options.cloudSave.rootsFile},
                               {"--settings-roots", options.settings.rootsFile},
                               {"--analytics-roots", options.analytics.rootsFile}}))
        return 2;
    if (!options.adNetworksFile.empty()) {
        // The ids are keys of the networks: read, never printed.
        std::ifstream in(options.adNetworksFile);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            std::fprintf(stderr, "runner: --ad-networks: cannot read the file\n");
            return 2;
        }
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
        BuildConfiguration values = BuildConfiguration::Get();
        values.adNetworkConstants = std::move(text);
        BuildConfiguration::Replace(std::move(values));
    }
    Tessal::Monetization::AdBridgeCommon::Simulated::AnswerNoFill(options.adNoFill);
    Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::SetAndroidApiLevel(
        options.androidApiLevel);
    Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::SetBundleVersion(options.bundleVersion);
    HeadlessRun::Options run = options.run;
    // A played run and a benchmark load a game scene of their own: the loading scene's
    // would be a second run controller and interface beside it.
    const bool plays = run.playerSeed || !run.script.empty() || options.session.runs > 0 || !options.benchmark.empty();
    HeadlessDeveloper::Apply(options.developer);
    CompositionRoot::Options game;
    game.culture = *culture;
    game.menuScene = !plays;
    game.beforeAwards = [] { HeadlessMissions::Start(); };
    CompositionRoot::Start(game);
    HeadlessStartup::Watch();
    HeadlessTournament::Watch();
    HeadlessSocial::Watch();
    HeadlessPurchase::Begin(options.buy, options.stopAfterPurchaseSave);
    if (options.stopAtStoreClose) HeadlessPurchase::StopWhenTheStoreClosesAnOrder();
    const std::string language = headless::DescribeLanguage();
    std::printf("runner: session %d\n", OnboardingSave::currentSessionCount());
    HeadlessSession::Begin(options.session, run);
    if (headless::HeapCounting())
        HeadlessSession::CountAllocationsWith(headless::HeapAllocations, headless::HeapAllocationsOfAllThreads);
    HeadlessCapture::Begin(options.captureFolder);
    if (!HeadlessRun::Begin(run) || !HeadlessAutomation::Begin(options.benchmark)) {
        TakeDown();
        return 2;
    }

    constexpr double kFrame = 1.0 / 60.0;
    int64_t frames = options.seconds ? std::llround(*options.seconds * 60.0) : options.frames;
    if (HeadlessRun::Active() && !options.seconds && !options.framesGiven)
        frames = HeadlessSession::Active() ? std::numeric_limits<int64_t>::max() : HeadlessRun::kMaxFrames;
    if (HeadlessAutomation::Active() && !options.seconds && !options.framesGiven)
        frames = HeadlessAutomation::kMaxFrames;
    // The runs' own time bound: a session that has not played its runs by then failed.
    const bool boundedByRuns = HeadlessSession::Active() && !options.seconds && !options.framesGiven;
    const auto wallStart = std::chrono::steady_clock::now();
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
    HeadlessAnalytics::Settle(clock, kFrame);
    HeadlessTournament::Settle(clock, kFrame);
    HeadlessBackend::Report();
    engine::Application::Quit();
    // The preferences the quit wrote in the background are on disk before anything is reported.
    engine::PlayerPrefs::WaitForWrites();
    const bool reported = HeadlessSession::Finish();
    const double simulated = engine::Time::unscaledTimeAsDouble();
    TakeDown();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const std::string runs = HeadlessSession::Active() ? HeadlessSession::Summary() : HeadlessRun::Summary();
    const std::string cutShort =
        headless::StopRequested() ? std::string(", cut short by ") + headless::StopSignalName() : std::string();
    std::printf("runner: %lld frames, %.3f s simulated, %.3f s wall, language %s%s%s%s%s\n",
                static_cast<long long>(ran), simulated, wall, language.c_str(), runs.c_str(),
                HeadlessMissions::Summary().c_str(), HeadlessStartup::Summary().c_str(),
                (HeadlessDeveloper::Summary() + cutShort).c_str());
    const bool outOfTime = boundedByRuns && !headless::StopRequested() && !HeadlessStall::GaveUp() &&
                           HeadlessSession::RunsPlayed() < options.session.runs;
    if (outOfTime) {
        const int32_t late = HeadlessSession::RunOutOfTime();
        const std::string why = late > 0 ? "run " + std::to_string(late) + " did not end within ten simulated minutes"
                                         : std::string("the menus around the runs went on too long");
        std::printf("runner: the session ran out of time after %d of %d runs (%s)\n", HeadlessSession::RunsPlayed(),
                    options.session.runs, why.c_str());
    }
    const int saved = headless::ReportLastSave();
    // A player who gave up waiting on the interface ends the session as failed, once the save is written.
    if (saved != 0 || !reported || HeadlessStall::GaveUp() || outOfTime || HeadlessCapture::failed()) return 1;
    // Cut short by a signal, once the save is written.
    return headless::StopRequested() ? 128 + headless::StopSignal() : 0;
}
