// Unlocks and bundle purchases turned into rewards waiting for the celebration
// popup, and rewards paid without one, by their type.
#include "ScreenControllerTestSupport.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/Characters.h"
#include "progression/records/Outfits.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;
using ItemType = InAppItemModel::ItemType;
using BoardId = Info::Boards::BoardId;
using Queue = std::vector<std::string>;
using RewardPtr = UIScreenController::RewardPtr;

// The tests start with FrontScreen pushed and the character collection freshly initialised, then
// act through the controller, CharacterManager or RewardManager and read the outcome from the
// saved list of pending rewards, the popup queue and the balances.
// RewardManager::canShowMultipleQueuedCelebrations is static, so a test that checks it sets it
// first.
class CelebrationRequestsTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        RegisterScreen("FrontScreen");
        RegisterScreen("NotebookScreen");
        RegisterPopup("CelebrationPopup");
        RegisterPopup("A");
        Controller().PushScreen("FrontScreen");
        CharacterManager::ResetForTests();
        CharacterManager::Init();
        Take();
    }
    void TearDown() override {
        // The collection is static as well, so unlocks made by one test would otherwise carry over
        // to the next.
        CharacterManager::ResetForTests();
        ScreenControllerTest::TearDown();
    }
    // Returns a copy of the list: a snapshot keeps its size when rewards are added or paid later.
    // Emptying the save therefore takes InventorySave::pendingRewards() itself, not this helper.
    static std::vector<RewardPtr> Pending() { return InventorySave::pendingRewards(); }
    // Fills in only what every reward has. Details that depend on the type, such as upgradeType,
    // characterId or trophyType, are set by the caller before the reward is used.
    static RewardPtr Reward(Type type, int32_t amount, Origin origin = Origin::BundleUnlock) {
        auto reward = std::make_shared<UIScreenController::CelebrationReward>();
        reward->CelebrationRewardOrigin = origin;
        reward->rewardType = type;
        reward->amount = amount;
        return reward;
    }
    // The first character of the catalogue obtained that way.
    static std::optional<Characters::CharacterId> CharacterBy(PurchaseData::UnlockType unlock) {
        for (const auto& [id, model] : Characters::characterData())
            if (model.unlockType == unlock) return id;
        // Callers assert that a character was found before they dereference the result.
        return std::nullopt;
    }
};

TEST_F(CelebrationRequestsTest, ABundleOfCoinsKeysAndAHeadstartAddsThreeRewardsAndPushesTheCelebrationOnce) {
    // A celebration is already up before the purchase, so the queue checked at the end shows
    // whether a second one is pushed regardless.
    controller->QueuePopup("CelebrationPopup");
    Take();
    const std::vector<InAppItemModel::BundleItem> bundle = {
        InAppItemModel::BundleItem(ItemType::Coins, 5000),
        InAppItemModel::BundleItem(ItemType::Keys, 10),
        InAppItemModel::BundleItem(ItemType::Headstarts, 3),
    };
    // Starts at the opposite of the expected value, so the final true can only come from the
    // purchase.
    RewardManager::canShowMultipleQueuedCelebrations = false;
    controller->ShowRewardAnimationForBundlePurchase(bundle, "bundle_starter");
    const std::vector<RewardPtr> pending = Pending();
    ASSERT_EQ(pending.size(), 3u);
    // Type and amount are gathered in order, so one comparison covers both the mapping and the
    // order of the bundle's items.
    std::vector<std::pair<Type, int32_t>> rewards;
    for (const RewardPtr& reward : pending) {
        rewards.emplace_back(reward->rewardType, reward->amount);
        EXPECT_EQ(reward->CelebrationRewardOrigin, Origin::BundleUnlock);
        EXPECT_EQ(reward->tessalAnalyticsSourceId, "bundle_starter");
    }
    EXPECT_EQ(rewards,
              (std::vector<std::pair<Type, int32_t>>{{Type::coins, 5000}, {Type::keys, 10}, {Type::powerup, 3}}));
    // The type powerup does not tell which one was bought; upgradeType does, here for the three
    // headstarts.
    EXPECT_EQ(pending[2]->upgradeType, UpgradeType::headstart2000);
    EXPECT_TRUE(RewardManager::canShowMultipleQueuedCelebrations);
    // One entry is the popup queued at the start and the other stands for the whole bundle: three
    // rewards add one popup, not three.
    EXPECT_EQ(controller->popupQueue(), (Queue{"CelebrationPopup", "CelebrationPopup"}))
        << "pushed over the one shown, without the checks of PushCelebrationPopup";
}

