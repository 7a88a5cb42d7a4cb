/*
 * Checks the scheduler that calls registered ITickable objects once per frame with focus, pause
 * and delta time. Probes write their name and the arguments they got, while the fixture collects
 * what the change event announces: the tickable concerned, or null when the whole list was
 * emptied. The scheduler works with plain pointers to probes on the test's stack. The tests cover
 * the backward walk, repeated registration, the reset on enabling and the logging of counts.
 */
#include "foundation/scheduling/timers/TickableScheduler.h"

#include "engine/loop/Debug.h"
#include "foundation/logging/BuiltInLogSettings.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using VARNOK::Components::Utilities::Tickable::ITickable;
using VARNOK::Components::Utilities::Tickable::TickableScheduler;

struct Probe : ITickable {
    std::string name;
    std::vector<std::string>* calls = nullptr;
    std::function<void()> onTick;
    bool focused = false, paused = false;
    float delta = -1;

    Probe(std::string n, std::vector<std::string>* log) : name(std::move(n)), calls(log) {}
    bool IsTickable() const override { return false; } // not consulted
    void OnTick(bool isApplicationFocused, bool isApplicationPaused, float deltaTime) override {
        calls->push_back(name);
        focused = isApplicationFocused;
        paused = isApplicationPaused;
        delta = deltaTime;
        // Runs last, so the arguments are already recorded when the callback changes the
        // scheduler's list.
        if (onTick) onTick();
    }
};

class TickableSchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scheduler = TickableScheduler::Instance();
        ASSERT_NE(scheduler, nullptr);
        changes = scheduler->OnRegisteredTickablesChanged.Subscribe([this](ITickable* t) { changed.push_back(t); });
    }
    void TearDown() override {
        // The handler writes to changed in this fixture, so it is cut off before the engine
        // teardown can announce anything more.
        changes.Disconnect();
        // Undoes the entry that the logging test adds to the shared settings; for the other tests
        // there is nothing to erase.
        BuiltInLogSettings::Get()->Categories.erase("Utilities");
        EngineTest::TearDown();
    }

    TickableScheduler* scheduler = nullptr;
    std::vector<std::string> calls;
    std::vector<ITickable*> changed;
    Connection changes;
};

TEST_F(TickableSchedulerTest, TickablesAreCalledFromTheLastToTheFirstAndMayLeaveDuringTheWalk) {
    Probe a("a", &calls), b("b", &calls), c("c", &calls), d("d", &calls);
    for (Probe* p : {&a, &b, &c, &d})
        scheduler->RegisterTickable(p);
    // c removes itself at index 2. The walk goes down, so b and a at indexes 1 and 0 do not shift
    // and are still called.
    c.onTick = [&] { scheduler->UnregisterTickable(&c); };
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"d", "c", "b", "a"}));
    calls.clear();
    // d leaving takes the walk's next index out of the list for this frame.
    d.onTick = [&] {
        scheduler->UnregisterTickable(&a);
        scheduler->UnregisterTickable(&d);
    };
    // The list is now a, b, d. d is called at index 2 and removes a and itself, which leaves b at
    // index 0. Index 1 no longer exists and must be skipped, then index 0 gives b.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"d", "b"}));
    EXPECT_EQ(scheduler->RegisteredTickablesCount(), 1);
}

TEST_F(TickableSchedulerTest, ATickableRegisteredTwiceIsCalledTwice) {
    Probe a("a", &calls);
    scheduler->RegisterTickable(&a);
    scheduler->RegisterTickable(&a);
    Frame();
    EXPECT_EQ(calls.size(), 2u);
    // One call removes one entry, so the second registration remains.
    scheduler->UnregisterTickable(&a);
    EXPECT_TRUE(scheduler->HasRegisteredTickable(&a));
    scheduler->UnregisterTickable(&a);
    EXPECT_FALSE(scheduler->HasRegisteredTickable(&a));
    scheduler->UnregisterTickable(&a); // not registered: still announced
    // Five announcements: two for registering and three for unregistering, the last of which
    // removed nothing.
    EXPECT_EQ(changed, (std::vector<ITickable*>{&a, &a, &a, &a, &a}));
}

TEST_F(TickableSchedulerTest, EnablingTheComponentDropsEveryRegistration) {
    Probe a("a", &calls), b("b", &calls);
    scheduler->RegisterTickable(&a);
    scheduler->SetEnabled(false);
    scheduler->RegisterTickable(&b); // kept while disabled, until enabled again
    EXPECT_EQ(scheduler->RegisteredTickablesCount(), 2);
    changed.clear();
    scheduler->SetEnabled(true);
    EXPECT_EQ(scheduler->RegisteredTickablesCount(), 0);
    // Emptying the list is announced once with null, not once for each dropped tickable.
    EXPECT_EQ(changed, std::vector<ITickable*>{nullptr});
    Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(TickableSchedulerTest, TickablesGetTheRealFocusThePauseStateAndTheScaledDelta) {
    Probe a("a", &calls);
    scheduler->RegisterTickable(&a);
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool focused, paused;
        float delta; // frames of 0.25 s
    };
    // The steps build on each other: focus lost in the second is still lost in the third, where
    // pause is added. The delta stays 0.25 while paused and drops to 0 with the time scale, so it
    // is the scaled one.
    const Step steps[] = {
        {"start", [] {}, true, false, 0.25f},
        {"unfocused", [] { engine::Application::RaiseFocus(false); }, false, false, 0.25f},
        {"paused", [] { engine::Application::RaisePause(true); }, false, true, 0.25f},
        {"resumed and focused",
         [] {
             engine::Application::RaisePause(false);
             engine::Application::RaiseFocus(true);
         },
         true, false, 0.25f},
        {"time scale 0", [] { engine::Time::SetTimeScale(0); }, true, false, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        Frame(0.25);
        EXPECT_EQ(a.focused, step.focused);
        EXPECT_EQ(a.paused, step.paused);
        EXPECT_FLOAT_EQ(a.delta, step.delta);
        EXPECT_EQ(scheduler->IsPaused(), step.paused);
    }
}

TEST_F(TickableSchedulerTest, UnregisteringAllLogsTheCountsAtVerbosityOne) {
    LogCategorySettings entry;
    entry.categoryText = "Utilities";
    entry.logLevel = 1;
    // The messages checked below belong to this category and are expected at level 1, so the entry
    // must be in place before UnregisterAllTickables runs.
    BuiltInLogSettings::Get()->Categories.insert_or_assign(std::string("Utilities"), entry);
    engine::ScopedLogCapture log;
    Probe a("a", &calls), b("b", &calls);
    scheduler->RegisterTickable(&a);
    scheduler->RegisterTickable(&b);
    scheduler->UnregisterAllTickables();
    EXPECT_TRUE(log->Contains("TickableScheduler.UnregisterAllTickables() BEFORE Count=2."));
    EXPECT_TRUE(log->Contains("TickableScheduler.UnregisterAllTickables() AFTER Count=0."));
    EXPECT_EQ(changed.back(), nullptr);
}

} // namespace
