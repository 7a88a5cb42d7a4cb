/*
 * Moves a capsule-shaped controller through a small scene of boxes and checks where it stops,
 * which sides it reports and whether it counts as grounded. The fixture builds the scene and the
 * runner afresh for each test, with the runner on layer 10 and the boxes on layer 0 unless a test
 * changes that. Move() returns the contact flags and writes the transform, so the tests read both
 * after each call.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The position is the centre of the box, so a height of 10 at y -5 puts the top face at y 0.
BoxCollider* Box(Vector3 position, Vector3 size, int32_t layer = 0) {
    GameObject* go = GameObject::Create("box");
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

} // namespace

class CharacterControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Ground top at y 0, a wall in front from z 10, a ceiling at y 20.
        Box({0, -5, 0}, {100, 10, 100});
        wall = Box({0, 5, 15}, {100, 10, 10});
        Box({0, 25, -20}, {10, 10, 10});
        runner = GameObject::Create("runner");
        runner->SetLayer(10);
        controller = runner->AddComponent<CharacterController>();
        // With a height of 10 and the centre 5 up, the capsule's lowest point is at the runner's
        // own y, so the transform's y reads directly as the height of the feet.
        controller->center = {0, 5, 0};
        controller->height = 10;
        controller->radius = 2;
        controller->skinWidth = 0.08f;
        runner->transform()->SetPosition({0, 1, 0});
    }
    GameObject* runner = nullptr;
    CharacterController* controller = nullptr;
    BoxCollider* wall = nullptr;
};

TEST_F(CharacterControllerTest, MovesStopAtSolidsWithTheSkinAndReportTheSides) {
    struct Case {
        const char* what;
        Vector3 start, motion, end;
        CollisionFlags flags;
    };
    // Each end position is the solid's face less the capsule's extent less the skin of 0.08. The
    // wall stops the runner at z 10 - 2 - 0.08 = 7.92, and the ceiling at y 20 - 10 - 0.08 = 9.92.
    const Case cases[] = {
        {"falls onto the ground", {0, 1, 0}, {0, -5, 0}, {0, 0.08f, 0}, CollisionFlags::Below},
        {"free move", {0, 1, 0}, {3, 0.5f, -2}, {3, 1.5f, -2}, CollisionFlags::None},
        {"runs into the wall", {0, 1, 0}, {0, 0, 20}, {0, 1, 7.92f}, CollisionFlags::Sides},
        {"rises into the ceiling", {0, 1, -20}, {0, 20, 0}, {0, 9.92f, -20}, CollisionFlags::Above},
        {"down and forward at once",
         {0, 1, 0},
         {0, -2, 30},
         {0, 0.08f, 7.92f},
         CollisionFlags::Below | CollisionFlags::Sides},
        {"already touching the ground: no move down", {0, 0.08f, 0}, {0, -1, 1}, {0, 0.08f, 1}, CollisionFlags::Below},
    };
    for (const Case& c : cases) {
        // Every row starts from its own place, so a row does not depend on where the last one
        // ended.
        runner->transform()->SetPosition(c.start);
        const CollisionFlags flags = controller->Move(c.motion);
        EXPECT_EQ(flags, c.flags) << c.what;
        const Vector3 p = runner->transform()->position();
        EXPECT_NEAR(p.x, c.end.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, c.end.y, 1e-4f) << c.what;
        EXPECT_NEAR(p.z, c.end.z, 1e-4f) << c.what;
        EXPECT_EQ(controller->isGrounded(), HasFlag(c.flags, CollisionFlags::Below)) << c.what;
    }
}

TEST_F(CharacterControllerTest, IgnoredLayersTriggersAndCollisionsOffDoNotBlock) {
    wall->gameObject()->SetLayer(8);
    Physics::IgnoreLayerCollision(10, 8);
    EXPECT_EQ(controller->Move({0, 0, 20}), CollisionFlags::None);
    EXPECT_NEAR(runner->transform()->position().z, 20, 1e-4f);

    Physics::IgnoreLayerCollision(10, 8, false);
    runner->transform()->SetPosition({0, 1, 0});
    wall->SetIsTrigger(true);
    EXPECT_EQ(controller->Move({0, 0, 20}), CollisionFlags::None);

    wall->SetIsTrigger(false);
    runner->transform()->SetPosition({0, 1, 0});
    controller->SetDetectCollisions(false);
    // The full motion is applied, through the ground as well as the wall: y 1 - 5 = -4.
    EXPECT_EQ(controller->Move({0, -5, 20}), CollisionFlags::None);
    EXPECT_EQ(runner->transform()->position(), Vector3(0, -4, 20));
    EXPECT_FALSE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMoveAndVelocityIsPerFrameTime) {
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({0, 0, 5}), CollisionFlags::None);
    EXPECT_EQ(runner->transform()->position(), Vector3(0, 1, 0));
    controller->SetEnabled(true);
    // Sets the frame time that velocity is divided by: 5 units in 0.25 s is 20 units a second.
    Frame(0.25);
    controller->Move({0, 0, 5});
    EXPECT_NEAR(controller->velocity().z, 20, 1e-4f);
}

TEST_F(CharacterControllerTest, AControllerSunkIntoAFloorStepsOntoItAndCrossesTheNextFloorBlock) {
    // A second floor block ahead, its top level with the first, and the controller
    // 1.5 units into the first (its radius is 2): it stands on the floor, then runs on.
    Box({0, -5, -60}, {100, 10, 20});
    runner->transform()->SetPosition({0, -1.5f, -55});
    // The runner goes from z -55, over the block spanning -70 to -50, to z -45 over the one
    // spanning -50 to 50. If the second block's end face counted as a wall, it would stop at -50 -
    // 2 - 0.08 = -52.08 and report Sides.
    const CollisionFlags flags = controller->Move({0, -1, 10});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_NEAR(runner->transform()->position().y, 0.08f, 1e-4f);
    EXPECT_NEAR(runner->transform()->position().z, -45.0f, 1e-4f);

    // Deeper than its radius it stays where it is: that is no floor to stand on.
    runner->transform()->SetPosition({0, -3, -65});
    controller->Move({0, 0, 1});
    EXPECT_NEAR(runner->transform()->position().y, -3.0f, 1e-4f);
}
