/*
 * Runs small coroutines on a component and checks in which frame each of their steps happens. The
 * coroutines leave markers in a log or raise a counter; a test starts them on the fixture's host,
 * moves the engine on with Frame or Frames, and compares what was left behind. The tests of
 * coroutine memory at the end also create Routine objects directly, without starting them, to see
 * where their frames come from. Log and counters are passed by reference, so they have to outlive
 * the routines that write to them.
 */
#include "engine/loop/Routine.h"
#include "../CountedAllocations.h"
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/Debug.h"
#include "engine/loop/RoutineFrames.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Adds nothing to Behaviour: the tests only need a component on which routines can be started and
// stopped.
struct Host : Behaviour {};

// The wait and the name are taken by value, so they are stored in the coroutine frame and stay
// valid after StartCoroutine has returned to the test.
Routine Steps(std::vector<std::string>& log, YieldInstruction wait, std::string name) {
    log.push_back(name + " begin");
    co_yield std::move(wait);
    log.push_back(name + " end");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child begin");
    // An empty yield waits for one frame: "child end" is logged by the first Frame after the
    // start.
    co_yield {};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent begin");
    // The child runs up to its own first wait inside this expression, and the parent goes on in
    // the same frame in which the child ends.
    co_await Child(log);
    log.push_back("parent after child");
}

Routine Instant(std::vector<std::string>& log) {
    log.push_back("instant");
    co_return;
}

Routine ParentOfInstant(std::vector<std::string>& log) {
    // Nests by co_yield where Parent uses co_await, so both ways of waiting for a child are
    // covered.
    co_yield Instant(log);
    log.push_back("parent after instant");
    co_yield {};
    log.push_back("parent end");
}

Routine Throws() {
    // Moves the throw into a later frame, so that it comes out of the frame loop and not out of
    // StartCoroutine.
    co_yield {};
    throw std::runtime_error("routine failed");
}

// Counts once at the start and once for each frame it is resumed in: after two frames the count is
// 1 + 2 = 3.
Routine Counter(int& count) {
    while (true) {
        ++count;
        co_yield {};
    }
}

} // namespace

class Routines_ : public EngineTest {
protected:
    // Not owned by the fixture: the component belongs to its GameObject. The test that destroys
    // that object does not use the pointer afterwards.
    Host* host = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // The frame (1-based) in which `entry` was logged, counting frames by markers.
    int FramesUntil(const std::string& entry, int maxFrames) {
        for (int f = 1; f <= maxFrames; ++f) {
            Frame();
            // Searches the whole log each time, so an entry written before the call would be
            // reported as frame 1.
            for (const auto& e : log)
                if (e == entry) return f;
        }
        return -1;
    }
};

TEST_F(Routines_, RunsAtOnceUpToTheFirstWait) {
    host->StartCoroutine(Steps(log, NextFrame{}, "r"));
    EXPECT_EQ(log, (std::vector<std::string>{"r begin"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"r begin", "r end"}));
}

TEST_F(Routines_, EveryWaitKindResumesWhenDue) {
    bool flag = false;
    // Shared between the test and the waiting routine, so that the test can complete it later from
    // outside.
    auto op = std::make_shared<AsyncOperation>();
    // 0.09 s is reached in the 6th frame of 1/60 s; the flag turns at frame 3.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    host->StartCoroutine(Steps(log, NextFrame{}, "next"));
    host->StartCoroutine(Steps(log, WaitForSeconds{0.09f}, "seconds"));
    host->StartCoroutine(Steps(log, WaitForSecondsRealtime{0.09f}, "realtime"));
    host->StartCoroutine(Steps(log, WaitForEndOfFrame{}, "endOfFrame"));
    host->StartCoroutine(Steps(log, WaitForFixedUpdate{}, "fixed"));
    host->StartCoroutine(Steps(log, WaitUntil{[&] { return flag; }}, "until"));
    host->StartCoroutine(Steps(log, WaitWhile{[&] { return !flag; }}, "while"));
    host->StartCoroutine(Steps(log, op, "operation"));
    // Looking up an entry that was never logged yields 0, which matches no expected frame, so a
    // routine that never resumed fails its check.
    std::map<std::string, int> resumedAt;
    for (int f = 1; f <= 8; ++f) {
        if (f == 3) flag = true;
        if (f == 4) op->Complete();
        // The "begin" entries were logged by StartCoroutine, so only what this one Frame adds is
        // given the number f.
        size_t before = log.size();
        Frame();
        for (size_t i = before; i < log.size(); ++i)
            resumedAt[log[i]] = f;
    }
    EXPECT_EQ(resumedAt["next end"], 1);
    EXPECT_EQ(resumedAt["endOfFrame end"], 1);
    // Holds because the fixed step was set to the length of a frame, so that a fixed update falls
    // due in the first one.
    EXPECT_EQ(resumedAt["fixed end"], 1);
    EXPECT_EQ(resumedAt["seconds end"], 6);
    EXPECT_EQ(resumedAt["realtime end"], 6);
    EXPECT_EQ(resumedAt["until end"], 3);
    EXPECT_EQ(resumedAt["while end"], 3);
    EXPECT_EQ(resumedAt["operation end"], 4);
}

