/*
 * Checks the order and timing of an app refresh: willRefresh is raised at once, the refresh events
 * and hasRefreshed follow in the next frame, then the running flag is cleared and the callback is
 * called. The fixture subscribes to the three events and logs each with a frame number that Step
 * advances, so a whole sequence can be compared as a list of strings. Later tests cover
 * overlapping and stopped refreshes, and requests held back while a cloud save operation is busy.
 */
#include "startup/AppRefreshHandler.h"

#include "storage/save/SaveManager.h"
#include "storage/save/hooks/SaveCloudSync.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

class BusyCloudSave : public ISaveCloudSync {
public:
    bool operationInProgress() const override { return busy; }
    void OnSaveGameReadFailed(DataFileType) override {}
    bool busy = false;
};

// Records the three events as "will N", "refresh N", "has N", each with the frame it came in.
class AppRefreshHandlerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppRefreshHandler::ResetForTests();
        AppRefreshHandler::Install();
        subscriptions.push_back(AppRefreshHandler::willRefresh.Subscribe([this](RefreshType t) { Record("will", t); }));
        subscriptions.push_back(AppRefreshHandler::refresh.Subscribe([this](RefreshType t) { Record("refresh", t); }));
        subscriptions.push_back(AppRefreshHandler::hasRefreshed.Subscribe([this](RefreshType t) { Record("has", t); }));
    }
    // The subscriptions go first because their lambdas write into this fixture. The final reset
    // comes after the engine is down, so the next test starts from clean handler state.
    void TearDown() override {
        subscriptions.clear();
        // Takes out whatever a test installed, so that a pointer to a test's local object is not
        // carried into the next test.
        SaveCloudSync::Remove(SaveCloudSync::instance());
        AppRefreshHandler::Uninstall();
        EngineTest::TearDown();
        AppRefreshHandler::ResetForTests();
    }
    void Record(const char* what, RefreshType type) {
        seen.push_back(std::to_string(frame) + ":" + what + " " + std::to_string(static_cast<int>(type)));
    }
    // The number goes up before the frame runs. Events raised inside the frame carry the new
    // number, while those raised directly by StartRefresh carry the old one, hence "0:will"
    // followed by "1:refresh".
    void Step() {
        ++frame;
        Frame();
    }

    int frame = 0;
    std::vector<std::string> seen;
    std::vector<engine::Connection> subscriptions;
};

