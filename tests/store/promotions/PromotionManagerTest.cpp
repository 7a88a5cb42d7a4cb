// The choice of the current promotion from the promotion folder, its timers and
// analytics, and what the run and the board screens read of it.
#include "store/promotions/PromotionTestSupport.h"

#include <gtest/gtest.h>

#include "game/hooks/RunTripleItems.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/BoardPromotions.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/controller/UIScreenController.h"

namespace promotions {
namespace {

using Data::Managers::BoardManager;

// Each test plays out against a stepped clock and one ordered log of strings. The two manager
// events are written into the same log as the analytics entries, so a single comparison checks
// both what happened and that nothing else did.
class PromotionManagerTest : public PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        connections.push_back(
            PromotionManager::onPromotionStartedHandler.Subscribe([this] { log.push_back("promotion started"); }));
        connections.push_back(
            PromotionManager::onPromotionExpiredHandler.Subscribe([this] { log.push_back("promotion expired"); }));
        // Noon on 5 March 2026 is the starting point for every date below. Local and DateTime take
        // year, month, day, while Date takes day, month, year: Date(10, 3, 2026) is 10 March.
        Local(2026, 3, 5, 12);
    }
    // An enabled calendar promotion of three boards titled by its name.
    void Boards(const std::string& name, int priority, const std::string& start, const std::string& expire) {
        Asset(name, "MultiBoardPromotion", Window(start, expire, priority) + ", \"_titleId\": \"" + name + "\"");
    }
    // Asking is not passive: the query itself may make the choice. "none" means no promotion,
    // while "?" means there is one without a title.
    std::string Current() {
        auto current = PromotionManager::Instance().TryGetCurrentPromotion();
        if (!current) return "none";
        return current->TitleId().value_or("?");
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            engine::Engine::Step(clock, seconds);
    }
};

// With no candidates the search counts as finished, so promotionsLoaded is true although nothing
// was chosen. A folder whose promotions are merely inactive leaves it false.
TEST_F(PromotionManagerTest, AnEmptyFolderChoosesNothingOnce) {
    PromotionManager& manager = PromotionManager::Instance();
    EXPECT_EQ(Current(), "none");
    EXPECT_FALSE(manager.IsCurrentPromotionActive());
    EXPECT_TRUE(manager.promotionsLoaded());
    EXPECT_FALSE(manager.startTimerRunning());
    EXPECT_FALSE(manager.expireTimerRunning());
}

TEST_F(PromotionManagerTest, TheLowestPriorityNumberAmongTheActiveWins) {
    Boards("late", 5, Date(1, 3, 2026), Date(1, 4, 2026));
    Boards("first", 1, Date(1, 3, 2026), Date(1, 4, 2026));
    // Has the lowest number of all but starts on 1 May, so it drops out before priorities are
    // compared. Of the remaining 5, 1 and 3, the 1 wins.
    Boards("future", 0, Date(1, 5, 2026), Date(1, 6, 2026));
    Boards("middle", 3, Date(1, 3, 2026), Date(1, 4, 2026));
    EXPECT_EQ(Current(), "first");
    EXPECT_TRUE(PromotionManager::Instance().promotionsLoaded());
}

TEST_F(PromotionManagerTest, AnOrdinaryChoiceSticksAfterItsActivityEnds) {
    Asset("board", "BoardPromotion", "\"_isEnabled\": true, \"_boardId\": \"hongKongBoard01\"");
    auto board = Load<BoardPromotion>("board");
    // The expiry is set on the loaded object itself, which is the very one the manager hands out,
    // as the pointer comparison below confirms.
    board->SetDynamicExpireTime(DateTime(2026, 4, 1));
    PromotionManager& manager = PromotionManager::Instance();
    ASSERT_EQ(manager.TryGetCurrentPromotion(), board);
    // Owning the board ends the promotion's activity but not its place as the current one, so
    // callers must ask IsCurrentPromotionActive separately.
    BoardManager::UnlockBoard(Info::Boards::BoardId::hongKongBoard01);
    EXPECT_EQ(manager.TryGetCurrentPromotion(), board);
    EXPECT_FALSE(manager.IsCurrentPromotionActive());
    // Another kind asked for gives none and keeps the choice.
    EXPECT_FALSE(manager.TryGetCurrentPromotion<CharacterPromotion>());
    EXPECT_EQ(manager.TryGetCurrentPromotion<BoardPromotion>(), board);
}

