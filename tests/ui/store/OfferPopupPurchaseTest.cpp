// Purchases from the offer popups, tapped on the popup and run on the simulated
// store: what each popup presents for its own products, for a restore and for a
// product of another part of the game.
#include "ui/store/OfferPopupTestSupport.h"

#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/BoardPromotions.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/buying/BoardBundlePopup.h"
#include "ui/store/offers/buying/BoardPromotionPopup.h"
#include "ui/store/offers/buying/CharacterBoardPromotionPopup.h"
#include "ui/store/offers/teasers/CharacterPromotionPopup.h"

namespace {

using namespace VARNOK::Orvane::Promotion;
using Data::Managers::BoardManager;
using UI::Popups::BoardBundlePopup;
using Answer = offertest::Script::Answer;
using Theme = HoverboardThemes::ThemeIdentifier;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

// Adds to the popup fixture what a purchase leaves behind: scripted store answers, the celebration
// rewards, and a cleanup of the static board and screen state that the purchases change.
class OfferPurchaseTest : public offertest::OfferPopupTest {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    }
    void TearDown() override {
        // The custom set flags and both managers are static and would outlive the test. A tier 2
        // case sets both flags, and the single-board case, which expects them off, would then fail
        // if it ran later in the same process. They are reset before the base fixture takes the
        // store and the world down.
        BoardManager::DisplayCustomSet(0, false);
        BoardManager::DisplayCustomSet(1, false);
        BoardScreenManager::ResetForTests();
        LimitedBoardPopupManager::ResetForTests();
        OfferPopupTest::TearDown();
    }
    // Appends one answer to the script the simulated store reads, so call it before the purchase
    // is started. Inside the fixture this method hides the alias of the same name, which is why
    // the type is spelled in full here and in loop variables. Answer::Cancel still works, because
    // a name before :: is looked up among types and namespaces only.
    void Answer(offertest::Script::Answer answer) { script->purchases.push_back({answer, "1"}); }
    // Read this after Settle, since a purchase queues its rewards only once the store has
    // answered.
    std::vector<RewardManager::RewardPtr> Rewards() const { return RewardManager::GetRewardsToUnlockForCelebration(); }
    Menus::UIModelController* models = nullptr;
};

