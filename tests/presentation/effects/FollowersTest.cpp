/*
 * Checks two components that make one object follow another, by moving the followed object,
 * running frames and reading the follower's position. PointConstraint copies its master's ground
 * position, while ParticleFollow keeps height and depth exact and lets sideways movement trail
 * behind.
 */
#include "presentation/effects/ParticleFollow.h"
#include "presentation/effects/PointConstraint.h"

#include "engine/scene/GameObject.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

class FollowersTest : public EngineTest {};

TEST_F(FollowersTest, APointConstraintTakesTheMastersGroundPositionAfterEachFrame) {
    engine::GameObject* model = engine::GameObject::Create("model");
    engine::GameObject* hip = engine::GameObject::Create("hip");
    hip->transform()->SetParent(model->transform(), false);
    engine::GameObject* shadow = engine::GameObject::Create("shadow");
    // Hip and shadow hang on the same parent, so their local positions can be compared directly.
    shadow->transform()->SetParent(model->transform(), false);
    auto* constraint = shadow->AddComponent<PointConstraint>();
    Frame();
    EXPECT_EQ(shadow->transform()->localPosition(), engine::Vector3::zero()) << "no master, no move";

    constraint->Setmaster(hip->transform());
    struct Case {
        engine::Vector3 hip, shadow;
    };
    // The height is dropped, not copied: a hip at (1, 2, 3) puts the shadow at (1, 0, 3), and a
    // negative height also gives 0.
    for (const Case& c : {Case{{1, 2, 3}, {1, 0, 3}}, Case{{-4, -0.5f, 0}, {-4, 0, 0}}}) {
        hip->transform()->SetLocalPosition(c.hip);
        Frame();
        EXPECT_EQ(shadow->transform()->localPosition(), c.shadow);
    }
}

class ParticleFollowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        anchor = engine::GameObject::Create("anchor");
        cloud = engine::GameObject::Create("cloud");
        follow = cloud->AddComponent<ParticleFollow>();
        follow->Target = engine::Ref<engine::Transform>(anchor->transform());
        follow->TweenTime = 0.2f;
    }
    engine::GameObject* anchor = nullptr;
    engine::GameObject* cloud = nullptr;
    ParticleFollow* follow = nullptr;
};

TEST_F(ParticleFollowTest, CloudsStartHiddenAndCopyHeightAndDepthExactly) {
    EXPECT_FALSE(cloud->activeSelf());
    // Set-up leaves the cloud inactive although nothing there switches it off, so a test has to
    // turn it on to see it follow.
    cloud->SetActive(true);
    for (int i = 1; i <= 20; ++i) {
        // Heights cycle through 0.5, 1 and 0 while depth grows by 3 a frame, so a lag on either
        // axis would show at once; x stays 0.
        anchor->transform()->SetPosition(engine::Vector3(0, 0.5f * static_cast<float>(i % 3), 3.0f * i));
        Frame();
        const engine::Vector3 at = cloud->transform()->position();
        EXPECT_EQ(at.y, anchor->transform()->position().y);
        EXPECT_EQ(at.z, anchor->transform()->position().z);
        EXPECT_EQ(at.x, 0.0f) << "moving only forward never lags";
    }
}

TEST_F(ParticleFollowTest, SidewaysMotionLagsAndCatchesUp) {
    cloud->SetActive(true);
    anchor->transform()->SetPosition(engine::Vector3(10, 0, 0));
    Frame();
    const float first = cloud->transform()->position().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 10.0f);
    Frames(120);
    EXPECT_NEAR(cloud->transform()->position().x, 10.0f, 0.01f);
}