TEST_F(Routines_, ScaledWaitStopsAtTimeScaleZeroRealtimeWaitDoesNot) {
    Time::SetTimeScale(0);
    host->StartCoroutine(Steps(log, WaitForSeconds{0.1f}, "scaled"));
    host->StartCoroutine(Steps(log, WaitForSecondsRealtime{0.1f}, "real"));
    // Sixty frames make one second, ten times the wait. Scaled time adds 0 per frame, so the
    // scaled routine still has its full 0.1 s ahead.
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled begin", "real begin", "real end"}));
}

TEST_F(Routines_, NestedRoutineResumesItsParentInTheFrameItEnds) {
    host->StartCoroutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child"}));
}

TEST_F(Routines_, NestedRoutineThatEndsAtOnceCostsNoFrame) {
    host->StartCoroutine(ParentOfInstant(log));
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "parent after instant"}));
    Frame();
    EXPECT_EQ(log.back(), "parent end");
}

TEST_F(Routines_, WaitingOnAStartedRoutineHandle) {
    RoutineHandle worker = host->StartCoroutine(Steps(log, WaitForSeconds{0.05f}, "worker"));
    // Captures nothing: coroutine parameters are stored in the frame, while captures would stay in
    // the lambda object and be reached through it.
    auto waiter = [](std::vector<std::string>& log, RoutineHandle h) -> Routine {
        co_yield h;
        log.push_back("waiter done");
    };
    host->StartCoroutine(waiter(log, worker));
    // 0.05 s are three frames of 1/60 s, and the waiter resumes in the very frame in which the
    // worker ends.
    EXPECT_EQ(FramesUntil("waiter done", 10), 3);
    EXPECT_FALSE(Routines::IsRunning(worker));
}

TEST_F(Routines_, StoppingOneOrAll) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartCoroutine(Counter(a));
    host->StartCoroutine(Counter(b));
    Frames(2);
    host->StopCoroutine(ha);
    Frames(2);
    EXPECT_EQ(a, 3);
    // 1 at the start, 2 before the other routine was stopped and 2 after it: stopping one handle
    // leaves the second routine running.
    EXPECT_EQ(b, 5);
    host->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, OwnerDestroyedOrDeactivatedMidWaitStopsTheRoutine) {
    int count = 0;
    host->StartCoroutine(Parent(log));
    host->StartCoroutine(Counter(count));
    Destroy(host->gameObject());
    Frame(); // the routines still run this frame; the host goes at its end
    Frames(3);
    // One count from the start and one from the frame in which the host was destroyed; the three
    // frames after that add nothing.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Routines::Count(), 0u) << "the nested child stopped with its parent";

    Host* other = GameObject::Create("other")->AddComponent<Host>();
    int c2 = 0;
    other->StartCoroutine(Counter(c2));
    other->gameObject()->SetActive(false);
    Frames(2);
    // Deactivating stops the routine at once, unlike Destroy, so only the count from the start
    // remains.
    EXPECT_EQ(c2, 1);
}

TEST_F(Routines_, StartOnInactiveObjectFailsWithAnError) {
    ScopedLogCapture capture;
    host->gameObject()->SetActive(false);
    int count = 0;
    RoutineHandle h = host->StartCoroutine(Counter(count));
    EXPECT_FALSE(h);
    // The body was not even entered, or the counter would be 1.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(capture->Count(LogType::Error), 1u);
}

TEST_F(Routines_, ExceptionEndsTheRoutineAndIsLogged) {
    ScopedLogCapture capture;
    RoutineHandle h = host->StartCoroutine(Throws());
    Frame();
    EXPECT_FALSE(Routines::IsRunning(h));
    EXPECT_TRUE(capture->Contains(LogType::Exception, "routine failed"));
}

