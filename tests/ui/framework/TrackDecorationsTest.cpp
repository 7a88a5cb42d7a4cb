// The track's templates with the interface's decorations installed as the game starts
// them: what their renderers draw follows their track objects, and a weaker device draws
// the ferry's hull with the cheaper shader.
#include "support/RunTestSupport.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "foundation/components/quality/QualityManager.h"
#include "foundation/random/pools/Stowage.h"
#include "game/run/Game.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/content/TrackContent.h"
#include "track/hooks/TrackDecorations.h"
#include "track/movers/Activities.h"
#include "track/movers/MovingTrain.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderLifecycle.h"
#include "ui/framework/effects/decorations/RendererActivator.h"
#include "ui/framework/effects/decorations/TrackDecorationEffects.h"
#include "ui/framework/effects/rendering/PerformanceLevelShaderSwapPrefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace runtest;
using VARNOK::Components::Utilities::Stowage;

namespace {

class TrackDecorationsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Stowage::ResetForTests();
        // The simulated phone of the game: a Low device.
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        DeviceInfo::ResetForTests();
        DeviceInfo::InstallQualityQuery();
        TrackDecorations::Install(&decorations);
        hooks.InstallAll();
        BuildScene();
        std::string error;
        content = TrackContent::Load(error);
        ASSERT_TRUE(content) << error;
    }
    void TearDown() override {
        for (const engine::Ref<engine::GameObject>& copy : copies)
            if (copy) engine::DestroyImmediate(copy.get());
        content.reset();
        RunFixture::TearDown();
        TrackDecorations::Remove(&decorations);
        VARNOK::Common::Visuals::QualityManager::SetHighPerformanceDeviceQuery(nullptr);
        Stowage::ResetForTests();
        DeviceInfo::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
    }
    float RunnerZ() const { return VARNOK::Orvane::Game::Charactercontroller()->transform()->position().z; }
    engine::GameObject* Copy(engine::GameObject* prefab, float z) {
        engine::GameObject* copy = engine::Instantiate(prefab);
        copy->transform()->SetPosition({0, 0, z});
        copies.emplace_back(copy);
        Frame();
        return copy;
    }
    static void Activate(engine::GameObject* root, bool active) {
        for (TrackObject* track : root->GetComponentsInChildren<TrackObject>(true)) {
            if (!track->gameObject()->activeInHierarchy()) continue;
            if (active)
                track->Activate();
            else
                track->Deactivate();
        }
    }

    TrackDecorationEffects decorations;
    std::unique_ptr<TrackContent> content;
    std::vector<engine::Ref<engine::GameObject>> copies;
};

engine::Renderer* RendererNamed(engine::GameObject* root, const std::string& name) {
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true))
        if (renderer->name() == name) return renderer;
    return nullptr;
}

} // namespace

// The start's plain puddle (the Low phone's) is drawn while its chunk is in play and hidden while the chunk
// waits in the pool.
TEST_F(TrackDecorationsTest, TheStartsPuddleIsDrawnOnlyWhileItsChunkIsInPlay) {
    engine::GameObject* chunk = Copy(content->Chunk("start_4")->gameObject(), RunnerZ() + 100);
    engine::Renderer* puddle = RendererNamed(chunk, "puddle");
    ASSERT_NE(puddle, nullptr);
    ASSERT_NE(puddle->GetComponent<UI::Effects::RendererActivator>(), nullptr);
    EXPECT_FALSE(puddle->enabled()) << "hidden until the chunk comes into play";
    Activate(chunk, true);
    EXPECT_TRUE(puddle->enabled());
    Activate(chunk, false);
    EXPECT_FALSE(puddle->enabled());
}

// A moving train's cars are drawn while the train is in play, and not before or after.
TEST_F(TrackDecorationsTest, AMovingTrainsCarsAreDrawnOnlyWhileTheTrainIsInPlay) {
    engine::GameObject* train = Copy(content->Prop("train_moving"), RunnerZ() + 300);
    ASSERT_NE(train->GetComponentInChildren<MovingTrain>(true), nullptr);
    std::vector<engine::Renderer*> cars = train->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_FALSE(cars.empty());
    for (engine::Renderer* car : cars)
        EXPECT_FALSE(car->enabled());
    Activate(train, true);
    for (engine::Renderer* car : cars)
        EXPECT_TRUE(car->enabled());
    Activate(train, false);
    for (engine::Renderer* car : cars)
        EXPECT_FALSE(car->enabled());
}

// On the Low phone the ferry that the start spawns draws its hull with the cheaper
// shader, through copies of the hull's materials; its deck keeps its own.
TEST_F(TrackDecorationsTest, OnALowDeviceTheFerrysHullDrawsWithTheCheaperShader) {
    ASSERT_EQ(DeviceInfo::Instance().performanceLevel(), DeviceInfo::PerformanceLevel::Low);
    engine::GameObject* ferryProp = content->Prop("ferry");
    ASSERT_NE(ferryProp->GetComponent<UI::Effects::PerformanceLevelShaderSwapPrefab>(), nullptr);
    const std::shared_ptr<engine::Material> shared = RendererNamed(ferryProp, "ferry_hull")->materials().at(0);
    engine::GameObject* chunk = Copy(content->Chunk("start_4")->gameObject(), RunnerZ() + 100);
    Activate(chunk, true);
    auto* ferry = chunk->GetComponentInChildren<MovingObjectActivity>(true);
    ASSERT_NE(ferry, nullptr);
    ASSERT_NE(ferry->_movingObject.get(), nullptr);
    ASSERT_TRUE(ferry->_movingObject->GetPlaceholder()->HasSpawnedInstances());
    engine::GameObject* spawned = ferry->_movingObject->GetPlaceholder()->transform()->GetChild(0)->gameObject();
    engine::Renderer* hull = RendererNamed(spawned, "ferry_hull");
    engine::Renderer* deck = RendererNamed(spawned, "ferry_deck");
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(deck, nullptr);
    ASSERT_FALSE(hull->materials().empty());
    EXPECT_EQ(hull->materials()[0]->shaderName(), "Orvane/UnlitFlat");
    EXPECT_NE(deck->materials().at(0)->shaderName(), "Orvane/UnlitFlat");
    EXPECT_EQ(shared->shaderName(), "ferry_hull") << "the shared material stays as it is";
}
