/*
 * Exercises the game object helpers on a small tree that the fixture builds anew for each test:
 * breadth-first component search, naming, cloning, resetting, destroying, sorting and adding
 * components. Each object carries a labelled Tag, so a search result can be compared as a list of
 * names. Two different classes called GameObjectUtil are covered, the second one only in the
 * GetOrAddComponent test. Destruction completes at a frame step, which the test concerned runs
 * itself.
 */
#include "foundation/utilities/text/GameObjectUtil.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using VARNOK::Common::Utilities::GameObjectPositionWrapper;
using VARNOK::Common::Utilities::GameObjectUtil;
using VARNOK::Components::Utilities::TypeBuilder;
using VARNOK::Components::Utilities::TypeOf;

namespace bfs_test {

// The label identifies a component in the results. The default constructor is needed where
// AddComponent is called without arguments.
class Tag : public engine::Behaviour {
public:
    Tag() = default;
    explicit Tag(std::string n) : label(std::move(n)) {}
    std::string label;
    static void DescribeType(TypeBuilder<Tag>& t) { t.Base<engine::Behaviour>(); }
};
class SpecialTag : public Tag {
public:
    using Tag::Tag;
    static void DescribeType(TypeBuilder<SpecialTag>& t) { t.Base<Tag>(); }
};

} // namespace bfs_test

using namespace bfs_test;

namespace {

std::vector<std::string> Labels(const std::vector<Tag*>& tags) {
    std::vector<std::string> out;
    for (Tag* t : tags)
        out.push_back(t->label);
    return out;
}

class GameObjectUtilTest : public EngineTest {
protected:
    // R -> (A -> A1, B), a Tag on each object, named after it.
    void SetUp() override {
        // The base set-up runs first, before Make creates any engine object.
        EngineTest::SetUp();
        r = Make("R", nullptr);
        a = Make("A", r);
        a1 = Make("A1", a);
        b = Make("B", r);
    }
    // Objects are attached in call order, so A stays ahead of B among R's children. The expected
    // search orders rely on that.
    static GameObject* Make(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        go->AddComponent<Tag>(name);
        return go;
    }
    GameObject *r = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr;
};

TEST_F(GameObjectUtilTest, BreadthFirstSearchOrdersByDepthThenByTheEngineWalk) {
    struct Case {
        const char* name;
        bool includeSelf;
        int32_t depth;
        std::vector<std::string> expected;
    };
    // A1 comes after B although it hangs below A, because a whole level is finished before the
    // next one starts. Depth counts from the root as 0, and leaving the root out does not shift
    // it: depth 1 without the root still gives A and B.
    const Case cases[] = {
        {"everything", true, GameObjectUtil::kAnyDepth, {"R", "A", "B", "A1"}},
        {"without the root", false, GameObjectUtil::kAnyDepth, {"A", "B", "A1"}},
        {"one level", true, 1, {"R", "A", "B"}},
        {"one level without the root", false, 1, {"A", "B"}},
        {"the root only", true, 0, {"R"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Labels(GameObjectUtil::GetComponentsInChildrenBFS<Tag>(r, false, c.includeSelf, c.depth)), c.expected)
            << c.name;
        // A component stands for its object.
        EXPECT_EQ(
            Labels(GameObjectUtil::GetComponentsInChildrenBFS<Tag>(r->transform(), false, c.includeSelf, c.depth)),
            c.expected)
            << c.name;
    }
}

TEST_F(GameObjectUtilTest, ComponentsOnOneObjectKeepTheirOrderAndInactiveOnesNeedAsking) {
    a->AddComponent<Tag>("A second");
    // Only A1 is switched off, so it alone disappears from the default search and returns when
    // inactive objects are requested.
    a1->SetActive(false);
    EXPECT_EQ(Labels(GameObjectUtil::GetComponentsInChildrenBFS<Tag>(r)),
              (std::vector<std::string>{"R", "A", "A second", "B"}));
    EXPECT_EQ(Labels(GameObjectUtil::GetComponentsInChildrenBFS<Tag>(r, true)),
              (std::vector<std::string>{"R", "A", "A second", "B", "A1"}));
}

TEST_F(GameObjectUtilTest, TheFillingFormAppendsAndTheTypeFormMatchesSubclasses) {
    Tag* outside = GameObject::Create("elsewhere")->AddComponent<Tag>("outside");
    std::vector<Tag*> list{outside};
    // The list is not cleared: the entry already in it stays in front, and the matches of depth 1
    // follow.
    GameObjectUtil::GetComponentsInChildrenBFS<Tag>(r, false, &list, false, 1);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"outside", "A", "B"}));
    // A null list is accepted and the call must simply return. The cast gives the null its list
    // type.
    GameObjectUtil::GetComponentsInChildrenBFS<Tag>(r, false, static_cast<std::vector<Tag*>*>(nullptr));

    // Dynamic types are matched through their records, so they are described first.
    VARNOK::Components::Utilities::ReflectionWrapper::Describe<Tag, SpecialTag>();
    b->AddComponent<SpecialTag>("B special");
    std::vector<std::string> byType;
    // Casting down to Tag is valid because the search matches Tag and its subclasses only. The
    // special one follows B's first Tag on the same object and still precedes A1, one level
    // deeper.
    for (engine::Component* c : GameObjectUtil::GetComponentsInChildrenBFS(r, TypeOf<Tag>()))
        byType.push_back(static_cast<Tag*>(c)->label);
    EXPECT_EQ(byType, (std::vector<std::string>{"R", "A", "B", "B special", "A1"}));
    byType.clear();
    for (engine::Component* c : GameObjectUtil::GetComponentsInChildrenBFS(r->transform(), TypeOf<SpecialTag>()))
        byType.push_back(static_cast<Tag*>(c)->label);
    EXPECT_EQ(byType, (std::vector<std::string>{"B special"}));
}