TEST_F(Routines_, RoutineMayStopItself) {
    RoutineHandle self;
    auto stopper = [](RoutineHandle& self, std::vector<std::string>& log) -> Routine {
        // Needed for the order: without it Stop would run before StartCoroutine had returned,
        // while self is still empty.
        co_yield {};
        Routines::Stop(self);
        // Still runs, because stopping a routine from inside does not cut it off in the middle. It
        // goes on to its next co_yield and is not resumed from there.
        log.push_back("after stop");
        co_yield {};
        log.push_back("never");
    };
    self = host->StartCoroutine(stopper(self, log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

TEST_F(Routines_, PredicateMayStopItsOwnRoutine) {
    RoutineHandle self;
    const std::string tag(40, 'p'); // big enough that the predicate lives on the heap
    auto waiter = [](RoutineHandle& self, std::vector<std::string>& log, std::string tag) -> Routine {
        // Named: gcc 12 destroys a temporary operand of a co_yield twice when the routine is stopped there.
        WaitUntil wait{[&self, &log, tag] {
            Routines::Stop(self);
            // Reads the captured tag after the stop, so the predicate has to stay alive until its
            // own call has returned.
            log.push_back("checked " + tag);
            return true;
        }};
        co_yield std::move(wait);
        log.push_back("never");
    };
    self = host->StartCoroutine(waiter(self, log, tag));
    Frames(2);
    // One entry after two frames: the predicate was asked once, and its true did not resume the
    // stopped routine.
    EXPECT_EQ(log, (std::vector<std::string>{"checked " + tag}));
    EXPECT_FALSE(Routines::IsRunning(self));
}

namespace {

Routine Counting(int& count) {
    for (;;) {
        ++count;
        co_yield {};
    }
}

Routine Large(int& count) {
    char scratch[6000] = {}; // too large a frame for the free lists
    // Written before the wait and read after it, so the array has to live in the coroutine frame
    // and makes that frame large.
    scratch[5999] = 1;
    ++count;
    co_yield {};
    count += scratch[5999];
}

// A frame of a size no other routine here has, so that its free list starts empty.
Routine Padded(int& count) {
    char scratch[3000] = {};
    scratch[2999] = 1;
    co_yield {};
    count += scratch[2999];
}

// Release takes the handle out of the Routine, so the frame is destroyed here by hand. The address
// returned is that of freed memory: compare it, but never read through it.
void* FrameOf(Routine routine) {
    std::coroutine_handle<RoutinePromise> handle = routine.Release();
    void* frame = handle.address();
    handle.destroy();
    return frame;
}

} // namespace

TEST_F(Routines_, AFinishedRoutinesFrameIsTakenByTheNextOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "frames come from the heap under AddressSanitizer";
#endif
    int count = 0;
    void* first = FrameOf(Counting(count));
    EXPECT_EQ(FrameOf(Counting(count)), first) << "the same size takes the freed frame";
    // Two alive at once need two frames; both come back for the next two.
    Routine a = Counting(count), b = Counting(count);
    std::coroutine_handle<RoutinePromise> ha = a.Release(), hb = b.Release();
    EXPECT_NE(ha.address(), hb.address());
    void* const freed[] = {ha.address(), hb.address()};
    ha.destroy();
    hb.destroy();
    void* const next = FrameOf(Counting(count));
    // Either freed frame will do, since the order in which they are handed out again is left open.
    EXPECT_TRUE(next == freed[0] || next == freed[1]);
    // A frame too large for the lists runs all the same.
    int large = 0;
    host->StartCoroutine(Large(large));
    EXPECT_EQ(large, 1);
    Frame();
    EXPECT_EQ(large, 2) << "resumed after its wait";
}

TEST_F(Routines_, FramesKeptAheadServeThatManyRoutinesAliveAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "frames come from the heap under AddressSanitizer";
#elif defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "nothing is counted under ThreadSanitizer, and this test counts what is taken";
#endif
    int count = 0;
    KeepRoutineFrames(3, [&] { return Padded(count); });
    EXPECT_EQ(count, 0) << "the kept routines never ran";
    {
        // Counts the allocations made from here on; the three frames kept by the call above lie
        // outside it.
        const enginetest::AllocationScope scope;
        Routine a = Padded(count), b = Padded(count), c = Padded(count);
        EXPECT_EQ(scope.Made(), 0);
        Routine d = Padded(count);
        EXPECT_EQ(scope.Made(), 1) << "one more than was kept comes from the heap";
    }
    // Making them again takes the frames already free: nothing more is kept.
    KeepRoutineFrames(2, [&] { return Padded(count); });
    const enginetest::AllocationScope scope;
    KeepRoutineFrames(4, [&] { return std::pair(Padded(count), Padded(count)); });
    // Four pairs need eight frames. Four are free, from a, b, c and d, so four are new, plus one
    // allocation for the list. Had the call for two kept extra frames, fewer would be made here.
    EXPECT_EQ(scope.Made(), 1 + 4) << "the list of four pairs, and the frames beyond the four free";
}
