/*
 * Checks what a component copy does with references, subscriptions and run-time state. The usual
 * path is to build a template with CreateAsset, fill a component on it, call Instantiate, and
 * compare the copy with the template. References listed in a class are expected to move to the
 * matching object of the copied tree when they point into it, and to stay put when they point
 * elsewhere. One table of setters and getters carries that check over plain, container, nested and
 * inherited members, while later tests cover assignment and an abstract base.
 */
#include "engine/scene/References.h"
#include "engine/loop/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscription.h"
#include "support/EngineTest.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Slot {
    Ref<GameObject> target;
};
// Holder lists the Slot as a whole, so the Ref inside is reached through this description of its
// members.
BOOST_DESCRIBE_STRUCT(Slot, (), (target))

struct Nest {
    std::vector<Slot> slots;
};
BOOST_DESCRIBE_STRUCT(Nest, (), (slots))

class Holder : public Behaviour {
public:
    Ref<GameObject> single;
    std::vector<Ref<GameObject>> list;
    std::array<Ref<GameObject>, 2> fixed;
    std::optional<Ref<GameObject>> maybe;
    Slot slot;
    Nest nest;
    Ref<Transform> component;
    // Missing from the list below: a copy keeps the template's pointer unchanged, even when it
    // points into the copied tree.
    Ref<GameObject> unlisted;
    Subscription subscription;
    Subscriptions subscriptions;

    ENGINE_REFERENCES(Holder, single, list, fixed, maybe, slot, nest, component);
};

class Derived : public Holder {
public:
    Ref<GameObject> own;

    // Names the class's own member alone; those of Holder are reached through the base class given
    // to the remap macro.
    ENGINE_REFERENCES(Derived, own);
};

ENGINE_REMAP_REFERENCES(Holder, Behaviour)
ENGINE_REMAP_REFERENCES(Derived, Holder)

struct Kind {
    std::string name;
    // Takes a Derived, so one table reaches the members of Holder and of the subclass alike. The
    // object passed in must not be null, since the component row calls transform() on it.
    std::function<void(Derived&, GameObject*)> set;
    // Must run after set, on the same holder or a copy of it: the vector rows read index 1, and
    // the optional row dereferences without a check.
    std::function<GameObject*(const Derived&)> get;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"a Ref", [](Derived& d, GameObject* o) { d.single = o; }, [](const Derived& d) { return d.single.get(); }},
        {"a vector of Refs",
         [](Derived& d, GameObject* o) {
             // The null in front makes the remap step over an empty Ref and still reach the second
             // element.
             d.list = {nullptr, o};
         },
         [](const Derived& d) { return d.list.at(1).get(); }},
        {"an array of Refs", [](Derived& d, GameObject* o) { d.fixed[1] = o; },
         [](const Derived& d) { return d.fixed[1].get(); }},
        {"an optional Ref", [](Derived& d, GameObject* o) { d.maybe = Ref<GameObject>(o); },
         [](const Derived& d) { return d.maybe->get(); }},
        {"a described struct", [](Derived& d, GameObject* o) { d.slot.target = o; },
         [](const Derived& d) { return d.slot.target.get(); }},
        {"a vector of described structs in a described struct",
         [](Derived& d, GameObject* o) {
             // The first Slot stays empty, so the Ref under test lies at index 1, inside two
             // described structs and a vector.
             d.nest.slots = {Slot{}, Slot{o}};
         },
         [](const Derived& d) { return d.nest.slots.at(1).target.get(); }},
        {"a Ref to a component", [](Derived& d, GameObject* o) { d.component = o->transform(); },
         [](const Derived& d) { return d.component ? d.component->gameObject() : nullptr; }},
        {"a Ref of the derived class", [](Derived& d, GameObject* o) { d.own = o; },
         [](const Derived& d) { return d.own.get(); }},
    };
    return kinds;
}

} // namespace

class References : public EngineTest {};

