#include "track/builders/work/RouteBuilderWorker.h"
#include "engine/CountedAllocations.h"
#include "support/TrackTestSupport.h"

#include <string>
#include <vector>

using namespace tracktest;

namespace {

using Worker = RouteBuilderWorker;

} // namespace

// Chunks placed by hand and routines that advance the manual clock as they work, so
// the budget is met in known steps.
class RouteBuilderWorkerTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        Files files;
        files.chunks = R"({"chunks": [)" + PlainChunk("c", 2, R"(, "generateEnvironment": false)") + "]}";
        files.sections = R"({"sections": [{"name": "s", "mid": [{"chunk": "c"}]}]})";
        files.routes = R"({"routes": [{"name": "main", "mid": [{"section": "s"}]}],
                           "routeManager": {"defaultRoute": "main"}})";
        content = LoadOrFail(files);
    }
    RouteChunk* ChunkAt(float z) {
        engine::GameObject* go = engine::Instantiate(content->Chunk("c")->gameObject());
        go->transform()->SetPosition({0, 0, z});
        return go->GetComponent<RouteChunk>();
    }
    // Steps that each take `milliseconds` of real time and write their name down.
    engine::Routine Steps(std::string name, int count, double milliseconds) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(milliseconds / 1000.0);
            done.push_back(name + std::to_string(i));
            co_yield {};
        }
    }
    std::vector<std::string> done;
};

TEST_F(RouteBuilderWorkerTest, UrgencyRisesOverTheRampAndTheBudgetWithIt) {
    struct Case {
        float edge, required, ramp;
        float urgency, budget;
    };
    const Case cases[] = {
        {1150, 1100, 100, 0.5f, 0.0035f},             // spawn work 50 beyond the ready line
        {1300, 1100, 100, 0.0f, 0.002f},              // far ahead: the least budget
        {1099, 1100, 100, 1.0f, 0.005f},              // overdue
        {1100, 1100, 100, 1.0f, 0.005f},              // exactly due
        {-200, -2000, 1830, 30.0f / 1830, 0.002049f}, // despawn work 200 behind the runner
    };
    for (const Case& c : cases) {
        const float urgency = Worker::ComputeDistanceFactor(c.edge, c.required, c.ramp);
        EXPECT_NEAR(urgency, c.urgency, 1e-6f) << c.edge;
        EXPECT_NEAR(Worker::BudgetFor(urgency), c.budget, 1e-6f) << c.edge;
    }
}

TEST_F(RouteBuilderWorkerTest, OneItemAFrameRunsWithinItsBudgetAndOverdueWorkFinishesAtOnce) {
    Worker worker;
    // Starts 50 beyond runner z 0 + 1100: a budget of 3.5 ms, steps of 1 ms.
    RouteChunk* near = ChunkAt(1150);
    worker.EnqueueSpawnWork(near, Steps("a", 10, 1.0), false);
    worker.UpdateWorker(1100, -2000);
    EXPECT_EQ(done.size(), 4u) << "steps until 3.5 ms are spent";
    EXPECT_FLOAT_EQ(worker.LastPass().urgency, 0.5f);

    // The runner moves up: the chunk is due, its work is finished in one frame.
    worker.UpdateWorker(1200, -1900);
    EXPECT_EQ(done.size(), 10u);
    EXPECT_TRUE(worker.LastPass().finished);
    EXPECT_FALSE(worker.HasPendingWork(near));
    EXPECT_EQ(worker.SpawnQueueCount(), 0u);
}

TEST_F(RouteBuilderWorkerTest, SpawnAndDespawnQueuesTakeTurnsAndAnEmptyTurnDoesNothing) {
    Worker worker;
    RouteChunk* ahead = ChunkAt(1300);
    RouteChunk* behind = ChunkAt(-400);
    worker.EnqueueSpawnWork(ahead, Steps("spawn", 3, 10), false);
    worker.EnqueueDespawnWork(behind, Steps("despawn", 3, 10), false);
    std::vector<std::string> frames;
    for (int i = 0; i < 6; ++i) {
        const size_t before = done.size();
        worker.UpdateWorker(0 + 1100, 0 - 2000);
        frames.push_back(done.size() > before ? done.back() : "-");
    }
    // The despawn queue starts active, so the first frame turns to the spawn queue.
    EXPECT_EQ(frames, (std::vector<std::string>{"spawn0", "despawn0", "spawn1", "despawn1", "spawn2", "despawn2"}));
}

TEST_F(RouteBuilderWorkerTest, WithOnlyDespawnWorkEveryOtherFrameIsTheEmptySpawnTurn) {
    Worker worker;
    worker.EnqueueDespawnWork(ChunkAt(-400), Steps("x", 3, 10), false);
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        const size_t before = done.size();
        worker.UpdateWorker(1100, -2000);
        frames.push_back(done.size() > before ? done.back() : "-");
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"-", "x0", "-", "x1"}));
}

