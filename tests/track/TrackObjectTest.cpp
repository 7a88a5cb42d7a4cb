/*
 * Checks how TrackObject turns on and off, alone and through a hierarchy, and how the two
 * character triggers report. The hierarchy tests build a small tree with Child, change the
 * propagation switch and the activation state in a chosen order, then read Active() on the objects
 * below. That order matters: the switch decides what an Activate or Deactivate carries down, and
 * turning it on while the object is active carries the state down at once.
 */
#include "track/TrackObject.h"
#include "engine/CountedAllocations.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "startup/records/Globals.h"
#include "support/EngineTest.h"
#include "track/CharacterCollisionTrigger.h"
#include "track/CharacterPassTrigger.h"

#include <string>
#include <vector>

namespace {

// A null parent leaves the object a root.
TrackObject* Child(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->AddComponent<TrackObject>();
}

} // namespace

class TrackObjectTest : public EngineTest {};

TEST_F(TrackObjectTest, ActivationIsIdempotentAndActiveReadsFalseInsideBothEvents) {
    TrackObject* object = Child("coin", nullptr);
    std::vector<std::string> seen;
    Connection a = object->OnActivate.Subscribe([&] { seen.push_back(object->Active() ? "on:true" : "on:false"); });
    Connection d = object->OnDeactivate.Subscribe([&] { seen.push_back(object->Active() ? "off:true" : "off:false"); });
    // Of the five calls below two change the state: the first Deactivate finds the object
    // inactive, and the second Activate and the last Deactivate repeat what is already so. Hence
    // two entries in seen.
    object->Deactivate();
    object->Activate();
    object->Activate();
    EXPECT_TRUE(object->Active());
    object->Deactivate();
    object->Deactivate();
    EXPECT_EQ(seen, (std::vector<std::string>{"on:false", "off:false"}));
    EXPECT_EQ(object->Transform(), object->transform());
}

TEST_F(TrackObjectTest, PropagationReachesEveryTrackObjectBelowInactiveOnesIncluded) {
    TrackObject* chunk = Child("chunk", nullptr);
    TrackObject* placeholder = Child("placeholder", chunk->transform()); // does not propagate itself
    // placeholder's own switch stays off, so coin is reached only if the chunk walks the whole
    // subtree itself.
    TrackObject* coin = Child("coin", placeholder->transform());
    TrackObject* hidden = Child("hidden", chunk->transform());
    hidden->gameObject()->SetActive(false);
    chunk->SetPropagateActivationStateToChildren(true);
    chunk->Activate();
    for (TrackObject* t : {placeholder, coin, hidden})
        EXPECT_TRUE(t->Active()) << t->name();
    chunk->SetPropagateActivationStateToChildren(false);
    chunk->Deactivate();
    EXPECT_TRUE(coin->Active()); // turning it off deactivates nothing below
    chunk->Activate();
    chunk->SetPropagateActivationStateToChildren(true);
    chunk->Deactivate();
    for (TrackObject* t : {placeholder, coin, hidden})
        EXPECT_FALSE(t->Active()) << t->name();
}

TEST_F(TrackObjectTest, TurningPropagationOnWhileActiveActivatesTheChildrenAtOnce) {
    TrackObject* spot = Child("spot", nullptr);
    TrackObject* pickup = Child("pickup", spot->transform());
    spot->Hack_PropagateActivationStateToChildrenImmediately(); // inactive: only the switch
    EXPECT_TRUE(spot->PropagateActivationStateToChildren());
    EXPECT_FALSE(pickup->Active());
    spot->SetPropagateActivationStateToChildren(false);
    spot->Activate();
    EXPECT_FALSE(pickup->Active());
    spot->SetPropagateActivationStateToChildren(true);
    EXPECT_TRUE(pickup->Active());
    // late joins after the switch was turned on, so it takes another immediate call to reach it.
    TrackObject* late = Child("late", spot->transform());
    spot->Hack_PropagateActivationStateToChildrenImmediately();
    EXPECT_TRUE(late->Active());
}

