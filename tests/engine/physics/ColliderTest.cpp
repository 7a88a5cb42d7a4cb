/*
 * Checks trigger enter and exit notifications between two box colliders, and that a collider's
 * shape stays in step with its transform and its own values. The fixture puts a solid runner with
 * a recording listener at the origin and a trigger coin 5 units away; tests move or switch off the
 * coin, run frames and compare the recorded events in order. The last test sets shapes read from
 * long-lived colliders against shapes from colliders made on the spot, so it needs no expected
 * numbers.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Keeps the notifications as text in the order they arrive, so one comparison covers which events
// came, how often and in what order.
struct Listener : Behaviour {
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.name()); }
};

} // namespace

class ColliderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests expect notifications to be in the listener as soon as Frame() returns, so the
        // fixed step is set here before any frame runs.
        Time::SetFixedDeltaTime(1.0f / 60.0f);
        runner = GameObject::Create("runner");
        runner->AddComponent<BoxCollider>();
        listener = runner->AddComponent<Listener>();
        coin = GameObject::Create("coin");
        coinBox = coin->AddComponent<BoxCollider>();
        coinBox->SetIsTrigger(true);
        coin->transform()->SetPosition({5, 0, 0});
    }
    GameObject* runner = nullptr;
    GameObject* coin = nullptr;
    BoxCollider* coinBox = nullptr;
    Listener* listener = nullptr;
};

TEST_F(ColliderTest, EnterOnceWhileOverlappingAndExitWhenApart) {
    Frame();
    EXPECT_TRUE(listener->events.empty());
    coin->transform()->SetPosition({0.5f, 0, 0});
    // Three frames of unbroken overlap must still give a single enter.
    Frames(3);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter coin"}));
    coin->transform()->SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter coin", "exit coin"}));
}

TEST_F(ColliderTest, NoTriggerNoNotification) {
    coinBox->SetIsTrigger(false);
    coin->transform()->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(listener->events.empty());
}

// Switching the coin off counts as leaving and is reported, while destroying it drops the pair
// without an exit. The pair count at the end shows that the destroyed collider's pair is really
// gone and not just unreported.
TEST_F(ColliderTest, DeactivationEndsThePairDestroyEndsItSilently) {
    coin->transform()->SetPosition({0, 0, 0});
    Frame();
    coin->SetActive(false);
    Frame();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter coin", "exit coin"}));
    coin->SetActive(true);
    Frame();
    Destroy(coin);
    Frames(2);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter coin", "exit coin", "enter coin"}));
    EXPECT_EQ(Physics::ActivePairCount(), 0u);
}

TEST_F(ColliderTest, BoxFollowsTheTransform) {
    auto* box = GameObject::Create("box")->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->transform()->SetPosition({10, 0, 0});
    // The scale multiplies the size: a height of 2 * 3 = 6 reaches 3 above the centre, while x
    // keeps its half width of 1 and starts at 10 - 1 = 9.
    box->transform()->SetLocalScale({1, 3, 1});
    Bounds b = box->bounds();
    EXPECT_FLOAT_EQ(b.min().x, 9);
    EXPECT_FLOAT_EQ(b.max().y, 3);
}

// A kept shape is the one a fresh collider on the same pose and values gets, after
// each change of the pose (the collider's own, a parent's, one written again with
// the values it had) or of the collider's values, for each kind of collider.
TEST_F(ColliderTest, AKeptShapeFollowsEveryChangeOfPoseAndValues) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* box = GameObject::Create("box");
    GameObject* capsule = GameObject::Create("capsule");
    for (GameObject* go : {box, capsule})
        go->transform()->SetParent(parent->transform(), false);
    auto* kept = box->AddComponent<BoxCollider>();
    auto* keptCapsule = capsule->AddComponent<CapsuleCollider>();
    // Bit for bit: vectors compare approximately, which would hide a shape kept stale
    // after a change of a hair.
    const auto exact = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    // Compares the fields of both kinds of shape, the box corners as well as the segment ends and
    // radius, so one lambda serves the box and the capsule.
    const auto same = [&](const ColliderShape& a, const ColliderShape& b) {
        return a.kind == b.kind && exact(a.box.min(), b.box.min()) && exact(a.box.max(), b.box.max()) &&
               exact(a.a, b.a) && exact(a.b, b.b) && a.radius == b.radius;
    };
    // A fresh collider of the same values on an object with the same world pose.
    const auto freshBox = [&] {
        GameObject* twin = GameObject::Create("twin");
        // The twin shares the parent and copies the local values, so its world pose comes from the
        // same steps as the original's. Copying a world pose could round differently and fail the
        // exact comparison.
        twin->transform()->SetParent(parent->transform(), false);
        twin->transform()->SetLocalPosition(box->transform()->localPosition());
        twin->transform()->SetLocalRotation(box->transform()->localRotation());
        twin->transform()->SetLocalScale(box->transform()->localScale());
        auto* c = twin->AddComponent<BoxCollider>();
        c->center = kept->center;
        c->size = kept->size;
        // The shape is copied into a local before the twin is destroyed. Destroying at once keeps
        // twins out of the frame that follows.
        const ColliderShape shape = c->shape();
        DestroyImmediate(twin);
        return shape;
    };
    const auto freshCapsule = [&] {
        GameObject* twin = GameObject::Create("twin");
        twin->transform()->SetParent(parent->transform(), false);
        twin->transform()->SetLocalPosition(capsule->transform()->localPosition());
        twin->transform()->SetLocalRotation(capsule->transform()->localRotation());
        twin->transform()->SetLocalScale(capsule->transform()->localScale());
        auto* c = twin->AddComponent<CapsuleCollider>();
        c->center = keptCapsule->center;
        c->radius = keptCapsule->radius;
        c->height = keptCapsule->height;
        c->direction = keptCapsule->direction;
        const ColliderShape shape = c->shape();
        DestroyImmediate(twin);
        return shape;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up: no row undoes an earlier one, so the box's last rows run under a parent
    // that is moved, turned and stretched. Rows that write the same values again check that a
    // rewrite does not upset the kept shape.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the object moves",
         [&] {
             box->transform()->SetLocalPosition({3, 1, -2});
         }},
        {"the same place written again",
         [&] {
             box->transform()->SetLocalPosition({3, 1, -2});
         }},
        {"the parent moves",
         [&] {
             parent->transform()->SetPosition({0, 5, 0});
         }},
        {"the parent turns",
         [&] {
             parent->transform()->SetLocalEulerAngles({0, 90, 0});
         }},
        {"the parent's scale written again",
         [&] {
             parent->transform()->SetLocalScale({1, 1, 1});
         }},
        {"the parent grows",
         [&] {
             // The scale acts before the parent's quarter turn, so doubling x here stretches the
             // children along world z.
             parent->transform()->SetLocalScale({2, 1, 1});
         }},
        {"the object grows",
         [&] {
             box->transform()->SetLocalScale({1, 3, 1});
         }},
        {"the box is resized",
         [&] {
             kept->size = {4, 1, 1};
         }},
        {"the box's centre moves",
         [&] {
             kept->center = {0, 2, 0};
         }},
        {"the box's centre moves by a hair", [&] { kept->center.x += 2e-6f; }},
        {"the box grows by a hair", [&] { kept->size.z += 4e-6f; }},
        {"the capsule's centre moves by a hair", [&] { keptCapsule->center.y += 2e-6f; }},
        {"the capsule is longer", [&] { keptCapsule->height = 5.0f; }},
        {"the capsule lies down", [&] { keptCapsule->direction = 2; }},
        {"the capsule moves",
         [&] {
             capsule->transform()->SetLocalPosition({-1, 0, 4});
         }},
        {"the capsule's place written again",
         [&] {
             capsule->transform()->SetLocalPosition({-1, 0, 4});
         }},
        {"the capsule shrinks",
         [&] {
             capsule->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
         }},
    };
    for (const Change& change : changes) {
        change.make();
        // This comparison comes before any frame, so a shape brought up to date only by the
        // physics step would fail here. It also reads the kept shape in every row, which leaves an
        // old one in place for the next change to replace.
        EXPECT_TRUE(same(kept->shape(), freshBox())) << change.what;
        EXPECT_TRUE(same(keptCapsule->shape(), freshCapsule())) << change.what;
        Frame();
        EXPECT_TRUE(same(kept->shape(), freshBox())) << change.what << ", after a frame";
    }
}