TEST_F(AppRefreshHandlerTest, WillRefreshComesAFrameBeforeDataThenUiThenHasRefreshed) {
    struct Case {
        RefreshType type;
        std::vector<std::string> expected;
    };
    // Here UI is 1, Data 2 and MemoryWarning 4. A combined type goes out whole in "will" and "has"
    // but is split for "refresh", with Data before UI: 3 gives "refresh 2", then "refresh 1".
    // MemoryWarning has no refresh event of its own, so 5 gives "refresh 1" alone.
    const Case cases[] = {
        {RefreshType::UI, {"0:will 1", "1:refresh 1", "1:has 1"}},
        {RefreshType::Data, {"0:will 2", "1:refresh 2", "1:has 2"}},
        {RefreshType::UI | RefreshType::Data, {"0:will 3", "1:refresh 2", "1:refresh 1", "1:has 3"}},
        {RefreshType::MemoryWarning, {"0:will 4", "1:has 4"}},
        {RefreshType::MemoryWarning | RefreshType::UI, {"0:will 5", "1:refresh 1", "1:has 5"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        frame = 0;
        int callbacks = 0;
        AppRefreshHandler::StartRefresh(c.type, [&] {
            ++callbacks;
            EXPECT_FALSE(AppRefreshHandler::refreshInProgress()) << "cleared before the callback";
        });
        EXPECT_TRUE(AppRefreshHandler::refreshInProgress());
        Step();
        // The refresh is over after one step; the second shows that no late event or second
        // callback follows.
        Step();
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(AppRefreshHandler::refreshInProgress());
    }
}

TEST_F(AppRefreshHandlerTest, WithoutSubscribersTheRefreshStillTakesTwoFramesAndCallsBack) {
    subscriptions.clear();
    int callbacks = 0;
    AppRefreshHandler::StartRefresh(RefreshType::UI, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 0);
    Step();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(AppRefreshHandler::refreshInProgress());
}

TEST_F(AppRefreshHandlerTest, OverlappingRefreshesKeepTheFlagUntilTheLastEnds) {
    // Two refreshes started in one frame end in the next, the first one first.
    std::vector<bool> whenTheFirstEnded;
    std::vector<bool> whenTheSecondEnded;
    // The callbacks sample the flag at the moment each refresh ends. One shared on/off flag would
    // already read false in the first callback, so the running refreshes have to be tracked
    // separately.
    AppRefreshHandler::StartRefresh(RefreshType::Data,
                                    [&] { whenTheFirstEnded.push_back(AppRefreshHandler::refreshInProgress()); });
    AppRefreshHandler::StartRefresh(RefreshType::UI,
                                    [&] { whenTheSecondEnded.push_back(AppRefreshHandler::refreshInProgress()); });
    Step();
    EXPECT_EQ(whenTheFirstEnded, std::vector<bool>{true}) << "the second one still runs";
    EXPECT_EQ(whenTheSecondEnded, std::vector<bool>{false});
    EXPECT_FALSE(AppRefreshHandler::refreshInProgress());
}

TEST_F(AppRefreshHandlerTest, AStoppedRefreshNoLongerCountsAsRunning) {
    AppRefreshHandler::StartRefresh(RefreshType::UI);
    ASSERT_TRUE(AppRefreshHandler::refreshInProgress());
    // The routine is destroyed halfway, before it could reach its own end, and the flag must still
    // drop.
    engine::Engine::Shutdown(); // the shared runner goes, its routines with it
    EXPECT_FALSE(AppRefreshHandler::refreshInProgress());
}

TEST_F(AppRefreshHandlerTest, ARefreshAskedForDuringACloudOperationWaitsInTheQueue) {
    BusyCloudSave cloudSave;
    SaveCloudSync::Install(&cloudSave);
    cloudSave.busy = true;
    // While the cloud is busy not even willRefresh is raised; the request is merely remembered as
    // pending.
    SaveManager::StartAppRefreshIfReady();
    Step();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(AppRefreshHandler::pendingAppRefresh());
    EXPECT_TRUE(AppRefresh::pendingAppRefresh()) << "the save sees the handler's state";

    // The cloud routine ends and starts the refresh it owes; its first frame clears the queue.
    cloudSave.busy = false;
    // One step has already run, so "will" is logged in frame 1 and the rest in frame 2. The
    // pending mark is gone before any further frame.
    AppRefresh::StartRefresh(RefreshType::UI | RefreshType::Data, nullptr);
    EXPECT_FALSE(AppRefreshHandler::pendingAppRefresh());
    EXPECT_TRUE(AppRefresh::refreshInProgress());
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"1:will 3", "2:refresh 2", "2:refresh 1", "2:has 3"}));

    seen.clear();
    SaveManager::StartAppRefreshIfReady();
    // The single entry is the "will" event, raised inside the call without a step.
    EXPECT_EQ(seen.size(), 1u) << "not busy: it starts at once";
}

TEST(AppRefreshFlags, HasFlagNeedsEveryBit) {
    struct Case {
        int type, flag;
        bool has;
    };
    // The type must hold all bits of the flag: 1 against 3 shares one bit but lacks the other, so
    // it fails, while 7 against 4 passes.
    const Case cases[] = {{3, 2, true}, {1, 2, false}, {3, 3, true}, {1, 3, false}, {7, 4, true}, {0, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(AppRefreshHandler::HasFlag(static_cast<RefreshType>(c.type), static_cast<RefreshType>(c.flag)), c.has)
            << c.type << " " << c.flag;
}

} // namespace
