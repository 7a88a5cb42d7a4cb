// A full rebuild of the store list (about 30 cells; four limited deals and the filler
// deal drawing their models into render textures) in the shown screen, against the
// peer the player would otherwise get: the screen thrown away and loaded anew from
// its template. After 100 rebuilds the live render textures and the preview cameras
// must be what they were at the first build's peak.
#include "EngineScope.h"
#include "PreviewTextures.h"
#include "RatioReporter.h"

#include "engine/loop/Application.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/hooks/RemoteSettings.h"
#include "storage/save/SaveManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/models/RenderTextureManager.h"
#include "ui/store/screen/StoreScreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

class Settings : public IRemoteSettings {
public:
    bool HasValue(std::string_view key) const override { return values.contains(std::string(key)); }
    bool TryGetValue(std::string_view key, std::string& value) const override {
        auto found = values.find(std::string(key));
        if (found == values.end()) return false;
        value = found->second;
        return true;
    }
    int32_t GetValue(std::string_view key, int32_t defaultValue) const override {
        auto found = values.find(std::string(key));
        return found == values.end() ? defaultValue : std::atoi(found->second.c_str());
    }
    std::map<std::string, std::string> values;
};

// The shipped resources with deal folders of the benchmark's own: two wide and two
// small limited characters, so the filler deal takes the third small slot.
struct StoreWorld {
    fs::path folder = fs::temp_directory_path() / ("store-bench-" + std::to_string(::getpid()));
    std::string originalRoot = engine::Resources::Root();
    Settings settings;

    StoreWorld() {
        fs::create_directories(folder / "resources" / "EventSales");
        fs::create_directories(folder / "resources" / "Promotions");
        fs::create_directories(folder / "save");
        for (const auto& entry : fs::directory_iterator(originalRoot)) {
            const std::string name = entry.path().filename().string();
            if (name != "Promotions" && name != "EventSales")
                fs::create_directory_symlink(fs::absolute(entry.path()), folder / "resources" / name);
        }
        const char* characters[] = {"frank", "ziggy", "king", "lucy"};
        for (int i = 0; i < 4; ++i) {
            settings.values[std::string("character_starttime_") + characters[i]] = "1-1-2000";
            settings.values[std::string("character_expiretime_") + characters[i]] = "1-1-2099";
            std::ofstream(folder / "resources" / "EventSales" / ("Sale" + std::to_string(i) + ".json"))
                << R"({"type": "StoreEventContainerPayload", "character": {"charID": ")" << characters[i]
                << R"("}, "cellAppearancePayload": {"canBeWide": )" << (i < 2 ? "true" : "false") << "}}";
        }
        engine::Resources::SetRoot((folder / "resources").string());
        engine::Application::SetPersistentDataPath((folder / "save").string());
        engine::PlayerPrefs::SetStorageFolder((folder / "save").string());
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        SaveManager::ResetForTests();
        SaveManager::Init();
        RemoteSettings::Install(&settings);
        StoreScreen::RegisterTemplate();
    }
    ~StoreWorld() {
        StoreScreen::UnregisterTemplate();
        RemoteSettings::Remove(&settings);
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        engine::Resources::SetRoot(originalRoot);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

struct Scene {
    EngineScope scope;
    Menus::RenderTextureManager* manager = nullptr;
    GameObject* cameraPrefab = GameObject::CreateAsset("PreviewCamera");

    Scene() { manager = CreatePreviewTextureManager(*cameraPrefab); }
    StoreScreen* Load() {
        const GameObject* prefab = engine::Resources::LoadTemplate(
            std::string(UIScreenController::SCREEN_RESOURCE_PATH) + std::string(UIScreens::STORE_SCREEN));
        auto* store = engine::Instantiate(prefab)->GetComponent<StoreScreen>();
        store->InitializeScreen();
        store->ShowIfInactive();
        scope.Frame();
        return store;
    }
};

constexpr int kRebuilds = 100;

void Report(benchmark::State& state, int64_t texturesAtPeak, int64_t texturesAfter, size_t camerasAtPeak,
            size_t camerasAfter, int cells) {
    state.counters["textures_at_first_peak"] = static_cast<double>(texturesAtPeak);
    state.counters["textures_after_100"] = static_cast<double>(texturesAfter);
    state.counters["cameras_at_first_peak"] = static_cast<double>(camerasAtPeak);
    state.counters["cameras_after_100"] = static_cast<double>(camerasAfter);
    state.counters["list_children"] = static_cast<double>(cells);
}

// Ours: the shown screen rebuilds its list in place.
void BM_StoreRebuildInPlace(benchmark::State& state) {
    StoreWorld world;
    Scene scene;
    StoreScreen* store = scene.Load();
    const int64_t texturesAtPeak = engine::RenderTexture::liveCount();
    const size_t camerasAtPeak = scene.manager->cameras().size();
    int rebuilds = 0;
    for (auto _ : state) {
        store->RefreshContent();
        scene.scope.Frame();
        ++rebuilds;
    }
    while (rebuilds++ < kRebuilds) {
        store->RefreshContent();
        scene.scope.Frame();
    }
    Report(state, texturesAtPeak, engine::RenderTexture::liveCount(), camerasAtPeak, scene.manager->cameras().size(),
           store->contentRoot()->transform()->childCount());
}
BENCHMARK(BM_StoreRebuildInPlace)->Unit(benchmark::kMillisecond);

// The peer: the whole screen destroyed and loaded again from its template.
void BM_StoreReloadedFromTemplate(benchmark::State& state) {
    StoreWorld world;
    Scene scene;
    StoreScreen* store = scene.Load();
    const int64_t texturesAtPeak = engine::RenderTexture::liveCount();
    const size_t camerasAtPeak = scene.manager->cameras().size();
    int reloads = 0;
    auto reload = [&] {
        engine::Destroy(store->gameObject());
        scene.scope.Frame();
        store = scene.Load();
    };
    for (auto _ : state) {
        reload();
        ++reloads;
    }
    while (reloads++ < kRebuilds)
        reload();
    Report(state, texturesAtPeak, engine::RenderTexture::liveCount(), camerasAtPeak, scene.manager->cameras().size(),
           store->contentRoot()->transform()->childCount());
}
BENCHMARK(BM_StoreReloadedFromTemplate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_StoreRebuildInPlace", "BM_StoreReloadedFromTemplate"}}, "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
