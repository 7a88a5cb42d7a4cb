/*
 * Drives the scene manager through single, additive and asynchronous loads and an unload. The
 * fixture registers two scenes whose callbacks make one object each; a test asks for a load, runs
 * a frame so that it takes effect, then looks the objects up by name.
 */
#include "engine/scene/Scene.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
struct Marker : Behaviour {};
} // namespace

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The Marker lets a search by type, as well as one by name, show that nothing of this
        // scene is left after its unload.
        SceneManager::RegisterScene("Loading", [](Scene&) { GameObject::Create("loader")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("Game", [](Scene&) { GameObject::Create("game"); });
    }
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneManager::LoadScene("Loading");
    Frame();
    ASSERT_NE(GameObject::Find("loader"), nullptr);
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Game");
    Frame();
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
    EXPECT_NE(GameObject::Find("game"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    // The kept object reports a scene of its own, neither the one it was made in nor the one now
    // active.
    EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(SceneTest, AdditiveAsyncLoadReportsProgressAndWaitsForActivation) {
    SceneManager::LoadScene("Loading");
    Frame();
    auto op = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Activation is withheld before the first frame runs, so the load stops at 0.9 and is not done
    // after four frames.
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        Frame();
        progress.push_back(op->progress());
    }
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(progress.back(), 0.9f);
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_NE(GameObject::Find("loader"), nullptr);
    EXPECT_NE(GameObject::Find("game"), nullptr);

    auto unload = SceneManager::UnloadSceneAsync("Loading");
    Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 0u);
}

TEST_F(SceneTest, LoadedEventAndUnknownScene) {
    std::vector<std::string> loaded;
    Connection c = SceneManager::sceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    SceneManager::LoadScene("Game");
    Frame();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game"}));
    ScopedLogCapture capture;
    // No scene has this name: the call gives null and logs an error that contains it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(capture->Contains(LogType::Error, "Nope"));
}
