/*
 * Pins down overlap tests, ray casts and trigger notifications with distances that can be worked
 * out by hand. Overlap and Raycast are called directly; triggers are tested by moving transforms,
 * running Frame() and reading what a listener on the same object has recorded. Several tests cast
 * or step once before a change, so that shapes and lists are already held, and then check that the
 * next query sees the change. Tests that wait for triggers set the fixed step first, and loops
 * that build a scene in each row destroy it before the next.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Keeps the notifications as text in arrival order, so a single comparison checks their number and
// order as well as their content.
struct Listener : Behaviour {
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.name()); }
};

// The position is the box's centre. The name goes to the object and is what a listener writes down
// for this collider.
BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int32_t layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

} // namespace

class PhysicsTest : public EngineTest {};

TEST_F(PhysicsTest, ShapesOverlapExactlyNotByTheirBoxes) {
    // Bounds takes a centre and a full size, so this box reaches from -1 to 1 on each axis.
    const ColliderShape unitBox = ColliderShape::Box(Bounds({0, 0, 0}, {2, 2, 2}));
    struct Case {
        const char* what;
        ColliderShape other;
        bool overlaps;
    };
    // Touching counts as overlapping, as the sphere on a face (2 - 1 = 1) and the box sharing a
    // face show. The first sphere's centre is 0.6 * 1.414 = 0.849 from the corner, more than its
    // radius of 0.8, although its bounding box does overlap the unit box. The second is 0.707 away
    // with a radius of 0.71.
    const Case cases[] = {
        {"sphere at the box corner's diagonal, outside", ColliderShape::Sphere({1.6f, 1.6f, 0}, 0.8f), false},
        {"sphere touching that corner", ColliderShape::Sphere({1.5f, 1.5f, 0}, 0.71f), true},
        {"sphere on a face", ColliderShape::Sphere({2, 0, 0}, 1.0f), true},
        // The segment's nearest approach to the corner (1, 1) is 1.556 away.
        {"capsule passing the corner diagonally", ColliderShape::Capsule({1.2f, 3, 0}, {3, 1.2f, 0}, 1.5f), false},
        {"capsule reaching the corner", ColliderShape::Capsule({1.2f, 3, 0}, {3, 1.2f, 0}, 1.6f), true},
        {"capsule end resting on the top", ColliderShape::Capsule({0, 1.5f, 0}, {0, 4, 0}, 0.5f), true},
        {"capsule parallel above", ColliderShape::Capsule({-3, 1.6f, 0}, {3, 1.6f, 0}, 0.5f), false},
        {"box apart", ColliderShape::Box(Bounds({3.1f, 0, 0}, {2, 2, 2})), false},
        {"box sharing a face", ColliderShape::Box(Bounds({2, 0, 0}, {2, 2, 2})), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::Overlap(unitBox, c.other), c.overlaps) << c.what;
        // The order of the arguments must not matter, so each pair is also tested the other way
        // round.
        EXPECT_EQ(Physics::Overlap(c.other, unitBox), c.overlaps) << c.what << " (swapped)";
    }
    const ColliderShape rod = ColliderShape::Capsule({0, 0, 0}, {0, 4, 0}, 1);
    // The two axes cross at right angles, so their gap decides: 1.9 is within the summed radii of
    // 2, and 2.1 is not.
    EXPECT_TRUE(Physics::Overlap(rod, ColliderShape::Capsule({1.9f, 2, -3}, {1.9f, 2, 3}, 1)));
    EXPECT_FALSE(Physics::Overlap(rod, ColliderShape::Capsule({2.1f, 2, -3}, {2.1f, 2, 3}, 1)));
    // The rod's axis ends at y 4, and a contact there needs a distance of at most 1 + 0.5 = 1.5.
    // The first sphere is exactly 1.5 away; the second is sqrt(0.64 + 3.24) = 1.97 away.
    EXPECT_TRUE(Physics::Overlap(rod, ColliderShape::Sphere({0, 5.5f, 0}, 0.5f)));
    EXPECT_FALSE(Physics::Overlap(rod, ColliderShape::Sphere({0.8f, 5.8f, 0}, 0.5f)));
}

TEST_F(PhysicsTest, RaysHitTheNearestColliderOnTheMaskAndNotOneTheyStartIn) {
    BoxCollider* ground = Box("ground", {0, -1, 0}, {10, 2, 100}, 0);
    BoxCollider* ramp = Box("ramp", {0, -0.5f, 10}, {10, 1, 4}, 19);
    // Moves the ramp up after its creation, so its top is at y 1 and the ray from y 10 meets it
    // after 9 units.
    ramp->gameObject()->transform()->SetPosition({0, 0.5f, 10});
    BoxCollider* trigger = Box("trigger", {0, 3, 0}, {4, 2, 4}, 0);
    trigger->SetIsTrigger(true);
    // Layer 2 is the one that the default mask leaves out. The box's top at y 6.5 lies above the
    // trigger's at 4, so which of them a ray from y 10 meets first depends on the mask: 3.5 with
    // all layers, 6 with the default ones.
    BoxCollider* ignored = Box("ignored", {0, 6, 0}, {4, 1, 4}, 2);
    auto* ball = GameObject::Create("ball")->AddComponent<SphereCollider>();
    ball->transform()->SetPosition({0, 2, 30});
    ball->radius = 1;

    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        int32_t mask;
        QueryTriggerInteraction triggers;
        const Collider* expected;
        float distance;
    };
    // The ground ends at z 50, so rays going down at z 50 run along its end face and still count
    // as hits. The row with direction (0, -3, 0) expects 3.5, which shows that distances are in
    // world units whatever the direction's length. A ray that starts inside a collider or on its
    // face passes it by, and a zero direction hits nothing.
    const Case cases[] = {
        {"down onto the ground",
         {0, 10, 50},
         {0, -1, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         ground,
         10},
        {"the ignore-raycast layer is left out",
         {0, 10, 0},
         {0, -1, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         trigger,
         6},
        {"triggers can be left out",
         {0, 10, 0},
         {0, -1, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore,
         ground,
         10},
        {"all layers",
         {0, 10, 0},
         {0, -3, 0},
         Mathf::Infinity,
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         ignored,
         3.5f},
        {"a ramp-only mask", {0, 10, 10}, {0, -1, 0}, 50, 1 << 19, QueryTriggerInteraction::UseGlobal, ramp, 9},
        {"too short",
         {0, 10, 50},
         {0, -1, 0},
         9.5f,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         nullptr,
         0},
        {"starting inside the trigger skips it",
         {0, 3, 0},
         {0, -1, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         ground,
         3},
        {"starting on the ground's face skips it",
         {0, 0, 50},
         {0, -1, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         nullptr,
         0},
        {"forward into the sphere",
         {0, 2, 20},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         ball,
         9},
        {"zero direction",
         {0, 10, 50},
         {0, 0, 0},
         Mathf::Infinity,
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         nullptr,
         0},
    };
    for (const Case& c : cases) {
        // A new hit for each row: after a miss its collider must still be null, and one left from
        // the row before would spoil that check.
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found, c.expected != nullptr) << c.what;
        EXPECT_EQ(hit.collider, c.expected) << c.what;
        if (c.expected) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        }
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 50}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.point, Vector3(0, 0, 50));
    // The normal points out of the surface, against the incoming ray.
    EXPECT_EQ(hit.normal, Vector3::up());
    ASSERT_TRUE(Physics::Raycast({0, 2, 20}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
}

TEST_F(PhysicsTest, RaysSeeCapsulesOnTheirRoundEndsAndSides) {
    auto* capsule = GameObject::Create("capsule")->AddComponent<CapsuleCollider>();
    capsule->height = 4;
    capsule->radius = 1;
    // The capsule spans y 0 to 4 with its end spheres centred at y 1 and y 3. The vertical rays
    // therefore travel 10 - 4 = 6 down and 5 up, and the level ray at y 2 travels 5 - 1 = 4.
    capsule->center = {0, 2, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 6, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({-5, 2, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    // At the height of the top sphere's centre plus 0.6 the surface is 0.8 from the axis.
    ASSERT_TRUE(Physics::Raycast({-5, 3.6f, 0}, {1, 0, 0}, hit));
    // The top sphere's centre is at y 3, so the ray at 3.6 enters at x -0.8, since sqrt(1 - 0.36)
    // = 0.8, and travels 5 - 0.8 = 4.2.
    EXPECT_NEAR(hit.distance, 4.2f, 1e-4f);
    // These two rays pass 0.01 above the top and 0.01 beside the side, which shows that the shape
    // is not padded.
    EXPECT_FALSE(Physics::Raycast({-5, 4.01f, 0}, {1, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({1.01f, 10, 0}, {0, -1, 0}));
}

// Contact needs the coin's centre within 1 + 0.5 = 1.5 of the top sphere's centre at (0, 3, 0). At
// (0.95, 4.4) the distance is sqrt(0.9025 + 1.96) = 1.69, and at (0, 4.4) it is 1.4.
TEST_F(PhysicsTest, SphereAndCapsuleTriggersReportExactContact) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    GameObject* runner = GameObject::Create("runner");
    auto* capsule = runner->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    capsule->center = {0, 2, 0};
    capsule->height = 4;
    capsule->radius = 1;
    auto* listener = runner->AddComponent<Listener>();
    auto* coin = GameObject::Create("coin")->AddComponent<SphereCollider>();
    coin->radius = 0.5f;
    // Inside the capsule's box but off its rounded top: no contact.
    coin->transform()->SetPosition({0.95f, 4.4f, 0});
    Frame();
    EXPECT_TRUE(listener->events.empty());
    coin->transform()->SetPosition({0, 4.4f, 0});
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter coin"}));
}

TEST_F(PhysicsTest, IgnoredLayersRaiseNoTriggers) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    BoxCollider* a = Box("a", {0, 0, 0}, {1, 1, 1}, 10);
    a->SetIsTrigger(true);
    auto* listener = a->gameObject()->AddComponent<Listener>();
    Box("b", {0, 0, 0}, {1, 1, 1}, 8);
    Physics::IgnoreLayerCollision(10, 8);
    // The setting belongs to the pair of layers, not to an order: it is set as (10, 8), read as
    // (8, 10) and cleared as (8, 10).
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 10));
    Frame();
    EXPECT_TRUE(listener->events.empty());
    Physics::IgnoreLayerCollision(8, 10, false);
    // Neither box has moved since the first frame, so an overlap that began while the layers were
    // ignored must still be found once they are not.
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter b"}));
}

TEST_F(PhysicsTest, CollidersOfOneBodyDoNotTouchEachOther) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    BoxCollider* body = Box("body", {0, 0, 0}, {2, 2, 2});
    GameObject* child = GameObject::Create("sensor");
    // Parenting makes the sensor part of the same body. It sits within its parent's box from the
    // start, and that overlap must stay unreported.
    child->transform()->SetParent(body->transform(), false);
    child->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* listener = child->AddComponent<Listener>();
    Frame();
    EXPECT_TRUE(listener->events.empty());
    // An outside box in the same place is reported, which shows that the sensor does work and that
    // the silence before came from the shared body.
    Box("wall", {0, 0, 0}, {1, 1, 1});
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter wall"}));
}

TEST_F(PhysicsTest, NotificationsFollowCreationOrder) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    BoxCollider* sensor = Box("sensor", {0, 0, 0}, {1, 1, 1});
    sensor->SetIsTrigger(true);
    auto* listener = sensor->gameObject()->AddComponent<Listener>();
    // All four start 10 units away, out of reach, so their enters fall into the one frame after
    // they are moved.
    for (const char* name : {"c1", "c2", "c3", "c4"})
        Box(name, {10, 0, 0}, {1, 1, 1});
    // Move them in in reverse order of x so that sorting by position would differ.
    float x = 0.3f;
    // The loop hands out x values of about 0.3, 0.2, 0.1 and 0 in list order. All four then
    // overlap the sensor, and an order sorted by x would begin with c4.
    for (Collider* c : detail::Colliders()) {
        if (c == sensor) continue;
        c->transform()->SetPosition({x, 0, 0});
        x -= 0.1f;
    }
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter c1", "enter c2", "enter c3", "enter c4"}));
}

// Shapes passing each other between steps, a few at a time and all at once (the
// line turned round): after every step each trigger touches exactly the shapes whose
// boxes overlap its own.
TEST_F(PhysicsTest, ShapesPassingEachOtherTouchExactlyTheOnesTheyOverlapAfterEveryStep) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    // Holds the names touched at this moment. The inserts and erases check themselves: a second
    // enter without an exit, or an exit without an enter, fails on the spot.
    struct Touching : Behaviour {
        std::set<std::string> now;
        void OnTriggerEnter(Collider& other) override { EXPECT_TRUE(now.insert(other.name()).second) << other.name(); }
        void OnTriggerExit(Collider& other) override { EXPECT_EQ(now.erase(other.name()), 1u) << other.name(); }
    };
    constexpr int kShapes = 40;
    std::vector<BoxCollider*> boxes;
    std::vector<Touching*> listeners;
    for (int i = 0; i < kShapes; ++i) {
        // The boxes are 1 wide and 0.7 apart, so at step 0 each overlaps its direct neighbours and
        // not the next ones, which are 1.4 away.
        BoxCollider* box = Box(("b" + std::to_string(i)).c_str(), {0.7f * static_cast<float>(i), 0, 0}, {1, 1, 1});
        box->SetIsTrigger(true);
        boxes.push_back(box);
        listeners.push_back(box->gameObject()->AddComponent<Touching>());
    }
    const auto x = [&](int i, int step) {
        // The speed depends on i % 7. By step 19 the fastest boxes have drifted 0.013 * 19 * 6 =
        // 1.48, more than two gaps, so boxes really do overtake each other.
        const float start = 0.7f * static_cast<float>(i);
        // Steps 0-19: each drifts at its own speed, so neighbours pass one another.
        // Step 20 on: the line reversed, the first last.
        if (step < 20) return start + 0.013f * static_cast<float>(step) * static_cast<float>(i % 7);
        // Step 20 throws the whole order over in one go: box 0 jumps to 27.3 + 0.22 = 27.52 and
        // box 39 to 0.22. From then on all boxes shift by the same amount, so the coordinates
        // change while the touching pairs must not.
        return 0.7f * static_cast<float>(kShapes - 1 - i) + 0.011f * static_cast<float>(step);
    };
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (int i = 0; i < kShapes; ++i)
            boxes[static_cast<size_t>(i)]->transform()->SetPosition({x(i, step), 0, 0});
        Frame();
        for (int i = 0; i < kShapes; ++i) {
            // The expected set comes from comparing every pair directly, without regard to any
            // order along x. No two boxes are ever exactly 1 apart at these steps, so the strict
            // comparison does not clash with the rule that shared faces overlap.
            std::set<std::string> expected;
            for (int j = 0; j < kShapes; ++j)
                if (j != i && std::abs(x(i, step) - x(j, step)) < 1.0f) expected.insert("b" + std::to_string(j));
            EXPECT_EQ(listeners[static_cast<size_t>(i)]->now, expected) << "b" << i;
        }
    }
}

// Shapes are kept between steps: each row casts once (keeping every shape), makes
// one change, and casts again; the second cast must see the change.
TEST_F(PhysicsTest, AKeptShapeIsBuiltAgainAfterEveryChangeThatMovesIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the row's lambda can capture nothing. It gets the objects
        // as arguments because each row builds new ones.
        void (*change)(Transform& holder, BoxCollider& box, SphereCollider& ball, CapsuleCollider& capsule);
        float distance; // of the ray down x = 0 from y = 20 after the change; < 0: no hit
    };
    // Along the ray, from the top: the box (top face 10 under the holder at y 0),
    // the ball below it, the capsule below both; each row moves the top one.
    const Case cases[] = {
        {"nothing changed", [](Transform&, BoxCollider&, SphereCollider&, CapsuleCollider&) {}, 10},
        {"the holder moved up",
         [](Transform& h, BoxCollider&, SphereCollider&, CapsuleCollider&) {
             h.SetPosition({0, 5, 0});
         },
         5},
        {"the holder scaled",
         [](Transform& h, BoxCollider&, SphereCollider&, CapsuleCollider&) {
             // The scale acts on the child's offset as well as its size: the centre goes to 14.25
             // and the half height to 0.75, so the top is at 15.
             h.SetLocalScale({1, 1.5f, 1});
         },
         5},
        {"the box's centre moved off the ray",
         [](Transform&, BoxCollider& b, SphereCollider&, CapsuleCollider&) {
             b.center = {5, 9.5f, 0};
         },
         12},
        {"the box shrank",
         [](Transform&, BoxCollider& b, SphereCollider&, CapsuleCollider&) {
             b.size = {1, 0.5f, 1};
         },
         10.25f},
        {"the box disabled, the ball grew",
         [](Transform&, BoxCollider& b, SphereCollider& s, CapsuleCollider&) {
             b.SetEnabled(false);
             s.radius = 2;
         },
         11},
        {"the box and ball disabled, the capsule turned on its side",
         [](Transform&, BoxCollider& b, SphereCollider& s, CapsuleCollider& c) {
             b.SetEnabled(false);
             s.SetEnabled(false);
             // Lying along x, the capsule reaches just its radius above its centre: the top is at
             // -2 + 1 = -1, which gives 21.
             c.direction = 0;
         },
         21},
        {"the box and ball disabled, the capsule taller",
         [](Transform&, BoxCollider& b, SphereCollider& s, CapsuleCollider& c) {
             b.SetEnabled(false);
             s.SetEnabled(false);
             // The height includes the round ends, so 8 reaches 4 above the centre: the top is at
             // 2, which gives 18.
             c.height = 8;
         },
         18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = GameObject::Create("holder");
        GameObject* boxObject = GameObject::Create("box");
        boxObject->transform()->SetParent(holder->transform(), false);
        auto* box = boxObject->AddComponent<BoxCollider>();
        box->center = {0, 9.5f, 0};
        box->size = {1, 1, 1};
        auto* ball = GameObject::Create("ball")->AddComponent<SphereCollider>();
        ball->transform()->SetPosition({0, 7, 0});
        ball->radius = 1;
        auto* capsule = GameObject::Create("capsule")->AddComponent<CapsuleCollider>();
        capsule->transform()->SetPosition({0, -2, 0});
        capsule->radius = 1;
        capsule->height = 4;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
        ASSERT_NEAR(hit.distance, 10, 1e-4f);

        c.change(*holder->transform(), *box, *ball, *capsule);
        const bool found = Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit);
        ASSERT_EQ(found, c.distance >= 0);
        if (found) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
        // Removes the scene before the next row, whose first ray would otherwise meet these
        // colliders too. The box is a child of the holder and goes with it.
        for (GameObject* object : {holder, ball->gameObject(), capsule->gameObject()})
            DestroyImmediate(object);
    }
}

TEST_F(PhysicsTest, ATriggerThatMovesWithItsParentMeetsWhatItReaches) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    GameObject* carrier = GameObject::Create("carrier");
    GameObject* runner = GameObject::Create("runner");
    runner->transform()->SetParent(carrier->transform(), false);
    runner->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* listener = runner->AddComponent<Listener>();
    auto* wall = Box("wall", {0, 0, 10}, {4, 4, 1});
    // With the runner at z 0 the wall's near face at 10 - 0.5 = 9.5 is out of reach. Once the
    // carrier is at z 9 the face is 0.5 ahead of it; thinning the wall to 0.1 moves the face back
    // to 9.95, or 0.95 ahead, and the contact ends.
    Frame();
    EXPECT_TRUE(listener->events.empty());
    carrier->transform()->SetPosition({0, 0, 9}); // only the parent moves
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter wall"}));
    wall->size = {4, 4, 0.1f}; // the wall's own values change: the pair ends
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter wall", "exit wall"}));
}

// The colliders that take part are listed once and listed again after a change of
// liveness: each row casts (listing them), makes one change, and casts again.
TEST_F(PhysicsTest, RaysAndTriggersSeeEveryChangeOfWhichCollidersTakePart) {
    struct Case {
        const char* what;
        void (*change)(GameObject& parent, GameObject& target);
        bool hitAfter;
    };
    const Case cases[] = {
        {"nothing", [](GameObject&, GameObject&) {}, true},
        {"the parent deactivated", [](GameObject& p, GameObject&) { p.SetActive(false); }, false},
        {"the parent deactivated and activated",
         [](GameObject& p, GameObject&) {
             // The cast between the two switches lists the colliders without the target. The
             // activation must then bring about a new listing, or the last cast would still miss.
             p.SetActive(false);
             (void)Physics::Raycast({0, 10, 0}, {0, -1, 0});
             p.SetActive(true);
         },
         true},
        {"the target deactivated", [](GameObject&, GameObject& t) { t.SetActive(false); }, false},
        {"its collider disabled", [](GameObject&, GameObject& t) { t.GetComponent<BoxCollider>()->SetEnabled(false); },
         false},
        {"its collider destroyed", [](GameObject&, GameObject& t) { DestroyImmediate(t.GetComponent<BoxCollider>()); },
         false},
        {"a second collider added above it",
         [](GameObject&, GameObject& t) {
             // With the box gone, a hit can come only from the new sphere, so a list that still
             // held the old set would give a miss.
             DestroyImmediate(t.GetComponent<BoxCollider>());
             auto* sphere = t.AddComponent<SphereCollider>();
             sphere->center = {0, 2, 0};
         },
         true},
        {"moved under an inactive object",
         [](GameObject&, GameObject& t) {
             // The target's own active flag is never touched here; it drops out solely because its
             // new parent is inactive.
             GameObject* hidden = GameObject::Create("hidden");
             hidden->SetActive(false);
             t.transform()->SetParent(hidden->transform());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("parent");
        GameObject* target = GameObject::Create("target");
        target->transform()->SetParent(parent->transform(), false);
        target->AddComponent<BoxCollider>();
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
        c.change(*parent, *target);
        EXPECT_EQ(Physics::Raycast({0, 10, 0}, {0, -1, 0}), c.hitAfter);
        // One row moves the target under another root, where destroying the parent would not reach
        // it. Its current root is destroyed separately in that case; otherwise the target goes
        // with the parent.
        GameObject* targetRoot = target->transform()->root()->gameObject();
        if (targetRoot != parent) DestroyImmediate(targetRoot);
        DestroyImmediate(parent);
    }
}

// Switching a controller's collisions off must act like taking the collider away: a touching
// trigger reports an exit at the next frame, and rays pass through. Switching them on again starts
// a new contact with a new enter.
TEST_F(PhysicsTest, AControllerWithItsCollisionsOffLeavesThePairsAndTheRays) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    GameObject* runner = GameObject::Create("runner");
    auto* controller = runner->AddComponent<CharacterController>();
    auto* listener = runner->AddComponent<Listener>();
    // The coin reaches from y 0.5 to 1.5, below the rays at 1.8, so a hit on those rays is the
    // controller's.
    auto* coin = Box("coin", {0, 1, 0}, {1, 1, 1});
    coin->SetIsTrigger(true);
    Frame();
    EXPECT_EQ(listener->events, std::vector<std::string>{"enter coin"});
    // Above the coin, the controller's round top.
    EXPECT_TRUE(Physics::Raycast({5, 1.8f, 0}, {-1, 0, 0}, 10));
    controller->SetDetectCollisions(false);
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter coin", "exit coin"}));
    EXPECT_FALSE(Physics::Raycast({5, 1.8f, 0}, {-1, 0, 0}, 10));
    controller->SetDetectCollisions(true);
    Frame();
    EXPECT_EQ(listener->events.back(), "enter coin");
}
