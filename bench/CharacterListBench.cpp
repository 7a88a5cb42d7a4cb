// The character screen's list of 50 characters: a finger scrolling it a slot a
// frame, re-ranking the slots, keeping at most 9 models around the centre and
// loading the missing ones by rank with 3 or 6 bundle requests in flight; against a
// list that, on every centre change, throws its 9 models away and builds the
// window again at once. And the first build of the 9 models around the first centre,
// against the same 9 previews built one after the other straight from the factory.
// Model items come from memory (no bundle files), so the time is the list's own.
#include "EngineScope.h"
#include "MenuBenchScene.h"
#include "RatioReporter.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/hooks/AssetBundleItems.h"
#include "progression/records/Characters.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/bundles/Factories.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/DebugSave.h"
#include "ui/menus/characters/CharacterListManager.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreenManager.h"

#include <benchmark/benchmark.h>

#include <boost/describe/enum_to_string.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace UI::Screens::CharacterScreenInternal;
using Id = Characters::CharacterId;

// Sets the list's length, the number of slots and items made, and where the scroll turns round.
// The character order is read at indices 0 to 49, so it must have at least this many entries.
constexpr size_t kCharacters = 50;

std::string NameOf(Id id) {
    return boost::describe::enum_to_string(id, "?");
}

// Answers the list from fixed values and two fields the benchmarks can write: `initial` before a
// first build and `centre` on each scroll step. The callbacks do nothing, so no screen work is
// mixed into the list's time.
class Owner : public ICharacterListOwner {
public:
    Id initiallyCenteredCharacter() const override { return initial; }
    int32_t cachedCenteredIndex() const override { return centre; }
    bool charactersEnabled() const override { return true; }
    engine::Vector3 scrollCharacterPosition() const override { return {0, -20, 0}; }
    engine::Vector3 scrollCharacterRotation() const override { return {53, 183, 360}; }
    void OnInitialModelLoadingComplete() override {}
    void OnSingleModelLoaded(Id) override {}
    void ScaleScrollModels(bool, int32_t) override {}
    Id initial = Id::slick;
    int32_t centre = 0;
};

// The menu scene: a save of its own, the factory, 50 characters' items and slots.
class ListScene {
public:
    // The request limit isn't passed on as a number: more than 3 picks the High performance level,
    // anything else Low, so 6 runs as High and 3 as Low. The override is set before the device
    // info and the bundle manager are reset, so whatever they work out afterwards can start from
    // it.
    ListScene(EngineScope& scope, int32_t inFlight) : m_scope(scope) {
        DebugSave::SetOverridePerformanceLevel(inFlight > 3 ? static_cast<int32_t>(PerformanceLevel::High)
                                                            : static_cast<int32_t>(PerformanceLevel::Low));
        DeviceInfo::ResetForTests();
        AssetBundleManager::ResetForTests();
        UI::Screens::CharacterScreenManager::ResetForTests();
        AssetBundleItems::Install(&m_items);
        std::vector<AssetBundleMapping> mappings;
        for (size_t i = 0; i < kCharacters; ++i) {
            const Id id = Characters::characterOrder()[i];
            // One name ties the pieces together: it names the asset, is the key in the in-memory
            // items, and is what the factory is asked for in BM_NinePreviewsFromTheFactory.
            engine::GameObject* item = engine::GameObject::CreateAsset(NameOf(id));
            auto* assets = item->AddComponent<CharacterAssetsBundle>();
            assets->MainMesh = std::make_shared<engine::Mesh>(NameOf(id) + " body");
            assets->HeadMesh = std::make_shared<engine::Mesh>(NameOf(id) + " head", 2);
            assets->ScrollbarPose = std::make_shared<engine::AnimationClip>("pose", 1.0f);
            m_items.items[NameOf(id)] = item;
            mappings.emplace_back().SetCharacterId(id);
            ids.push_back(id);
        }
        AssetBundleManager::Instance();
        Factories::Instance().SetMappings(mappings);
        factory = engine::GameObject::Create("Factory")->AddComponent<Menus::CharacterModelPreviewFactory>();
        factory->characterModelPreviewPrefab = engine::Ref<engine::GameObject>(CharacterPreviewTemplate());
        Build();
    }
    // The body runs before the members are destroyed, so the items are unhooked while they still
    // exist. The list goes first, ahead of the items and managers behind its models. The scope is
    // held by reference, which is why each benchmark declares it before the scene.
    ~ListScene() {
        list.reset();
        AssetBundleItems::Remove(&m_items);
        AssetBundleManager::ResetForTests();
        UI::Screens::CharacterScreenManager::ResetForTests();
        DebugSave::SetOverridePerformanceLevel(-1);
        DeviceInfo::ResetForTests();
    }
    ListScene(const ListScene&) = delete;
    ListScene& operator=(const ListScene&) = delete;

    // Makes a new list and one slot object per character under a new grid. It overwrites both
    // members, so a second call must follow Drop; that is how BM_FirstBuildOfNine gets an empty
    // list for each iteration.
    void Build() {
        list = std::make_unique<CharacterListManager>(kCharacters, &owner);
        engine::GameObject* grid = engine::GameObject::Create("Grid");
        for (size_t i = 0; i < kCharacters; ++i) {
            engine::GameObject* slotObject = engine::GameObject::Create(NameOf(ids[i]));
            slotObject->transform()->SetParent(grid->transform(), false);
            auto* slot = slotObject->AddComponent<CharacterScrollListSlot>();
            engine::GameObject* cell = engine::GameObject::Create("cell");
            cell->transform()->SetParent(slotObject->transform(), false);
            slot->ui = engine::Ref<ScrollListCharacterUI>(cell->AddComponent<ScrollListCharacterUI>());
            slot->index = static_cast<int32_t>(i);
            slot->characterId = ids[i];
            list->Set(slot->index, slot);
        }
        m_grid = grid;
    }
    // The list goes before the grid because it points at slots that live on the grid's children.
    // Clearing the pointer makes a second Drop do nothing.
    void Drop() {
        list.reset();
        if (m_grid) engine::Destroy(m_grid);
        m_grid = nullptr;
    }
    void Frame() { m_scope.Frame(); }
    size_t Models() const {
        size_t n = 0;
        for (CharacterScrollListSlot* slot : list->slots())
            n += slot->modelReady() ? 1 : 0;
        return n;
    }

