/*
 * Checks the transform hierarchy: conversion between local and world poses, the order of children,
 * and the world pose kept after a read. Expected values are worked out by hand for small cases, or
 * composed from the chain of local matrices where a table of changes is tried. Two further
 * concerns are reparenting without heap use and the pose version, a number that must differ once
 * something above a transform has moved.
 */
#include "engine/scene/Transform.h"
#include "../CountedAllocations.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <vector>

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

class TransformTest : public EngineTest {
protected:
    Transform* Make(const char* name) { return GameObject::Create(name)->transform(); }
};

TEST_F(TransformTest, ParentingKeepsOrKeepsNotTheWorldPose) {
    struct Case {
        bool worldPositionStays;
        // With the world pose kept, the offset from the parent is (-10,0,5); turned back by 90
        // degrees it is (-5,0,-10), and halved for the scale it is (-2.5,0,-5).
        Vector3 localAfter;
        // With the local pose kept, (0,0,5) doubles to (0,0,10), turns to (10,0,0) and is added to
        // the parent's (10,0,0), giving (20,0,0).
        Vector3 worldAfter;
    };
    // Parent at (10,0,0), turned 90 degrees about y, scaled 2; child at world (0,0,5).
    const Case cases[] = {
        {true, {-2.5f, 0, -5}, {0, 0, 5}},
        {false, {0, 0, 5}, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        Transform* parent = Make("parent");
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        Transform* child = Make("child");
        // Set while the child is still a root, so its local and world positions are both (0,0,5)
        // before the parenting.
        child->SetPosition({0, 0, 5});
        child->SetParent(parent, c.worldPositionStays);
        ExpectNear(child->localPosition(), c.localAfter);
        ExpectNear(child->position(), c.worldAfter);
        // Keeping the world scale at 1 under a parent scaled by 2 needs a local scale of 0.5.
        if (c.worldPositionStays) {
            ExpectNear(child->lossyScale(), {1, 1, 1});
            ExpectNear(child->localScale(), {0.5f, 0.5f, 0.5f});
        }
    }
}

TEST_F(TransformTest, NestedRotationsCompose) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    b->SetParent(a, false);
    c->SetParent(b, false);
    a->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    b->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    b->SetLocalPosition({0, 0, 1});
    c->SetLocalPosition({0, 0, 1});
    // b's forward is a's down; a's forward is world +x.
    ExpectNear(b->position(), {1, 0, 0});
    // The first step goes from b along its own forward: b's turn about x takes z to -y, and a's
    // turn about y leaves that alone, so c ends one unit below b.
    ExpectNear(c->position(), {1, -1, 0});
    ExpectNear(c->forward(), {0, -1, 0});
    ExpectNear(c->InverseTransformPoint(c->position()), {0, 0, 0});
    ExpectNear(a->TransformPoint({0, 0, 2}), {2, 0, 0});
    ExpectNear(c->TransformDirection({0, 0, 1}), {0, -1, 0});
}

TEST_F(TransformTest, WorldSettersRoundTripThroughParents) {
    Transform* parent = Make("parent");
    parent->SetPosition({3, 4, 5});
    parent->SetRotation(Quaternion::Euler(10, 20, 30));
    Transform* child = Make("child");
    child->SetParent(parent, false);
    child->SetPosition({-1, 2, 7});
    child->SetRotation(Quaternion::Euler(0, 45, 0));
    ExpectNear(child->position(), {-1, 2, 7});
    // Angles are in degrees and come back by way of a quaternion, so they get a wider tolerance
    // than positions.
    ExpectNear(child->eulerAngles(), {0, 45, 0}, 1e-2f);
}

// Effects taken from a pool and parented under the runner mid-run: with room made
// ahead, the parent's list of children does not grow on the heap.
TEST_F(TransformTest, ReservedRoomTakesChildrenWithoutTheHeap) {
    Transform* pool = Make("pool");
    Transform* holder = Make("holder");
    std::vector<Transform*> effects;
    for (const char* name : {"stars", "leaves", "dust", "sparks"}) {
        effects.push_back(Make(name));
        effects.back()->SetParent(pool, false);
    }
    // Must come before the scope opens, since making the room may itself allocate and would then
    // be counted.
    holder->ReserveChildren(static_cast<int32_t>(effects.size()));
    // Leaving the pool falls within the scope too, so neither taking a child out nor adding it may
    // touch the heap.
    const enginetest::AllocationScope scope;
    for (Transform* effect : effects)
        effect->SetParent(holder, false);
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_EQ(holder->childCount(), 4);
    EXPECT_EQ(pool->childCount(), 0);
    holder->ReserveChildren(-1); // nothing asked: what is there stays
    EXPECT_EQ(holder->GetChild(3), effects[3]);
}