TEST_F(CelebrationRequestsTest, EachBundleItemTypeMapsToItsRewardOrToNone) {
    // An empty type means that the item adds no reward. The upgrade stays at _notset for a reward
    // that is not a powerup, and that is compared too.
    struct Case {
        InAppItemModel::BundleItem item;
        std::optional<Type> type;
        UpgradeType upgrade = UpgradeType::_notset;
    };
    // For boards the id decides: starterPackBoard01 becomes a welcomePackBoard reward, while
    // starboard, with the same item type, adds nothing.
    const std::vector<Case> cases = {
        {InAppItemModel::BundleItem(ItemType::Board, BoardId::starterPackBoard01), Type::welcomePackBoard},
        {InAppItemModel::BundleItem(ItemType::Board, BoardId::starboard), std::nullopt},
        {InAppItemModel::BundleItem(ItemType::Hoverboards, 2), Type::powerup, UpgradeType::hoverboard},
        {InAppItemModel::BundleItem(ItemType::Scoreboosters, 2), Type::powerup, UpgradeType::scorebooster},
        {InAppItemModel::BundleItem(ItemType::BoardAbility, 1), std::nullopt},
        {InAppItemModel::BundleItem(ItemType::Bundle, 1), std::nullopt},
        {InAppItemModel::BundleItem(ItemType::DoubleCoins, 1), std::nullopt},
        {InAppItemModel::BundleItem(ItemType::CharacterOutfit, 1), std::nullopt},
        {InAppItemModel::BundleItem(ItemType::Jetpack, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item.type));
        // Rewards of the previous row would still be waiting, and the size check below expects at
        // most the one from this row.
        InventorySave::pendingRewards().clear();
        // The span makes a bundle of exactly one item out of the row, without building a vector.
        controller->ShowRewardAnimationForBundlePurchase(std::span(&c.item, 1), "id");
        const std::vector<RewardPtr> pending = Pending();
        // An assertion, because the lines below read pending[0], which must not happen on an empty
        // list.
        ASSERT_EQ(pending.size(), c.type ? 1u : 0u);
        if (c.type) {
            EXPECT_EQ(pending[0]->rewardType, *c.type);
            EXPECT_EQ(pending[0]->upgradeType, c.upgrade);
        }
        EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup") << "pushed all the same";
        // Without this the popup of one row would still be current in the next, and the name check
        // would pass even if nothing was pushed.
        controller->CloseAllPopups();
    }
}

TEST_F(CelebrationRequestsTest, AnUnlockedTokenCharacterAllowsSeveralCelebrationsAndAnyOtherForbidsThem) {
    const std::optional<Characters::CharacterId> token = CharacterBy(PurchaseData::UnlockType::Tokens);
    const std::optional<Characters::CharacterId> coins = CharacterBy(PurchaseData::UnlockType::Coins);
    // Both kinds must exist in the catalogue, as the optionals are dereferenced from here on.
    ASSERT_TRUE(token && coins);
    RewardManager::canShowMultipleQueuedCelebrations = false;
    // The second argument asks for the celebration; the last part of this test passes false and
    // gets no reward.
    CharacterManager::UnlockCharacter(*token, true);
    EXPECT_TRUE(RewardManager::canShowMultipleQueuedCelebrations);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0]->rewardType, Type::character);
    EXPECT_EQ(Pending()[0]->CelebrationRewardOrigin, Origin::CharacterUnlock);
    EXPECT_EQ(Pending()[0]->characterId, *token);
    EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");

    CharacterManager::UnlockCharacter(*coins, true);
    // The flag was true after the token character, so this unlock has to have switched it back.
    EXPECT_FALSE(RewardManager::canShowMultipleQueuedCelebrations);
    EXPECT_EQ(Pending().size(), 2u);
    // The second reward joins the list, but the popup already up serves both. A bundle purchase
    // differs: it pushes another one over it.
    EXPECT_EQ(controller->popupQueue(), (Queue{"CelebrationPopup"})) << "the celebration shown already";

    const size_t before = Pending().size();
    // Looks for a coin character other than the one unlocked above, so that an unchanged list is
    // due to the false argument and not to a repeated unlock.
    const std::optional<Characters::CharacterId> another = [&]() -> std::optional<Characters::CharacterId> {
        for (const auto& [id, model] : Characters::characterData())
            if (model.unlockType == PurchaseData::UnlockType::Coins && id != *coins) return id;
        return std::nullopt;
    }();
    ASSERT_TRUE(another);
    CharacterManager::UnlockCharacter(*another, false);
    EXPECT_EQ(Pending().size(), before) << "no celebration asked for";
}

