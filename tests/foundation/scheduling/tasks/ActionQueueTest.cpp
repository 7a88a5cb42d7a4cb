#include "foundation/scheduling/tasks/ActionQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Tessal::Common::Utility::ActionQueue;

namespace {

// Steps that record their start and either report done at once or keep the done
// action so the test reports it later.
struct Recorder {
    std::vector<std::string> order;
    std::vector<ActionQueue::Done> pending;

    ActionQueue::Step Now(std::string name) {
        return [this, name](ActionQueue::Done done) {
            order.push_back(name);
            done();
        };
    }
    ActionQueue::Step Later(std::string name) {
        return [this, name](ActionQueue::Done done) {
            order.push_back(name);
            pending.push_back(std::move(done));
        };
    }
    ActionQueue::Step Throws(std::string name) {
        return [this, name](ActionQueue::Done) {
            order.push_back(name);
            throw std::runtime_error(name);
        };
    }
    void ReportOldest() {
        ActionQueue::Done done = std::move(pending.front());
        pending.erase(pending.begin());
        done();
    }
    ActionQueue::Done Callback(std::string name = "callback") {
        return [this, name] { order.push_back(name); };
    }
};

TEST(ActionQueueTest, SequentialStepsRunInOrderWithOneAppendedMidRun) {
    struct Case {
        const char* name;
        bool secondReportsLater;
    };
    for (const Case& c : {Case{"reported at once", false}, Case{"reported later", true}}) {
        SCOPED_TRACE(c.name);
        ActionQueue queue;
        Recorder r;
        queue.AddAction(r.Now("first"));
        queue.AddAction([&](ActionQueue::Done done) {
            r.order.push_back("second");
            queue.AddAction(r.Now("fourth"));
            if (c.secondReportsLater)
                r.pending.push_back(std::move(done));
            else
                done();
        });
        queue.AddAction(r.Now("third"));
        queue.RunSequentially(r.Callback());
        if (c.secondReportsLater) {
            EXPECT_EQ(r.order, (std::vector<std::string>{"first", "second"}));
            EXPECT_EQ(queue.Count(), 2);
            r.ReportOldest();
        }
        EXPECT_EQ(r.order, (std::vector<std::string>{"first", "second", "third", "fourth", "callback"}));
        EXPECT_EQ(queue.Count(), 0);
    }
}

TEST(ActionQueueTest, ARunningQueueDropsAnotherRunAndItsCallback) {
    ActionQueue queue;
    Recorder r;
    queue.AddAction(r.Later("slow"));
    queue.RunSequentially(r.Callback("first callback"));
    queue.RunSequentially(r.Callback("dropped"));
    queue.RunParallel(r.Callback("dropped too"));
    r.ReportOldest();
    EXPECT_EQ(r.order, (std::vector<std::string>{"slow", "first callback"}));
    // Idle again: the next run goes ahead.
    queue.AddAndRunSequentially(r.Now("again"));
    EXPECT_EQ(r.order.back(), "again");
}

TEST(ActionQueueTest, ParallelStepsAllStartAndTheCallbackWaitsForTheLastReport) {
    ActionQueue queue;
    Recorder r;
    queue.RunParallel(r.Callback("empty"));
    EXPECT_EQ(r.order, (std::vector<std::string>{"empty"}));

    r.order.clear();
    queue.AddAction(r.Later("a"));
    queue.AddAction(r.Now("b"));
    queue.AddAction(r.Later("c"));
    queue.RunParallel(r.Callback());
    EXPECT_EQ(r.order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(queue.Count(), 0);
    queue.RunParallel(r.Callback("dropped"));
    r.ReportOldest();
    EXPECT_EQ(r.order.size(), 3u);
    r.ReportOldest();
    EXPECT_EQ(r.order, (std::vector<std::string>{"a", "b", "c", "callback"}));

    // All reporting at once: the callback runs inside the call.
    r.order.clear();
    queue.AddAction(r.Now("x"));
    queue.AddAction(r.Now("y"));
    queue.RunParallel(r.Callback());
    EXPECT_EQ(r.order, (std::vector<std::string>{"x", "y", "callback"}));
}

TEST(ActionQueueTest, AThrowingStepEndsTheRunAndLeavesTheQueueUsable) {
    struct Case {
        const char* name;
        bool parallel;
        std::vector<std::string> afterRecovery;
    };
    const Case cases[] = {
        {"sequential", false, {"first", "boom", "third", "recovered"}},
        {"parallel", true, {"first", "boom", "third", "recovered"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionQueue queue;
        Recorder r;
        queue.AddAction(r.Now("first"));
        queue.AddAction(r.Throws("boom"));
        queue.AddAction(r.Now("third"));
        if (c.parallel)
            EXPECT_THROW(queue.RunParallel(r.Callback("lost")), std::runtime_error);
        else
            EXPECT_THROW(queue.RunSequentially(r.Callback("lost")), std::runtime_error);
        EXPECT_EQ(queue.Count(), 1) << "the step that did not run stays";
        if (c.parallel)
            queue.RunParallel(r.Callback("recovered"));
        else
            queue.RunSequentially(r.Callback("recovered"));
        EXPECT_EQ(r.order, c.afterRecovery);
    }
}

TEST(ActionQueueTest, AFailureInsideANestedReportReachesTheFirstCaller) {
    ActionQueue queue;
    Recorder r;
    bool caught = false;
    queue.AddAction([&](ActionQueue::Done done) {
        r.order.push_back("outer");
        try {
            done();
        } catch (const std::runtime_error&) {
            caught = true;
            throw;
        }
    });
    queue.AddAction(r.Throws("inner"));
    queue.AddAction(r.Now("rest"));
    EXPECT_THROW(queue.RunSequentially(), std::runtime_error);
    EXPECT_TRUE(caught);
    queue.RunSequentially(r.Callback());
    EXPECT_EQ(r.order, (std::vector<std::string>{"outer", "inner", "rest", "callback"}));
}

TEST(ActionQueueTest, CopyingClearingAndReportsAfterTheQueueIsGone) {
    Recorder r;
    ActionQueue source;
    source.AddAction(r.Now("one"));
    source.AddAction(r.Now("two"));
    ActionQueue copy;
    copy.AddAllActionsFromQueue(source);
    copy.AddAllActionsFromQueue(copy);
    EXPECT_EQ(source.Count(), 2);
    EXPECT_EQ(copy.Count(), 4);
    copy.RunSequentially(r.Callback());
    EXPECT_EQ(r.order, (std::vector<std::string>{"one", "two", "one", "two", "callback"}));

    source.AddAction(r.Later("stuck"));
    source.RunSequentially(r.Callback("never"));
    source.Clear();
    EXPECT_EQ(source.Count(), 0);
    r.order.clear();
    source.AddAndRunSequentially(r.Now("after clear"));
    EXPECT_EQ(r.order, (std::vector<std::string>{"after clear"}));

    {
        ActionQueue gone;
        gone.AddAction(r.Later("orphan"));
        gone.AddAction(r.Now("never runs"));
        gone.RunSequentially();
    }
    r.ReportOldest(); // the stuck step of the cleared run: its run is over
    r.ReportOldest(); // the queue is gone: nothing happens
    EXPECT_EQ(r.order, (std::vector<std::string>{"after clear", "orphan"}));
}

} // namespace
