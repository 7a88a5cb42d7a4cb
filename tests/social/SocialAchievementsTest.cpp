// Game Center achievement progress as the social manager reports it, over the
// simulated native layer with the answers sent by the test.
#include "SocialTestSave.h"
#include "backend/auth/signin/GameCenterFixture.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "social/SocialManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts with a signed-in simulated player and fresh state. Calls into the native layer
// are logged in native->calls, and a test answers one by sending its ticket back through Reply.
// Teardown drops the manager first, while the device utility, the save and the native layer are
// still in place.
class SocialAchievementsTest : public GameCenterTest {
protected:
    void SetUp() override {
        GameCenterTest::SetUp();
        socialtest::ResetSave();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::Init();
        // Set before a test first calls Manager(), so the manager is created with the player
        // signed in.
        native->authenticated = true;
    }
    void TearDown() override {
        SocialManager::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        socialtest::ClearSave();
        GameCenterTest::TearDown();
    }
    size_t Calls(const std::string& function) const {
        size_t n = 0;
        for (const auto& call : native->calls)
            n += call.function == function ? 1 : 0;
        return n;
    }
    // Searches from the newest call backwards, so after repeated calls it gives the latest ticket.
    // With no such call it records a failure and returns 0, and the test runs on.
    int32_t Ticket(const std::string& function) const {
        for (auto it = native->calls.rbegin(); it != native->calls.rend(); ++it)
            if (it->function == function) return it->ticket;
        ADD_FAILURE() << "no call " << function;
        return 0;
    }
    SocialManager& Manager() { return *SocialManager::instance(); }
};

TEST_F(SocialAchievementsTest, ProgressIsReportedOnlyWhenItGrows) {
    SocialManager& m = Manager();
    m.InitAchievements();
    Reply("OnGameCenterLoadAchievementsComplete", T(Ticket("_GameCenterLoadAchievements")) + "||a|60|1700000000");
    struct Step {
        float percent;
        bool reported;
    };
    // The load brought 60, so 50 and 60 are held back. 70 goes out and becomes the stored value
    // once its reply succeeds, which holds back 65 and lets 100 through.
    const Step steps[] = {{50, false}, {60, false}, {70, true}, {65, false}, {100, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.percent);
        const size_t before = Calls("_GameCenterReportAchievement");
        m.ReportAchievement("a", s.percent);
        // Compared with the count before the step, since the log keeps the earlier calls. It is
        // fatal because the block below takes the last call to be this report.
        ASSERT_EQ(Calls("_GameCenterReportAchievement"), before + (s.reported ? 1 : 0));
        if (s.reported) {
            EXPECT_EQ(native->calls.back().texts, std::vector<std::string>{"a"});
            Reply("OnGameCenterRequestComplete", T(Ticket("_GameCenterReportAchievement")) + "|");
        }
    }
    // An achievement the load did not bring is reported each time.
    m.ReportAchievement("b", 10);
    m.ReportAchievement("b", 5);
    // Two from the steps, 70 and 100, and two for b, whose 5 goes out although 10 was reported
    // before it.
    EXPECT_EQ(Calls("_GameCenterReportAchievement"), 4u);
}

TEST_F(SocialAchievementsTest, AFailedReportLeavesTheStoredProgress) {
    SocialManager& m = Manager();
    m.InitAchievements();
    Reply("OnGameCenterLoadAchievementsComplete", T(Ticket("_GameCenterLoadAchievements")) + "||a|60|1700000000");
    m.ReportAchievement("a", 80);
    // Text after the bar makes the report fail. Had the 80 been stored anyway, the 70 below would
    // be held back; instead it is measured against the loaded 60.
    Reply("OnGameCenterRequestComplete", T(Ticket("_GameCenterReportAchievement")) + "|offline");
    m.ReportAchievement("a", 70);
    EXPECT_EQ(Calls("_GameCenterReportAchievement"), 2u);
}

TEST_F(SocialAchievementsTest, OnlyTheLatestLoadIsKept) {
    SocialManager& m = Manager();
    m.InitAchievements();
    // Read before the second load, because Ticket finds only the newest call.
    const int32_t first = Ticket("_GameCenterLoadAchievements");
    m.InitAchievements();
    const int32_t second = Ticket("_GameCenterLoadAchievements");
    // The answers come in reverse order. If the late answer to the first load replaced 20 with 90,
    // the 50 below would be no progress and would not be reported.
    Reply("OnGameCenterLoadAchievementsComplete", T(second) + "||a|20|1700000000");
    Reply("OnGameCenterLoadAchievementsComplete", T(first) + "||a|90|1700000000");
    m.ReportAchievement("a", 50);
    EXPECT_EQ(Calls("_GameCenterReportAchievement"), 1u);
}

TEST_F(SocialAchievementsTest, WithoutASignedInPlayerNothingIsLoadedOrReported) {
    // Must come before Manager(), so that the manager never sees a signed-in player in this test.
    native->authenticated = false;
    SocialManager& m = Manager();
    m.InitAchievements();
    m.ReportAchievement("a", 50);
    EXPECT_EQ(Calls("_GameCenterLoadAchievements"), 0u);
    EXPECT_EQ(Calls("_GameCenterReportAchievement"), 0u);
}

} // namespace
