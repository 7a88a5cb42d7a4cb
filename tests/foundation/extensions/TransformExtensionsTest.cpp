/*
 * Exercises the helpers for transforms, bounds, layers, components and object hierarchies. Each
 * test builds a small tree of named objects, applies a helper and reads the result back from the
 * engine objects. Coordinates are chosen so that local and world values differ where the
 * distinction matters. Destruction is deferred to the end of a frame, so the tests on it look at
 * the objects both before and after running one.
 */
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/extensions/BoundsExtensions.h"
#include "foundation/extensions/ComponentExtensions.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "foundation/extensions/TransformUtility.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Tessal::Common::Extensions;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Tessal::Common::Utility::StringUtility;
using Tessal::Common::Utility::TransformUtility;

namespace {

// An empty component type that nothing else adds, so a lookup can find only the instances a test
// has attached.
class Marker : public engine::Behaviour {};

class TransformHelpersTest : public EngineTest {
protected:
    static GameObject* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        // Tests that check a pose set it after this call, so they don't depend on how parenting
        // changes the local values.
        if (parent) go->transform()->SetParent(parent->transform());
        return go;
    }
};

TEST_F(TransformHelpersTest, SingleCoordinateSettersAndOffsets) {
    GameObject* parent = Make("parent");
    parent->transform()->SetPosition({10, 0, 0});
    Transform* t = Make("t", parent)->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({4, 5, 6});
    struct Case {
        const char* name;
        std::function<void(Transform*)> edit;
        Vector3 localPosition;
        Vector3 localScale;
    };
    // The rows edit one shared transform in turn, so each expectation includes the edits of the
    // rows above, and moving or removing a row breaks those after it. For example, OffsetLocalPosX
    // adds 2 to the -1 left by SetLocalPosX and gives 1. SetPosX to world 0 then gives local -10
    // under the parent.
    const Case cases[] = {
        {"SetLocalScaleX", [](Transform* x) { TransformExtensions::SetLocalScaleX(x, 7); }, {1, 2, 3}, {7, 5, 6}},
        {"SetLocalScaleY", [](Transform* x) { TransformExtensions::SetLocalScaleY(x, 8); }, {1, 2, 3}, {7, 8, 6}},
        {"SetLocalScaleZ", [](Transform* x) { TransformExtensions::SetLocalScaleZ(x, 9); }, {1, 2, 3}, {7, 8, 9}},
        {"SetLocalPosX", [](Transform* x) { TransformExtensions::SetLocalPosX(x, -1); }, {-1, 2, 3}, {7, 8, 9}},
        {"SetLocalPosY", [](Transform* x) { TransformExtensions::SetLocalPosY(x, -2); }, {-1, -2, 3}, {7, 8, 9}},
        {"SetLocalPosZ", [](Transform* x) { TransformExtensions::SetLocalPosZ(x, -3); }, {-1, -2, -3}, {7, 8, 9}},
        {"OffsetLocalPosX", [](Transform* x) { TransformExtensions::OffsetLocalPosX(x, 2); }, {1, -2, -3}, {7, 8, 9}},
        {"OffsetLocalPosY", [](Transform* x) { TransformExtensions::OffsetLocalPosY(x, 2); }, {1, 0, -3}, {7, 8, 9}},
        {"OffsetLocalPosZ", [](Transform* x) { TransformExtensions::OffsetLocalPosZ(x, 2); }, {1, 0, -1}, {7, 8, 9}},
        // World coordinates: the parent sits at x = 10.
        {"SetPosX", [](Transform* x) { TransformExtensions::SetPosX(x, 0); }, {-10, 0, -1}, {7, 8, 9}},
        {"SetPosY", [](Transform* x) { TransformExtensions::SetPosY(x, 4); }, {-10, 4, -1}, {7, 8, 9}},
        {"SetPosZ", [](Transform* x) { TransformExtensions::SetPosZ(x, 5); }, {-10, 4, 5}, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        c.edit(t);
        // Position and scale are both compared in full after every edit, so a setter that disturbs
        // another axis is caught too.
        EXPECT_EQ(t->localPosition(), c.localPosition) << c.name;
        EXPECT_EQ(t->localScale(), c.localScale) << c.name;
    }
    t->SetLocalEulerAngles({0, 45, 0});
    // Reset works on the local values: the transform ends at its parent's origin, not at the
    // world's.
    TransformExtensions::Reset(t);
    EXPECT_EQ(t->localPosition(), Vector3::zero());
    EXPECT_EQ(t->localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TransformHelpersTest, HierarchyDepthCountsStepsBelowTheAncestor) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    GameObject* grandchild = Make("grandchild", child);
    // With an ancestor given, its direct child counts as 0. Without one, the count is the number
    // of parents, so the same child gives 1.
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(child->transform(), root->transform()), 0);
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(grandchild->transform(), root->transform()), 1);
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(root->transform()), 0);
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(child->transform()), 1);
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(grandchild->transform()), 2);
}

