#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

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
    box->transform()->SetLocalScale({1, 3, 1});
    Bounds b = box->bounds();
    EXPECT_FLOAT_EQ(b.min().x, 9);
    EXPECT_FLOAT_EQ(b.max().y, 3);
}
