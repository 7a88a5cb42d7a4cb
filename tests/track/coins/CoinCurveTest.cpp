/*
 * Checks how a coin curve works out its coins, lays them over successive frames, respreads them
 * when the speed changes and gives them up again, along with the point curves underneath. The
 * fixture sets up a run with a CoinManager and a coin prefab, and its Curve helper builds a
 * two-point straight line. Nothing is laid until the curve's TrackObject is activated and frames
 * are run; from then on one index is handled a frame. Coins leave the shared CoinManager's active
 * count on deactivation, so that count and the curve's own list have to empty together.
 */
#include "track/coins/CoinCurve.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Renderer.h"
#include "foundation/random/pools/Stowage.h"
#include "support/RunTestSupport.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/coins/Coin.h"
#include "track/coins/CoinManager.h"
#include "track/content/TrackContent.h"
#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace runtest;
using VARNOK::Components::Utilities::Stowage;

class CoinCurveTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The pools are reached through static calls and can outlast a fixture, so they are reset
        // before and after a test; otherwise a pool made for one test's coin prefab could still be
        // there in the next.
        Stowage::ResetForTests();
        hooks.InstallAll();
        BuildScene();
        coins = engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        engine::GameObject* root = engine::GameObject::CreateAsset("CoinPrefab");
        engine::GameObject* coin = engine::GameObject::CreateAsset("Coin");
        coin->transform()->SetParent(root->transform(), false);
        coin->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        coin->AddComponent<TrackObject>();
        coin->AddComponent<CoinRenderer>();
        coin->AddComponent<Coin>();
        coins->_coinPrefab = engine::Ref<engine::GameObject>(root);
    }
    void TearDown() override {
        RunFixture::TearDown();
        Stowage::ResetForTests();
    }
    // A straight curve along z from 0 to `length`, at world z `z`, not yet active.
    CoinCurve* Curve(float length, CoinCurve::ScaleMode scale, CoinCurve::CoinSpaceMode spacing, float z = 1000,
                     float y = 5, int32_t skip = -1) {
        engine::GameObject* go = engine::GameObject::Create("CoinCurve");
        // The object stays inactive until its points, curve reference and modes are set, so
        // components that wake with it see a complete curve. SetActive at the end wakes it but
        // lays no coins. A length of 0 is allowed and puts both points in one place.
        go->SetActive(false);
        go->transform()->SetPosition({0, y, z});
        go->AddComponent<TrackObject>();
        engine::GameObject* points = engine::GameObject::Create("Curve");
        points->transform()->SetParent(go->transform(), false);
        auto* parent = points->AddComponent<CurveParent>();
        for (float t : {0.0f, 1.0f}) {
            engine::GameObject* point = engine::GameObject::Create("Point");
            point->transform()->SetParent(points->transform(), false);
            point->transform()->SetLocalPosition({0, 0, length * t});
            point->AddComponent<CurvePoint>()->t = t;
        }
        auto* curve = go->AddComponent<CoinCurve>();
        curve->_curveParent = engine::Ref<CurveParent>(parent);
        curve->_scaleMode = scale;
        curve->_spacingMode = spacing;
        curve->_coinIndexToSkip = skip;
        go->SetActive(true);
        return curve;
    }
    void Activate(CoinCurve& curve, int frames = 40) {
        curve.GetComponent<TrackObject>()->Activate();
        Frames(frames);
    }
    CoinManager* coins = nullptr;
};

TEST_F(CoinCurveTest, TheCoinCountAndSpacingFollowTheScaleModeAgainstTheReferenceSpeed) {
    using S = CoinCurve::ScaleMode;
    using M = CoinCurve::CoinSpaceMode;
    struct Case {
        S scale;
        M spacing;
        float speed;
        int32_t coins;
        float gap;
        float length;
    };
    // At the reference speed of 110 a length of 300 gives 300 / 30 + 1 = 11 straight coins, or 300
    // / 15 + 1 = 21 otherwise. At 220 the factor is 2: NoScale ignores it, ScaleSpacing keeps 11
    // coins and widens the gap to 60, and PreserveSpacing keeps the gap of 30 and lays 600 / 30 +
    // 1 = 21.
    const Case cases[] = {
        {S::NoScale, M::Straight, 110, 11, 30, 300},         {S::NoScale, M::NonStraight, 110, 21, 15, 300},
        {S::NoScale, M::Straight, 220, 11, 30, 300},         {S::ScaleSpacing, M::Straight, 220, 11, 60, 600},
        {S::PreserveSpacing, M::Straight, 220, 21, 30, 600}, {S::PreserveSpacing, M::NonStraight, 110, 21, 15, 300},
    };
    for (const Case& c : cases) {
        CoinCurve* curve = Curve(300, c.scale, c.spacing);
        EXPECT_EQ(curve->NumberOfCoins(c.speed), c.coins) << int(c.scale) << "/" << int(c.spacing) << " @" << c.speed;
        EXPECT_FLOAT_EQ(curve->CoinSpacing(c.speed), c.gap);
        EXPECT_FLOAT_EQ(curve->LengthOfCurve(c.speed), c.length);
        const engine::Vector3 second = curve->GetCoinPosition(1, c.speed, false);
        const engine::Vector3 first = curve->GetCoinPosition(0, c.speed, false);
        EXPECT_NEAR(second.z - first.z, c.gap, 1e-3);
    }
}