TEST_F(TransformHelpersTest, BoxWidthsAreTruncatedAndSetInPlace) {
    struct Case {
        float extentX;
        float extentY;
        int32_t width;
        int32_t height;
    };
    // The extent is truncated toward zero before it is doubled: 50.7 becomes 50 and then 100,
    // whereas doubling first would give 101. In the same way -1.5 becomes -1 and then -2.
    const Case cases[] = {{50.7f, 3.2f, 100, 6}, {-0.5f, 0.99f, 0, 0}, {-1.5f, 2.0f, -2, 4}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        engine::Bounds box({1, 2, 3}, Vector3::zero());
        box.SetExtents({c.extentX, c.extentY, 7});
        EXPECT_EQ(BoundsExtensions::GetWidth(box), c.width) << c.extentX;
        EXPECT_EQ(BoundsExtensions::GetHeight(box), c.height) << c.extentY;
    }
    // The second constructor argument is the full size, so every extent starts at 1. A width of 10
    // sets the x extent to 5, and the z extent and the centre stay as they were.
    engine::Bounds box({1, 2, 3}, {2, 2, 2});
    BoundsExtensions::SetWidth(box, 10);
    BoundsExtensions::SetHeight(box, 4);
    EXPECT_EQ(box.extents(), (Vector3{5, 2, 1}));
    EXPECT_EQ(box.center(), (Vector3{1, 2, 3}));
}

TEST_F(TransformHelpersTest, LayersAreSetThroughTheHierarchyExceptOnTheSkippedLayer) {
    GameObject* o = Make("o");
    GameObject* child = Make("child", o);
    GameObject* grandchild = Make("grandchild", child);
    o->SetLayer(3);
    grandchild->SetLayer(3);
    // The last argument names a layer whose objects keep it. Skipping an object does not end the
    // walk: the top object stays on 3, yet its child below still moves to 5.
    GameObjectExtensions::SetLayerRecursively(o, 5, 3);
    EXPECT_EQ(o->layer(), 3);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 3);
    // This form has no layer to skip, so it also changes the objects left out above.
    TransformUtility::SetLayerRecursively(o->transform(), 7);
    EXPECT_EQ(o->layer(), 7);
    EXPECT_EQ(grandchild->layer(), 7);
}

