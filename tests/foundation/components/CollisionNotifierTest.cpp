/*
 * Drives a CollisionNotifier through engine frames and checks its two outputs: events raised for
 * each contact, and lists that gather contacts until ClearFrame() empties them. The fixture puts a
 * box and the notifier on one runner and records both events as text in a single list, so that
 * their order can be compared too. Coins are trigger boxes that the tests move into and out of the
 * runner's box.
 */
#include "foundation/components/CollisionNotifier.h"

#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VARNOK::Common::Components::CollisionNotifier;
using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Ref<Collider>>& list) {
    std::vector<std::string> out;
    // A reference whose collider no longer exists tests false. The placeholder keeps its position
    // in the list, so lengths and order still compare.
    for (const auto& c : list)
        out.push_back(c ? c->gameObject()->name() : "(gone)");
    return out;
}

class CollisionNotifierTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::SetFixedDeltaTime(1.0f / 60.0f);
        runner = GameObject::Create("runner");
        box = runner->AddComponent<BoxCollider>();
        notifier = runner->AddComponent<CollisionNotifier>();
        // Both connections are kept as members so that the subscriptions last through the test
        // body.
        enterConnection = notifier->TriggerEnter.Subscribe(
            [this](Collider& c) { events.push_back("enter " + c.gameObject()->name()); });
        exitConnection = notifier->TriggerExit.Subscribe(
            [this](Collider& c) { events.push_back("exit " + c.gameObject()->name()); });
    }
    GameObject* Coin(const char* name, float x) {
        GameObject* coin = GameObject::Create(name);
        coin->AddComponent<BoxCollider>()->SetIsTrigger(true);
        coin->transform()->SetPosition({x, 0, 0});
        return coin;
    }
    GameObject* runner = nullptr;
    BoxCollider* box = nullptr;
    CollisionNotifier* notifier = nullptr;
    std::vector<std::string> events;
    Connection enterConnection;
    Connection exitConnection;
};

TEST_F(CollisionNotifierTest, ContactsAreListedAndRaisedAndKeptUntilCleared) {
    EXPECT_EQ(notifier->Collider(), box);
    GameObject* a = Coin("a", 0.5f);
    GameObject* b = Coin("b", 5);
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"enter a"}));
    // Both moves fall between the same two frames, so one detection sees them together; the exit
    // of a is expected ahead of the entry of b.
    b->transform()->SetPosition({0, 0.5f, 0});
    a->transform()->SetPosition({9, 0, 0});
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    // Nobody cleared: every contact is still listed.
    EXPECT_EQ(Names(notifier->CollisionsEnterThisFrame), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Names(notifier->CollisionsExitThisFrame), (std::vector<std::string>{"a"}));
    notifier->ClearFrame();
    EXPECT_TRUE(notifier->CollisionsEnterThisFrame.empty());
    EXPECT_TRUE(notifier->CollisionsExitThisFrame.empty());
    b->transform()->SetPosition({9, 9, 0});
    Frames(2);
    // The contact with b began before ClearFrame(), yet its end is still noticed: clearing empties
    // the lists but does not forget contacts in progress.
    EXPECT_EQ(Names(notifier->CollisionsExitThisFrame), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(notifier->CollisionsEnterThisFrame.empty());
}

TEST_F(CollisionNotifierTest, ANotifierWithoutAColliderHasNone) {
    auto* lonely = GameObject::Create("lonely")->AddComponent<CollisionNotifier>();
    EXPECT_EQ(lonely->Collider(), nullptr);
    // Looked up once: a collider added later is not picked up.
    lonely->gameObject()->AddComponent<BoxCollider>();
    EXPECT_EQ(lonely->Collider(), nullptr);
}

} // namespace