TEST_F(CelebrationRequestsTest, AnOutfitUnlockCelebratesTheCharacterInThatOutfit) {
    const Characters::CharacterId character = Characters::characterData().begin()->first;
    // Index 0 is the default outfit, which the catalogue has no entry for.
    RewardManager::canShowMultipleQueuedCelebrations = true;
    // Raises the event directly, so what is tested is the reaction to it. No outfit is bought, and
    // any character will do.
    CharacterManager::outfitUnlocked.Invoke(character, 0);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0]->characterId, character);
    EXPECT_EQ(Pending()[0]->characterOutfitIndex, 0);
    EXPECT_FALSE(RewardManager::canShowMultipleQueuedCelebrations) << "no outfit: no token outfit";
    EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");

    // Walks every catalogued outfit of every character. Themes count from 1, so the upper bound is
    // inclusive, and an index without an outfit is skipped.
    for (const auto& [id, model] : Characters::characterData())
        for (int32_t index = 1; index <= Outfits::GetThemeCount(id); ++index) {
            const std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(id, index);
            if (!outfit) continue;
            const bool token = outfit->unlockType == PurchaseData::UnlockType::Tokens;
            // Set to the opposite of what the outfit should give: a token outfit starts from false
            // and must end at true, any other the reverse.
            RewardManager::canShowMultipleQueuedCelebrations = !token;
            CharacterManager::outfitUnlocked.Invoke(id, index);
            // The list is not emptied between outfits, so the newest reward is the one at the
            // back.
            EXPECT_EQ(Pending().back()->characterOutfitIndex, index);
            EXPECT_EQ(RewardManager::canShowMultipleQueuedCelebrations, token);
        }
}

TEST_F(CelebrationRequestsTest, BoardUnlocksCarryTheirBoardAbilityAndThemes) {
    controller->ShowUnlockAnimationForHoverboard(BoardId::starboard, BoardAbility::DoubleJump);
    controller->ShowUnlockAnimationForHoverboardBundle(BoardId::starboard, {HoverboardThemes::ThemeIdentifier::none});
    const std::vector<RewardPtr> pending = Pending();
    ASSERT_EQ(pending.size(), 2u);
    // The two rewards are told apart by origin, so the test does not depend on their order in the
    // list.
    std::set<Origin> origins;
    for (const RewardPtr& reward : pending) {
        origins.insert(reward->CelebrationRewardOrigin);
        EXPECT_EQ(reward->boardId, BoardId::starboard);
        if (reward->CelebrationRewardOrigin == Origin::BoardUnlock) {
            EXPECT_EQ(reward->rewardType, Type::specialBoard);
            EXPECT_EQ(reward->boardPower, BoardAbility::DoubleJump);
        } else {
            EXPECT_EQ(reward->rewardType, Type::boardBundle);
            EXPECT_EQ(reward->bundledThemes.size(), 1u);
        }
    }
    // Needed besides the loop: two rewards of the same origin would pass every check in there.
    EXPECT_EQ(origins, (std::set<Origin>{Origin::BoardUnlock, Origin::BoardBundleUnlock}));
}

