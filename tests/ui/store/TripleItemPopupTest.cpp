// The triple-item promotion popup as a player meets it: the shipped Monaco promotion
// made current, the popup pushed through the screen controller and its slots' buy
// buttons tapped through the hit test.
#include "ui/store/OfferPopupTestSupport.h"

#include "engine/loop/Application.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/Boards.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/CharacterPurchaseScreens.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/buying/TripleItemPromotionPopup.h"

namespace {

using namespace VARNOK::Orvane::Promotion;
using Data::Managers::BoardManager;
using UI::Popups::TripleItemPromotionPopup;
using C = Characters::CharacterId;
using B = Info::Boards::BoardId;
using Type = TripleItemPromotionItem::TripleItemType;

// Fixture in which the three slots start out unsold: the left one offers the Monaco character, the
// centre one the Hong Kong board and the right one the Amsterdam board, with a million coins added
// to pay for them. A test opens the popup, taps a slot by its entry's name, lets the purchase
// settle, then reads ownership, balance and the list of rewards waiting to be celebrated. Tests
// that need an owned item or an empty purse change the save before they open the popup.
class TripleItemPopupTest : public offertest::OfferPopupTest {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
        CharacterManager::LockCharacter(C::monacoCharacter01);
        BoardManager::LockBoard(B::hongKongBoard01);
        BoardManager::LockBoard(B::amsterdamBoard01);
        InventorySave::IncreaseCoins(1000000, "test");
        promotion = Current<TripleItemPromotion>("TripleItemPromotion_Monaco");
        // As the composition root installs it: the menus hear how a purchase ended.
        CharacterPurchaseScreens::Install(&UI::Screens::CharacterScreenManager::Instance());
    }
    void TearDown() override {
        CharacterPurchaseScreens::Remove(&UI::Screens::CharacterScreenManager::Instance());
        // The flag is static and outlives the test, so it is cleared here or a buy in the
        // character slot would leave it set for the next test.
        UI::Screens::CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter = false;
        OfferPopupTest::TearDown();
    }
    TripleItemPromotionPopup& OpenTriple() { return Open<TripleItemPromotionPopup>("TripleItemPromotionPopup"); }
    std::string Cost(UI::Popups::TripleItemPromotionEntryView& view) const { return view._labelCost->text(); }

    Menus::UIModelController* models = nullptr;
    std::shared_ptr<TripleItemPromotion> promotion;
};

// With the character unowned the left slot sells it for 95000 coins. Owning it moves the same
// entry view on to the outfit while the popup stays open.
TEST_F(TripleItemPopupTest, ASlotShowsItsFallbackOnceItsMainItemIsBought) {
    auto& popup = OpenTriple();
    ASSERT_TRUE(popup.isFilled());
    auto& left = *popup._leftEntryView;
    ASSERT_EQ(left.item()->Type(), Type::Character);
    // Read after the popup opened and just before the tap, so the difference below is the price
    // alone, whatever the save held before the fixture added its million.
    const int32_t coins = InventorySave::coins();
    ASSERT_TRUE(TapIn(popup, "LeftEntry", "BuyButton"));
    Settle(10);
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(C::monacoCharacter01));
    EXPECT_EQ(InventorySave::coins(), coins - 95000) << "the character's own price";
    // The slot redraws with the fallback in the same texture.
    EXPECT_EQ(left.item()->Type(), Type::Outfit);
    // Still one set-up after two items were shown: moving from the character to the outfit must
    // not set the render up a second time.
    EXPECT_EQ(left.renderSetups(), 1);
}

// The board is unlocked before the popup opens, so the slot is drawn as purchased from the start.
// The centre slot keeps showing its board when owned, unlike the left one, which moves on to its
// outfit.
TEST_F(TripleItemPopupTest, ABuyOnAnOwnedItemSpendsNothing) {
    BoardManager::UnlockBoard(B::hongKongBoard01);
    auto& popup = OpenTriple();
    auto& center = *popup._centerEntryView;
    ASSERT_EQ(center.item()->Type(), Type::Board);
    EXPECT_EQ(Cost(center), Text("STORE_CELL_PURCHASED"));
    // The look alone does not stop the press.
    center._buttonState->GoToNormalState();
    const int32_t coins = InventorySave::coins();
    // The tap has to land. If the button were missed, the unchanged balance below would prove
    // nothing about the check behind it.
    ASSERT_TRUE(TapIn(popup, "CenterEntry", "BuyButton"));
    Settle(10);
    EXPECT_EQ(InventorySave::coins(), coins);
    EXPECT_FALSE(popup.currentPurchasedItem()) << "no purchase started";
}

