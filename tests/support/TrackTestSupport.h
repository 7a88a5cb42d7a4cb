#pragma once
// Small track contents written inline, and a rig that lays one route of them frame
// by frame on the engine's clock, without a run controller.
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/math/Random.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/pools/Stowage.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/OnboardingSave.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"
#include "track/builders/RouteBuilder.h"
#include "track/chunks/RouteChunk.h"
#include "track/content/TrackContent.h"
#include "track/placeholders/MultiplePlaceholderPrefabProvider.h"
#include "track/placeholders/RandomizerOnlineSettings.h"
#include "track/routes/Route.h"
#include "track/sections/RouteSection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tracktest {

// Content files by path; the index is made from the four lists.
struct Files {
    std::string props = R"({"props": []})";
    std::string chunks;
    std::string sections;
    std::string routes;

    std::map<std::string, std::string> ByPath() const {
        return {{"Index", R"({"format": 1, "props": ["Props"], "chunks": ["Chunks"], "sections": ["Sections"],
                               "routes": ["Routes"]})"},
                {"Props", props},
                {"Chunks", chunks},
                {"Sections", sections},
                {"Routes", routes}};
    }
};

inline TrackContent::TextSource SourceOf(std::map<std::string, std::string> files) {
    return [files = std::move(files)](std::string_view path) -> std::optional<std::string> {
        auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

inline std::unique_ptr<TrackContent> LoadOrFail(const Files& files) {
    std::string error;
    std::unique_ptr<TrackContent> content = TrackContent::Load(error, "Index", SourceOf(files.ByPath()));
    EXPECT_TRUE(content) << error;
    return content;
}

// One route of the given template, laid while the test moves a runner z forward.
class RouteRig {
public:
    RouteRig(Route* prefab, uint32_t seed, RouteManager* manager = nullptr,
             SectionSpawnMode sections = SectionSpawnMode::All, ChunkBuildMode chunks = ChunkBuildMode::Normal)
        : random(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(seed)) {
        route = engine::Instantiate(prefab->gameObject())->GetComponent<Route>();
        route->Initialize(manager, engine::Vector3::zero(), sections, chunks, RouteType::None, random);
    }
    ~RouteRig() {
        if (route) route->Builder()->Destruct();
    }
    RouteBuilder& Builder() const { return *route->Builder(); }

    VARNOK::Common::Utilities::VarnokRandom random;
    Route* route = nullptr;
};

// A fresh engine, pools, save and shared memories for every test on a simulated
// device; the player has done the tutorial.
class TrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        DeviceInfo::ResetForTests();
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        VARNOK::Components::Utilities::Stowage::ResetForTests();
        MultiplePlaceholderPrefabProvider::ResetSharedMemoryForTests();
        RandomizerOnlineSettings::SpawnThreshold = -1;
        OnboardingSave::SetIsTutorialCompleted(true);
        engine::Random::InitState(42);
    }
    void TearDown() override {
        rig.reset();
        content.reset();
        EngineTest::TearDown();
        VARNOK::Components::Utilities::Stowage::ResetForTests();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        DeviceInfo::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
    }
    // The route of the named template, laid from game z 0 with the seed.
    RouteBuilder& Lay(const std::string& routeName, uint32_t seed = 1, RouteManager* manager = nullptr) {
        rig = std::make_unique<RouteRig>(content->GetRoute(routeName), seed, manager);
        return rig->Builder();
    }
    // One frame: the builder's pass at runner z, then the engine's frame.
    void Step(float z) {
        rig->route->UpdateRoute(z, rig->random);
        Frame();
    }

    TempFolder folder;
    std::unique_ptr<TrackContent> content;
    std::unique_ptr<RouteRig> rig;
};

// A chunk description of a number of blocks with no objects.
inline std::string PlainChunk(const std::string& name, int blocks, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "blocks": )" + std::to_string(blocks) + extra + "}";
}

} // namespace tracktest
