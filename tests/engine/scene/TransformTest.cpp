#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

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
        Vector3 localAfter;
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
        child->SetPosition({0, 0, 5});
        child->SetParent(parent, c.worldPositionStays);
        ExpectNear(child->localPosition(), c.localAfter);
        ExpectNear(child->position(), c.worldAfter);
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
    ExpectNear(child->eulerAngles(), {0, 45, 0}, 1e-2f);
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
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    root->SetParent(deep); // a cycle is refused
    EXPECT_EQ(root->parent(), nullptr);

    Transform* other = Make("other"); // roots are ordered within their scene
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
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t->position(), {0, 0, -1});
}
