// The live events' share of a frame. An idle menu frame with every event countdown
// running (the special event's start and end, the event timer label, both limited
// offers), next to the same frame with as many plain repeating engine timers (the
// peer). And a chunk activation that shows character-name letters, next to the
// same chunk with the track's daily letters (the peer). Microseconds and heap
// allocations on the timed thread; repetitions are interleaved and the ratios
// (ours / peer) printed at the end.
#include "BenchFolder.h"
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "PhoneBench.h"

#include "engine/loop/Application.h"
#include "engine/loop/Routine.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "events/OvEventsManagerController.h"
#include "events/charactername/CharacterLetterPickup.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "events/ui/OvEventsLabelTimer.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/EventsSave.h"
#include "support/OnlineSettingsTestSupport.h"
#include "track/TrackObject.h"
#include "track/pickups/DailyLetterPickup.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLetters = 20;

using Settings = settingstest::MapSettings;

// A save of its own, the English texts and an event of `type` scheduled around now.
class EventScene {
public:
    EventScene(EngineScope& scope, const char* type, int64_t startOffset, int64_t endOffset) {
        engine::Application::SetPersistentDataPath(m_folder.path.string());
        engine::PlayerPrefs::SetStorageFolder(m_folder.path.string());
        engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
        SaveManager::ResetForTests();
        SaveManager::Init();
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
        int64_t now = (scope.clock.UtcTicks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
        settings.values = {{"event_id", "9"},
                           {"event_type", type},
                           {"event_start", std::to_string(now + startOffset)},
                           {"event_end", std::to_string(now + endOffset)},
                           {"event_value", "0;0"}};
        OnlineSettingsLookup::Install(&settings);
        OvEventsManagerController::ResetForTests();
        OvEventsManagerController::instance();
    }
    ~EventScene() {
        OvEventsManagerController::ResetForTests();
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        OnlineSettingsLookup::Remove(&settings);
        Strings::ResetForTests();
        SaveManager::ResetForTests();
    }
    Settings settings;

private:
    BenchFolder m_folder{"liveeventsbench"};
};

void MeasureFrames(benchmark::State& state, EngineScope& scope) {
    for (int i = 0; i < 3; ++i)
        scope.Frame();
    TimeSteps(state, [&scope] { scope.Frame(); });
}

// Countdowns to a start three days ahead and an end a week ahead, the label, and
// both offers' countdowns.
void BM_IdleFrameWithEventTimers(benchmark::State& state) {
    EngineScope scope;
    EventScene scene(scope, "SuperMysteryBox", 3 * 24 * 3600, 7 * 24 * 3600);
    engine::GameObject* label = engine::GameObject::Create("EventTimer");
    label->AddComponent<engine::ui::Label>();
    label->AddComponent<Events::OvEventsLabelTimer>();
    LimitedBoardPopupManager::instance();
    LimitedCharacterPopupManager::Instance();
    if (engine::Routines::Count() < 2) {
        state.SkipWithError("the event's countdowns are not running");
        return;
    }
    MeasureFrames(state, scope);
}
BENCHMARK(BM_IdleFrameWithEventTimers)->Unit(benchmark::kMicrosecond);

// The peer: the same idle frame with four repeating one-second engine timers.
void BM_IdleFrameWithEngineTimers(benchmark::State& state) {
    EngineScope scope;
    EventScene scene(scope, "None", 0, -1);
    std::vector<std::unique_ptr<Tessal::Common::Timer::Timer>> timers;
    std::vector<Connection> handlers;
    int64_t fired = 0;
    for (int i = 0; i < 4; ++i) {
        timers.push_back(std::make_unique<Tessal::Common::Timer::Timer>(1.0f, false));
        handlers.push_back(timers.back()->intervalElapsed.Subscribe([&fired] { ++fired; }));
        timers.back()->Start();
    }
    MeasureFrames(state, scope);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_IdleFrameWithEngineTimers)->Unit(benchmark::kMicrosecond);

template <class Pickup>
void MeasureActivations(benchmark::State& state, std::vector<TrackObject*>& chunk) {
    for (TrackObject* letter : chunk) {
        letter->Activate();
        letter->Deactivate();
    }
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        for (TrackObject* letter : chunk)
            letter->Activate();
        allocations += g_allocations.load() - before;
        state.PauseTiming();
        for (TrackObject* letter : chunk)
            letter->Deactivate();
        state.ResumeTiming();
    }
    state.counters["allocs/activation"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * chunk.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * chunk.size()));
}

std::vector<TrackObject*> Chunk(bool characterLetters) {
    std::vector<TrackObject*> chunk;
    for (int i = 0; i < kLetters; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Letter");
        object->AddComponent<TrackObject>();
        if (characterLetters)
            object->AddComponent<CharacterLetterPickup>();
        else
            object->AddComponent<DailyLetterPickup>();
        chunk.push_back(object->GetComponent<TrackObject>());
    }
    return chunk;
}

// A chunk of letters activated while the character-name event wants letters.
void BM_ChunkActivationWithCharacterLetters(benchmark::State& state) {
    EngineScope scope;
    EventScene scene(scope, "CharacterName", -10, 7 * 24 * 3600);
    auto* manager = OvEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    if (!manager) {
        state.SkipWithError("no character-name event");
        return;
    }
    PlayerSave::SetCurrentCharacterId(manager->progress()->currentCharacter);
    if (!manager->ShouldSpawnLetters()) {
        state.SkipWithError("the event wants no letters");
        return;
    }
    std::vector<TrackObject*> chunk = Chunk(true);
    MeasureActivations<CharacterLetterPickup>(state, chunk);
}
BENCHMARK(BM_ChunkActivationWithCharacterLetters)->Unit(benchmark::kMicrosecond);

// The peer: the same chunk with the track's daily letters on a saved word.
void BM_ChunkActivationWithDailyLetters(benchmark::State& state) {
    EngineScope scope;
    EventScene scene(scope, "None", 0, -1);
    EventsSave::SetWordHuntDailyWord("RUNNER");
    std::vector<TrackObject*> chunk = Chunk(false);
    MeasureActivations<DailyLetterPickup>(state, chunk);
}
BENCHMARK(BM_ChunkActivationWithDailyLetters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunOnSimulatedPhone(argc, argv,
                               {{"BM_IdleFrameWithEventTimers", "BM_IdleFrameWithEngineTimers"},
                                {"BM_ChunkActivationWithCharacterLetters", "BM_ChunkActivationWithDailyLetters"}});
}
