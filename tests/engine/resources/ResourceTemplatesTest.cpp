/*
 * Checks that a registered template is built on first load, kept as an asset outside the scene,
 * copied by Instantiate and built again after an engine shutdown, while an unregistered path gives
 * null.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
struct Part : Behaviour {
    int hp = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};
} // namespace

class ResourceTemplates : public EngineTest {
protected:
    void TearDown() override {
        // The builder registered by the test captures a local counter by reference, so the
        // registration has to be gone before another test can load the path.
        Resources::UnregisterTemplate("Prefabs/Thing");
        EngineTest::TearDown();
    }
};

TEST_F(ResourceTemplates, BuiltOnceKeptAsAnAssetAndInstantiable) {
    int builds = 0;
    Resources::RegisterTemplate("Prefabs/Thing", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Part>()->hp = 5;
    });
    GameObject* t = Resources::LoadTemplate("Prefabs/Thing");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Thing");
    EXPECT_TRUE(t->isAsset());
    EXPECT_EQ(t->GetComponent<Part>()->awakes, 0) << "templates get no callbacks";
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Thing"), t);
    EXPECT_EQ(builds, 1);
    // Asked before Instantiate, because the copy made below is a scene object that the search
    // could find.
    EXPECT_EQ(FindObjectOfType<Part>(), nullptr) << "templates are not scene objects";

    GameObject* copy = Instantiate(t);
    EXPECT_EQ(copy->GetComponent<Part>()->hp, 5);
    EXPECT_EQ(copy->GetComponent<Part>()->awakes, 1);

    Engine::Shutdown(); // assets go with the engine and are built again on demand
    ASSERT_NE(Resources::LoadTemplate("Prefabs/Thing"), nullptr);
    EXPECT_EQ(builds, 2);
}

TEST_F(ResourceTemplates, UnknownPathIsEmpty) {
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/None"), nullptr);
}