TEST_F(PromotionManagerTest, WhileNothingIsActiveEachQueryChoosesAgain) {
    Boards("spring", 0, Date(10, 3, 2026), Date(1, 4, 2026));
    PromotionManager& manager = PromotionManager::Instance();
    // On 5 March the start is still five days off. The empty result is not remembered as final,
    // which lets the later query find the promotion.
    EXPECT_EQ(Current(), "none");
    EXPECT_FALSE(manager.promotionsLoaded());
    // Midnight at the start of 10 March equals the start date exactly, so the start bound is
    // inclusive.
    Local(2026, 3, 10);
    EXPECT_EQ(Current(), "spring");
    EXPECT_TRUE(manager.promotionsLoaded());
}

TEST_F(PromotionManagerTest, ACampaignIsFollowedStageByStageAndADayWithoutAStageOffersNothing) {
    // The stages live in their own folder and have no dates here. Though enabled, they are not
    // candidates by themselves: on 6 March the answer is "none", so they are reached only through
    // the campaign's entries.
    Asset("first", "MultiBoardPromotion", "\"_isEnabled\": true, \"_titleId\": \"FIRST\"", "PromotionStages");
    Asset("second", "MultiBoardPromotion", "\"_isEnabled\": true, \"_titleId\": \"SECOND\"", "PromotionStages");
    Asset("campaign", "MultiStagePromotion",
          "\"_isEnabled\": true, \"_entries\": ["
          "{\"_promotion\": \"PromotionStages/first\", \"_startDate\": " +
              Date(1, 3, 2026) + ", \"_expireDate\": " + Date(5, 3, 2026) +
              "},"
              "{\"_promotion\": \"PromotionStages/second\", \"_startDate\": " +
              Date(8, 3, 2026) + ", \"_expireDate\": " + Date(12, 3, 2026) + "}]");
    PromotionManager& manager = PromotionManager::Instance();
    struct Case {
        DateTime local;
        const char* current;
    };
    const Case cases[] = {
        {DateTime(2026, 3, 2), "FIRST"},
        {DateTime(2026, 3, 6, 9, 0, 0), "none"},
        {DateTime(2026, 3, 8, 9, 0, 0), "SECOND"},
        {DateTime(2026, 3, 11, 23, 0, 0), "SECOND"},
        // The campaign as a whole ends where its last stage's last day begins.
        {DateTime(2026, 3, 12, 9, 0, 0), "none"},
    };
    // The manager is not reset between cases. For a campaign promotionsLoaded stays false, so each
    // query looks again and can move from FIRST through the gap of 5 to 8 March to SECOND.
    for (const Case& c : cases) {
        SetLocalNow(c.local);
        EXPECT_EQ(Current(), c.current) << c.local.ToString();
        EXPECT_FALSE(manager.promotionsLoaded());
    }
}

TEST_F(PromotionManagerTest, TheExpiryTimerAnnouncesTheExpiryAndIsNotArmedAgainAfterIt) {
    Boards("short", 0, Date(1, 3, 2026), Date(6, 3, 2026));
    // The asset has to exist before this line: no promotion is queried in this test, yet the
    // expiry timer is already running once the instance is obtained.
    PromotionManager& manager = PromotionManager::Instance();
    EXPECT_FALSE(manager.startTimerRunning());
    EXPECT_TRUE(manager.expireTimerRunning());
    Take();
    Frames(10, 3600.0); // 22:00 on 5 March
    EXPECT_TRUE(Take().empty());
    // Three more hours lead from 22:00 to 01:00 on 6 March, past the expiry at midnight. The event
    // appears once, although frames go on after it.
    Frames(3, 3600.0);
    EXPECT_EQ(Take(), storeflow::Log{"promotion expired"});
    EXPECT_FALSE(manager.expireTimerRunning());
    // Resuming the application sets the timers up again, but an expiry already in the past must
    // not start one, or the event would be announced twice.
    UIScreenController::OnApplicationResumed.Invoke();
    EXPECT_FALSE(manager.expireTimerRunning());
}

TEST_F(PromotionManagerTest, AStartMovedIntoTheFutureArmsTheStartTimerOnResume) {
    Asset("bundle", "BoardBundlePromotion", "\"_isEnabled\": true, \"_boardId\": \"barcelonaBoard02\"");
    // The window of this kind comes from settings keyed by the board id, written as
    // day-month-year. The start must first lie in the past so that the promotion can be chosen.
    settings.values = {{"hoverboard_starttime_barcelonaBoard02", "01-03-2026 00:00:00"},
                       {"hoverboard_expiretime_barcelonaBoard02", "01-04-2026 00:00:00"}};
    PromotionManager& manager = PromotionManager::Instance();
    ASSERT_TRUE(manager.TryGetCurrentPromotion<BoardBundlePromotion>());
    settings.values["hoverboard_starttime_barcelonaBoard02"] = "05-03-2026 13:00:00";
    UIScreenController::OnApplicationResumed.Invoke();
    EXPECT_TRUE(manager.startTimerRunning());
    Take();
    // Three half-hour frames run from 12:00 to 13:30 and cross the new start at 13:00.
    Frames(3, 1800.0);
    EXPECT_EQ(Take(), storeflow::Log{"promotion started"});
}

