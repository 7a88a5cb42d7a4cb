// The welcome pack window: who qualifies, when it starts, the version gate and
// the end by time or by owning the starter board.
#include "progression/CollectionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/BoardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "store/offers/WelcomePackManager.h"

namespace {

using UI::WelcomePackManager;
using BoardId = Info::Boards::BoardId;

class WelcomePackManagerTest : public CollectionTest {
protected:
    // Leaves a player on the day of installing, with an accepted version, no started pack and no
    // starter board. A test then adds the sign of engagement it is about.
    void SetUp() override {
        CollectionTest::SetUp();
        // Set before the install date is taken from the clock. In the other order the install day
        // would not be tied to 10 March.
        SetUtcNow(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
        UserSave::SetFirstInstallDate(Tessal::CDateTime::UtcNow());
        UserSave::SetFirstInstalledVersion("1.89.0");
        UserSave::SetWelcomePackStartTime(Tessal::CDateTime::MIN_DATE_TIME);
        // An owned starter board would end the offer before a test begins.
        Data::Managers::BoardManager::LockBoard(BoardId::starterPackBoard01);
    }
    void Engaged(bool engaged) {
        // A high score of 3500 qualifies by itself; 3000 with nothing else does not.
        PlayerSave::SetHighScore(engaged ? 3500 : 3000);
        // One beaten high score is below the two that would qualify, so the switch works through
        // the score alone.
        PlayerSave::SetTimesHighScoreBeaten(1);
    }
};

// Each part counts as a number, so 1.100.0 is later than 1.89, and 0.99.0 fails on its first part
// whatever follows. A part that is no number, as in 1.x.0, fails the gate.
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
        // A passing version starts the pack when asked. Clearing the start lets the next version
        // be judged from the same state.
        UserSave::SetWelcomePackStartTime(Tessal::CDateTime::MIN_DATE_TIME);
        UserSave::SetFirstInstalledVersion(c.version);
        EXPECT_EQ(WelcomePackManager::IsWelcomePackActive(), c.active) << c.version;
    }
}

// One sign is enough, so each qualifying case has a single one. The first case sits just below two
// limits, with a score of 3499 and one beaten high score. The clock stays on the install day, as a
// later calendar day would qualify too.
TEST_F(WelcomePackManagerTest, EachSignOfEngagementQualifiesANewPlayer) {
    struct Case {
        const char* name;
        int32_t highScore;
        int32_t missionSet;
        bool slickOutfit;
        bool starboard;
        int32_t timesBeaten;
        bool qualifies;
    };
    const Case cases[] = {
        {"nothing yet", 3499, 0, false, false, 1, false},
        {"a high score of 3500", 3500, 0, false, false, 0, true},
        {"a mission set done", 0, 1, false, false, 0, true},
        {"an outfit entry for slick", 0, 0, true, false, 0, true},
        {"the star board", 0, 0, false, true, 0, true},
        {"the high score beaten twice", 0, 0, false, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pack that has started cannot start again, so a start time left here would make the
        // answers false.
        UserSave::SetWelcomePackStartTime(Tessal::CDateTime::MIN_DATE_TIME);
        PlayerSave::SetHighScore(c.highScore);
        PlayerSave::SetCurrentMissionSet(c.missionSet);
        PlayerSave::SetTimesHighScoreBeaten(c.timesBeaten);
        // The outfits and boards are shared save data. The entry is removed first and added again
        // where the case wants it, so no sign carries over.
        InventorySave::unlockedOutfits().erase(Characters::CharacterId::slick);
        // The entry has no content: its presence alone is the sign.
        if (c.slickOutfit) InventorySave::unlockedOutfits()[Characters::CharacterId::slick] = {};
        auto& boards = InventorySave::unlockedBoards();
        // Drops each copy of the board, so the list holds it once or not at all.
        boards.erase(std::remove(boards.begin(), boards.end(), BoardId::starboard), boards.end());
        if (c.starboard) boards.push_back(BoardId::starboard);
        EXPECT_EQ(WelcomePackManager::CanWelcomePackStart(), c.qualifies);
    }
    // The last case still qualifies by its two beaten high scores, so the start time is the one
    // thing that can turn the answer false.
    UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow());
    EXPECT_FALSE(WelcomePackManager::CanWelcomePackStart()) << "started once, never again";
}

// The pack starts when it is first asked about, not when the player qualifies. The three days run
// from that saved moment, 11 March 12:00, to the same hour on 14 March.
TEST_F(WelcomePackManagerTest, AnEngagedPlayerStartsTheThreeDaysOnTheFirstQuestion) {
    Engaged(false);
    EXPECT_FALSE(WelcomePackManager::IsWelcomePackActive());
    EXPECT_FALSE(WelcomePackManager::welcomePackStarted());
    int refreshes = 0;
    Connection c = WelcomePackManager::onStoreRefreshNeeded.Subscribe([&] { ++refreshes; });
    // The next calendar day counts as engagement.
    SetUtcNow(DateTime(2026, 3, 11, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(WelcomePackManager::IsWelcomePackActive());
    // The start raises the refresh event once, so that the store can show the offer.
    EXPECT_EQ(refreshes, 1);
    const DateTime started = UserSave::welcomePackStartTime();
    SetUtcNow(DateTime(2026, 3, 14, 11, 0, 0, DateTimeKind::Utc)); // 2 days 23 hours on
    EXPECT_TRUE(WelcomePackManager::IsWelcomePackActive());
    // Asking again must not move the start, or the offer would be extended with each question.
    EXPECT_EQ(UserSave::welcomePackStartTime(), started) << "started once";
    SetUtcNow(DateTime(2026, 3, 14, 12, 0, 1, DateTimeKind::Utc));
    EXPECT_FALSE(WelcomePackManager::IsWelcomePackActive());
    // The end passes without an event.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(WelcomePackManagerTest, OwningTheStarterBoardEndsTheOffer) {
    Engaged(true);
    EXPECT_TRUE(WelcomePackManager::IsWelcomeBoardActive(BoardId::starterPackBoard01));
    // The offer is running, but another board is not part of it.
    EXPECT_FALSE(WelcomePackManager::IsWelcomeBoardActive(BoardId::starboard));
    Data::Managers::BoardManager::UnlockBoard(BoardId::starterPackBoard01);
    EXPECT_FALSE(WelcomePackManager::IsWelcomePackActive());
    // The answer was false just before, because of the unlocked board. The reset has to undo that
    // along with the start for the next question to begin the offer again.
    WelcomePackManager::ResetWelcomePack();
    EXPECT_TRUE(WelcomePackManager::IsWelcomePackActive()) << "the tester reset starts it over";
}

} // namespace
