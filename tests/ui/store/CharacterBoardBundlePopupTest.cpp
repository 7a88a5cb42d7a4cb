// The character-board bundle's offer popup as a player meets it: a bundle promotion
// asset of the test's own among the shipped ones, made current, the popup pushed
// through the screen controller and its buy button tapped through the hit test.
#include "ui/store/OfferPopupTestSupport.h"

#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/rewards/RewardManager.h"
#include "support/FileTestSupport.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/buying/CharacterBoardBundlePromotionPopup.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace VARNOK::Orvane::Promotion;
using Data::Managers::BoardManager;
using UI::Popups::CharacterBoardBundlePromotionPopup;
using Answer = offertest::Script::Answer;
using C = Characters::CharacterId;
using B = Info::Boards::BoardId;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

// Each test starts with the character and the board both locked and the bundle promotion current.
// The resources come from a temporary folder, so the extra asset never touches the shipped ones.
class CharacterBoardBundlePopupTest : public offertest::OfferPopupTest {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        // The shipped resources, with one more promotion asset.
        originalRoot = engine::Resources::Root();
        // Every other entry is linked as a whole. Promotions has to be a real folder with its
        // files linked one by one, because a link to the shipped folder would send the asset
        // written below into the shipped resources.
        for (const auto& entry : fs::directory_iterator(originalRoot)) {
            const std::string name = entry.path().filename().string();
            if (name != "Promotions") fs::create_directory_symlink(fs::absolute(entry.path()), resources.path() / name);
        }
        fs::create_directory(resources.path() / "Promotions");
        for (const auto& entry : fs::directory_iterator(fs::path(originalRoot) / "Promotions"))
            fs::create_symlink(fs::absolute(entry.path()), resources.path() / "Promotions" / entry.path().filename());
        // The stream is a temporary that closes at the end of this statement, so the whole asset
        // is on disk before it is loaded by name further down.
        std::ofstream(resources.path() / "Promotions" / "CharacterBoardBundlePromotion_Sanya.json")
            << R"({"type": "CharacterBoardBundlePromotion", "_isEnabled": true, "_promotionId": "bundle_sanya",
                  "_boardId": "sanyaBoard01", "_characterId": "sanyaCharacter01",
                  "_titleId": "PROMOTION_BUNDLE_TITLE", "_subtitleId": "PROMOTION_BUNDLE_SUBTITLE"})";
        // Whatever is loaded so far came from the old root, so it is dropped before lookups move
        // to the temporary folder.
        engine::Resources::UnloadAll();
        engine::Resources::SetRoot(resources.path().string());
        models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
        // Both are locked before the promotion is made current, since a bundle whose two halves
        // are owned is not active.
        CharacterManager::LockCharacter(C::sanyaCharacter01);
        BoardManager::LockBoard(B::sanyaBoard01);
        promotion = Current<CharacterBoardBundlePromotion>("CharacterBoardBundlePromotion_Sanya");
    }
    void TearDown() override {
        OfferPopupTest::TearDown();
        // The root goes back while the temporary folder still exists: the folder is a member and
        // is deleted only with the fixture, after TearDown.
        engine::Resources::SetRoot(originalRoot);
    }
    CharacterBoardBundlePromotionPopup& OpenBundle() {
        return Open<CharacterBoardBundlePromotionPopup>("CharacterBoardBundlePromotionPopup");
    }
    std::vector<RewardManager::RewardPtr> Rewards() const { return RewardManager::GetRewardsToUnlockForCelebration(); }

    TempFolder resources;
    std::string originalRoot;
    Menus::UIModelController* models = nullptr;
    std::shared_ptr<CharacterBoardBundlePromotion> promotion;
};

// One row of the purchase table. The first two flags choose what happens at the store, closes and
// rewards say what the popup and the celebration queue must show afterwards.
struct SuccessCase {
    const char* name;
    // True taps the popup's own buy button; false buys a coin pack directly from the store manager
    // while the popup is open.
    bool own;
    bool restored;
    bool closes;
    // Unlocks waiting to be celebrated: 2 for a fresh bundle, 0 for a restore or another product.
    size_t rewards;
    bool characterOwned = false; // before the purchase; the bundle is still sold whole
};