TEST_F(TransformHelpersTest, DuplicateTakesTheSourcesPlaceAndComponentLookupsWalkUp) {
    GameObject* parent = Make("parent");
    // The parent's offset and scale make local and world values differ: the source's local (1, 0,
    // 0) lies at world (2, 10, 0). A copy that confused the two would land elsewhere or have the
    // wrong scale.
    parent->transform()->SetPosition({0, 10, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* source = Make("source", parent);
    source->transform()->SetLocalPosition({1, 0, 0});
    source->transform()->SetLocalScale({3, 3, 3});
    source->transform()->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    GameObject* copy = GameObjectExtensions::Duplicate(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->position(), source->transform()->position());
    EXPECT_EQ(copy->transform()->localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(copy->transform()->rotation(), source->transform()->rotation());

    auto* marker = parent->AddComponent<Marker>();
    GameObject* leaf = Make("leaf", source);
    // The marker sits two levels above the leaf, so the search has to go past the direct parent.
    EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marker>(leaf), marker);
    EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marker>(parent), nullptr) << "not the object itself";
    EXPECT_EQ(TransformUtility::GetComponentInParents<Marker>(leaf->transform()), marker);

    // GetOrAdd returns the component that is already there and adds one only when none is found.
    EXPECT_EQ(GameObjectExtensions::GetOrAdd<Marker>(parent), marker);
    auto* added = GameObjectExtensions::GetOrAdd<Marker>(leaf);
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(ComponentExtensions::GetOrAdd<Marker>(leaf->transform()), added);
    // AddComponent always adds, so the leaf now carries two markers.
    EXPECT_NE(ComponentExtensions::AddComponent<Marker>(leaf->transform()), added);
    EXPECT_EQ(leaf->GetComponents<Marker>().size(), 2u);
    // Only the final state is checked: the object has to be active once Blink returns.
    GameObjectExtensions::Blink(leaf);
    EXPECT_TRUE(leaf->activeSelf());
}

TEST_F(TransformHelpersTest, FindChildTestsItselfFirstThenEachSubtreeInOrder) {
    GameObject* root = Make("Track");
    GameObject* a = Make("Lane_A", root);
    // "Coin" here and "coin" under the second lane differ only in case, so a search that ignores
    // case shows which subtree is visited first.
    GameObject* a1 = Make("Coin", a);
    GameObject* b = Make("Lane_B", root);
    Make("coin", b);
    struct Case {
        std::string pattern;
        StringUtility::MatchType type;
        bool ignoreCase;
        GameObject* expected;
    };
    // The object passed in is tested before its children, so "track" finds the root itself when
    // case is ignored. "Lane" fits both lanes and returns the first.
    const Case cases[] = {
        {"track", StringUtility::MatchType::Is, true, root},
        {"track", StringUtility::MatchType::Is, false, nullptr},
        {"Lane", StringUtility::MatchType::BeginsWith, true, a},
        {"_B", StringUtility::MatchType::EndsWith, true, b},
        {"coin", StringUtility::MatchType::Is, true, a1},
        {"oi", StringUtility::MatchType::Contains, true, a1},
        {"missing", StringUtility::MatchType::Contains, true, nullptr},
    };
    for (const Case& c : cases) {
        Transform* found = TransformUtility::FindChild(root->transform(), c.pattern, c.type, c.ignoreCase);
        EXPECT_EQ(found, c.expected ? c.expected->transform() : nullptr) << c.pattern;
    }
    // With the defaults, case is ignored as well; an exact match would have found the "coin" in
    // the second lane.
    EXPECT_EQ(TransformUtility::FindChild(root->transform(), "coin"), a1->transform());
}

TEST_F(TransformHelpersTest, CountingAndAdoptingChildren) {
    GameObject* root = Make("root");
    GameObject* first = Make("first", root);
    Make("second", root);
    for (const char* name : {"x", "y", "z"})
        Make(name, first);
    // All levels below the object count, but not the object itself: two direct children and three
    // under the first make 5.
    EXPECT_EQ(TransformUtility::CountAllChildren(root->transform()), 5);
    EXPECT_EQ(TransformUtility::CountAllChildren(first->transform()), 3);

    GameObject* stray = Make("stray");
    stray->transform()->SetPosition({4, 4, 4});
    stray->transform()->SetLocalScale({2, 2, 2});
    // The stray's own offset and scale must not survive the move, so both are reset relative to
    // the new parent.
    TransformUtility::AddAndResetChild(first->transform(), stray->transform());
    EXPECT_EQ(stray->transform()->parent(), first->transform());
    EXPECT_EQ(stray->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(stray->transform()->localScale(), Vector3::one());
}

TEST_F(TransformHelpersTest, KillChildrenDeactivatesAndDestroysFromTheLastChild) {
    GameObject* parent = Make("parent");
    // These references turn false once their object is gone, so they can be tested after the
    // frame, when a raw pointer would dangle.
    std::vector<engine::Ref<GameObject>> children;
    for (const char* name : {"A", "B", "C"})
        children.emplace_back(Make(name, parent));
    KillChildren(parent->transform());
    // Nothing has been freed at this point: the children are inactive and marked for destruction,
    // but they exist until the next frame has run.
    for (auto& child : children) {
        ASSERT_TRUE(child);
        EXPECT_FALSE(child->activeSelf());
        EXPECT_TRUE(child->IsDestroyRequested());
    }
    Frame();
    for (auto& child : children)
        EXPECT_FALSE(child);

    namespace ext = Tessal::Common::Extensions;
    // A null object has to be accepted without any effect.
    ext::Destroy(nullptr);
    GameObject* one = Make("one");
    engine::Ref<GameObject> ref(one);
    ext::Destroy(one);
    // A second request for the same object is allowed. Kill comes too late to deactivate it,
    // unlike the children above, which were still unmarked when KillChildren reached them. The raw
    // pointer stays usable until the frame below.
    ext::Destroy(one);
    ext::Kill(one);
    EXPECT_TRUE(one->activeSelf()) << "an object already being destroyed is left alone";
    Frame();
    EXPECT_FALSE(ref);
}

} // namespace