TEST_F(References, EachKindOfListedMemberFollowsTheCopyOnlyWhenItPointsIntoTheCopiedTree) {
    GameObject* outside = GameObject::Create("outside");
    for (const Kind& kind : Kinds()) {
        for (bool inside : {true, false}) {
            SCOPED_TRACE(kind.name + (inside ? " inside" : " outside"));
            GameObject* prefab = GameObject::CreateAsset("prefab");
            GameObject* part = GameObject::CreateAsset("part");
            part->transform()->SetParent(prefab->transform(), false);
            auto* holder = prefab->AddComponent<Derived>();
            kind.set(*holder, inside ? part : outside);

            GameObject* copy = Instantiate(prefab);
            ASSERT_NE(copy, nullptr);
            auto* copied = copy->GetComponent<Derived>();
            ASSERT_NE(copied, nullptr);
            GameObject* copiedPart = copy->transform()->GetChild(0)->gameObject();
            EXPECT_EQ(kind.get(*copied), inside ? copiedPart : outside);
            EXPECT_EQ(kind.get(*holder), inside ? part : outside) << "the template keeps its own";
            DestroyImmediate(copy);
            DestroyImmediate(prefab);
        }
    }
}

TEST_F(References, AnUnlistedRefIsCopiedAsItIs) {
    GameObject* prefab = GameObject::CreateAsset("prefab");
    GameObject* part = GameObject::CreateAsset("part");
    part->transform()->SetParent(prefab->transform(), false);
    // The same pointer in a listed member would arrive as the copy's own child; here the
    // template's part is expected.
    prefab->AddComponent<Derived>()->unlisted = part;
    GameObject* copy = Instantiate(prefab);
    EXPECT_EQ(copy->GetComponent<Derived>()->unlisted.get(), part);
}