TEST_F(CoinCurveTest, ActivationPlacesOneCoinPerFrameAndLeavesTheSkippedIndexEmpty) {
    CoinCurve* curve = Curve(300, CoinCurve::ScaleMode::NoScale, CoinCurve::CoinSpaceMode::Straight);
    curve->_coinIndexToSkip = 3;
    curve->GetComponent<TrackObject>()->Activate();
    Frame();
    EXPECT_EQ(curve->PlacedCoins().size(), 1u);
    Frames(20);
    ASSERT_EQ(curve->PlacedCoins().size(), 10u);
    EXPECT_TRUE(curve->AllCoinsActive());
    // Index 3 would stand 3 * 30 = 90 from the start. The gap is kept; later coins do not move up
    // to fill it.
    for (const Coin* coin : curve->PlacedCoins())
        EXPECT_GT(std::fabs(coin->transform()->position().z - (1000 + 90)), 1.0f) << "index 3 stays empty";
}

// A curve takes its room when it is made: laying its coins at the top of the speed
// ramp never moves the list that holds them.
TEST_F(CoinCurveTest, LayingTheCoinsOfTheTopSpeedTakesNoNewRoom) {
    using S = CoinCurve::ScaleMode;
    using M = CoinCurve::CoinSpaceMode;
    game->IsInGame.SetValue(true);
    game->LockGameSpeedTo(game->speed.max);
    struct Case {
        S scale;
        M spacing;
        int32_t skip;
        size_t laid;
    };
    // The last case needs the most room: the length doubles to 600, so there are 600 / 15 + 1 = 41
    // indices, and without the skipped one 40 coins are laid.
    const Case cases[] = {
        {S::NoScale, M::Straight, -1, 11},
        {S::ScaleSpacing, M::Straight, -1, 11},
        {S::PreserveSpacing, M::Straight, -1, 21},
        {S::PreserveSpacing, M::NonStraight, 5, 40},
    };
    for (const Case& c : cases) {
        CoinCurve* curve = Curve(300, c.scale, c.spacing, 1000, 5, c.skip);
        // The address is taken before activation. Had the list reserved too little, adding coins
        // would move its storage and the two pointers would differ.
        Coin* const* room = curve->PlacedCoins().data();
        // The five extra frames cover a skipped index and the frame that completes the curve: 40
        // coins with one skip need 41 + 1, and 45 are run.
        Activate(*curve, static_cast<int>(c.laid) + 5);
        ASSERT_EQ(curve->PlacedCoins().size(), c.laid) << int(c.scale) << "/" << int(c.spacing);
        EXPECT_EQ(curve->PlacedCoins().data(), room) << int(c.scale) << "/" << int(c.spacing) << " skip " << c.skip;
        curve->GetComponent<TrackObject>()->Deactivate();
    }
}