    Owner owner;
    std::vector<Id> ids;
    Menus::CharacterModelPreviewFactory* factory = nullptr;
    std::unique_ptr<CharacterListManager> list;

private:
    EngineScope& m_scope;
    BenchSave m_save{"character-list-bench"};
    MemoryCharacterItems m_items;
    engine::GameObject* m_grid = nullptr;
};

// The centre moves a slot a frame, turning at the ends.
struct Bouncer {
    int32_t centre = 0;
    int32_t step = 1;
    int32_t Next() {
        // The turn is decided before the move, so an end is visited once and the centre stays
        // within 0 to 49: at 49 with step 1 the sum of 50 flips the step and gives 48, and at 0
        // with step -1 the result is 1.
        if (centre + step < 0 || centre + step >= static_cast<int32_t>(kCharacters)) step = -step;
        centre += step;
        return centre;
    }
};

void BM_ScrollRanked(benchmark::State& state) {
    EngineScope scope;
    ListScene scene(scope, static_cast<int32_t>(state.range(0)));
    scene.list->LoadAInitialModels();
    Bouncer bouncer;
    size_t most = 0;
    for (auto _ : state) {
        scene.owner.centre = bouncer.Next();
        scene.list->UpdateSlotsState(scene.owner.centre);
        scene.Frame();
        // Sampled after the frame, so models finished in it count. The peak over the run shows
        // whether the limit of 9 held.
        most = std::max(most, scene.Models());
    }
    state.counters["most models"] = static_cast<double>(most);
    // Read back from the manager instead of copied from the argument, so the report shows the
    // limit really in force.
    state.counters["in flight"] =
        static_cast<double>(AssetBundleManager::Instance().simultaneousCharacterBundleRequests());
}
// The argument name becomes part of the benchmark's name, as in BM_ScrollRanked/inFlight:3, and
// the pairs in main spell it that way.
BENCHMARK(BM_ScrollRanked)->Arg(3)->Arg(6)->ArgName("inFlight")->Unit(benchmark::kMicrosecond);

// The naive list: every centre change drops the window's models and builds the new
// window at once.
void BM_ScrollRebuildWindow(benchmark::State& state) {
    EngineScope scope;
    ListScene scene(scope, 3);
    Bouncer bouncer;
    for (auto _ : state) {
        scene.owner.centre = bouncer.Next();
        // Goes over all 50 slots, with or without a model. Emptying them first leaves the whole
        // window pending, so the call below has the full set to build again.
        for (CharacterScrollListSlot* slot : scene.list->slots())
            slot->DestroyModel();
        scene.list->LoadModelsSynchronously(scene.list->GetPrioritizedPendingSlots(scene.owner.centre, false));
        scene.Frame();
    }
}
BENCHMARK(BM_ScrollRebuildWindow)->Unit(benchmark::kMicrosecond);

void BM_FirstBuildOfNine(benchmark::State& state) {
    EngineScope scope;
    ListScene scene(scope, 3);
    // Index 25 is far from both ends, so the window has four neighbours on each side: 21 to 29,
    // the same nine characters BM_NinePreviewsFromTheFactory builds. Build keeps the owner, so
    // this holds for every iteration.
    scene.owner.initial = scene.ids[25];
    for (auto _ : state) {
        scene.list->LoadAInitialModels();
        state.PauseTiming();
        // No frame has run yet, so nine here means that all were ready when the call returned. The
        // check has to come before Drop, which takes the slots away.
        if (scene.Models() != 9) state.SkipWithError("the window holds 9 models");
        scene.Drop();
        scene.Frame();
        scene.Build();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstBuildOfNine)->Unit(benchmark::kMicrosecond);

// The same 9 previews straight from the factory, parented nowhere.
void BM_NinePreviewsFromTheFactory(benchmark::State& state) {
    EngineScope scope;
    ListScene scene(scope, 3);
    std::vector<engine::GameObject*> built;
    for (auto _ : state) {
        // Both ends are included, which makes nine. The previews come back through the callback
        // and are kept for the untimed clean-up.
        for (int32_t i = 21; i <= 29; ++i)
            scene.factory->GetCharacterModelPreview(
                NameOf(scene.ids[static_cast<size_t>(i)]), 0, [&](engine::GameObject* m) { built.push_back(m); },
                false);
        state.PauseTiming();
        for (engine::GameObject* m : built)
            engine::Destroy(m);
        built.clear();
        scene.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NinePreviewsFromTheFactory)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Pairs are matched by registered name, arguments included, so a benchmark renamed above must
    // be renamed here too.
    RatioReporter reporter({{"BM_ScrollRanked/inFlight:3", "BM_ScrollRebuildWindow"},
                            {"BM_ScrollRanked/inFlight:6", "BM_ScrollRebuildWindow"},
                            {"BM_FirstBuildOfNine", "BM_NinePreviewsFromTheFactory"}},
                           "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