TEST_F(GameObjectUtilTest, LongNamesClonesAndMissingComponents) {
    // The path starts with a slash and runs from the root down to the object; a component gives
    // the path of its object.
    EXPECT_EQ(GameObjectUtil::GetLongName(a1), "/R/A/A1");
    EXPECT_EQ(GameObjectUtil::GetLongName(r->GetComponent<Tag>()), "/R");
    EXPECT_EQ(GameObjectUtil::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(GameObjectUtil::InstantiateTransform(static_cast<Transform*>(nullptr)), nullptr);
    Transform* copy = GameObjectUtil::InstantiateTransform(a->transform());
    ASSERT_NE(copy, nullptr);
    // Cloning A brings its child A1 along.
    EXPECT_EQ(copy->childCount(), 1);
    EXPECT_NE(copy, a->transform());
    EXPECT_FALSE(GameObjectUtil::IsPrefab(a));

    Tag* existing = a->GetComponent<Tag>();
    EXPECT_EQ(GameObjectUtil::AddComponentIfMissing<Tag>(a), existing);
    // A component may stand in for its object here too, and the existing Tag is returned instead
    // of a second one being added.
    EXPECT_EQ(GameObjectUtil::AddComponentIfMissing<Tag>(existing), existing);
    GameObject* bare = GameObject::Create("bare");
    Tag* added = GameObjectUtil::AddComponentIfMissing<Tag>(bare);
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(bare->GetComponents<Tag>().size(), 1u);
}

TEST_F(GameObjectUtilTest, ResetsDetachingAndTheDestroyedTest) {
    Transform* t = a->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalEulerAngles({0, 90, 0});
    t->SetLocalScale({2, 2, 2});
    // Touches the scale only, so the position set above must survive. ResetLocal afterwards clears
    // position and rotation as well.
    GameObjectUtil::ResetLocalScale(t);
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 3}));
    GameObjectUtil::ResetLocal(t);
    EXPECT_EQ(t->localPosition(), Vector3::zero());
    EXPECT_EQ(t->localRotation(), engine::Quaternion::identity());

    EXPECT_FALSE(GameObjectUtil::IsDestroyed(nullptr));
    EXPECT_FALSE(GameObjectUtil::IsDestroyed(a));
    // Taken before the destruction, so that there is a handle left to ask after the frame has
    // ended.
    engine::Ref<GameObject> kept(a);
    GameObjectUtil::UnparentAndDestroy(t);
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_EQ(r->transform()->childCount(), 1);
    // The object already counts as destroyed here, while its memory is still there to be asked.
    // After Frame only the handle is used, and it then reads as empty.
    EXPECT_TRUE(GameObjectUtil::IsDestroyed(a));
    Frame();
    EXPECT_FALSE(kept);
}

