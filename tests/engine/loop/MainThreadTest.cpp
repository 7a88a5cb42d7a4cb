#include "engine/loop/MainThread.h"
#include "engine/loop/Debug.h"
#include "support/EngineTest.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::MainThread;

class MainThreadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainThread::RunPosted(); // whatever an earlier test left
    }
};

TEST_F(MainThreadTest, CallsPostedFromOtherThreadsRunAtTheNextFrameOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<bool> onMain;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i)
            MainThread::Post([&, i] {
                ran.push_back(i);
                onMain.push_back(std::this_thread::get_id() == mainThread);
            });
    });
    poster.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs on the posting thread";
    EXPECT_EQ(MainThread::PendingCount(), 3u);
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
    Frame();
    EXPECT_EQ(ran.size(), 3u) << "each call runs once";
}

TEST_F(MainThreadTest, ACallPostedByAPostedCallRunsInTheFrameAfter) {
    std::vector<std::string> ran;
    MainThread::Post([&] {
        ran.push_back("first");
        MainThread::Post([&] { ran.push_back("second"); });
    });
    Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainThreadTest, AThrowingCallIsLoggedAndTheOthersStillRun) {
    engine::ScopedLogCapture log;
    bool later = false;
    MainThread::Post([] { throw std::runtime_error("posted failure"); });
    MainThread::Post([&] { later = true; });
    Frame();
    EXPECT_TRUE(later);
    EXPECT_TRUE(log->Contains(engine::LogType::Exception, "posted failure"));
}

// The save writer posts after each write, also while the process exits: the
// queue, made after the thread started, must still be there when its statics
// are destroyed.
TEST(MainThreadExitTest, AThreadStillPostsWhileTheStaticsAreDestroyedAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a process of its own, its queue not made yet
    EXPECT_EXIT(
        {
            static std::atomic<bool> exiting{false};
            static std::thread poster([] {
                exiting.wait(false);
                MainThread::Post([] {});
            });
            // Destroyed at exit after the queue made below.
            struct JoinThePoster {
                ~JoinThePoster() {
                    exiting = true;
                    exiting.notify_all();
                    poster.join();
                    if (MainThread::PendingCount() != 1) std::_Exit(3);
                }
            };
            static JoinThePoster join;
            // Calls posted and run, so that the queue holds memory of its own.
            for (int i = 0; i < 2; ++i) {
                MainThread::Post([] {});
                MainThread::RunPosted();
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
