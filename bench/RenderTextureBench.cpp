// Previews in a scrolling list: 20 widgets lend and release pooled preview cameras as
// they scroll in and out (1,000 lends), with the textures and cameras alive at the
// peak as counters, against a naive form that makes a camera per preview and
// destroys it on release. And the fitting of a 50,000-vertex model into a widget.
#include "EngineScope.h"
#include "PreviewTextures.h"
#include "RatioReporter.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/extensions/UIExtensionsModels.h"
#include "foundation/utilities/text/Layers.h"
#include "ui/menus/models/RenderTextureCamera.h"
#include "ui/menus/models/RenderTextureManager.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using engine::GameObject;

namespace {

// The visible cells form a window of 6 moving round a ring of 20. The first 6 previews count as
// lends, which leaves 994 steps to reach 1,000.
constexpr int kWidgets = 20;
constexpr int kVisible = 6;
constexpr int kLends = 1000;

// The stage both scrolling benchmarks share. `scope` is declared first so that it exists before
// the assets are created and is destroyed after the other members; the object pointers are raw and
// are not deleted here.
struct PreviewList {
    EngineScope scope;
    GameObject* objectPrefab = GameObject::CreateAsset("Board");
    GameObject* cameraPrefab = GameObject::CreateAsset("PreviewCamera");
    Menus::RenderTextureManager* manager = nullptr;
    std::vector<engine::ui::TextureWidget*> widgets;

