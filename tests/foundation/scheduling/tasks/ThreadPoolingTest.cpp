#include "foundation/scheduling/tasks/ThreadPooling.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/scheduling/tasks/EnvironmentUtility.h"
#include "support/ThreadTestSupport.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Utility::ThreadPooling;
using VARNOK::Components::Utilities::EnvironmentUtility;
using ProgressDelegate = ThreadPooling::ProgressDelegate;

class ThreadPoolingTest : public ThreadedEngineTest {
protected:
    void TearDown() override {
        // No job of this test may hand over into the next one.
        EXPECT_TRUE(WaitUntil([] { return ThreadPooling::NumThreads() == 0; }));
        ThreadedEngineTest::TearDown();
    }

    // What ran on the main thread, in order; actions that ran elsewhere are marked.
    std::vector<std::string> ran;
    void Record(const std::string& what) {
        ran.push_back(EnvironmentUtility::IsMainThread() ? what : what + "@worker");
    }
};

TEST_F(ThreadPoolingTest, ProgressActionsThenTheCallbackRunOnTheMainThreadInOrder) {
    std::atomic<bool> ranOnWorker{false};
    ThreadPooling::QueueUserWorkItemWithProgress(
        [&](const ProgressDelegate& progress) {
            ranOnWorker = !EnvironmentUtility::IsMainThread();
            progress([this] { Record("first"); });
            progress([this] { Record("second"); });
        },
        [this] { Record("callback"); });
    EXPECT_TRUE(ran.empty()) << "nothing is handed over outside a frame";
    ASSERT_TRUE(FramesUntil([&] { return ran.size() == 3; }));
    EXPECT_TRUE(ranOnWorker);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "callback"}));

    engine::GameObject* go = engine::GameObject::Find("ThreadPooling");
    ASSERT_NE(go, nullptr) << "the hidden hand-over object";
    EXPECT_EQ(go->hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(go->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(ThreadPoolingTest, WhatAJobPostsRunsInTheNextFrame) {
    std::promise<void> posted;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ThreadPooling::QueueUserWorkItemWithProgress(
        [&, released](const ProgressDelegate& progress) {
            progress([this] { Record("progress"); });
            posted.set_value();
            released.wait();
        },
        [this] { Record("callback"); });
    ASSERT_EQ(posted.get_future().wait_for(kLimit), std::future_status::ready);
    Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"progress"});
    release.set_value();
    ASSERT_TRUE(WaitUntil([] { return ThreadPooling::NumThreads() == 0; }));
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"progress", "callback"}));
}

TEST_F(ThreadPoolingTest, EveryExceptionOfAFrameIsReportedAndNoActionIsLost) {
    engine::ScopedLogCapture log;
    std::atomic<int> jobsDone{0};
    for (int i = 0; i < 3; ++i) {
        ThreadPooling::QueueUserWorkItem([i] { throw std::runtime_error("job " + std::to_string(i) + " failed"); },
                                         [this] { Record("callback of a failed job"); });
    }
    ThreadPooling::QueueUserWorkItemWithProgress(
        [](const ProgressDelegate& progress) {
            progress([] { throw std::runtime_error("first action failed"); });
            progress([] { throw std::runtime_error("second action failed"); });
        },
        [this] { Record("callback after failed actions"); });
    ThreadPooling::QueueUserWorkItem([&] { ++jobsDone; }, [this] { Record("plain callback"); });
    ASSERT_TRUE(WaitUntil([] { return ThreadPooling::NumThreads() == 0; }));

    Frame();
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"callback after failed actions", "plain callback"}));
    for (const char* text :
         {"job 0 failed", "job 1 failed", "job 2 failed", "first action failed", "second action failed"})
        EXPECT_TRUE(log->Contains(engine::LogType::Exception, text)) << text;
    EXPECT_EQ(log->Count(engine::LogType::Exception), 5u);

    Frame();
    EXPECT_EQ(log->Count(engine::LogType::Exception), 5u) << "each reported once";
}