TEST_F(RouteBuilderWorkerTest, NewWorkForAChunkFirstFinishesItsPendingWorkAndInstantWorkNeverQueues) {
    Worker worker;
    RouteChunk* chunk = ChunkAt(1300);
    worker.EnqueueSpawnWork(chunk, Steps("select", 3, 0), false);
    worker.EnqueueDespawnWork(chunk, Steps("tear", 2, 0), false);
    EXPECT_EQ(done, (std::vector<std::string>{"select0", "select1", "select2"})) << "finished on enqueue";
    EXPECT_TRUE(worker.HasPendingWork(chunk));
    // The finished spawn item leaves its queue at its turn without work and leaves the
    // newer item's entry: work enqueued next still finishes the tear-down first.
    worker.UpdateWorker(0, 1e9f);
    EXPECT_EQ(worker.SpawnQueueCount(), 0u);
    EXPECT_EQ(done.size(), 3u) << "no work in that turn";
    worker.EnqueueSpawnWork(chunk, Steps("again", 1, 0), false);
    EXPECT_EQ(done.back(), "tear1") << "the pending tear-down is finished first";
    for (int i = 0; i < 8; ++i)
        worker.UpdateWorker(0, 1e9f);
    EXPECT_EQ(done.back(), "again0");
    EXPECT_FALSE(worker.HasPendingWork(chunk));

    worker.EnqueueDespawnWork(chunk, Steps("now", 2, 0), true);
    EXPECT_EQ(done.back(), "now1");
    EXPECT_EQ(worker.DespawnQueueCount() + worker.SpawnQueueCount(), 0u);
}

// A chunk destroyed with work queued (its route torn down with the scene) takes its
// work with it: the routines would run on what is gone.
TEST_F(RouteBuilderWorkerTest, WorkForADestroyedChunkIsDroppedUnrun) {
    Worker worker;
    RouteChunk* gone = ChunkAt(1300);
    RouteChunk* kept = ChunkAt(1300);
    worker.EnqueueSpawnWork(gone, Steps("gone", 3, 0), false);
    worker.EnqueueSpawnWork(kept, Steps("kept", 1, 0), false);
    engine::Destroy(gone->gameObject());
    Frame();
    for (int i = 0; i < 6; ++i)
        worker.UpdateWorker(0, -2000);
    EXPECT_EQ(done, (std::vector<std::string>{"kept0"}));
    EXPECT_EQ(worker.SpawnQueueCount(), 0u);
}

TEST_F(RouteBuilderWorkerTest, NestedRoutinesRunToTheirEndBeforeTheOuterStepsOn) {
    Worker worker;
    RouteChunk* chunk = ChunkAt(0);
    auto outer = [this]() -> engine::Routine {
        done.push_back("outer start");
        co_await Steps("inner", 2, 0);
        done.push_back("outer end");
    };
    worker.EnqueueSpawnWork(chunk, outer(), true);
    EXPECT_EQ(done, (std::vector<std::string>{"outer start", "inner0", "inner1", "outer end"}));
}

namespace {

engine::Routine Idle(int steps) {
    for (int i = 0; i < steps; ++i)
        co_yield {};
}

} // namespace

// A run queues work for every chunk it lays and clears: once the worker has held as
// much as it holds at once, queueing and finishing more takes nothing from the heap.
TEST_F(RouteBuilderWorkerTest, WorkQueuedAndFinishedOverAndOverTakesNothingFromTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "routine frames come from the heap under AddressSanitizer";
#endif
    Worker worker;
    RouteChunk* chunks[] = {ChunkAt(1000), ChunkAt(1200), ChunkAt(-500)};
    auto round = [&] {
        worker.EnqueueSpawnWork(chunks[0], Idle(2), false);
        worker.EnqueueSpawnWork(chunks[1], Idle(1), false);
        worker.EnqueueDespawnWork(chunks[2], Idle(2), false);
        for (int frame = 0; frame < 20 && (worker.SpawnQueueCount() || worker.DespawnQueueCount()); ++frame)
            worker.UpdateWorker(0, -2000);
        EXPECT_EQ(worker.SpawnQueueCount() + worker.DespawnQueueCount(), 0u);
    };
    for (int warm = 0; warm < 3; ++warm)
        round();
    const enginetest::AllocationScope scope;
    for (int again = 0; again < 100; ++again)
        round();
    EXPECT_EQ(scope.Made(), 0);
}

namespace {

engine::Routine Nesting(engine::Routine inner) {
    co_await std::move(inner);
    co_yield {};
}

} // namespace

// A run's route reaches a new mark of queued work now and then, in a steady frame: a
// fresh worker takes that many chunks' work, nesting included, in the room it made
// as it was made.
TEST_F(RouteBuilderWorkerTest, AFreshWorkerQueuesAFewChunksWorkInTheRoomMadeAtItsStart) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "routine frames come from the heap under AddressSanitizer";
#endif
    Worker worker;
    std::vector<RouteChunk*> chunks;
    std::vector<engine::Routine> work; // made first: their frames are the routines' own
    for (size_t i = 0; i < Worker::kItemsKept; ++i) {
        chunks.push_back(ChunkAt(i % 2 ? -500.0f - 10.0f * i : 1000.0f + 10.0f * i));
        work.push_back(Nesting(Idle(2)));
    }
    const enginetest::AllocationScope scope;
    for (size_t i = 0; i < chunks.size(); ++i)
        worker.EnqueueWork(chunks[i], std::move(work[i]),
                           i % 2 ? Worker::WorkType::Despawning : Worker::WorkType::Spawning, false);
    for (int frame = 0; frame < 200 && (worker.SpawnQueueCount() || worker.DespawnQueueCount()); ++frame)
        worker.UpdateWorker(0, -2000);
    EXPECT_EQ(worker.SpawnQueueCount() + worker.DespawnQueueCount(), 0u);
    EXPECT_EQ(scope.Made(), 0);
}