TEST_F(PromotionManagerTest, ClosingThePromotionsPopupLogsOrExpires) {
    Asset("board", "BoardPromotion",
          "\"_isEnabled\": true, \"_promotionId\": \"hk_board\", \"_boardId\": \"hongKongBoard01\"");
    Load<BoardPromotion>("board")->SetDynamicExpireTime(DateTime(2026, 4, 1));
    PromotionManager& manager = PromotionManager::Instance();
    ASSERT_TRUE(manager.TryGetCurrentPromotion());
    Take();
    // The popup of another promotion kind must leave the current one untouched, so nothing is
    // logged.
    UIScreenController::OnPopupClosed.Invoke("CharacterPromotionPopup");
    EXPECT_TRUE(Take().empty());
    UIScreenController::OnPopupClosed.Invoke("BoardPromotionPopup");
    EXPECT_EQ(Take(), storeflow::Log{"flurry Front Screen Promotion Popup hk_board=Closed"});
    manager.OnPromotionPurchaseFailed();
    // Only the number of entries is checked here, not the wording of the failure entry.
    EXPECT_EQ(Take().size(), 1u);
    // Owned, the board's popup no longer tracks its close: it ends the promotion's button.
    BoardManager::UnlockBoard(Info::Boards::BoardId::hongKongBoard01);
    UIScreenController::OnPopupClosed.Invoke("BoardPromotionPopup");
    EXPECT_EQ(Take(), storeflow::Log{"promotion expired"});
}

TEST_F(PromotionManagerTest, TheRunAndTheBoardScreensReadTheCurrentPromotionThroughTheirSlots) {
    // Both hooks are given the address of this local object, so they have to be removed before the
    // test returns.
    UI::Screens::PromotionSlots slots;
    RunTripleItems::Install(&slots);
    BoardPromotions::Install(&slots);
    Asset("triple", "TripleItemPromotion",
          Window(Date(1, 3, 2026), Date(1, 4, 2026), 0, "_startDate", "_expireDate") +
              ", \"_firstEntry\": {\"_mainItem\": {\"_type\": \"Board\", \"_boardId\": \"hongKongBoard01\"}},"
              "\"_multiplierCharacters\": [\"monacoCharacter01\"]");
    // slick is not among the promotion's multiplier characters, so the active promotion alone does
    // not turn the multiplier on.
    PlayerSave::SetCurrentCharacterId(Characters::CharacterId::slick);
    EXPECT_FALSE(RunTripleItems::instance()->TripleItemMultiplierActive());
    PlayerSave::SetCurrentCharacterId(Characters::CharacterId::monacoCharacter01);
    EXPECT_TRUE(RunTripleItems::instance()->TripleItemMultiplierActive());
    // The triple promotion's main item is a board, but the board popup asks for a different kind
    // of promotion and falls back to the normal board.
    EXPECT_EQ(BoardManager::GetCurrentlyShownBoard(BoardManager::ScreenContext::BoardPromotionPopup),
              Info::Boards::BoardId::normal);

    // The old choice, the cached assets and the file all have to go, or the triple promotion could
    // still be found beside the new one.
    PromotionManager::ResetForTests();
    engine::Resources::UnloadAll();
    std::filesystem::remove(resources.path() / "Promotions" / "triple.json");
    Asset("pair", "CharacterBoardPromotion",
          Window(Date(1, 3, 2026), Date(1, 4, 2026)) + ", \"_boardId\": \"amsterdamBoard01\"");
    // The character is still monacoCharacter01, so the multiplier is off purely because the
    // current promotion changed.
    EXPECT_FALSE(RunTripleItems::instance()->TripleItemMultiplierActive());
    EXPECT_EQ(BoardManager::GetCurrentlyShownBoard(BoardManager::ScreenContext::CharacterBoardPromotionPopup),
              Info::Boards::BoardId::amsterdamBoard01);
    BoardPromotions::Remove(&slots);
    RunTripleItems::Remove(&slots);
}

} // namespace
} // namespace promotions