TEST_F(ThreadPoolingTest, ForVisitsEveryIndexOfTheRangeExactlyOnce) {
    struct Case {
        int32_t start, end;
        int32_t first, last; // the indices expected, inclusive; first > last when none
    };
    const Case cases[] = {{0, 1000, 0, 999}, {1000, 0, 0, 999}, {5, 5, 1, 0},        {-10, 0, -10, -1},
                          {0, -10, -10, -1}, {-5, 7, -5, 6},    {7, -5, -5, 6},      {3, 4, 3, 3},
                          {4, 3, 3, 3},      {-3, -3, 1, 0},    {20000, 0, 0, 19999}};
    for (const Case& c : cases) {
        SCOPED_TRACE("For(" + std::to_string(c.start) + ", " + std::to_string(c.end) + ")");
        const int32_t low = std::min(c.start, c.end) - 2;
        const int32_t high = std::max(c.start, c.end) + 2;
        auto visits = std::make_shared<std::vector<std::atomic<int>>>(static_cast<size_t>(high - low + 1));
        std::atomic<bool> progressOnMain{true};
        std::atomic<int> progressCalls{0};
        int callbacks = 0;
        bool callbackOnMain = false;
        ThreadPooling::For(
            c.start, c.end,
            [&, visits, low](int32_t index, const ProgressDelegate& progress) {
                (*visits)[static_cast<size_t>(index - low)]++;
                if (index == c.first)
                    progress([&] {
                        progressOnMain = progressOnMain && EnvironmentUtility::IsMainThread();
                        ++progressCalls;
                    });
            },
            [&] {
                ++callbacks;
                callbackOnMain = EnvironmentUtility::IsMainThread();
            });
        ASSERT_TRUE(FramesUntil([&] { return callbacks > 0; }));
        Frame();
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(callbackOnMain);
        EXPECT_EQ(progressCalls, c.first <= c.last ? 1 : 0);
        EXPECT_TRUE(progressOnMain);
        for (int32_t i = low; i <= high; ++i) {
            const int expected = i >= c.first && i <= c.last ? 1 : 0;
            ASSERT_EQ((*visits)[static_cast<size_t>(i - low)].load(), expected) << "index " << i;
        }
    }
}

TEST_F(ThreadPoolingTest, ForStartsAWorkerPerSpareProcessorButNoMoreThanItHasIndices) {
    // One processor is left to the main thread and one to each job still running.
    const int32_t processors = Tessal::Common::Utility::ThreadPool::ProcessorCount();
    const auto spare = [processors](int32_t busy) { return std::max(1, processors - busy - 1); };
    struct Case {
        const char* name;
        int32_t busyJobs;
        int32_t start, end;
        int32_t expected;
    };
    const Case cases[] = {
        {"a long range", 0, 0, 1000, std::min(spare(0), 1000)},
        {"a long range beside a running job", 1, 0, 1000, std::min(spare(1), 1000)},
        {"two indices", 0, 0, 2, std::min(spare(0), 2)},
        {"one index, descending", 0, 7, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        for (int32_t i = 0; i < c.busyJobs; ++i)
            ThreadPooling::QueueUserWorkItem([released] { released.wait(); }, nullptr);
        const int32_t before = ThreadPooling::NumThreads();
        bool done = false;
        // Every worker stops on its first index, so none has finished when For returns.
        ThreadPooling::For(
            c.start, c.end, [released](int32_t, const ProgressDelegate&) { released.wait(); }, [&] { done = true; });
        EXPECT_EQ(ThreadPooling::NumThreads() - before, c.expected);
        release.set_value();
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        ASSERT_TRUE(WaitUntil([] { return ThreadPooling::NumThreads() == 0; }));
    }
}

TEST_F(ThreadPoolingTest, ForeachHandsEachElementToOneCall) {
    std::vector<int32_t> elements;
    for (int32_t i = 1; i <= 500; ++i)
        elements.push_back(i);
    std::atomic<int64_t> sum{0};
    std::atomic<int32_t> calls{0};
    bool done = false;
    ThreadPooling::Foreach<int32_t>(
        elements,
        [&](const int32_t& element, const ProgressDelegate&) {
            sum += element;
            ++calls;
        },
        [&] { done = true; });
    elements.clear(); // the workers read their own copy
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_EQ(calls, 500);
    EXPECT_EQ(sum, 500 * 501 / 2);
}

TEST_F(ThreadPoolingTest, ALoopWhoseIterationThrowsIsReportedWithoutItsCallback) {
    engine::ScopedLogCapture log;
    std::atomic<int> visited{0};
    bool done = false;
    ThreadPooling::For(
        0, 100,
        [&](int32_t index, const ProgressDelegate&) {
            ++visited;
            if (index == 50) throw std::out_of_range("index 50 is bad");
        },
        [&] { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return log->Contains(engine::LogType::Exception, "index 50 is bad"); }));
    ASSERT_TRUE(WaitUntil([] { return ThreadPooling::NumThreads() == 0; }));
    Frame();
    EXPECT_FALSE(done);
    EXPECT_LE(visited, 100);
    EXPECT_GE(visited, 51) << "the indices before it were visited";
}

