// The welcome pack window: who qualifies, when it starts, the version gate and
// the end by time or by owning the starter board.
#include "progression/CollectionFixture.h"

#include <gtest/gtest.h>

#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/BoardManager.h"
#include "storage/save/InventorySave.h"
#include "storage/save/PlayerSave.h"
#include "storage/save/UserSave.h"
#include "store/WelcomePackManager.h"

namespace {

using UI::WelcomePackManager;
using BoardId = Info::Boards::BoardId;

class WelcomePackManagerTest : public CollectionTest {
protected:
    // The starting state has the offer unstarted, the board locked and a version that passes the
    // gate, so engagement is what the tests still have to add.
    void SetUp() override {
        CollectionTest::SetUp();
        SetUtcNow(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
        // Read after the clock is set, so the install falls on 10 March and a test can reach the
        // next calendar day by moving to 11 March.
        UserSave::SetFirstInstallDate(Tessal::CDateTime::UtcNow());
        UserSave::SetFirstInstalledVersion("1.89.0");
        // The minimum date stands for a pack that has not started.
        UserSave::SetWelcomePackStartTime(Tessal::CDateTime::MIN_DATE_TIME);
        Data::Managers::BoardManager::LockBoard(BoardId::starterPackBoard01);
    }
    void Engaged(bool engaged) {
        // A high score of 3500 qualifies by itself; 3000 with nothing else does not.
        PlayerSave::SetHighScore(engaged ? 3500 : 3000);
        // Beaten once is not yet a sign of engagement, so the high score alone decides here.
        PlayerSave::SetTimesHighScoreBeaten(1);
    }
};

// The parts compare as numbers: 1.100.0 passes a gate at 1.89 because 100 is more than 89, though
// as text "100" sorts before "89". A missing last part does no harm, as 1.89 passes too.
TEST_F(WelcomePackManagerTest, TheVersionGateComparesVersionsPartByPart) {
    struct Case {
        const char* version;
        bool active;
    };
    const Case cases[] = {
        {"1.88.9", false}, {"1.89.0", true},  {"1.89", true}, {"1.100.0", true},
        {"2.0.0", true},   {"0.99.0", false}, {"", false},    {"1.x.0", false},
    };
    Engaged(true);
    for (const Case& c : cases) {
        // The question below starts the pack for a passing version, so the start is cleared before
        // the next version is tried.
        UserSave::SetWelcomePackStartTime(Tessal::CDateTime::MIN_DATE_TIME);
        UserSave::SetFirstInstalledVersion(c.version);
        EXPECT_EQ(WelcomePackManager::IsWelcomePackActive(), c.active) << c.version;
    }
}

TEST_F(WelcomePackManagerTest, AnEngagedPlayerStartsTheThreeDaysOnTheFirstQuestion) {
    Engaged(false);
    EXPECT_FALSE(WelcomePackManager::IsWelcomePackActive());
    EXPECT_FALSE(WelcomePackManager::welcomePackStarted());
    int refreshes = 0;
    Connection c = WelcomePackManager::onStoreRefreshNeeded.Subscribe([&] { ++refreshes; });
    // The next calendar day counts as engagement.
    SetUtcNow(DateTime(2026, 3, 11, 12, 0, 0, DateTimeKind::Utc));
    // Asking is what starts the pack: the answer turns true, the start time is saved and the
    // refresh event is raised once.
    EXPECT_TRUE(WelcomePackManager::IsWelcomePackActive());
    EXPECT_EQ(refreshes, 1);
    const DateTime started = UserSave::welcomePackStartTime();
    SetUtcNow(DateTime(2026, 3, 14, 11, 0, 0, DateTimeKind::Utc)); // 2 days 23 hours on
    EXPECT_TRUE(WelcomePackManager::IsWelcomePackActive());
    EXPECT_EQ(UserSave::welcomePackStartTime(), started) << "started once";
    // The start was 11 March 12:00:00, so three days end on 14 March at 12:00:00 and this is one
    // second later.
    SetUtcNow(DateTime(2026, 3, 14, 12, 0, 1, DateTimeKind::Utc));
    EXPECT_FALSE(WelcomePackManager::IsWelcomePackActive());
    // Neither the repeated question nor the end of the offer raises the event again.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(WelcomePackManagerTest, OwningTheStarterBoardEndsTheOffer) {
    Engaged(true);
    EXPECT_TRUE(WelcomePackManager::IsWelcomeBoardActive(BoardId::starterPackBoard01));
    EXPECT_FALSE(WelcomePackManager::IsWelcomeBoardActive(BoardId::starboard));
    // The three days are still running here, so the unlocked board is what ends the offer.
    Data::Managers::BoardManager::UnlockBoard(BoardId::starterPackBoard01);
    EXPECT_FALSE(WelcomePackManager::IsWelcomePackActive());
    WelcomePackManager::ResetWelcomePack();
    EXPECT_TRUE(WelcomePackManager::IsWelcomePackActive()) << "the tester reset starts it over";
}

} // namespace