// First a purchase this popup started, then one it did not start, with the popup open throughout.
// The first puts one reward in the celebration list, the second must leave that list as it is.
TEST_F(TripleItemPopupTest, ABoardBoughtForCoinsIsCelebratedAndAnotherProductOnlyRefreshes) {
    auto& popup = OpenTriple();
    ASSERT_TRUE(TapIn(popup, "RightEntry", "BuyButton"));
    Settle(10);
    EXPECT_TRUE(BoardManager::IsBoardOwned(B::amsterdamBoard01));
    const auto rewards = RewardManager::GetRewardsToUnlockForCelebration();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->boardId, B::amsterdamBoard01);
    // A coin pack bought elsewhere while the popup is shown celebrates nothing here.
    script->purchases.push_back({offertest::Script::Answer::Complete, "1"});
    InApp::InAppManager::instance()->StartPurchase("com.tessal.orvanes.coinstier1");
    Settle();
    // The list still holds the board's reward, so the count is compared with the earlier one, 1,
    // and not with zero.
    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration().size(), rewards.size());
    EXPECT_EQ(Cost(*popup._rightEntryView), Text("STORE_CELL_PURCHASED"));
}

// The date in 2000 lies well before the promotion's start, so the badge counts as not yet cleared
// when the popup first opens.
TEST_F(TripleItemPopupTest, ShowingThePopupClearsTheFrontBadgeOnce) {
    UserSave::SetMultistagePromotionLastShown(DateTime(2000, 1, 1));
    auto& popup = OpenTriple();
    // The stored time is derived from the promotion's start and not from the clock: a start at
    // 10:00 is stored as 12:00. That is why the second opening can be expected to leave exactly
    // the same value.
    const DateTime cleared = promotion->GetFixedStartTime() + TimeSpan::FromHours(2);
    EXPECT_EQ(UserSave::multistagePromotionLastShown(), cleared);
    popup.OnCloseClicked();
    Frames(3);
    OpenTriple();
    EXPECT_EQ(UserSave::multistagePromotionLastShown(), cleared);
}

TEST_F(TripleItemPopupTest, ResumingAfterThePromotionEndedClosesThePopup) {
    auto& popup = OpenTriple();
    engine::Application::RaisePause(true);
    // The promotion is taken away between pause and resume, so the popup has to find out on the
    // resume.
    NoPromotion();
    engine::Application::RaisePause(false);
    Frames(3);
    EXPECT_FALSE(popup.isActive());
}

// Another promotion is made current before the popup opens. The popup still comes up, unfilled,
// and stays until the resume closes it; it must not be left waiting in the queue either.
TEST_F(TripleItemPopupTest, APopupOpenedWithoutItsPromotionClosesOnResume) {
    Current<BoardPromotion>("BoardPromotion_HongKong");
    auto& popup = OpenTriple();
    ASSERT_FALSE(popup.isFilled());
    ASSERT_TRUE(popup.isActive());
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    Frames(3);
    EXPECT_FALSE(popup.isActive());
    EXPECT_FALSE(Queued("TripleItemPromotionPopup"));
}

// One way a purchase can end. Of the four combinations of own and restored, just own and not
// restored expects a reward.
struct SuccessCase {
    const char* name;
    bool own;      // the slot's board bought here, else a coin pack
    bool restored; // the store reports it restored
    size_t rewards;
};

// The right slot's board sold for real money: only a fresh purchase of the item this
// popup started is celebrated; its restore, or another product, only refreshes.
class TripleSuccessTest : public TripleItemPopupTest, public ::testing::WithParamInterface<SuccessCase> {
protected:
    // Sells the right slot's board for real money by copying its table row, changing the unlock
    // type and putting the copy back. InAppData is reset after the table has changed, and TearDown
    // keeps that order too: table first, then InAppData.
    void SetUp() override {
        TripleItemPopupTest::SetUp();
        Info::Boards::Board row = Info::Boards::boardData().at(B::amsterdamBoard01);
        row.unlockType = decltype(row.unlockType)::InApp;
        Info::Boards::ReplaceRowForTests(B::amsterdamBoard01, row);
        InAppData::ResetForTests();
    }
    // The replaced row is shared by the whole test program, so it has to be put back or later
    // tests would find this board sold for real money.
    void TearDown() override {
        TripleItemPopupTest::TearDown();
        Info::Boards::ResetForTests();
        InAppData::ResetForTests();
    }
};