TEST_F(ThreadPoolingTest, JobsMayBeQueuedFromWorkersOnceTheComponentExists) {
    bool outer = false;
    bool inner = false;
    ThreadPooling::QueueUserWorkItem([&] { ThreadPooling::QueueUserWorkItem(nullptr, [&] { inner = true; }); },
                                     [&] { outer = true; });
    ASSERT_TRUE(FramesUntil([&] { return outer && inner; }));
}

TEST_F(ThreadPoolingTest, TheFirstJobFromAnotherThreadIsAClearError) {
    std::atomic<bool> refused{false};
    std::thread other([&] {
        try {
            ThreadPooling::QueueUserWorkItem([] {}, [] {});
        } catch (const std::logic_error& e) {
            refused = std::string(e.what()).find("main thread") != std::string::npos;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(ThreadPooling::NumThreads(), 0);
}

TEST_F(ThreadPoolingTest, WhatJobsHandOverAfterDestroyIsNeverRun) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> jobRan{false};
    bool callback = false;
    ThreadPooling::QueueUserWorkItem(
        [&, released] {
            released.wait();
            jobRan = true;
        },
        [&] { callback = true; });
    ThreadPooling::Destroy();
    EXPECT_EQ(engine::GameObject::Find("ThreadPooling"), nullptr);
    release.set_value();
    ASSERT_TRUE(WaitUntil([] { return ThreadPooling::NumThreads() == 0; }));
    Frames(3);
    EXPECT_TRUE(jobRan);
    EXPECT_FALSE(callback);

    bool again = false;
    ThreadPooling::QueueUserWorkItem(nullptr, [&] { again = true; });
    ASSERT_TRUE(FramesUntil([&] { return again; })) << "a new component takes over";
}

TEST_F(ThreadPoolingTest, DestroyFromAHandedOverActionEndsTheHandOverSafely) {
    std::vector<std::string> order;
    std::promise<void> posted;
    ThreadPooling::QueueUserWorkItemWithProgress(
        [&](const ProgressDelegate& progress) {
            progress([&] {
                order.push_back("destroying");
                ThreadPooling::Destroy();
            });
            progress([&] { order.push_back("after destroy"); });
            posted.set_value();
        },
        [&] { order.push_back("callback"); });
    ASSERT_EQ(posted.get_future().wait_for(kLimit), std::future_status::ready);
    ASSERT_TRUE(WaitUntil([] { return ThreadPooling::NumThreads() == 0; }));
    Frame();
    EXPECT_EQ(order, std::vector<std::string>{"destroying"});
    Frame();
    EXPECT_EQ(engine::GameObject::Find("ThreadPooling"), nullptr);
    EXPECT_EQ(order, std::vector<std::string>{"destroying"});

    bool again = false;
    ThreadPooling::QueueUserWorkItem(nullptr, [&] { again = true; });
    ASSERT_TRUE(FramesUntil([&] { return again; }));
}

} // namespace
