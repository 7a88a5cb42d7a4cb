/*
 * Checks the single persistent object that passes engine frames on to subscribers through onUpdate
 * and onLateUpdate. Most tests subscribe lambdas, step frames and compare what was recorded; the
 * last one invokes an UpdaterEvent directly. Together they fix the rules for delivery: unscaled
 * time, changes made during a raise, handlers that throw, and subscribing from other threads. A
 * subscription lives as long as its Connection, so the tests hold on to these for as long as they
 * want calls.
 */
#include "foundation/scheduling/timers/StaticUpdater.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Tessal::Common::Utility::StaticUpdater;
using Tessal::Common::Utility::UpdaterEvent;

class StaticUpdaterTest : public EngineTest {};

// Records the order of the frame's callbacks next to the updater's events.
class FrameProbe : public engine::Behaviour {
public:
    // Must be set before the first frame, as both callbacks use it without a null check.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

TEST_F(StaticUpdaterTest, OnePersistentUpdaterServesEveryone) {
    StaticUpdater* updater = StaticUpdater::instance();
    EXPECT_EQ(StaticUpdater::instance(), updater);
    engine::GameObject* go = engine::GameObject::Find("StaticUpdater");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<StaticUpdater>(), updater);
    EXPECT_EQ(go->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(StaticUpdaterTest, EventsCarryTheUnscaledFrameTimeAndLateUpdateComesAfterAllUpdates) {
    // At scale 0 a scaled delta would be 0, so the 0.25 expected below can only come from unscaled
    // time.
    engine::Time::SetTimeScale(0);
    std::vector<std::string> order;
    std::vector<float> deltas;
    StaticUpdater* updater = StaticUpdater::instance();
    Connection update = updater->onUpdate.Subscribe([&](float d) {
        order.push_back("onUpdate");
        deltas.push_back(d);
    });
    Connection late = updater->onLateUpdate.Subscribe([&](float d) {
        order.push_back("onLateUpdate");
        deltas.push_back(d);
    });
    engine::GameObject::Create("Probe")->AddComponent<FrameProbe>()->log = &order;
    Frame(0.25);
    EXPECT_EQ(deltas, (std::vector<float>{0.25f, 0.25f}));
    ASSERT_EQ(order.size(), 4u);
    // Sets are compared because the order within one phase is left open. What matters is that the
    // first two entries belong to Update and the last two to LateUpdate.
    const std::set<std::string> updates(order.begin(), order.begin() + 2);
    const std::set<std::string> lates(order.begin() + 2, order.end());
    EXPECT_EQ(updates, (std::set<std::string>{"onUpdate", "Update"}));
    EXPECT_EQ(lates, (std::set<std::string>{"onLateUpdate", "LateUpdate"}));
}

TEST_F(StaticUpdaterTest, SubscribersChangedDuringARaiseTakeEffectAsStated) {
    UpdaterEvent& onUpdate = StaticUpdater::instance()->onUpdate;
    std::vector<std::string> calls;
    Connection later;
    Connection second;
    Connection first = onUpdate.Subscribe([&](float) {
        calls.push_back("first");
        second.Disconnect();
        // The check keeps later from being subscribed again in the second frame, which would
        // replace its Connection.
        if (!later.Connected()) later = onUpdate.Subscribe([&](float) { calls.push_back("later"); });
    });
    second = onUpdate.Subscribe([&](float) { calls.push_back("second"); });
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "disconnected: not called; added: next raise";
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "later"}));
    // The two left are first and later; second went during the first raise.
    EXPECT_EQ(onUpdate.SubscriberCount(), 2u);
}

TEST_F(StaticUpdaterTest, AThrowingSubscriberIsLoggedAndTheOthersStillRun) {
    engine::ScopedLogCapture log;
    UpdaterEvent& onUpdate = StaticUpdater::instance()->onUpdate;
    int after = 0;
    Connection bad = onUpdate.Subscribe([](float) { throw std::runtime_error("subscriber failed"); });
    // Subscribed after the throwing handler, so it shows that the raise goes on past the
    // exception. Two frames give two calls here and two logged exceptions.
    Connection good = onUpdate.Subscribe([&](float) { ++after; });
    Frames(2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(log->Count(engine::LogType::Exception), 2u);
    EXPECT_TRUE(log->Contains("subscriber failed"));
}

TEST_F(StaticUpdaterTest, ThreadsSubscribeAndLeaveWhileFramesRaise) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    // Fetched before the threads start, so the updater is created on the main thread and the
    // workers touch just the event.
    UpdaterEvent& onUpdate = StaticUpdater::instance()->onUpdate;
    std::atomic<int> finished{0};
    std::atomic<int64_t> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                // c is destroyed at the end of each round, which unsubscribes the handler,
                // possibly while a frame is raising the event. No round leaves a subscriber
                // behind.
                Connection c = onUpdate.Subscribe([&](float) { ++calls; });
                if (i % 2 == 0) std::this_thread::yield();
            }
            ++finished;
        });
    int frames = 0;
    // The frame limit keeps the loop finite if a worker gets stuck counting up.
    while (finished < kThreads && frames < 1000000) {
        Frame();
        ++frames;
    }
    // The workers and their handlers refer to locals of this test, so they must be finished before
    // it returns.
    for (auto& thread : threads)
        thread.join();
    Frame();
    EXPECT_EQ(onUpdate.SubscriberCount(), 0u);
    EXPECT_FALSE(onUpdate.HasSubscribers());
    const int64_t before = calls;
    Frame();
    EXPECT_EQ(calls, before) << "every handler has left";
}

} // namespace

// A subscriber that takes the place of disconnected ones gets only its own calls, and
// the old connections, released again, leave it subscribed.
TEST_F(StaticUpdaterTest, ANewSubscriberInTheSlotOfAnOldOneIsItsOwn) {
    UpdaterEvent event;
    std::vector<std::string> calls;
    Connection first = event.Subscribe([&](float) { calls.push_back("first"); });
    Connection second = event.Subscribe([&](float) { calls.push_back("second"); });
    event.Invoke(0.1f);
    first.Disconnect();
    second.Disconnect();
    // Raised with no subscribers left: calls must stay at two entries, and the event gets a raise
    // in which to drop the old handlers before new ones arrive.
    event.Invoke(0.1f);
    Connection third = event.Subscribe([&](float) { calls.push_back("third"); });
    Connection fourth = event.Subscribe([&](float) { calls.push_back("fourth"); });
    // A second Disconnect on an old Connection must do nothing. If it went by slot alone, it would
    // remove third or fourth, and the count of 2 below would fail.
    first.Disconnect();
    second.Disconnect();
    event.Invoke(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
    third.Disconnect();
    event.Invoke(0.1f);
    EXPECT_EQ(calls.back(), "fourth");
    // Four calls came before third left, and the last raise adds one from fourth.
    EXPECT_EQ(calls.size(), 5u);
}