    PreviewList() {
        // This also gives the camera template its Camera component and its anchor child, which the
        // naive benchmark relies on although it never uses the manager.
        manager = CreatePreviewTextureManager(*cameraPrefab);
        for (int i = 0; i < kWidgets; ++i) {
            auto* widget = GameObject::Create("Cell")->AddComponent<engine::ui::TextureWidget>();
            widget->SetDimensions(150, 100);
            widgets.push_back(widget);
        }
    }
    std::vector<Menus::RenderTextureObject> Objects() const {
        Menus::RenderTextureObject object;
        object.prefab = engine::Ref<GameObject>(objectPrefab);
        return {object};
    }
};

// Ours: the setups lend pooled cameras; a cell scrolled out is switched off, which
// gives its camera back, and the cell scrolled in builds anew.
void BM_PooledPreviewsScrolling(benchmark::State& state) {
    // Declared outside the loop, so the counters report the highest peak over all iterations.
    int64_t peakTextures = 0;
    size_t peakCameras = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<PreviewList>();
        std::vector<std::unique_ptr<Menus::DefaultRenderTextureSetup>> setups;
        // Taken once the list exists, so the texture the manager holds as its template is not
        // counted among the previews.
        const int64_t texturesBefore = engine::RenderTexture::liveCount();
        state.ResumeTiming();
        for (int i = 0; i < kWidgets; ++i) {
            setups.push_back(std::make_unique<Menus::DefaultRenderTextureSetup>());
            // Cells 0 to 5 start switched on and set up. The others start switched off, with a
            // setup object that is not yet used.
            list->widgets[static_cast<size_t>(i)]->gameObject()->SetActive(i < kVisible);
            if (i < kVisible)
                setups.back()->Setup(list->widgets[static_cast<size_t>(i)], list->Objects(), nullptr, false, true);
        }
        int lends = kVisible;
        // Each step switches one cell off and one on, so 6 stay visible. Step 0 swaps cell 0 for
        // cell 6; step 14 swaps cell 14 for cell 0, the first cell to come back.
        for (int step = 0; lends < kLends; ++step) {
            const size_t out = static_cast<size_t>(step % kWidgets);
            const size_t in = static_cast<size_t>((step + kVisible) % kWidgets);
            list->widgets[out]->gameObject()->SetActive(false);
            auto* widget = list->widgets[in];
            // A setup that is already initialised needs only its cell switched on. Cells 6 to 19
            // arrive for the first time in steps 0 to 13, and there the cell is switched on before
            // Setup runs.
            if (setups[in]->isInitialized())
                widget->gameObject()->SetActive(true);
            else {
                widget->gameObject()->SetActive(true);
                setups[in]->Setup(widget, list->Objects(), nullptr, false, true);
            }
            ++lends;
            // One engine frame per ten steps, 100 in all; the naive form keeps the same rhythm, so
            // frames weigh equally on both sides of the ratio.
            if (step % 10 == 0) list->scope.Frame();
            peakTextures = std::max(peakTextures, engine::RenderTexture::liveCount() - texturesBefore);
            peakCameras = std::max(peakCameras, list->manager->cameras().size());
        }
        state.PauseTiming();
        // The setups were given widgets of the list, so they go first, while the engine scope
        // inside the list still stands. Teardown stays outside the timing.
        setups.clear();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["live_textures_at_peak"] = static_cast<double>(peakTextures);
    state.counters["cameras_at_peak"] = static_cast<double>(peakCameras);
}
BENCHMARK(BM_PooledPreviewsScrolling)->Unit(benchmark::kMillisecond);

// The naive form: a camera object and texture made per preview shown, destroyed
// when it scrolls out.
void BM_NaivePreviewsScrolling(benchmark::State& state) {
    int64_t peakTextures = 0;
    int64_t peakCameras = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<PreviewList>();
        // Indexed like the widgets; null marks a cell with no preview.
        std::vector<GameObject*> cameras(kWidgets, nullptr);
        const int64_t texturesBefore = engine::RenderTexture::liveCount();
        state.ResumeTiming();
        int64_t live = 0;
        // Builds one preview from nothing: camera, texture and object. The caller makes sure the
        // slot is empty, since a camera already stored there would be overwritten without being
        // destroyed.
        auto show = [&](size_t i) {
            GameObject* go = engine::Instantiate(list->cameraPrefab);
            auto* camera = go->GetComponent<engine::Camera>();
            // Made anew for each preview and handed to both the camera that draws into it and the
            // widget that shows it.
            auto texture = std::make_shared<engine::RenderTexture>(300, 200, 16);
            camera->SetTargetTexture(texture);
            list->widgets[i]->SetMainTexture(texture);
            GameObject* object = engine::Instantiate(list->objectPrefab);
            // Child 0 is the anchor that CreatePreviewTextureManager attached to the template; the
            // copy of the template brings its own.
            object->transform()->SetParent(go->transform()->GetChild(0), false);
            cameras[i] = go;
            ++live;
        };
        for (size_t i = 0; i < kVisible; ++i)
            show(i);
        int lends = kVisible;
        for (int step = 0; lends < kLends; ++step) {
            const size_t out = static_cast<size_t>(step % kWidgets);
            const size_t in = static_cast<size_t>((step + kVisible) % kWidgets);
            // The release comes before the new preview, so `live` dips to 5 and returns to 6. A
            // cell is released 14 steps before it is shown again, which keeps the slot that show()
            // fills empty.
            if (cameras[out]) {
                // Takes the texture off the widget before the camera object is destroyed.
                list->widgets[out]->SetMainTexture(nullptr);
                engine::Destroy(cameras[out]);
                cameras[out] = nullptr;
                --live;
            }
            show(in);
            ++lends;
            if (step % 10 == 0) list->scope.Frame();
            peakTextures = std::max(peakTextures, engine::RenderTexture::liveCount() - texturesBefore);
            // `live` falls as soon as Destroy is called, so this peak counts the previews on show,
            // while the texture peak comes from the engine's own live count.
            peakCameras = std::max(peakCameras, live);
        }
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["live_textures_at_peak"] = static_cast<double>(peakTextures);
    state.counters["cameras_at_peak"] = static_cast<double>(peakCameras);
}
BENCHMARK(BM_NaivePreviewsScrolling)->Unit(benchmark::kMillisecond);

// Iterative fitting (two passes) of a 50,000-vertex model into a widget.
void BM_FitLargeModel(benchmark::State& state) {
    EngineScope scope;
    engine::Screen::SetResolution(1080, 1920);
    auto* camera = GameObject::Create("ModelCamera")->AddComponent<engine::Camera>();
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetPosition({0, 0, 10});
    auto mesh = std::make_shared<engine::Mesh>("big");
    std::vector<engine::Vector3> vertices;
    vertices.reserve(50000);
    // A grid of 250 columns by 200 rows, running from -0.5 to about 0.5 both ways; the last term
    // adds a slight depth of 0 to 0.06.
    for (int i = 0; i < 50000; ++i)
        vertices.push_back({static_cast<float>(i % 250) * 0.004f - 0.5f, static_cast<float>(i / 250) * 0.005f - 0.5f,
                            static_cast<float>(i % 7) * 0.01f});
    mesh->SetVertices(std::move(vertices));
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* widget = GameObject::Create("Guide")->AddComponent<engine::ui::Widget>();
    widget->SetDimensions(300, 200);
    for (auto _ : state) {
        // The transform is not reset between iterations, so each fit after the first starts from
        // the result of the one before.
        Tessal::Common::Extensions::Models::UIExtensions::FitToWidget(*model->transform(), *camera, *widget);
        benchmark::DoNotOptimize(model->transform()->localScale());
    }
}
BENCHMARK(BM_FitLargeModel)->Unit(benchmark::kMicrosecond);

} // namespace

// Only the scrolling pair gets a ratio line; the fitting benchmark has no peer and shows its time
// in the ordinary report.
int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_PooledPreviewsScrolling", "BM_NaivePreviewsScrolling"}}, "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