TEST_P(TripleSuccessTest, OnlyAFreshPurchaseOfTheSlotsItemIsCelebrated) {
    const SuccessCase c = GetParam();
    auto& popup = OpenTriple();
    auto& right = *popup._rightEntryView;
    ASSERT_EQ(right.item()->UnlockType(), PurchaseData::UnlockType::InApp);
    // The store's answer is queued before anything is started, because the tap or StartPurchase
    // below sets the purchase going at once.
    script->purchases.push_back(
        {c.restored ? offertest::Script::Answer::Restore : offertest::Script::Answer::Complete, "1"});
    const int32_t coins = InventorySave::coins();
    if (c.own) {
        ASSERT_TRUE(TapIn(popup, "RightEntry", "BuyButton"));
    } else if (c.restored) {
        // Another product the store account holds, restored from elsewhere.
        script->owned = {std::string(InAppData::IN_APP_DOUBLE_COINS)};
        // This case starts no purchase. Its product comes back because the simulated store lists
        // it in script->owned.
        InApp::InAppManager::instance()->RestoreNonConsumablePurchases({std::string(InAppData::IN_APP_DOUBLE_COINS)},
                                                                       false);
    } else {
        InApp::InAppManager::instance()->StartPurchase("com.tessal.orvanes.coinstier1");
    }
    Settle();
    const auto rewards = RewardManager::GetRewardsToUnlockForCelebration();
    ASSERT_EQ(rewards.size(), c.rewards);
    if (c.rewards == 1) {
        EXPECT_EQ(rewards[0]->boardId, B::amsterdamBoard01);
    }
    // Both own cases end with the board owned and the coins untouched. They differ in the reward
    // count alone: 1 when fresh, 0 when restored.
    if (c.own) {
        EXPECT_EQ(InventorySave::coins(), coins) << "sold for real money, not coins";
        EXPECT_TRUE(BoardManager::IsBoardOwned(B::amsterdamBoard01));
        EXPECT_EQ(Cost(right), Text("STORE_CELL_PURCHASED")) << "the refresh shows it owned";
    } else {
        EXPECT_FALSE(BoardManager::IsBoardOwned(B::amsterdamBoard01));
    }
}

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Products, TripleSuccessTest,
    ::testing::Values(SuccessCase{"own_fresh", true, false, 1}, SuccessCase{"own_restored", true, true, 0},
                      SuccessCase{"other_fresh", false, false, 0}, SuccessCase{"other_restored", false, true, 0}),
    [](const ::testing::TestParamInfo<SuccessCase>& info) { return std::string(info.param.name); });

// What the player has before the tap, the item the left slot then offers, and the flag expected
// afterwards.
struct CentreCase {
    const char* name;
    bool characterOwned; // before the tap: the slot then offers the outfit
    bool affordable;
    Type offered;
    bool centred;
};

// The left slot sells the character, then its outfit for coins or keys; after the
// buy the character screen centres on the selected character when the character is
// the player's, whether or not this buy went through.
class TripleCentreTest : public TripleItemPopupTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(TripleCentreTest, ABuyInTheCharacterSlotCentresTheCharacterScreenOnceTheCharacterIsOwned) {
    using Screens = UI::Screens::CharacterScreenManager;
    const CentreCase c = GetParam();
    // Has to come before OpenTriple, since the item the slot offers depends on whether the
    // character is owned.
    if (c.characterOwned) CharacterManager::UnlockCharacter(C::monacoCharacter01, false);
    // Both balances are set outright, replacing the fixture's million coins. The outfit may cost
    // coins or keys, so leaving either one filled could turn an unaffordable case into a purchase.
    InventorySave::SetCoins(c.affordable ? 1000000 : 0);
    InventorySave::SetKeys(c.affordable ? 1000 : 0);
    // Cleared before the popup opens, so a true read at the end was set during this test.
    Screens::forceCenterOnCurrentlySelectedCharacter = false;
    auto& popup = OpenTriple();
    ASSERT_EQ(popup._leftEntryView->item()->Type(), c.offered);
    ASSERT_TRUE(TapIn(popup, "LeftEntry", "BuyButton"));
    Settle(10);
    EXPECT_EQ(Screens::forceCenterOnCurrentlySelectedCharacter, c.centred);
}

// The two unaffordable rows show the rule: without the character the flag stays false, while with
// the character owned the failed outfit buy still sets it.
INSTANTIATE_TEST_SUITE_P(Slots, TripleCentreTest,
                         ::testing::Values(CentreCase{"character_bought", false, true, Type::Character, true},
                                           CentreCase{"character_unaffordable", false, false, Type::Character, false},
                                           CentreCase{"outfit_bought", true, true, Type::Outfit, true},
                                           CentreCase{"outfit_unaffordable", true, false, Type::Outfit, true}),
                         [](const ::testing::TestParamInfo<CentreCase>& info) { return std::string(info.param.name); });

} // namespace
