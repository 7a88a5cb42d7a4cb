#include "foundation/scheduling/tasks/Wait.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include "engine/loop/Debug.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Tessal::Common::Utility;
using engine::Time;

namespace {

class WaitTest : public EngineTest {
protected:
    static constexpr double kStep = 0.25;

    // Steps frames of kStep seconds until the action ran or the limit passed; the real
    // seconds since the wait started when it ran, or none.
    std::optional<double> RunUntilDone(const bool& ran, double limit,
                                       const std::function<void(double)>& perFrame = {}) {
        const double start = Time::realtimeSinceStartupAsDouble();
        while (!ran && Time::realtimeSinceStartupAsDouble() - start < limit) {
            if (perFrame) perFrame(Time::realtimeSinceStartupAsDouble() - start);
            Frame(kStep);
        }
        if (!ran) return std::nullopt;
        return Time::realtimeSinceStartupAsDouble() - start;
    }
};

TEST_F(WaitTest, TimedWaitsCountGameTimeUnlessToldToCountRealTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool unscaled;
        std::optional<double> doneAfter; // real seconds; none: never within the limit
    };
    const Case cases[] = {
        {"game time at scale 0 never ends", 0.0f, false, std::nullopt},
        {"real time at scale 0", 0.0f, true, 2.25},
        {"game time at scale 1", 1.0f, false, 2.25},
        {"game time at scale 2", 2.0f, false, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        Frame();
        Time::SetTimeScale(c.timeScale);
        bool ran = false;
        auto config = Wait::For(2)->ThenInvoke([&] { ran = true; });
        if (c.unscaled) Wait::Config::TimeConfig(config).UnscaledSeconds();
        config->StartCoroutine();
        EXPECT_FALSE(ran);
        std::optional<double> after = RunUntilDone(ran, 10);
        ASSERT_EQ(after.has_value(), c.doneAfter.has_value());
        if (after) {
            EXPECT_NEAR(*after, *c.doneAfter, 1e-6);
            EXPECT_TRUE(config->didTimeout());
            EXPECT_TRUE(config->isDone());
        } else {
            EXPECT_FALSE(config->isDone());
        }
    }
}

TEST_F(WaitTest, PausedTimeDoesNotCount) {
    struct Case {
        const char* name;
        double pauseFrom;
        double pauseTo;
        double doneAfter;
    };
    const Case cases[] = {
        {"no pause", 100, 100, 5.25},
        {"three seconds in the middle", 1, 4, 8.25},
        // Paused from the very first step, at time 0 of the engine.
        {"paused from the start", -1, 3, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        bool ran = false;
        double elapsed = -1;
        auto config =
            Wait::For(5)->PauseWhile([&] { return elapsed >= c.pauseFrom && elapsed < c.pauseTo; })->ThenInvoke([&] {
                ran = true;
            });
        elapsed = 0;
        config->StartCoroutine();
        std::optional<double> after = RunUntilDone(ran, 20, [&](double now) { elapsed = now + kStep; });
        ASSERT_TRUE(after.has_value());
        EXPECT_NEAR(*after, c.doneAfter, 0.26);
        EXPECT_TRUE(config->didTimeout());
    }
}

TEST_F(WaitTest, ConditionsDecideWithoutATimeAndEndBeforeIt) {
    // Already false: the action runs during the start call.
    bool ran = false;
    auto config = Wait::While([] { return false; })->ThenInvoke([&] { ran = true; });
    config->StartCoroutine();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(config->didTimeout());
    EXPECT_TRUE(config->isDone());

    // Neither time nor condition: done at once.
    bool bare = false;
    Wait::For(0)->ThenInvoke([&] { bare = true; })->StartCoroutine();
    EXPECT_TRUE(bare);

    // The condition ends a timed wait before its time, without a time-out.
    bool hold = true;
    Wait::Config* seen = nullptr;
    auto timed = Wait::For(5)->While([&] { return hold; })->ThenInvoke([&](Wait::Config& c) { seen = &c; });
    timed->StartCoroutine();
    Frames(4, kStep);
    EXPECT_EQ(seen, nullptr);
    hold = false;
    Frame(kStep);
    EXPECT_EQ(seen, timed.get());
    EXPECT_FALSE(timed->didTimeout());

    // A condition alone lasts as long as it holds, however long that is.
    bool wait = true;
    bool conditionDone = false;
    Wait::While([&] { return wait; })->ThenInvoke([&] { conditionDone = true; })->StartCoroutine();
    Frames(100, kStep);
    EXPECT_FALSE(conditionDone);
    wait = false;
    Frame();
    EXPECT_TRUE(conditionDone);
}

TEST_F(WaitTest, AWaitOnAProxyDiesWithItAndOneOnTheRunnerOutlivesScenes) {
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    auto* proxy = engine::GameObject::Create("proxy")->AddComponent<NewBehaviour>();
    bool onProxy = false;
    bool onRunner = false;
    Wait::For(1)->ThenInvoke([&] { onProxy = true; })->StartCoroutineOn(proxy);
    Wait::For(1)->ThenInvoke([&] { onRunner = true; })->StartCoroutine();
    ASSERT_NE(CoroutineUtil::Runner(), nullptr);
    engine::SceneManager::LoadScene("Other");
    Frames(8, kStep);
    EXPECT_FALSE(onProxy);
    EXPECT_TRUE(onRunner);
}

TEST_F(WaitTest, AWaitCanBeYieldedInsideAnotherRoutine) {
    std::vector<std::string> steps;
    auto wait = Wait::For(1);
    auto routine = [&]() -> engine::Routine {
        steps.push_back("before");
        co_await wait->WaitCoroutine();
        steps.push_back("after");
    };
    CoroutineUtil::StartCoroutine(routine());
    Frames(4, kStep);
    EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
    Frames(2, kStep);
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(wait->isDone());
}

TEST_F(WaitTest, LogWritesWithItsPrefix) {
    engine::ScopedLogCapture log;
    Wait::Log("hello");
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "[Wait] hello"));
}

} // namespace
