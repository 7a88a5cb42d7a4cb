#include "engine/loop/Debug.h"
#include "engine/loop/MainThread.h"
#include "support/EngineTest.h"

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