TEST_F(CoinCurveTest, ACurveOfLengthZeroGetsOneCoinAtItsOwnPositionAndSurvivesASpeedChange) {
    CoinCurve* curve = Curve(0, CoinCurve::ScaleMode::ScaleSpacing, CoinCurve::CoinSpaceMode::Straight);
    Activate(*curve);
    ASSERT_EQ(curve->PlacedCoins().size(), 1u);
    EXPECT_NEAR(curve->PlacedCoins()[0]->transform()->position().z, 1000, 1e-3);
    // Speeds at which it would count more coins: one coin has nothing to spread.
    curve->SpeedChanged(5000);
    // With one coin the number of gaps is 0, so a spread that divided the length by it would give
    // a NaN or an infinity here.
    const engine::Vector3 at = curve->PlacedCoins()[0]->transform()->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(CoinCurveTest, DeactivatingTheCurveRemovesItsCoins) {
    CoinCurve* curve = Curve(300, CoinCurve::ScaleMode::NoScale, CoinCurve::CoinSpaceMode::Straight);
    Activate(*curve);
    ASSERT_EQ(coins->ActiveCount(), 11u);
    // Both sides are checked: the manager must stop counting the coins, and the curve must drop
    // its pointers, since a coin given back no longer belongs to it.
    curve->GetComponent<TrackObject>()->Deactivate();
    EXPECT_EQ(coins->ActiveCount(), 0u);
    EXPECT_TRUE(curve->PlacedCoins().empty());
}

TEST_F(CoinCurveTest, ATopLevelCurveHidesItsCoinsFromARunnerOnTheGroundAndAFlightStartRemovesIt) {
    CoinCurve* curve = Curve(300, CoinCurve::ScaleMode::NoScale, CoinCurve::CoinSpaceMode::Straight, 1000, 80);
    Activate(*curve);
    ASSERT_FALSE(curve->PlacedCoins().empty());
    Coin* coin = curve->PlacedCoins()[0];
    coin->UpdateCoin(0, 0, 0, false);
    EXPECT_FALSE(coin->Renderer()->ActualRendering());
    // At height 80 the curve counts as top level, so its coin is placed but not rendered until the
    // pogostick starts. UpdateCoin runs again before the rendering state is read a second time.
    curve->PogostickStart();
    coin->UpdateCoin(0, 0, 0, false);
    EXPECT_TRUE(coin->Renderer()->ActualRendering());
    curve->JetpackStart();
    EXPECT_TRUE(curve->PlacedCoins().empty());
}

TEST_F(CoinCurveTest, TheTimeForAZOutsideTheCurveIsClampedOrRefused) {
    CoinCurve* curve = Curve(300, CoinCurve::ScaleMode::NoScale, CoinCurve::CoinSpaceMode::Straight);
    // Times run from 0 to 1 over the length, so z 150 of 300 is 0.5. With the flag true a z
    // outside is clamped to the nearer end; with false it throws instead of returning a misleading
    // time.
    CurveParent* parent = curve->_curveParent.get();
    EXPECT_FLOAT_EQ(parent->GetTimeForLocalZ(-5, true), 0);
    EXPECT_FLOAT_EQ(parent->GetTimeForLocalZ(400, true), 1);
    EXPECT_FLOAT_EQ(parent->GetTimeForLocalZ(150, false), 0.5f);
    EXPECT_THROW(parent->GetTimeForLocalZ(400, false), std::out_of_range);
}

// Every index takes a frame, the skipped one too, and the curve is complete only in
// the frame after its last index.
TEST_F(CoinCurveTest, TheCurveIsCompleteInTheFrameAfterItsLastIndex) {
    const struct {
        int32_t skip;
        size_t placed;
    } cases[] = {{-1, 11}, {3, 10}, {10, 10}};
    // In the last case the skipped index is the final one: ten coins are placed after ten frames,
    // yet the eleventh frame is still spent on index 10 before the curve can be complete.
    for (const auto& c : cases) {
        CoinCurve* curve =
            Curve(300, CoinCurve::ScaleMode::NoScale, CoinCurve::CoinSpaceMode::Straight, 1000, 5, c.skip);
        curve->GetComponent<TrackObject>()->Activate();
        Frames(11);
        EXPECT_EQ(curve->PlacedCoins().size(), c.placed) << "skip " << c.skip;
        EXPECT_FALSE(curve->AllCoinsActive()) << "skip " << c.skip << ": the last index took this frame";
        Frame();
        EXPECT_TRUE(curve->AllCoinsActive()) << "skip " << c.skip;
        curve->GetComponent<TrackObject>()->Deactivate();
    }
}

TEST_F(CoinCurveTest, TheSkippedIndexStaysEmptyAfterASpeedChange) {
    CoinCurve* curve = Curve(300, CoinCurve::ScaleMode::ScaleSpacing, CoinCurve::CoinSpaceMode::Straight, 1000, 5, 3);
    Activate(*curve);
    ASSERT_EQ(curve->PlacedCoins().size(), 10u);
    // The coins are respread by index, not by place in the list. The fourth coin in the list has
    // index 4, so it goes to 1000 + 4 * 60 = 1240 rather than 1180.
    curve->SpeedChanged(2 * CoinCurve::ReferenceSpeed);
    std::vector<float> zs;
    for (const Coin* coin : curve->PlacedCoins())
        zs.push_back(coin->transform()->position().z);
    // Spread over the doubled length, 60 apart, with index 3 (z 1180) left out.
    const std::vector<float> expected = {1000, 1060, 1120, 1240, 1300, 1360, 1420, 1480, 1540, 1600};
    ASSERT_EQ(zs.size(), expected.size());
    for (size_t i = 0; i < zs.size(); ++i)
        EXPECT_NEAR(zs[i], expected[i], 1e-2) << "coin " << i;
}

namespace {

// A curve point at `local` under `parent`, with handles at the given local places.
CurvePoint* Point(engine::Transform* parent, float t, engine::Vector3 local, float weight,
                  const engine::Vector3* in = nullptr, const engine::Vector3* out = nullptr,
                  engine::Vector3 euler = {}) {
    // The point hangs under the parent and its handles under the point, so handle places are
    // offsets from the point and turn with it. A null handle leaves customIn or customOut unset,
    // and the tangent then comes from the point's forward axis.
    engine::GameObject* go = engine::GameObject::Create("Point");
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalEulerAngles(euler);
    auto* point = go->AddComponent<CurvePoint>();
    point->t = t;
    point->weight = weight;
    point->smoothTangents = false;
    auto handle = [&](const engine::Vector3& at) {
        engine::GameObject* h = engine::GameObject::Create("Handle");
        h->transform()->SetParent(go->transform(), false);
        h->transform()->SetLocalPosition(at);
        return engine::Ref<CurvePointTangent>(h->AddComponent<CurvePointTangent>());
    };
    if (in) point->customIn = handle(*in);
    if (out) point->customOut = handle(*out);
    return point;
}

} // namespace

TEST_F(CoinCurveTest, APointsHandlesGiveItsTangentsAndWithoutThemItsForwardAxis) {
    engine::GameObject* root = engine::GameObject::Create("Curve");
    const engine::Vector3 in{1, 0, -2};
    const engine::Vector3 out{0, 3, 1};
    Point(root->transform(), 0, {0, 0, 0}, 10, &in, &out);
    Point(root->transform(), 1, {0, 0, 100}, 10);
    // The leading :: is needed because inside the fixture's cases Curve names the helper method.
    // The cases below hold references into this object, so it must outlive them.
    const ::Curve curve = CurveParent::CreateCurve(*root->transform());
    // A tangent is the handle's offset times the weight of 10. The in handle (1, 0, -2) is
    // mirrored to (-1, 0, 2) and gives -10, 0, 20; the out handle (0, 3, 1) gives 0, 30, 10. The
    // second point has no handles and uses its forward axis (0, 0, 1), so 0, 0, 10 on both sides.
    struct Case {
        const engine::AnimationCurve& axis;
        float in0, out0, in1, out1;
    };
    // The in handle is mirrored: the tangent points from the handle through the point.
    const Case cases[] = {
        {curve.curveX, -10, 0, 0, 0},
        {curve.curveY, 0, 30, 0, 0},
        {curve.curveZ, 20, 10, 10, 10},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& keys = cases[i].axis.keys();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_FLOAT_EQ(keys[0].inTangent, cases[i].in0) << "axis " << i;
        EXPECT_FLOAT_EQ(keys[0].outTangent, cases[i].out0) << "axis " << i;
        EXPECT_FLOAT_EQ(keys[1].inTangent, cases[i].in1) << "axis " << i;
        EXPECT_FLOAT_EQ(keys[1].outTangent, cases[i].out1) << "axis " << i;
    }
}

TEST_F(CoinCurveTest, ARendererLaysEightyOneNodesAlongACurveOverTimesZeroToOne) {
    engine::GameObject* go = engine::GameObject::Create("Curve");
    go->SetActive(false);
    go->transform()->SetPosition({5, 0, 0});
    // Both points face up the slope, so the curve is the straight rise from one to the other.
    Point(go->transform(), 0, {0, 0, 0}, 50, nullptr, nullptr, {-45, 0, 0});
    Point(go->transform(), 1, {0, 40, 40}, 50, nullptr, nullptr, {-45, 0, 0});
    auto* parent = go->AddComponent<CurveParent>();
    engine::GameObject* marker = engine::GameObject::CreateAsset("Marker");
    auto* renderer = go->AddComponent<CurveParentRenderer>();
    renderer->_curveParent = engine::Ref<CurveParent>(parent);
    renderer->_curveNode = engine::Ref<engine::GameObject>(marker);
    go->SetActive(true);
    Frame();
    engine::Transform* nodes = go->transform()->Find("CurveNodes");
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(nodes->childCount(), 81);
    // Each node keeps the world place and the rotation along the curve as its local ones.
    for (int32_t i : {1, 40, 80}) {
        const engine::Transform* node = nodes->GetChild(i);
        const float time = static_cast<float>(i) * CurveParentRenderer::kNodeStep;
        // The object stands at x 5, so a node holding only curve-local places would show 0. The
        // object's y is 0, which lets world heights be compared with the curve's local ones.
        EXPECT_NEAR(node->localPosition().x, 5, 1e-3) << "node " << i;
        EXPECT_NEAR(node->localPosition().y, parent->GetLocalPositionForTime(time).y, 1e-2) << "node " << i;
        // A pitch of -45 turns forward to (0, 0.707, 0.707), the direction of a rise of 40 over
        // 40.
        const engine::Vector3 forward = node->localRotation() * engine::Vector3::forward();
        EXPECT_NEAR(forward.y, std::sqrt(0.5f), 1e-3) << "node " << i << " looks up the slope";
        EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-3) << "node " << i << " looks up the slope";
    }
}

