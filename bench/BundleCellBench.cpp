// The bundle cell set up again and again (as each purchase success and store rebuild
// does): ours keeps one render-texture set-up per cell and draws it again; the peer
// makes a fresh set-up per call and drops the old one, whose camera stays lent. The
// cameras lent after 100 set-ups are counters.
#include "EngineScope.h"
#include "PreviewTextures.h"
#include "RatioReporter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "ui/menus/models/RenderTextureManager.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/screen/deals/StoreBundleContainer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using engine::GameObject;

namespace {

constexpr int kSetups = 100;

struct Cell {
    EngineScope scope;
    GameObject* star = GameObject::CreateAsset("Star");
    GameObject* cameraPrefab = GameObject::CreateAsset("PreviewCamera");
    Menus::RenderTextureManager* manager = nullptr;
    StoreBundleContainer* cell = nullptr;
    std::shared_ptr<StoreEventContainerPayload> payload =
        engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("bundle");

    Cell() {
        manager = CreatePreviewTextureManager(*cameraPrefab);
        GameObject* object = GameObject::Create("BundleCell");
        cell = object->AddComponent<StoreBundleContainer>();
        auto* texture = GameObject::Create("Models")->AddComponent<engine::ui::TextureWidget>();
        texture->SetDimensions(140, 100);
        cell->_texture = texture;
        cell->_starObject.prefab = engine::Ref<GameObject>(star);
    }
};

void BM_BundleCellSetupKeepsItsTexture(benchmark::State& state) {
    int32_t lent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cell = std::make_unique<Cell>();
        state.ResumeTiming();
        for (int i = 0; i < kSetups; ++i)
            cell->cell->Setup(cell->payload);
        state.PauseTiming();
        lent = cell->manager->lentCount();
        cell.reset();
        state.ResumeTiming();
    }
    state.counters["cameras_lent_after"] = lent;
}
BENCHMARK(BM_BundleCellSetupKeepsItsTexture)->Unit(benchmark::kMillisecond);

// The peer: the same drawing through a fresh set-up per call, the old one dropped.
void BM_BundleCellFreshSetupEachTime(benchmark::State& state) {
    int32_t lent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cell = std::make_unique<Cell>();
        std::vector<std::unique_ptr<Menus::CharacterBoardBundleRenderTextureSetup>> dropped;
        state.ResumeTiming();
        for (int i = 0; i < kSetups; ++i) {
            auto setup = std::make_unique<Menus::CharacterBoardBundleRenderTextureSetup>();
            Menus::CameraSettings camera;
            camera.backgroundColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
            setup->SetupWithOutfit({}, cell->cell->_texture.get(), {cell->cell->_starObject}, &camera, true);
            // Kept only so that the run frees it; the cell forgets it.
            dropped.push_back(std::move(setup));
        }
        state.PauseTiming();
        lent = cell->manager->lentCount();
        dropped.clear();
        cell.reset();
        state.ResumeTiming();
    }
    state.counters["cameras_lent_after"] = lent;
}
BENCHMARK(BM_BundleCellFreshSetupEachTime)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_BundleCellSetupKeepsItsTexture", "BM_BundleCellFreshSetupEachTime"}}, "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