// Chunks activate their objects in run frames: with the walks readied for the route
// (two nested here: the chunk's, and the obstacle's own inside it), a first
// activation of a fresh tree takes nothing from the heap.
TEST_F(TrackObjectTest, ReadiedWalksActivateAFreshTreeWithoutTheHeap) {
    TrackObject* chunk = Child("chunk", nullptr);
    chunk->SetPropagateActivationStateToChildren(true);
    TrackObject* obstacle = Child("obstacle", chunk->transform());
    obstacle->SetPropagateActivationStateToChildren(true);
    TrackObject* parts[] = {Child("left", obstacle->transform()), Child("right", obstacle->transform())};
    TrackObject* coin = Child("coin", chunk->transform());
    TrackObject::ReserveActivationWalks(2, 5);
    // Counting starts once the tree is built and the walks are reserved, so those allocations stay
    // out of it.
    const enginetest::AllocationScope scope;
    chunk->Activate();
    EXPECT_EQ(scope.Made(), 0);
    // The count would also be zero if nothing had been activated, so the result is checked too.
    for (const TrackObject* object : {obstacle, parts[0], parts[1], coin})
        EXPECT_TRUE(object->Active()) << object->name();
}

TEST_F(TrackObjectTest, ATrackObjectMarkedToActivateOnStartDoesSoOnlyInDevelopmentBuilds) {
    struct Case {
        const char* name;
        bool debugBuild;
        bool marked;
        bool activeBefore;
        bool activeAfter;
        bool propagates;
    };
    const Case cases[] = {
        {"marked in a development build", true, true, false, true, true},
        {"already active: only propagation", true, true, true, true, true},
        {"not marked", true, false, false, false, false},
        {"a release build never does it", false, true, false, false, false},
    };
    // DEBUG is shared by the whole program. The loop uses EXPECT, which carries on after a
    // failure, so the old value is still put back at the end.
    const bool debug = Globals::DEBUG;
    for (const Case& c : cases) {
        Globals::DEBUG = c.debugBuild;
        TrackObject* object = Child("prop", nullptr);
        TrackObject* part = Child("part", object->transform());
        object->SetDebugActivateOnStart(c.marked);
        if (c.activeBefore) object->Activate();
        Frame();
        EXPECT_EQ(object->Active(), c.activeAfter) << c.name;
        EXPECT_EQ(object->PropagateActivationStateToChildren(), c.propagates) << c.name;
        // For the already active object this gives true && !true = false: it gains the switch, but
        // part stays inactive.
        EXPECT_EQ(part->Active(), c.activeAfter && !c.activeBefore) << c.name << ": the children come with it";
    }
    Globals::DEBUG = debug;
}

TEST_F(TrackObjectTest, TriggersReportOnlyTheRunner) {
    engine::Time::SetFixedDeltaTime(1.0f / 60);
    engine::GameObject* gate = engine::GameObject::Create("gate");
    gate->transform()->SetPosition({0, 0, 100});
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->center = {0, 5, 2};
    box->size = {60, 10, 8};
    auto* pass = gate->AddComponent<CharacterPassTrigger>();
    auto* collision = gate->AddComponent<CharacterCollisionTrigger>();
    // The gate's z, the box centre and half of the size 8 add up: 100 + 2 + 4 = 106.
    EXPECT_FLOAT_EQ(pass->EndPosition(), 106);
    std::vector<const void*> passed, entered;
    Connection p = pass->Triggered.Subscribe([&](const void* sender) { passed.push_back(sender); });
    engine::GameObject* other = engine::GameObject::Create("coin");
    other->AddComponent<engine::BoxCollider>();
    // The box spans z 98 to 106 and y 0 to 10, so the coin is inside it and is ignored for what it
    // is, not for where it is.
    other->transform()->SetPosition({0, 5, 100});
    Frame();
    EXPECT_TRUE(passed.empty());
    engine::GameObject* runner = engine::GameObject::Create("runner");
    runner->SetTag("Player");
    runner->AddComponent<engine::BoxCollider>();
    runner->transform()->SetPosition({0, 5, 101});
    Frame(); // nobody listens to the collision trigger yet
    Connection c = collision->OnCharacterEnter.Subscribe([&](const void* sender) { entered.push_back(sender); });
    runner->transform()->SetPosition({0, 5, 300});
    // The runner needs a frame outside the box, or coming back to 101 would not count as a second
    // entry.
    Frame();
    runner->transform()->SetPosition({0, 5, 101});
    Frame();
    // Two entries give pass two reports; collision got its listener between them and reports the
    // second alone.
    EXPECT_EQ(passed, (std::vector<const void*>{pass, pass}));
    EXPECT_EQ(entered, (std::vector<const void*>{collision}));
}