class BundleSuccessTest : public CharacterBoardBundlePopupTest, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(BundleSuccessTest, AFreshPurchaseQueuesTheTwoUnlocksAndARestoreOnlyCloses) {
    const SuccessCase c = GetParam();
    // Ownership is set before the popup opens. The board is still locked, so the bundle stays on
    // offer, and the row expects both rewards even though the character is already owned.
    if (c.characterOwned) CharacterManager::UnlockCharacter(C::sanyaCharacter01, false);
    auto& popup = OpenBundle();
    ASSERT_TRUE(popup.isFilled());
    auto& characterScreen = UI::Screens::CharacterScreenManager::Instance();
    auto& boardScreen = BoardScreenManager::Instance();
    // Both screens start on a pair that is not the bundle's, so the checks at the end can tell a
    // screen that was moved from one left alone.
    characterScreen.currentlyShownCharacter = C::slick;
    boardScreen.currentlyShownBoardId = B::normal;
    // The store's answer has to be queued before either branch starts a purchase.
    script->purchases.push_back({c.restored ? Answer::Restore : Answer::Complete, "1"});
    if (c.own)
        ASSERT_TRUE(TapNamed(popup, "BuyButton"));
    else
        InApp::InAppManager::instance()->StartPurchase("com.tessal.orvanes.coinstier1");
    // The answer arrives over later frames, so nothing is checked until the store and the popup
    // have settled.
    Settle();
    EXPECT_EQ(popup.isActive(), !c.closes);
    const auto rewards = Rewards();
    // An assertion, not an expectation, because the code below indexes the list.
    ASSERT_EQ(rewards.size(), c.rewards);
    // The order matters as well as the content: the character comes first, then the board.
    if (c.rewards == 2) {
        EXPECT_EQ(rewards[0]->CelebrationRewardOrigin, Origin::CharacterUnlock);
        EXPECT_EQ(rewards[0]->rewardType, RewardType::character);
        EXPECT_EQ(rewards[0]->characterId, C::sanyaCharacter01);
        EXPECT_EQ(rewards[1]->CelebrationRewardOrigin, Origin::BoardUnlock);
        EXPECT_EQ(rewards[1]->rewardType, RewardType::specialBoard);
        EXPECT_EQ(rewards[1]->boardId, B::sanyaBoard01);
    }
    // A fresh purchase leaves the character and board screens on the bundle's pair.
    const bool shown = c.rewards == 2;
    // A count of 2 occurs only in the two fresh bundle rows, so it doubles as the sign that the
    // screens must have moved. For own_restored the count is 0, and slick and the normal board
    // must still be there.
    EXPECT_EQ(characterScreen.currentlyShownCharacter, shown ? C::sanyaCharacter01 : C::slick);
    EXPECT_EQ(boardScreen.currentlyShownBoardId, shown ? B::sanyaBoard01 : B::normal);
    // Ownership is checked for the restore too: it grants both items although it queues no
    // celebration.
    if (c.own) {
        EXPECT_TRUE(CharacterManager::IsCharacterOwned(C::sanyaCharacter01));
        EXPECT_TRUE(BoardManager::IsBoardOwned(B::sanyaBoard01));
    }
}

// Rows that leave out the last value get characterOwned as false. Comparing own_restored with
// other_restored shows that a restore closes this popup only when it is for the bundle itself.
INSTANTIATE_TEST_SUITE_P(Products, BundleSuccessTest,
                         ::testing::Values(SuccessCase{"own_fresh", true, false, true, 2},
                                           SuccessCase{"own_fresh_character_owned", true, false, true, 2, true},
                                           SuccessCase{"own_restored", true, true, true, 0},
                                           SuccessCase{"other_fresh", false, false, false, 0},
                                           SuccessCase{"other_restored", false, true, false, 0}),
                         [](const ::testing::TestParamInfo<SuccessCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so new rows must keep to that.
                             return std::string(info.param.name);
                         });