TEST_F(GameObjectUtilTest, ChildrenAreSortedAllTheWayDown) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 a, b;
        int32_t expected;
    };
    // Only z is compared, so the third pair is equal despite different x and y. A NaN is neither
    // smaller nor greater than anything, which gives 0 in both directions.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 2}, -1},  {{0, 0, 2}, {0, 0, 1}, 1},   {{5, 1, 3}, {-2, 9, 3}, 0},
        {{0, 0, nan}, {0, 0, 1}, 0}, {{0, 0, 1}, {0, 0, nan}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameObjectUtil::ComparePositionZ(c.a, c.b), c.expected);

    // Created as 3, 1, 2, so the children of A1 start out unsorted. They lie two levels below A's
    // parent R, which shows that the sort descends past direct children.
    GameObject* z3 = Make("z3", a1);
    GameObject* z1 = Make("z1", a1);
    GameObject* z2 = Make("z2", a1);
    z3->transform()->SetLocalPosition({0, 0, 3});
    z1->transform()->SetLocalPosition({0, 0, 1});
    z2->transform()->SetLocalPosition({0, 0, 2});
    b->transform()->SetPosition({0, 0, -5});
    a->transform()->SetPosition({0, 0, 5});
    // The comparison returns a negative, zero or positive number, not a bool as std::sort expects.
    // It reads world positions; moving A shifts all three z objects alike and leaves their order
    // as it was.
    GameObjectUtil::SortTransformChildren(r->transform(), [](Transform* x, Transform* y) {
        return GameObjectUtil::ComparePositionZ(x->position(), y->position());
    });
    EXPECT_EQ(r->transform()->GetChild(0), b->transform());
    EXPECT_EQ(r->transform()->GetChild(1), a->transform());
    EXPECT_EQ(a1->transform()->GetChild(0), z1->transform());
    EXPECT_EQ(a1->transform()->GetChild(1), z2->transform());
    EXPECT_EQ(a1->transform()->GetChild(2), z3->transform());
}

// The hide request applies only to a component that the call itself creates. In the third case a
// Tag exists already, so it is returned with its flags untouched although hiding was asked for.
TEST_F(GameObjectUtilTest, GetOrAddHidesOnlyANewComponentWhenAsked) {
    using Util = VARNOK::Components::Utilities::GameObjectUtil;
    struct Case {
        bool hasOne;
        bool hide;
        bool expectHidden;
    };
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("target");
        Tag* before = c.hasOne ? go->AddComponent<Tag>() : nullptr;
        Tag* got = Util::GetOrAddComponent<Tag>(go, c.hide);
        ASSERT_NE(got, nullptr);
        if (c.hasOne) {
            EXPECT_EQ(got, before);
        }
        const bool hidden =
            (static_cast<uint32_t>(got->hideFlags()) & static_cast<uint32_t>(engine::HideFlags::HideInInspector)) != 0;
        EXPECT_EQ(hidden, c.expectHidden) << c.hasOne << c.hide;
    }
    // A null object gives null back rather than an exception.
    EXPECT_EQ(Util::GetOrAddComponent<Tag>(nullptr, true), nullptr);
}

TEST_F(GameObjectUtilTest, APositionWrapperKeepsThePositionOfItsMaking) {
    b->transform()->SetPosition({1, 2, 3});
    // Copies the position now but keeps referring to the object, so moving B later changes what
    // the object reports and not what the wrapper holds.
    GameObjectPositionWrapper fromObject(b, true);
    b->transform()->SetPosition({9, 9, 9});
    EXPECT_EQ(fromObject.Position, (Vector3{1, 2, 3}));
    EXPECT_TRUE(fromObject.ParentIsSelector);
    EXPECT_EQ(fromObject.GameObject.get(), b);
    GameObjectPositionWrapper fromComponent(b->GetComponent<Tag>(), false);
    EXPECT_EQ(fromComponent.Position, (Vector3{9, 9, 9}));
    // A wrapper cannot be made without an object, since there would be no position to record.
    EXPECT_THROW(GameObjectPositionWrapper(static_cast<GameObject*>(nullptr), false), std::invalid_argument);
}

} // namespace