TEST_F(TransformTest, HierarchyQueries) {
    Transform* root = Make("root");
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* deep = Make("deep");
    a->SetParent(root);
    b->SetParent(root);
    deep->SetParent(a);
    EXPECT_EQ(root->Find("a/deep"), deep);
    EXPECT_EQ(root->Find("a/missing"), nullptr);
    EXPECT_EQ(deep->root(), root);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // The others move up by one: b goes from index 1 to 0, and a from 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    root->SetParent(deep); // a cycle is refused
    EXPECT_EQ(root->parent(), nullptr);

    Transform* other = Make("other"); // roots are ordered within their scene
    // The other three hang below root, so the scene has two roots here and the newer one comes
    // second.
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(other->GetSiblingIndex(), 0);
    EXPECT_EQ(root->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    Transform* t = Make("t");
    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3{5, 0, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->SetPosition({1, 0, 0});
    // A quarter turn about y takes +x to -z, the same sense in which it takes +z to +x.
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t->position(), {0, 0, -1});
}

// Every change that moves a transform in the world must reach what its descendants
// read after they were read once: each row reads the grandchild, applies one
// change, and compares the kept world pose with the pose composed from scratch.
TEST_F(TransformTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the rows capture nothing and receive all four transforms,
        // whichever they use.
        void (*change)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
    };
    const Case cases[] = {
        {"root local position",
         [](Transform& r, Transform&, Transform&, Transform&) {
             // In the root's space the leaf lies at (2,0,2): the middle's (0,0,2) plus (1,0,0)
             // doubled. Turned 30 degrees about y that is (2.73,0,0.73), so the world position
             // becomes (6.73,5,6.73).
             r.SetLocalPosition({4, 5, 6});
         }},
        {"root rotation",
         [](Transform& r, Transform&, Transform&, Transform&) { r.SetRotation(Quaternion::Euler(0, 90, 0)); }},
        {"root scale",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalScale({2, 3, 4});
         }},
        {"middle euler angles",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalEulerAngles({30, 0, 0});
         }},
        {"middle translated",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.Translate({0, 1, 0});
         }},
        {"middle rotated in place",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.Rotate({0, 0, 45});
         }},
        {"middle rotated about an axis",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.Rotate({1, 0, 0}, 20);
         }},
        {"middle under another parent, world pose kept",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
        {"middle under another parent, local pose kept",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        {"middle to the root", [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
        {"root's children detached", [](Transform& r, Transform&, Transform&, Transform&) { r.DetachChildren(); }},
        {"leaf's own world position",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetPosition({-3, 0, 9});
         }},
    };
    for (const Case& c : cases) {
        Transform* root = Make("root");
        Transform* middle = Make("middle");
        Transform* leaf = Make("leaf");
        Transform* other = Make("other");
        other->SetPosition({0, -7, 2});
        other->SetRotation(Quaternion::Euler(0, 0, 90));
        root->SetPosition({1, 2, 3});
        root->SetRotation(Quaternion::Euler(0, 30, 0));
        middle->SetParent(root, false);
        middle->SetLocalPosition({0, 0, 2});
        middle->SetLocalScale({2, 2, 2});
        leaf->SetParent(middle, false);
        leaf->SetLocalPosition({1, 0, 0});
        // Compared after the change. The version must differ in each row, even where the middle is
        // reparented with its world pose kept.
        const uint64_t versionBefore = leaf->poseVersion();
        (void)leaf->position(); // read once: kept from here on
        (void)leaf->worldToLocalMatrix();

        c.change(*root, *middle, *leaf, *other);

        // From scratch: the chain of local matrices.
        Matrix4x4 expected = Matrix4x4::identity();
        // Built after the change from the current parents, topmost first, so a row that detaches
        // or reparents gets the new, perhaps shorter, chain.
        std::vector<const Transform*> chain;
        for (const Transform* t = leaf; t; t = t->parent())
            chain.insert(chain.begin(), t);
        Quaternion rotation = Quaternion::identity();
        for (const Transform* t : chain) {
            // The parent's product stays on the left: a point is taken through the leaf's matrix
            // first and the topmost one last.
            expected = expected * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
            rotation = rotation * t->localRotation();
        }
        SCOPED_TRACE(c.what);
        ExpectNear(leaf->position(), expected.MultiplyPoint3x4({0, 0, 0}));
        ExpectNear(leaf->TransformPoint({0, 1, 0}), expected.MultiplyPoint3x4({0, 1, 0}));
        ExpectNear(leaf->InverseTransformPoint(expected.MultiplyPoint3x4({2, 0, 0})), {2, 0, 0});
        ExpectNear(leaf->forward(), rotation * Vector3::forward());
        ExpectNear(leaf->lossyScale(), expected.lossyScale());
        EXPECT_NE(leaf->poseVersion(), versionBefore);
    }
}

TEST_F(TransformTest, APoseVersionStaysWhileNothingMovesAndIsNeverReused) {
    Transform* parent = Make("parent");
    Transform* child = Make("child");
    Transform* sibling = Make("sibling");
    child->SetParent(parent, false);
    (void)child->position();
    const uint64_t kept = child->poseVersion();
    (void)child->position();
    (void)parent->position();
    sibling->SetLocalPosition({1, 0, 0}); // another tree
    EXPECT_EQ(child->poseVersion(), kept) << "reads and changes elsewhere keep the version";
    parent->SetLocalPosition({0, 1, 0});
    EXPECT_NE(child->poseVersion(), kept);
    // Versions differ between transforms as well, so a remembered number cannot match another
    // transform by chance, nor one made later.
    EXPECT_NE(child->poseVersion(), sibling->poseVersion());
    EXPECT_NE(Make("new")->poseVersion(), child->poseVersion());
}
