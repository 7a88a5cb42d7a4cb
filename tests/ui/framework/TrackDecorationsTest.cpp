// The track's templates with the interface's decorations installed as the game starts
// them: what their renderers draw follows their track objects, and a weaker device draws
// the ferry's hull with the cheaper shader.
#include "support/RunTestSupport.h"

#include "engine/math/Random.h"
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
#include "ui/framework/effects/decorations/Mirror.h"
#include "ui/framework/effects/decorations/RandomizeOffset.h"
#include "ui/framework/effects/decorations/RendererActivator.h"
#include "ui/framework/effects/decorations/TrackDecorationEffects.h"
#include "ui/framework/effects/rendering/PerformanceLevelShaderSwapPrefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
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

// The open road's bench and bin stand together on one side of the track: each time the
// chunk comes into play they both swap to the other side or both stay, so over a run of
// layings the player meets them on either side.
TEST_F(TrackDecorationsTest, TheOpenRoadsBenchAndBinSwapSidesTogetherAsTheChunkComesRound) {
    engine::Random::InitState(3);
    engine::GameObject* chunk = Copy(content->Chunk("open_4")->gameObject(), RunnerZ() + 100);
    auto* mirror = chunk->GetComponentInChildren<UI::Effects::Mirror>(true);
    ASSERT_NE(mirror, nullptr);
    ASSERT_EQ(mirror->children().size(), 2u);
    engine::Transform* bench = RendererNamed(chunk, "bench")->transform();
    engine::Transform* bin = RendererNamed(chunk, "waste_bin")->transform();
    ASSERT_FLOAT_EQ(bench->localPosition().x, -45);
    std::set<float> sides;
    int swaps = 0;
    for (int i = 0; i < 16; ++i) {
        const float before = bench->localPosition().x;
        Activate(chunk, true);
        const float benchX = bench->localPosition().x;
        EXPECT_TRUE(benchX == 45 || benchX == -45) << benchX;
        EXPECT_FLOAT_EQ(bin->localPosition().x, benchX < 0 ? -43.0f : 43.0f) << "on the bench's side";
        EXPECT_FLOAT_EQ(bench->localPosition().z, 120) << "only the side changes";
        if (benchX != before) ++swaps;
        sides.insert(benchX);
        Activate(chunk, false);
        EXPECT_FLOAT_EQ(bench->localPosition().x, benchX) << "nothing changes as the chunk leaves";
    }
    EXPECT_EQ(sides.size(), 2u) << "met on both sides";
    EXPECT_GT(swaps, 0);
    EXPECT_LT(swaps, 16) << "and sometimes where it was";
}

// The open road's newspaper lies on a lane drawn afresh each time the pool lays the
// chunk again: over the layings it lies on each of the three lanes, and only across.
TEST_F(TrackDecorationsTest, TheOpenRoadsNewspaperLiesOnARandomLaneEachTimeTheChunkIsLaid) {
    engine::Random::InitState(9);
    engine::GameObject* chunk = Copy(content->Chunk("open_4")->gameObject(), RunnerZ() + 100);
    engine::Renderer* paper = RendererNamed(chunk, "newspaper");
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(paper->GetComponent<UI::Effects::RandomizeOffset>(), nullptr);
    std::set<float> lanes;
    for (int i = 0; i < 24; ++i) {
        chunk->SetActive(false);
        chunk->SetActive(true);
        const engine::Vector3 at = paper->transform()->localPosition();
        EXPECT_TRUE(at.x == -20 || at.x == 0 || at.x == 20) << at.x;
        EXPECT_FLOAT_EQ(at.z, 250);
        lanes.insert(at.x);
    }
    EXPECT_EQ(lanes.size(), 3u) << "every lane in turn";
}