// Gives the board name as the purchase event spells it, with the first letter in upper case: a
// text "abc" becomes "Abc". A missing text gives an empty name, which skips the capital. The cast
// to unsigned char is needed because toupper is undefined for negative char values. An unknown
// board makes at() throw.
std::string Name(Info::Boards::BoardId board) {
    std::string name(Strings::Get(Info::Boards::boardData().at(board).name).value_or(""));
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// One purchase and what it must leave behind. The name becomes part of the test's name, so it has
// to be unique and use only letters, digits and underscores. The product is used to start the
// purchase only when there is no panel; otherwise the tapped button decides what is bought.
struct BundleCase {
    const char* name;
    const char* panel; // none: bought elsewhere while the popup is shown
    const char* product;
    offertest::Script::Answer answer;
    bool bundle;     // a bundle celebration, else a single board
    size_t themes;   // in the celebration
    bool set0, set1; // custom sets displayed
    bool presented;  // a board was bought
};

// A popup is loaded once per process life, so each case gets its own test.
class BoardBundleSuccessTest : public OfferPurchaseTest, public ::testing::WithParamInterface<BundleCase> {};

// Opens the bundle popup, runs one successful purchase and checks the whole result: popup closed,
// reward queued, themes and custom sets switched on, board selected, event logged and follow-up
// popup raised. A product that is no board takes the short branch and must change none of the
// board state checked there.
TEST_P(BoardBundleSuccessTest, TheBoardBundlePopupPresentsEverySuccessWhileShown) {
    using Board = Info::Boards::BoardId;
    const BundleCase c = GetParam();
    // The promotion has to be current before the popup is pushed, because the popup fills itself
    // from it while the opening frames run.
    Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    auto& popup = Open<BoardBundlePopup>("BoardBundlePopup");
    ASSERT_TRUE(popup.isFilled());
    // The board of the tier-2 product, not the promotion's.
    EXPECT_EQ(popup._boardId, Board::chick);
    // Opening the popup may log by itself, so events and logs are emptied here and the checks
    // below count the purchase alone.
    analytics.events.clear();
    logs->Clear();
    Answer(c.answer);
    // Without a panel the purchase starts at the manager while the popup is still shown. That
    // proves the popup reacts to any success raised by the store and not just to its own buttons.
    if (c.panel)
        ASSERT_TRUE(TapIn(popup, c.panel, "BuyButton"));
    else
        InApp::InAppManager::instance()->StartPurchase(c.product);
    Settle();
    EXPECT_FALSE(popup.isActive()) << "a success closes it";
    const auto rewards = Rewards();
    // The coin pack ends here. Its success still closes the popup, but no board matches the
    // product id, so an error is logged and neither a reward nor a board event follows. The return
    // also keeps the checks below from indexing an empty reward list.
    if (!c.presented) {
        EXPECT_TRUE(rewards.empty());
        EXPECT_TRUE(
            logs->Contains(engine::LogType::Error, std::string("Board type not valid for product id ") + c.product));
        EXPECT_EQ(Logged("Hoverboard bought Id=" + Name(Board::chick)), 0);
        EXPECT_FALSE(BoardScreenManager::Instance().cameBackFromBundle());
        return;
    }
    // This has to stop the test on failure, as the lines below index the first reward.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->boardId, Board::chick);
    // Both tiers give the bundle origin and type. The board bought alone is an ordinary board
    // unlock, shown as a special board without a power.
    if (c.bundle) {
        EXPECT_EQ(rewards[0]->CelebrationRewardOrigin, Origin::BoardBundleUnlock);
        EXPECT_EQ(rewards[0]->rewardType, RewardType::boardBundle);
    } else {
        EXPECT_EQ(rewards[0]->CelebrationRewardOrigin, Origin::BoardUnlock);
        EXPECT_EQ(rewards[0]->rewardType, RewardType::specialBoard);
        EXPECT_EQ(rewards[0]->boardPower, BoardAbility::None);
    }
    // The count also tells which themes are active, because they are granted in order: 2 means
    // both, 1 means only the first, 0 means neither.
    EXPECT_EQ(rewards[0]->bundledThemes.size(), c.themes);
    EXPECT_EQ(BoardManager::IsThemeActive(Board::chick, Theme::chicky01Theme01), c.themes > 0);
    EXPECT_EQ(BoardManager::IsThemeActive(Board::chick, Theme::chicky01Theme02), c.themes > 1);
    EXPECT_EQ(BoardManager::ShouldCustomSetBeDisplayed(0), c.set0);
    EXPECT_EQ(BoardManager::ShouldCustomSetBeDisplayed(1), c.set1);
    EXPECT_EQ(PlayerSave::currentBoardId(), Board::chick);
    EXPECT_EQ(Logged("Hoverboard bought Id=" + Name(Board::chick)), 1);
    // After the settling frames the follow-up popup may still wait in the queue or may already
    // have been shown, depending on what was in front of it. Either one counts.
    EXPECT_TRUE(Queued("LimitedBoardPopup") || screentest::Count("LimitedBoardPopup.Show") > 0);
    EXPECT_EQ(LimitedBoardPopupManager::instance().currentBoardId(), Board::chick);
    // The flag is set for the board bought alone as well, not just for the two tiers.
    EXPECT_TRUE(BoardScreenManager::Instance().cameBackFromBundle());
}

// Tier 2 expects two themes and both custom sets, tier 1 one theme and set 0 only, the board alone
// neither. The restored tier 2 case expects the same values as the completed one, so for this
// popup a restore is presented like a purchase.
INSTANTIATE_TEST_SUITE_P(Products, BoardBundleSuccessTest,
                         ::testing::Values(BundleCase{"tier2", "Tier2Panel", BoardBundlePopup::BUNDLE_TIER_2,
                                                      Answer::Complete, true, 2, true, true, true},
                                           BundleCase{"tier2_restored", "Tier2Panel", BoardBundlePopup::BUNDLE_TIER_2,
                                                      Answer::Restore, true, 2, true, true, true},
                                           BundleCase{"tier1", "Tier1Panel", BoardBundlePopup::BUNDLE_TIER_1,
                                                      Answer::Complete, true, 1, true, false, true},
                                           BundleCase{"board_alone", "BoardPanel", "com.tessal.orvaneboard.chick",
                                                      Answer::Complete, false, 0, false, false, true},
                                           BundleCase{"coin_pack", nullptr, "com.tessal.orvanes.coinstier1",
                                                      Answer::Complete, false, 0, false, false, false}),
                         [](const ::testing::TestParamInfo<BundleCase>& info) { return std::string(info.param.name); });

// Runs a cancelled and a failed purchase one after the other on the same cached popup. Both must
// leave the reward list empty and report the same failure event exactly once.
TEST_F(OfferPurchaseTest, AFailedBundlePurchaseKeepsThePopupOpenWithTheFailureLogged) {
    Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    auto& popup = Open<BoardBundlePopup>("BoardBundlePopup");
    for (offertest::Script::Answer answer : {Answer::Cancel, Answer::Fail}) {
        analytics.events.clear();
        Answer(answer);
        ASSERT_TRUE(TapIn(popup, "Tier1Panel", "BuyButton"));
        Settle();
        // Everything on screen is closed and the popup pushed again, so the second pass finds its
        // buy button shown and uncovered. The events were cleared before the tap, so the count of
        // one covers the failure and this reopening together.
        CloseAll();
        controller->PushPopup("BoardBundlePopup");
        Frames(3);
        EXPECT_TRUE(RewardManager::GetRewardsToUnlockForCelebration().empty());
        // The outcome text comes from a default-constructed promotion, so it depends on the
        // promotion type and not on the asset loaded above.
        EXPECT_EQ(Logged("Front Screen Promotion Popup board_bundle_barcelona=" +
                         BoardBundlePromotion().GetPurchaseFailureFlurryEventValue().value_or("")),
                  1);
    }
}

// Connects the board promotion hooks for the length of a test. The slots are installed by address,
// so they must be removed before this object goes, and that happens before the base fixture tears
// down the screens.
class CharacterBoardPurchaseTest : public OfferPurchaseTest {
protected:
    void SetUp() override {
        OfferPurchaseTest::SetUp();
        BoardPromotions::Install(&slots);
    }
    void TearDown() override {
        BoardPromotions::Remove(&slots);
        OfferPurchaseTest::TearDown();
    }
    UI::Screens::PromotionSlots slots;
    // Set by the test after Current, then asked for the board and character ids and the event
    // texts, so the expectations follow the asset.
    std::shared_ptr<CharacterBoardPromotion> promotion;
};

// One purchase from the two-panel popup. Owning, celebrating, reporting and selecting are separate
// flags because a restore gives ownership without the other three.
struct CharacterBoardCase {
    const char* name;
    const char* panel; // none: another product bought elsewhere
    Answer answer;
    bool boardOwned, characterOwned;
    bool celebration; // the board's unlock celebration
    bool analytics;   // the promotion's success
    bool boardSelected, characterSelected;
};

// A popup is loaded once per process life, so each case gets its own test.
class CharacterBoardSuccessTest : public CharacterBoardPurchaseTest,
                                  public ::testing::WithParamInterface<CharacterBoardCase> {};

// Buys or restores one of the two items, or an unrelated product, and compares ownership, panel
// state, celebration, analytics and selection with the case. The popup's panels are checked while
// it is still in the cache.
TEST_P(CharacterBoardSuccessTest, OnlyItsOwnProductsCountAndARestoreOnlyUpdatesThePanels) {
    const CharacterBoardCase c = GetParam();
    promotion = Current<CharacterBoardPromotion>("CharacterBoardPromotion_Amsterdam");
    auto& popup = Open<UI::Popups::CharacterBoardPromotionPopup>("CharacterBoardPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    // Both items start unowned, so each panel offers its buy button. Without this the ownership
    // checks below would prove nothing.
    EXPECT_TRUE(popup._boardItem->_buyContainer->activeSelf());
    EXPECT_TRUE(popup._characterItem->_buyContainer->activeSelf());
    // The selection before the purchase is kept, so a case that must not select anything can be
    // compared with the same ids again.
    const Info::Boards::BoardId boardBefore = PlayerSave::currentBoardId();
    const Characters::CharacterId characterBefore = PlayerSave::currentCharacterId();
    analytics.events.clear();
    script->purchases.push_back({c.answer, "1"});
    if (c.panel)
        ASSERT_TRUE(TapIn(popup, c.panel, "BuyButton"));
    else
        InApp::InAppManager::instance()->StartPurchase("com.tessal.orvanes.coinstier1");
    Settle();
    // Both items are checked in each case, so buying one must not hand out the other.
    EXPECT_EQ(BoardManager::IsBoardOwned(promotion->GetBoardId()), c.boardOwned);
    EXPECT_EQ(CharacterManager::IsCharacterOwned(promotion->GetCharacterId()), c.characterOwned);
    // The bought item's panel turns to its purchased state.
    EXPECT_EQ(popup._boardItem->_purchasedContainer->activeSelf(), c.boardOwned);
    EXPECT_EQ(popup._characterItem->_purchasedContainer->activeSelf(), c.characterOwned);
    const auto rewards = Rewards();
    // The purchase flow celebrates a bought character itself; the popup adds the board's.
    int boardCelebrations = 0;
    for (const auto& reward : rewards)
        if (reward->CelebrationRewardOrigin == Origin::BoardUnlock) {
            ++boardCelebrations;
            EXPECT_EQ(reward->boardId, promotion->GetBoardId());
            EXPECT_EQ(reward->boardPower, BoardAbility::None);
        }
    EXPECT_EQ(boardCelebrations, c.celebration ? 1 : 0);
    // A count is compared instead of mere presence: one for the popup's own completed purchase,
    // zero for a restore and for the unrelated product.
    EXPECT_EQ(Logged("Front Screen Promotion Popup character_board_amsterdam=" +
                     promotion->GetPurchaseSuccessFlurryEventValue().value_or("")),
              c.analytics ? 1 : 0);
    EXPECT_EQ(PlayerSave::currentBoardId(), c.boardSelected ? promotion->GetBoardId() : boardBefore);
    EXPECT_EQ(PlayerSave::currentCharacterId(), c.characterSelected ? promotion->GetCharacterId() : characterBefore);
    if (c.characterSelected) {
        // Selecting the bought character also puts on its first outfit.
        EXPECT_EQ(PlayerSave::currentOutfitIndex(), 0);
    }
}

// Compare "board" with "board_restored": both own the board, but only the first celebrates, logs
// and selects it. The unrelated coin product expects false throughout, although it completes while
// the popup is open.
INSTANTIATE_TEST_SUITE_P(
    Products, CharacterBoardSuccessTest,
    ::testing::Values(
        CharacterBoardCase{"board", "BoardPanel", Answer::Complete, true, false, true, true, true, false},
        CharacterBoardCase{"character", "CharacterPanel", Answer::Complete, false, true, false, true, false, true},
        CharacterBoardCase{"board_restored", "BoardPanel", Answer::Restore, true, false, false, false, false, false},
        CharacterBoardCase{"character_restored", "CharacterPanel", Answer::Restore, false, true, false, false, false,
                           false},
        CharacterBoardCase{"another_product", nullptr, Answer::Complete, false, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<CharacterBoardCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterBoardPurchaseTest, PricesShowTheNoPriceTextUntilTheStoreValidatesAndAnOwnedItemItsPurchasedState) {
    // Unlocked before the popup opens, so the character panel is filled as already purchased while
    // the board panel still offers its buy button.
    CharacterManager::UnlockCharacter(Characters::CharacterId::amsterdamCharacter01, false);
    promotion = Current<CharacterBoardPromotion>("CharacterBoardPromotion_Amsterdam");
    // The store has not answered the product request yet.
    InAppData::ResetForTests();
    auto& popup = Open<UI::Popups::CharacterBoardPromotionPopup>("CharacterBoardPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    // With no validated price the label falls back to the no-price text. On failure the message
    // tells whether a store record for the board's product existed after all.
    EXPECT_EQ(popup._boardItem->_labelPrice->text(), Text("BUY_INAPP_NOPRICE_DEFAULT"))
        << (InAppData::Find(promotion->BoardIAPId()) ? "found" : "missing") << " " << promotion->BoardIAPId();
    EXPECT_TRUE(popup._boardItem->_buyContainer->activeSelf());
    EXPECT_FALSE(popup._characterItem->_buyContainer->activeSelf());
    EXPECT_TRUE(popup._characterItem->_purchasedContainer->activeSelf());
    EXPECT_EQ(popup._characterItem->_labelPurchased->text(), Text("STORE_CELL_PURCHASED"));
    // Every theme slot of the board panel shows the glider's smooth drift.
    for (const auto& icon : popup._boardItem->_bundleIcons) {
        EXPECT_EQ(icon._bundleIcon->spriteName(), "icon_upgrade_smooth_drift");
        EXPECT_EQ(icon._bundleIconLabel->text(), Text("HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION"));
    }
}

// For a board paid for with coins, so no store answer is scripted. The currency popup is
// registered because the test also tries to buy with too few coins.
class BoardPromotionPurchaseTest : public OfferPurchaseTest {
protected:
    void SetUp() override {
        OfferPurchaseTest::SetUp();
        BoardPromotions::Install(&slots);
        RegisterPopup("NotEnoughCurrencyPopup");
    }
    void TearDown() override {
        BoardPromotions::Remove(&slots);
        OfferPurchaseTest::TearDown();
    }
    UI::Screens::PromotionSlots slots;
};

// Taps the same button first one coin short and then with the exact price, and checks ownership,
// the logged outcome and the state the button ends in.
TEST_F(BoardPromotionPurchaseTest, TheSelectButtonBuysThePromotedBoardAndReportsTheOutcome) {
    using State = BoardSelectButton::ButtonStates;
    auto promotion = Current<BoardPromotion>("BoardPromotion_HongKong");
    auto& popup = Open<UI::Popups::BoardPromotionPopup>("BoardPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    BoardSelectButton* button = popup._boardSelectButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->GetComponent<engine::ui::Widget>()->width(), 135);
    // Read from the board table, so both cases stay on the edge of the price if the price changes.
    const int32_t price = Info::Boards::boardData().at(promotion->GetBoardId()).price;
    const std::string event = "Front Screen Promotion Popup board_hongkong=";
    struct Case {
        int32_t coins;
        bool bought;
        std::string logged;
        State after;
    };
    // The order matters. The failed attempt leaves the board unowned, so the second pass starts at
    // Buy again; after the successful one the button shows Select and a further pass could not
    // start.
    const Case cases[] = {
        {price - 1, false, event + promotion->GetPurchaseFailureFlurryEventValue().value_or(""), State::Buy},
        {price, true, event + promotion->GetPurchaseSuccessFlurryEventValue().value_or(""), State::Select},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Closes whatever the previous attempt left on top and shows the popup again. The button
        // pointer taken before the loop stays usable because the popup is reused from the cache.
        CloseAll();
        controller->PushPopup("BoardPromotionPopup");
        Frames(3);
        EXPECT_EQ(button->activeState(), State::Buy);
        // Cleared after the reopening, so only what the tap logs is counted.
        analytics.events.clear();
        InventorySave::SetCoins(c.coins);
        ASSERT_TRUE(TapNamed(popup, button->gameObject()->name()));
        Frames(3);
        EXPECT_EQ(BoardManager::IsBoardOwned(promotion->GetBoardId()), c.bought);
        EXPECT_EQ(Logged(c.logged), 1);
        EXPECT_EQ(button->activeState(), c.after);
    }
}

// Raises the unlock event by hand instead of running a purchase, first for another character and
// then for the promoted one. Only the promoted one may be reported and selected.
TEST_F(OfferPurchaseTest, TheCharacterPopupCountsOnlyThePromotedCharacter) {
    auto promotion = Current<CharacterPromotion>("CharacterPromotion_Amsterdam");
    auto& popup = Open<UI::Popups::CharacterPromotionPopup>("CharacterPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    EXPECT_TRUE(popup.listensForPurchases());
    const std::string success = "Front Screen Promotion Popup character_amsterdam=" +
                                promotion->GetPurchaseSuccessFlurryEventValue().value_or("");
    struct Case {
        Characters::CharacterId unlocked;
        int logged;
    };
    const Characters::CharacterId promoted = *promotion->GetCharacterId();
    // The other character comes first, while the promoted one is still locked, so nothing has been
    // logged or selected for it yet.
    const Case cases[] = {{Characters::CharacterId::king, 0}, {promoted, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unlocked));
        analytics.events.clear();
        CharacterManager::UnlockCharacter(c.unlocked, false);
        // Read after the unlock and before the event, so a change of selection can only come from
        // the event.
        const Characters::CharacterId before = PlayerSave::currentCharacterId();
        UI::Screens::CharacterScreenManager::characterUnlocked.Invoke(c.unlocked, 0);
        EXPECT_EQ(Logged(success), c.logged);
        EXPECT_EQ(PlayerSave::currentCharacterId(), c.logged ? promoted : before);
    }
    // The popup listens only while it is open; a listener left behind would react to unlocks made
    // elsewhere.
    CloseAll();
    EXPECT_FALSE(popup.listensForPurchases());
}

} // namespace