TEST_F(CharacterBoardBundlePopupTest, TheBundleIsActiveUntilBothAreOwnedAndClosingThenRaisesExpired) {
    const struct {
        const char* name;
        bool character, board, active;
    } cases[] = {
        {"neither", false, false, true},
        {"the character", true, false, true},
        {"the board", false, true, true},
        {"both", true, true, false},
    };
    // Each pass sets both halves explicitly, locking as well as unlocking, so no row depends on
    // what the previous one left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.character)
            CharacterManager::UnlockCharacter(C::sanyaCharacter01, false);
        else
            CharacterManager::LockCharacter(C::sanyaCharacter01);
        if (c.board)
            BoardManager::UnlockBoard(B::sanyaBoard01);
        else
            BoardManager::LockBoard(B::sanyaBoard01);
        EXPECT_EQ(promotion->IsActiveCheck(), c.active);
        // The close event follows the same rule as the offer itself: it is worth tracking only
        // while the bundle can still be bought.
        EXPECT_EQ(promotion->ShouldTrackPopupCloseFlurryEvent(), c.active);
    }
    // Open while one is missing, then both come by another way: closing raises expired.
    CharacterManager::LockCharacter(C::sanyaCharacter01);
    // The last row left both owned, so the character was locked again just above; the popup
    // therefore opens on an active bundle.
    auto& popup = OpenBundle();
    CharacterManager::UnlockCharacter(C::sanyaCharacter01, false);
    int expired = 0;
    connections.push_back(
        UI::Screens::PromotionManager::onPromotionExpiredHandler.Subscribe([&expired] { ++expired; }));
    // Opening the popup may have logged events of its own, so the list is emptied to leave only
    // what the close adds.
    analytics.events.clear();
    ASSERT_TRUE(TapNamed(popup, "CloseButton"));
    Frames(3);
    EXPECT_EQ(expired, 1);
    // With both owned by now, the close is reported as an expiry and not as the player turning the
    // offer down.
    EXPECT_EQ(Logged("Front Screen Promotion Popup bundle_sanya=Closed"), 0);
}

TEST_F(CharacterBoardBundlePopupTest, ARestoreHeardUnderAnotherPopupClosesThisOneByName) {
    auto& popup = OpenBundle();
    controller->PushPopup("Cover");
    Frames(3);
    ASSERT_EQ(controller->GetCurrentPopupName(), "Cover");
    // A restore of the bundle started elsewhere while the cover is on top.
    script->purchases.push_back({Answer::Restore, "1"});
    // The purchase goes straight to the manager, because the bundle's buy button lies under the
    // cover.
    InApp::InAppManager::instance()->StartPurchase(CharacterBoardBundlePromotion::IN_APP_BUNDLE_ID);
    Settle();
    EXPECT_FALSE(popup.isActive());
    // Being inactive is not enough, as a covered popup could come back when the cover closes; it
    // must have left the queue too.
    EXPECT_FALSE(Queued("CharacterBoardBundlePromotionPopup"));
    EXPECT_TRUE(Queued("Cover")) << "the popup on top stays";
    EXPECT_TRUE(Rewards().empty());
}

TEST_F(CharacterBoardBundlePopupTest, ABuyWithBothOwnedStartsNoPurchase) {
    auto& popup = OpenBundle();
    // The two items arrive after the popup is open, so the buy button is still there to tap and
    // the ownership check has to happen at the tap.
    CharacterManager::UnlockCharacter(C::sanyaCharacter01, false);
    BoardManager::UnlockBoard(B::sanyaBoard01);
    ASSERT_TRUE(TapNamed(popup, "BuyButton"));
    // The frames give a wrongly started purchase time to show up, so the empty call list below
    // means something.
    Settle(10);
    EXPECT_TRUE(script->CallsOf("startPurchase").empty());
}

} // namespace
