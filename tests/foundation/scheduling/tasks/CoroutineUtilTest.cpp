#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include "engine/loop/Application.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tessal::Common::Utility;
using engine::Time;

namespace {

class CoroutineUtilTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    }
};

engine::Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_yield {};
    }
}

TEST_F(CoroutineUtilTest, TheRunnerIsMadeOnceAndKeepsItsRoutinesAcrossSceneLoads) {
    EXPECT_EQ(CoroutineUtil::Runner(), nullptr);
    int frames = 0;
    engine::RoutineHandle handle = CoroutineUtil::StartCoroutine(CountFrames(frames));
    EXPECT_TRUE(handle);
    EXPECT_EQ(frames, 1) << "runs at once up to its first wait";
    NewBehaviour* runner = CoroutineUtil::Runner();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject()->name(), "CoroutineRunner");
    EXPECT_EQ(runner->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(runner->gameObject()->hideFlags(), engine::HideFlags::None);

    int other = 0;
    CoroutineUtil::StartCoroutine(CountFrames(other));
    EXPECT_EQ(CoroutineUtil::Runner(), runner);

    engine::SceneManager::LoadScene("Other");
    Frames(3);
    EXPECT_EQ(frames, 4);
    CoroutineUtil::StopCoroutine(handle);
    CoroutineUtil::StopCoroutine(engine::RoutineHandle{});
    Frames(2);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(other, 6);
}

TEST_F(CoroutineUtilTest, StartingOutsidePlayModeIsRefused) {
    engine::Application::Quit();
    try {
        int frames = 0;
        CoroutineUtil::StartCoroutine(CountFrames(frames));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CoroutineUtil.StartCoroutine must be in play mode (or objects will leak)");
    }
    EXPECT_EQ(CoroutineUtil::Runner(), nullptr);
    CoroutineUtil::StopCoroutine(engine::RoutineHandle{7});
}

TEST_F(CoroutineUtilTest, RealSecondsGoOnAtTimeScaleZero) {
    struct Case {
        float seconds;
        int framesUntilDone; // frames of 0.25 s after the start call; 0: during it
    };
    const Case cases[] = {{0.0f, 0}, {-1.0f, 0}, {1.0f, 4}, {0.6f, 3}};
    for (const Case& c : cases) {
        Time::SetTimeScale(0);
        bool done = false;
        auto routine = [&]() -> engine::Routine {
            co_await CoroutineUtil::WaitForRealSeconds(c.seconds);
            done = true;
        };
        CoroutineUtil::StartCoroutine(routine());
        int frames = 0;
        while (!done && frames < 20) {
            Frame(0.25);
            ++frames;
        }
        EXPECT_TRUE(done) << c.seconds;
        EXPECT_EQ(frames, c.framesUntilDone) << c.seconds;
    }
}

TEST_F(CoroutineUtilTest, WaitForAllWaitsForEachInstructionInTurn) {
    bool flag = false;
    std::vector<engine::YieldInstruction> waits;
    waits.emplace_back(engine::WaitForSeconds{1.0f});
    waits.emplace_back(engine::WaitUntil{[&] { return flag; }});
    bool done = false;
    auto outer = [&](std::vector<engine::YieldInstruction> list) -> engine::Routine {
        co_await CoroutineUtil::WaitForAllCoroutine(std::move(list));
        done = true;
    };
    CoroutineUtil::StartCoroutine(outer(std::move(waits)));
    Frames(6, 0.25);
    EXPECT_FALSE(done);
    flag = true;
    Frames(2, 0.25);
    EXPECT_TRUE(done);

    // On a proxy, the wait stops with it.
    auto* proxy = engine::GameObject::Create("proxy")->AddComponent<NewBehaviour>();
    std::vector<engine::YieldInstruction> forever;
    forever.emplace_back(engine::WaitWhile{[] { return true; }});
    engine::RoutineHandle onProxy = CoroutineUtil::WaitForAll(std::move(forever), proxy);
    EXPECT_TRUE(engine::Routines::IsRunning(onProxy));
    engine::Destroy(proxy->gameObject());
    Frame();
    EXPECT_FALSE(engine::Routines::IsRunning(onProxy));

    // Without a live proxy, on the runner.
    std::vector<engine::YieldInstruction> once;
    once.emplace_back(engine::NextFrame{});
    engine::RoutineHandle onRunner = CoroutineUtil::WaitForAll(std::move(once), nullptr);
    EXPECT_TRUE(engine::Routines::IsRunning(onRunner));
    Frame();
    EXPECT_FALSE(engine::Routines::IsRunning(onRunner));
}

TEST_F(CoroutineUtilTest, ANextFrameActionRunsAfterTheEndOfAFrame) {
    std::vector<std::string> order;
    struct Updater : engine::Behaviour {
        std::vector<std::string>* order = nullptr;
        void Update() override {
            if (order) order->push_back("update");
        }
    };
    engine::GameObject* go = engine::GameObject::Create("updater");
    go->AddComponent<Updater>()->order = &order;
    CoroutineUtil::StartCoroutine(CoroutineUtil::ExecuteActionNextFrame([&] { order.push_back("action"); }));
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "action"}));
}

} // namespace