TEST_F(CelebrationRequestsTest, ADirectPayoutCreditsByTypeAndAlwaysReportsTheRewardPaid) {
    std::vector<RewardPtr> zurEra;
    // The handler writes to zurEra by reference, so the vector has to outlive the subscription.
    const engine::Connection heard =
        UIScreenController::OnZurEraRewardPaidOut.Subscribe([&](const RewardPtr& r) { zurEra.push_back(r); });
    // The numbers are the changes expected in each balance, not totals; tournament says whether
    // the event subscribed to above is raised.
    struct Case {
        RewardPtr reward;
        int32_t coins, keys, headstarts;
        bool tournament;
    };
    // A powerup payout is credited to the upgrade named here, so it has to be set before the
    // reward is paid.
    RewardPtr headstarts = Reward(Type::powerup, 2);
    headstarts->upgradeType = UpgradeType::headstart2000;
    const std::vector<Case> cases = {
        {Reward(Type::coins, 300), 300, 0, 0, false},
        {Reward(Type::keys, 4), 0, 4, 0, false},
        {headstarts, 0, 0, 2, false},
        {Reward(Type::zurEra, 500, Origin::ZurEra), 0, 0, 0, true},
        {Reward(Type::character, 1, Origin::CharacterUnlock), 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reward->rewardType));
        // Leaves only what this row raises, so the count below is 1 for the zurEra row and 0 for
        // the others.
        zurEra.clear();
        RewardManager::AddRewardToUnlock(c.reward);
        // Also relies on the row before: had its reward stayed in the list after the payout, there
        // would be two here.
        ASSERT_EQ(Pending().size(), 1u);
        // Balances grow from row to row, so each is read just before the payout and only the
        // difference is compared: 300 for the coins row, 0 for the character row.
        const int32_t coins = InventorySave::coins(), keys = InventorySave::keys();
        const int32_t headstartCount = InventorySave::GetAmount(UpgradeType::headstart2000);
        UIScreenController::PayoutCelebrationReward(c.reward);
        EXPECT_EQ(InventorySave::coins() - coins, c.coins);
        EXPECT_EQ(InventorySave::keys() - keys, c.keys);
        EXPECT_EQ(InventorySave::GetAmount(UpgradeType::headstart2000) - headstartCount, c.headstarts);
        EXPECT_EQ(zurEra.size(), c.tournament ? 1u : 0u);
        EXPECT_TRUE(Pending().empty()) << "paid out";
    }
}

TEST_F(CelebrationRequestsTest, TokensAndTrophiesArePaidThroughTheCollection) {
    const std::optional<Characters::CharacterId> token = CharacterBy(PurchaseData::UnlockType::Tokens);
    ASSERT_TRUE(token);
    RewardPtr tokens = Reward(Type::token, 2);
    // Tokens are counted per character, so the reward must name the one to credit.
    tokens->characterId = *token;
    const int32_t before = CharacterManager::GetCollectedTokens(*token);
    // This reward was never added to the pending list; a payout works without that.
    UIScreenController::PayoutCelebrationReward(tokens);
    EXPECT_EQ(CharacterManager::GetCollectedTokens(*token), before + 2);
    RewardPtr trophy = Reward(Type::trophy, 1);
    trophy->trophyType = static_cast<Info::Trophies::Trophy>(1);
    // Read before the payout, since only the step of one matters and not the starting count.
    const int32_t trophies = PlayerSave::GetTrophyAchievementProgressCount();
    UIScreenController::PayoutCelebrationReward(trophy);
    EXPECT_EQ(PlayerSave::GetTrophyAchievementProgressCount(), trophies + 1);
}

TEST_F(CelebrationRequestsTest, WeeklyHuntPrizesArePaidOnLeavingARunForTheMenu) {
    UIScreenController::PayWeeklyHuntIfNeeded();
    EXPECT_TRUE(Pending().empty()) << "nothing waits: nothing happens";
    // Both rewards are coins and differ in origin only. Paying both would add 85 instead of 75, so
    // the amount shows which one was paid.
    RewardManager::AddRewardToUnlock(Reward(Type::coins, 75, Origin::WeeklyChallengeNormal));
    RewardManager::AddRewardToUnlock(Reward(Type::coins, 10, Origin::MysteryBox));
    const int32_t coins = InventorySave::coins();
    // The payout is not called here: leaving the run has to trigger it.
    controller->GoToMainMenuFromGame();
    EXPECT_EQ(InventorySave::coins() - coins, 75);
    ASSERT_EQ(Pending().size(), 1u) << "only the hunt's prize";
    EXPECT_EQ(Pending()[0]->CelebrationRewardOrigin, Origin::MysteryBox);
}

} // namespace
