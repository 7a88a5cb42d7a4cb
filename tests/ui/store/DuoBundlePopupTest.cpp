// The duo bundle popup as a player meets it: the shipped Monaco duo made current,
// the popup pushed through the screen controller, its buy button tapped through the
// hit test and the bundle bought on the simulated store.
#include "ui/store/OfferPopupTestSupport.h"

#include "engine/ui/widgets/Sprite.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/rewards/RewardManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/buying/DuoBundlePopup.h"

namespace {

using namespace VARNOK::Orvane::Promotion;
using Data::Managers::BoardManager;
using UI::Popups::DuoBundlePopup;
using Answer = offertest::Script::Answer;
using C = Characters::CharacterId;
using B = Info::Boards::BoardId;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

// The product id the popup must hold once the Monaco duo is current.
constexpr const char* kBundle = "com.tessal.orvanes.dubaiturboteam.bundle";

// Every test starts with the duo's four items locked and the promotion current; Own then sets up
// any other mix.
class DuoBundlePopupTest : public offertest::OfferPopupTest {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
        Own({}, {});
        Current<DuoPromotion>("DuoPromotion_Monaco");
    }
    // Entry 1: Monaco character and Hong Kong board; entry 2: Amsterdam's pair.
    void Own(std::initializer_list<C> characters, std::initializer_list<B> boards) {
        // All four are locked before the named ones are unlocked, so a call replaces the ownership
        // and does not add to it. Own({C::monacoCharacter01}, {}) always leaves exactly three
        // items unowned.
        for (C c : {C::monacoCharacter01, C::amsterdamCharacter01})
            CharacterManager::LockCharacter(c);
        for (B b : {B::hongKongBoard01, B::amsterdamBoard01})
            BoardManager::LockBoard(b);
        for (C c : characters)
            CharacterManager::UnlockCharacter(c, false);
        for (B b : boards)
            BoardManager::UnlockBoard(b);
    }
    DuoBundlePopup& OpenDuo() { return Open<DuoBundlePopup>("DuoBundlePopup"); }
    // Reads the sprite's own switch and ignores its parents, so a check mark keeps its answer even
    // inside a hidden group.
    static bool On(const engine::Ref<engine::ui::Sprite>& sprite) { return sprite->gameObject()->activeSelf(); }
    Menus::UIModelController* models = nullptr;
};

struct SuccessCase {
    const char* name;
    bool own;      // the bundle's product, else a coin pack
    bool restored; // the store reports it restored
    bool closes;
    size_t rewards;
};

class DuoSuccessTest : public DuoBundlePopupTest, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(DuoSuccessTest, OnlyAFreshPurchaseOfTheBundleIsCelebrated) {
    const SuccessCase c = GetParam();
    auto& popup = OpenDuo();
    ASSERT_TRUE(popup.isFilled());
    ASSERT_EQ(popup.CURRENT_PROMOTION, kBundle);
    // Queued before any branch below acts, so the answer is ready whichever way the purchase or
    // restore is started.
    script->purchases.push_back({c.restored ? Answer::Restore : Answer::Complete, "1"});
    if (c.own) {
        ASSERT_TRUE(TapNamed(popup, "BuyButton"));
    } else if (c.restored) {
        // Another product the store account holds, restored from elsewhere.
        script->owned = {std::string(InAppData::IN_APP_DOUBLE_COINS)};
        // A restore of a product outside the bundle, made through the manager's restore call and
        // not as a purchase.
        InApp::InAppManager::instance()->RestoreNonConsumablePurchases({std::string(InAppData::IN_APP_DOUBLE_COINS)},
                                                                       false);
    } else {
        InApp::InAppManager::instance()->StartPurchase("com.tessal.orvanes.coinstier1");
    }
    Settle();
    EXPECT_EQ(popup.isActive(), !c.closes);
    // The count tells a fresh bundle from the rest: two characters and two boards make 4, and a
    // restore adds nothing even when it is the bundle's own.
    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration().size(), c.rewards);
}

// The popup closes on a restore of any product tried here, so other_restored expects closes to be
// true with no rewards. A fresh coin pack leaves it open.
INSTANTIATE_TEST_SUITE_P(Products, DuoSuccessTest,
                         ::testing::Values(SuccessCase{"own_fresh", true, false, true, 4},
                                           SuccessCase{"own_restored", true, true, true, 0},
                                           SuccessCase{"other_fresh", false, false, false, 0},
                                           SuccessCase{"other_restored", false, true, true, 0}),
                         [](const ::testing::TestParamInfo<SuccessCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DuoBundlePopupTest, OnlyTheItemsUnownedAtTheTapAreCelebratedInOrder) {
    // One of the four is owned before the purchase. The bundle grants all four, so the celebration
    // must go by what was unowned at the tap, which leaves 3.
    Own({C::monacoCharacter01}, {});
    auto& popup = OpenDuo();
    script->purchases.push_back({Answer::Complete, "1"});
    ASSERT_TRUE(TapNamed(popup, "BuyButton"));
    Settle();
    const auto rewards = RewardManager::GetRewardsToUnlockForCelebration();
    ASSERT_EQ(rewards.size(), 3u);
    // Characters come before boards, and within each kind entry 1 comes before entry 2:
    // Amsterdam's character, then the Hong Kong board, then Amsterdam's board.
    EXPECT_EQ(rewards[0]->rewardType, RewardType::character);
    EXPECT_EQ(rewards[0]->characterId, C::amsterdamCharacter01);
    EXPECT_EQ(rewards[1]->rewardType, RewardType::specialBoard);
    EXPECT_EQ(rewards[1]->boardId, B::hongKongBoard01);
    EXPECT_EQ(rewards[2]->boardId, B::amsterdamBoard01);
}

TEST_F(DuoBundlePopupTest, TheBoxesShowWhatIsOwned) {
    const struct {
        const char* name;
        std::initializer_list<C> characters;
        std::initializer_list<B> boards;
        // The first entry has a check mark for each item, while the second has one for the pair.
        // With Amsterdam's character owned but its board not, that single mark stays off.
        bool all, character1, board1, second;
    } cases[] = {
        {"all four",
         {C::monacoCharacter01, C::amsterdamCharacter01},
         {B::hongKongBoard01, B::amsterdamBoard01},
         true,
         true,
         true,
         true},
        {"entry 2's board missing",
         {C::monacoCharacter01, C::amsterdamCharacter01},
         {B::hongKongBoard01},
         false,
         true,
         true,
         false},
        {"nothing", {}, {}, false, false, false, false},
    };
    // The popup is opened once and refreshed for each row. The rows run from everything owned to
    // nothing, so a refresh has to switch marks off as well as on.
    auto& popup = OpenDuo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.characters, c.boards);
        popup.RefreshUI();
        // The two groups exclude each other: the purchased one shows only when all four are owned,
        // and three out of four still shows the offer.
        EXPECT_EQ(popup._groupPurchased->activeSelf(), c.all);
        EXPECT_EQ(popup._groupPurchase->activeSelf(), !c.all);
        EXPECT_EQ(On(popup._checkCharacter1), c.character1);
        EXPECT_EQ(On(popup._checkBoard1), c.board1);
        EXPECT_EQ(On(popup._checkCharacterBoard), c.second);
        // The second box's background follows the same condition as its check mark, so a
        // half-owned pair keeps the offer colour.
        EXPECT_EQ(popup._bgCharacterBoard->gradientTop(),
                  c.second ? popup._bundlePurchasedBgColorHigh : popup._bundle2BgColorHigh);
    }
}

} // namespace