TEST_F(References, ACopyOfASubscriptionIsEmptyAndTheOriginalStaysSubscribed) {
    struct Case {
        std::string name;
        std::function<void(Holder&, Event<>&, int&)> subscribe;
    };
    const std::vector<Case> cases = {
        {"Subscription", [](Holder& h, Event<>& e, int& n) { h.subscription = e.Subscribe([&n] { ++n; }); }},
        {"Subscriptions",
         [](Holder& h, Event<>& e, int& n) {
             h.subscriptions.Add(e.Subscribe([&n] { ++n; }));
             // The two handlers add 1 and 10, so 11 means each ran once, while a second live pair
             // would give 22.
             h.subscriptions += e.Subscribe([&n] { n += 10; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        int calls = 0;
        GameObject* prefab = GameObject::CreateAsset("prefab");
        Holder* original = prefab->AddComponent<Holder>();
        c.subscribe(*original, event, calls);
        const int once = c.name == "Subscription" ? 1 : 11;

        GameObject* copy = Instantiate(prefab);
        ASSERT_NE(copy->GetComponent<Holder>(), nullptr);
        event.Invoke();
        EXPECT_EQ(calls, once) << "a copy made by Instantiate is not subscribed";

        GameObject* other = GameObject::CreateAsset("other");
        Holder* assigned = other->AddComponent<Holder>();
        // The target gets live subscriptions of its own first, so the assignment has something to
        // drop. Were they kept, the count below would be 2 or 22 instead of 1 or 11.
        c.subscribe(*assigned, event, calls);
        assigned->subscription = original->subscription;
        assigned->subscriptions = original->subscriptions;
        calls = 0;
        event.Invoke();
        EXPECT_EQ(calls, once) << "a copy assigned over subscriptions drops them and takes none";

        original->subscription.reset();
        original->subscriptions.Clear();
        calls = 0;
        event.Invoke();
        EXPECT_EQ(calls, 0) << "reset and Clear unsubscribe";
        DestroyImmediate(other);
        DestroyImmediate(copy);
        DestroyImmediate(prefab);
    }
}

namespace {

struct Found {
    Ref<GameObject> target;
    int frames = 0;
};

class Follower : public Behaviour {
public:
    int speed = 0;
    // A copied or assigned owner gets a default Found here, so target is null and frames is 0
    // whatever the source held.
    FreshInCopies<Found> found;
};

// Has a pure virtual function, so no component is exactly this type; a copy is made as a derived
// class.
class AbstractHolder : public Behaviour {
public:
    virtual int Kind() const = 0;
    Ref<GameObject> part;

    ENGINE_REFERENCES(AbstractHolder, part);
};

class ConcreteHolder : public AbstractHolder {
public:
    int Kind() const override { return 1; }
};

ENGINE_REMAP_BASE_REFERENCES(AbstractHolder, Behaviour)

} // namespace

TEST_F(References, RuntimeStateStartsFreshInACopyWhileTheTemplateValuesAreCopied) {
    GameObject* prefab = GameObject::CreateAsset("prefab");
    GameObject* outside = GameObject::CreateAsset("outside");
    Follower* original = prefab->AddComponent<Follower>();
    original->speed = 7;
    // An ordinary Ref to an object outside the template would be kept, so a null in the copy shows
    // that the field started anew.
    original->found.target = outside;
    original->found.frames = 3;

    GameObject* copy = Instantiate(prefab);
    const Follower* copied = copy->GetComponent<Follower>();
    ASSERT_NE(copied, nullptr) << "the follower stays copyable";
    EXPECT_EQ(copied->speed, 7);
    EXPECT_EQ(copied->found.target.get(), nullptr);
    EXPECT_EQ(copied->found.frames, 0);

    struct Plain {
        int speed = 0;
        FreshInCopies<Found> found;
    };
    Plain from;
    from.speed = 7;
    from.found.frames = 3;
    Plain assigned;
    // Differs from both 3 and 0, so the result tells apart a kept value, a taken one and a fresh
    // one.
    assigned.found.frames = 5;
    assigned = from;
    EXPECT_EQ(assigned.speed, 7);
    EXPECT_EQ(assigned.found.frames, 0) << "an assigned copy drops its own run-time state and takes none";
    EXPECT_EQ(from.found.frames, 3);
    EXPECT_EQ(original->found.frames, 3);
    DestroyImmediate(copy);
    DestroyImmediate(outside);
    DestroyImmediate(prefab);
}

TEST_F(References, ABaseCopiedOnlyAsItsDerivedClassesRemapsItsReferences) {
    GameObject* prefab = GameObject::CreateAsset("prefab");
    GameObject* inside = GameObject::CreateAsset("inside");
    inside->transform()->SetParent(prefab->transform());
    prefab->AddComponent<ConcreteHolder>()->part = inside;

    GameObject* copy = Instantiate(prefab);
    const ConcreteHolder* copied = copy->GetComponent<ConcreteHolder>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->part.get(), nullptr);
    // Not the template's child, and by the next line a child of the copy: together they place the
    // Ref inside the copied tree.
    EXPECT_NE(copied->part.get(), inside);
    EXPECT_EQ(copied->part->transform()->parent(), copy->transform());
    DestroyImmediate(copy);
    DestroyImmediate(prefab);
}

TEST_F(References, ASubscriptionSaysWhetherItIsConnectedAndAListWhetherItIsEmpty) {
    Event<> event;
    Subscription one(event.Subscribe([] {}));
    EXPECT_TRUE(one.Connected());
    const Subscription copied = one;
    EXPECT_FALSE(copied.Connected());
    one.reset();
    EXPECT_FALSE(one.Connected());

    Subscriptions list;
    EXPECT_TRUE(list.empty());
    list += event.Subscribe([] {});
    EXPECT_FALSE(list.empty());
    const Subscriptions copiedList = list;
    EXPECT_TRUE(copiedList.empty());
    list.Clear();
    EXPECT_TRUE(list.empty());
}