// A copy of a curve template draws its own curve, not the template's.
TEST_F(CoinCurveTest, ACopyOfACurveTemplatesRendererDrawsTheCopysCurve) {
    engine::GameObject* curveTemplate = engine::GameObject::CreateAsset("Curve");
    auto* renderer = curveTemplate->AddComponent<CurveParentRenderer>();
    renderer->_curveParent = engine::Ref<CurveParent>(curveTemplate->AddComponent<CurveParent>());

    // The template's reference points to a component on the same object. Instantiate must redirect
    // it to the copy's own component; a reference copied as it stands would still draw the
    // template's curve.
    engine::GameObject* curve = engine::Instantiate(curveTemplate);
    auto* copied = curve->GetComponent<CurveParentRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->_curveParent.get(), curve->GetComponent<CurveParent>()) << "the copy reaches into its template";
    engine::DestroyImmediate(curve);
    engine::DestroyImmediate(curveTemplate);
}

// The shipped barriers chunk lays a jump arc over its centre barrier: seven coins 15
// apart, one a frame, rising to the arc's top above the barrier and back down.
TEST_F(CoinCurveTest, TheShippedBarriersChunkLaysAJumpArcOverItsCentreBarrier) {
    std::string error;
    std::unique_ptr<TrackContent> content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    engine::GameObject* chunk = engine::Instantiate(content->Chunk("barriers_4")->gameObject());
    // Moving the chunk makes the expected places 1000 to 1090: seven coins have six gaps of 15,
    // and the top is index 3 at 1045.
    chunk->transform()->SetPosition({0, 0, 1000});
    std::vector<CoinCurve*> curves = chunk->GetComponentsInChildren<CoinCurve>(true);
    ASSERT_EQ(curves.size(), 1u);
    CoinCurve* curve = curves[0];
    EXPECT_EQ(curve->_curveParent->gameObject()->GetComponentsInChildren<CurvePoint>(true).size(), 3u);
    EXPECT_EQ(curve->_curveParent->gameObject()->GetComponentsInChildren<CurvePointTangent>(true).size(), 2u)
        << "the top's handles";
    curve->GetComponent<TrackObject>()->Activate();
    Frame();
    EXPECT_EQ(curve->PlacedCoins().size(), 1u) << "one a frame";
    // Seven indices and the closing frame need 8 frames; 11 have run after this, so a coin too
    // many would show up in the count.
    Frames(10);
    ASSERT_EQ(curve->PlacedCoins().size(), 7u);
    std::vector<float> heights;
    for (size_t i = 0; i < curve->PlacedCoins().size(); ++i) {
        const engine::Vector3 at = curve->PlacedCoins()[i]->transform()->position();
        EXPECT_NEAR(at.x, 0, 1e-3) << "the centre lane";
        EXPECT_NEAR(at.z, 1000 + 15.0f * static_cast<float>(i), 1e-2);
        heights.push_back(at.y);
    }
    EXPECT_NEAR(heights.front(), 5, 0.1f);
    EXPECT_NEAR(heights[3], 25, 0.5f) << "the top, over the barrier";
    EXPECT_NEAR(heights.back(), 5, 0.1f);
    EXPECT_GT(heights[2], heights[1]);
    EXPECT_GT(heights[4], heights[5]);
    curve->GetComponent<TrackObject>()->Deactivate();
    EXPECT_EQ(coins->ActiveCount(), 0u);
    engine::DestroyImmediate(chunk);
}
