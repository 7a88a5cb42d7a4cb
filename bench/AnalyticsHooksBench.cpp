// The maker's analytics in a running game:
//  - one frame of a steady run with the analytics integration sampled in, so that
//    every game and economy hook is subscribed and the performance tracker samples
//    the frame, against the same frame with no integration (the "allocs/frame"
//    counter of ours must read 0);
//  - the first post of an event type after the pipeline's start described the
//    event classes, and the first with nothing described, against a later post of
//    the same type.
// Repetitions are interleaved; the ratios (ours / peer) are printed at the end.
#include "FrameAllocations.h"

#include "EngineScope.h"
#include "SteadyRun.h"
#include "analytics/integration/AnalyticsIntegration.h"
#include "analytics/pipeline/AnalyticsManager.h"
#include "analytics/pipeline/integration/OrvaneEvents.h"
#include "bench/RatioReporter.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "game/run/GameScene.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/json/reflection/JsonClassInfo.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "track/GamePositionRoot.h"

#include "tests/support/OnlineSettingsCache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using runbench::RestingFinger;
using runbench::StartSteadyRun;

using namespace VARNOK::Components::Analytics;
using VARNOK::Components::Analytics::Integration::AnalyticsIntegration;
using VARNOK::Components::Analytics::Integration::JoinedABTestEvent;
using VARNOK::Components::Analytics::Integration::PrepareEventJsonTypes;
using VARNOK::Orvane::StateSystem::GameStateMachine;

// A save game of its own in a fresh folder, the tutorial done, the online settings
// switching analytics on with the device inside the sample.
struct SaveScope {
    std::filesystem::path folder;
    explicit SaveScope(bool analytics) {
        std::string pattern = (std::filesystem::temp_directory_path() / "analyticshooksbench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        engine::Application::SetPersistentDataPath(folder.string());
        engine::PlayerPrefs::SetStorageFolder(folder.string());
        BuildConfiguration config;
        config.settingsFileSecret = settingscache::kFileSecret;
        BuildConfiguration::Replace(config);
        SaveManager::ResetForTests();
        SaveManager::Init();
        OnboardingSave::SetIsTutorialCompleted(true);
        if (!analytics) return;
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(),
                             {{"varnok_analytics_enabled", "true"}, {"varnok_analytics_sampling_threshold", "0.1"}},
                             settingscache::kFileSecret);
        Info::OnlineSettings::ResetForTests();
        AnalyticsSave::SetAnalyticsSamplingKey(0.01f);
    }
    ~SaveScope() {
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void RunningFrame(benchmark::State& state, bool analytics) {
    EngineScope scope;
    SaveScope save(analytics);
    if (analytics) {
        AnalyticsIntegration* integration = AnalyticsIntegration::Instance();
        scope.Frame();
        if (!integration->IsActive() || !integration->Manager()) {
            state.SkipWithError("analytics did not come up sampled in");
            return;
        }
    }
    VARNOK::Orvane::Game* game = StartSteadyRun(scope);
    if (!game) {
        state.SkipWithError("the run did not reach the running state");
        return;
    }
    if (analytics && !AnalyticsIntegration::Instance()->IsRunInProgress()) {
        state.SkipWithError("the integration did not hear the run start");
        return;
    }
    // The start's save and its flush (the log's chunk prepared on the worker, handed
    // back in some later frame) are no part of a steady frame.
    SaveManager::WaitForWrites();
    if (analytics) {
        const AnalyticsManager* manager = AnalyticsIntegration::Instance()->Manager();
        for (int i = 0; i < 6000 && manager->InFlush(); ++i) {
            RestingFinger(engine::TouchPhase::Stationary);
            scope.Frame();
        }
        if (manager->InFlush()) {
            state.SkipWithError("the start's flush did not end");
            return;
        }
    }
    TimeFrames(state, [&] {
        RestingFinger(engine::TouchPhase::Stationary);
        scope.Frame();
    });
    if (game->isDead) state.SkipWithError("the runner died during the measurement");
    GameStateMachine::ResetForTests();
    FloatingOrigin::Remove(FloatingOrigin::instance());
}

void BM_RunningFrameWithAnalyticsHooks(benchmark::State& state) {
    RunningFrame(state, true);
}
BENCHMARK(BM_RunningFrameWithAnalyticsHooks)->Unit(benchmark::kMicrosecond);

void BM_RunningFrameWithoutAnalytics(benchmark::State& state) {
    RunningFrame(state, false);
}
BENCHMARK(BM_RunningFrameWithoutAnalytics)->Unit(benchmark::kMicrosecond);

// A manager over a real log, with the session numbers an integration would hand out.
struct Pipeline final : ICoroutineHandler {
    std::filesystem::path folder;
    std::unique_ptr<PersistentAnalyticsEventLog> log;
    std::unique_ptr<AnalyticsManager> manager;
    int32_t eventNumber = 0;

    Pipeline() {
        std::string pattern = (std::filesystem::temp_directory_path() / "analyticspostbench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        // A large chunk: no chunk is cut while measuring.
        log = std::make_unique<PersistentAnalyticsEventLog>(folder.string(), 1 << 20, 1 << 21);
        manager = std::make_unique<AnalyticsManager>(nullptr, *log, *this);
        manager->SetUserID("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
        manager->SetGameVersion("5.12.0");
        BaseSessionEvent::GetSessionID = [] { return 3; };
        BaseSessionEvent::GetSessionDelta = [] { return 1200; };
        BaseSessionEvent::GetIncrementedSessionEventNumber = [this] { return ++eventNumber; };
        AnalyticsEvent::GetSamplingKey = [] { return 0.01f; };
    }
    ~Pipeline() override {
        manager.reset();
        log.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void StartCoroutine(engine::Routine) override {}
};

void Post(AnalyticsManager& manager) {
    manager.PostEvent(JoinedABTestEvent("run_length_test", 2));
}

// The first post of a type in a process whose pipeline start described the event classes.
void BM_FirstPostOfAnEventType(benchmark::State& state) {
    EngineScope scope;
    Pipeline pipeline;
    for (auto _ : state) {
        state.PauseTiming();
        VARNOK::Components::Json::JsonClassInfo::DiscardClassInfoCache();
        PrepareEventJsonTypes();
        state.ResumeTiming();
        Post(*pipeline.manager);
    }
}
BENCHMARK(BM_FirstPostOfAnEventType)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same post with nothing described yet: what the preparation saves.
void BM_FirstPostOfAnUndescribedType(benchmark::State& state) {
    EngineScope scope;
    Pipeline pipeline;
    for (auto _ : state) {
        state.PauseTiming();
        VARNOK::Components::Json::JsonClassInfo::DiscardClassInfoCache();
        state.ResumeTiming();
        Post(*pipeline.manager);
    }
}
BENCHMARK(BM_FirstPostOfAnUndescribedType)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_LaterPostOfAnEventType(benchmark::State& state) {
    EngineScope scope;
    Pipeline pipeline;
    Post(*pipeline.manager);
    for (auto _ : state)
        Post(*pipeline.manager);
}
BENCHMARK(BM_LaterPostOfAnEventType)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

int main(int argc, char** argv) {
    engine::Debug::UseConsole(false);
    RatioReporter reporter({{"BM_RunningFrameWithAnalyticsHooks", "BM_RunningFrameWithoutAnalytics"},
                            {"BM_FirstPostOfAnEventType", "BM_LaterPostOfAnEventType"},
                            {"BM_FirstPostOfAnUndescribedType", "BM_LaterPostOfAnEventType"}},
                           "%.3g");
    return RunInterleaved(argc, argv, reporter);
}
