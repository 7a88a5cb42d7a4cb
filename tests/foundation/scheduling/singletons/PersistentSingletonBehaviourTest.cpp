/*
 * Checks two lighter singleton bases: one keeps its first copy alive across scene loads, the other
 * merely searches the scene on request. Keeper writes a word into a shared list from each hook, so
 * tests compare the order and number of hook calls. Its list must be attached before it wakes,
 * which is why keepers are built through MakeKeeper.
 */
#include "foundation/scheduling/singletons/PersistentSingletonBehaviour.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include "engine/loop/Debug.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;

namespace {

class Keeper : public EngineUtilities::PersistentSingletonBehaviour<Keeper> {
public:
    // Borrowed, not owned. While it is null, hook calls are dropped without a trace.
    std::vector<std::string>* calls = nullptr;

protected:
    void OnPersistentSingletonAwake() override { Note("awake"); }
    void OnPersistentSingletonDestroyed() override { Note("destroyed"); }
    void OnSceneSwitched() override { Note("switched"); }
    void OnAwakeOrSwitch() override { Note("awake or switch"); }

private:
    void Note(const char* what) {
        if (calls) calls->push_back(what);
    }
};

// Outlives the single test, so SetUp empties it each time.
std::vector<std::string> g_calls;

Keeper* MakeKeeper(const char* name) {
    GameObject* go = GameObject::Create(name);
    // The object stays inactive until the list is attached. Added to an active object, the
    // component would wake at once and its first words would be lost.
    go->SetActive(false);
    Keeper* keeper = go->AddComponent<Keeper>();
    keeper->calls = &g_calls;
    go->SetActive(true);
    return keeper;
}

class Finder : public Tessal::Common::Utility::Singleton::SingletonBehaviour<Finder> {};

class LighterSingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    }
    engine::ScopedLogCapture log;
};

TEST_F(LighterSingletonTest, ThePersistentFirstCopyWinsAndHearsLaterSceneLoads) {
    Keeper* first = MakeKeeper("first");
    EXPECT_EQ(Keeper::instance(), first);
    EXPECT_TRUE(Keeper::instanceExists());
    EXPECT_EQ(first->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"awake", "awake or switch"}));

    Keeper* second = MakeKeeper("second");
    // Taken before the frame runs, because the raw pointer can't be used once the object is gone,
    // while the reference then reads as false.
    engine::Ref<GameObject> secondObject(second->gameObject());
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Keeper::instance(), first);
    // Still 2: the rejected copy ran neither its awake hook nor its destroyed hook.
    EXPECT_EQ(g_calls.size(), 2u);

    engine::SceneManager::LoadScene("Next");
    Frame();
    // OnAwakeOrSwitch follows both events, so a load adds two words, not one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"awake", "awake or switch", "switched", "awake or switch"}));

    engine::Destroy(first->gameObject());
    Frame();
    EXPECT_FALSE(Keeper::instanceExists());
    EXPECT_EQ(Keeper::instance(), nullptr);
    EXPECT_EQ(g_calls.back(), "destroyed");
}

// The load is requested before the keeper exists and the frame runs afterwards. A keeper that has
// not yet lived through a frame must not take that load for a switch.
TEST_F(LighterSingletonTest, ASceneLoadBeforeTheFirstFrameOfTheInstanceIsNotASwitch) {
    engine::SceneManager::LoadScene("Next");
    MakeKeeper("early");
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"awake", "awake or switch"}));
}

// Finding none is silent for instanceOptional but an error for instance. Finding two is an error
// even for the optional form, which then returns null instead of picking one.
TEST_F(LighterSingletonTest, TheSearchOnlyBaseNeedsExactlyOneCopy) {
    EXPECT_EQ(Finder::instanceOptional(), nullptr);
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    EXPECT_EQ(Finder::instance(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Requested singleton of type Finder not found."));

    Finder* one = GameObject::Create("one")->AddComponent<Finder>();
    Finder* two = GameObject::Create("two")->AddComponent<Finder>();
    log->Clear();
    EXPECT_EQ(Finder::instanceOptional(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Requested singleton of type Finder has 2instances."));

    // Immediate destruction lets the next search see one copy less without running a frame. The
    // answer goes from null to the remaining copy and back to null, so an earlier result is not
    // kept.
    engine::DestroyImmediate(two->gameObject());
    EXPECT_EQ(Finder::instance(), one);
    engine::DestroyImmediate(one->gameObject());
    EXPECT_EQ(Finder::instanceOptional(), nullptr);
}

} // namespace
