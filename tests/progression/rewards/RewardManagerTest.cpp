/*
 * Drives RewardManager with small hand-made rewards and checks the pending list kept by
 * InventorySave, the uid a reward receives, and the events raised when one is queued or paid out.
 * A reward usually goes in through AddRewardToUnlock, is sorted by the priority of its origin, and
 * leaves through a payout or RewardPaidOut. The manager and the save facades are static, so flags,
 * presets and list contents last from one call to the next, and several tests depend on the order
 * in which they set them. Absolute counts in the tests assume that the pending list starts empty.
 */
#include "progression/CollectionFixture.h"

#include <limits>
#include <vector>

#include "foundation/utilities/time/CDateTime.h"
#include "progression/rewards/InRunRewards.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

using Reward = UI::Screens::RewardManagement::CelebrationReward;
using RewardPtr = std::shared_ptr<Reward>;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Item = UI::Screens::RewardManagement::CelebrationRewardType;
using Box = MysteryBox::Type;
using Id = Characters::CharacterId;

// Records the rewards announced by OnMysteryBoxAddedForUnlock, so a test can tell a reward that
// was queued from one that was refused or put into the list by hand.
class RewardManagerTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // The callback captures this, so the connection is kept in a member of the same fixture
        // rather than in a local of SetUp.
        added =
            RewardManager::OnMysteryBoxAddedForUnlock.Subscribe([this](const RewardPtr& r) { announced.push_back(r); });
    }
    void TearDown() override { CollectionTest::TearDown(); }
    // The defaults give a reward that is ready to queue: a type of _notset would be refused by
    // AddRewardToUnlock. The Uid is left untouched at 0 and is filled in when the reward is
    // queued.
    static RewardPtr Make(Origin origin, Item type = Item::coins, int32_t amount = 10) {
        auto reward = std::make_shared<Reward>();
        reward->CelebrationRewardOrigin = origin;
        reward->rewardType = type;
        reward->amount = amount;
        return reward;
    }
    // Copies the origins in list order, so one vector comparison checks the contents and the
    // sorting together.
    static std::vector<Origin> PendingOrigins() {
        std::vector<Origin> origins;
        for (const auto& reward : InventorySave::pendingRewards())
            origins.push_back(reward->CelebrationRewardOrigin);
        return origins;
    }

    // Holds shared pointers, so comparisons against it are by identity: an equal copy of a reward
    // would not match.
    std::vector<RewardPtr> announced;
    // Declared after announced and therefore destroyed before it; the callback's target outlives
    // the connection.
    Connection added;
};

TEST_F(RewardManagerTest, APresetUidGoesToTheNextQueuedRewardOnly) {
    // The clock is set because the ticks read further down, after both rewards were queued, serve
    // as the lower bound of the second uid. That comparison relies on the time not moving on in
    // between.
    SetLocalNow(DateTime(2024, 3, 5, 12, 0, 0));
    RewardManager::SetNextRewardUid(777);
    const auto first = Make(Origin::Award);
    const auto second = Make(Origin::Award);
    RewardManager::AddRewardToUnlock(first);
    RewardManager::AddRewardToUnlock(second);
    EXPECT_EQ(first->Uid, 777);
    const int64_t ticks = Tessal::CDateTime::Now().Ticks();
    EXPECT_GE(second->Uid, ticks);
    // A uid made without a preset lies at or above the current ticks, by less than the largest
    // int32.
    EXPECT_LT(second->Uid, ticks + std::numeric_limits<int32_t>::max());
    EXPECT_EQ(announced, (std::vector<RewardPtr>{first, second}));
}

TEST_F(RewardManagerTest, TheSameRewardIsQueuedOnce) {
    const auto reward = Make(Origin::Award);
    RewardManager::AddRewardToUnlock(reward);
    const int64_t uid = reward->Uid;
    // Set between the two adds on purpose: if the duplicate took a uid, either the reward's own
    // uid would change to 55 or the next reward would not get it.
    RewardManager::SetNextRewardUid(55);
    RewardManager::AddRewardToUnlock(reward);
    EXPECT_EQ(reward->Uid, uid);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(announced.size(), 1u);
    // The preset was not used up by the refused duplicate.
    const auto next = Make(Origin::Award);
    RewardManager::AddRewardToUnlock(next);
    EXPECT_EQ(next->Uid, 55);
}

TEST_F(RewardManagerTest, APendingRewardWithoutUidDoesNotStopNewRewards) {
    // A reset record from an old save sits in the list with uid 0.
    auto legacy = std::make_shared<Reward>();
    legacy->ResetToDefaultValues();
    legacy->CelebrationRewardOrigin = Origin::Award;
    // Pushed straight into the list, because AddRewardToUnlock would give the record a uid and
    // announce it.
    InventorySave::pendingRewards().push_back(legacy);
    const auto fresh = Make(Origin::MysteryBox);
    // Both rewards have uid 0 at this point. A duplicate check that compared the uids before
    // assigning a new one would take the fresh reward for the old record and refuse it.
    ASSERT_EQ(fresh->Uid, 0);
    RewardManager::AddRewardToUnlock(fresh);
    EXPECT_GT(fresh->Uid, 0);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 2);
    EXPECT_EQ(announced, std::vector<RewardPtr>{fresh});
}

// The amount becomes the smaller of what is offered and what is still missing, 9 minus the tokens
// collected. With 7 collected and 5 offered, 2 are queued; with none collected, an offer of 12
// becomes 9. With 10 collected the difference is -1, and it is stored as it is, not raised to
// zero.
TEST_F(RewardManagerTest, TokenRewardsAreTrimmedToWhatIsStillUseful) {
    struct Case {
        const char* name;
        int32_t collected; // spent first on rivet and its outfits, 9 in all
        int32_t amount;
        int32_t queued;
    };
    const Case cases[] = {
        {"within", 0, 5, 5},    {"above", 0, 12, 9},       {"two left", 7, 5, 2},
        {"none left", 9, 3, 0}, {"below none", 10, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save state is static, so it is rebuilt for each case; otherwise tokens from an
        // earlier row would lower what the next one may still receive. Rivet stays out of the
        // unlocked characters.
        InventorySave::pendingRewards().clear();
        InventorySave::unlockedCharacters() = {Id::slick};
        InventorySave::unlockedOutfits().clear();
        InventorySave::collectedCharacterTokens().clear();
        if (c.collected > 0) CharacterManager::CollectToken(Id::rivet, c.collected);
        auto reward = Make(Origin::MysteryBox, Item::token, c.amount);
        // Must be set before the add: the trimming happens while queueing and depends on whose
        // tokens these are.
        reward->characterId = Id::rivet;
        RewardManager::AddRewardToUnlock(reward);
        EXPECT_EQ(reward->amount, c.queued);
    }
    // Other rewards keep their amount.
    auto coins = Make(Origin::MysteryBox, Item::coins, 5000);
    RewardManager::AddRewardToUnlock(coins);
    EXPECT_EQ(coins->amount, 5000);
}

TEST_F(RewardManagerTest, PendingRewardsAreKeptInTheOriginsPriorityOrder) {
    // This local hides the fixture's connection of the same name, which stays subscribed. The
    // origins are deliberately out of order, with MysteryBox twice to show how ties are handled.
    const Origin added[] = {Origin::PromoCode,       Origin::WeeklyChallengeTokenMysteryBox,
                            Origin::MysteryBox,      Origin::Award,
                            Origin::NewHighScore,    Origin::SuperMysteryBox,
                            Origin::CharacterUnlock, Origin::MysteryBox};
    std::vector<RewardPtr> rewards;
    for (Origin origin : added) {
        rewards.push_back(Make(origin));
        RewardManager::AddRewardToUnlock(rewards.back());
    }
    // PromoCode precedes Award because it was added first. In the silent payout test Award is
    // added first and comes out first, so the two share a priority and fall back on insertion
    // order.
    EXPECT_EQ(PendingOrigins(),
              (std::vector<Origin>{Origin::NewHighScore, Origin::CharacterUnlock, Origin::SuperMysteryBox,
                                   Origin::MysteryBox, Origin::MysteryBox, Origin::WeeklyChallengeTokenMysteryBox,
                                   Origin::PromoCode, Origin::Award}));
    // Index 3 is the first of the two MysteryBox rewards, behind the high score, the character
    // unlock and the super box. The later one has to be inserted after it.
    EXPECT_EQ(InventorySave::pendingRewards()[3], rewards[2]) << "equal priorities keep their order";
    // Notset still has a priority number, although AddRewardToUnlock refuses a reward of that
    // origin.
    EXPECT_EQ(RewardManager::GetPendingRewardPriority(Origin::Notset), 14);
    EXPECT_EQ(RewardManager::GetPendingRewardPriority(Origin::WeeklyChallengeTokenMysteryBox), 12);
}

TEST_F(RewardManagerTest, TheCelebrationShowsTheLastQueuedRewardOrAllOfThem) {
    EXPECT_TRUE(RewardManager::GetRewardsToUnlockForCelebration().empty());
    const auto box = Make(Origin::MysteryBox);
    const auto score = Make(Origin::NewHighScore);
    const auto award = Make(Origin::Award);
    for (const auto& reward : {box, score, award})
        RewardManager::AddRewardToUnlock(reward);
    // The award is chosen for being queued last, not for its place in the list.
    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration(), std::vector<RewardPtr>{award});
    RewardManager::canShowMultipleQueuedCelebrations = true;
    // With the flag on, the whole list is returned in priority order: the score comes before the
    // box although the box was queued first.
    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration(), (std::vector<RewardPtr>{score, box, award}));
    // After a restart nothing was queued in this session.
    RewardManager::canShowMultipleQueuedCelebrations = false;
    // The three rewards are still pending here. Without a last added reward the single celebration
    // has nothing to show, even though the list is not empty.
    InventorySave::SetLastAddedReward(nullptr);
    EXPECT_TRUE(RewardManager::GetRewardsToUnlockForCelebration().empty());
}

TEST_F(RewardManagerTest, RewardsThatAreNotBoxesArePaidWithoutACelebration) {
    // Eleven origins, of which six are paid silently and five stay for a celebration.
    // MysteryBoxMini belongs to the paid ones despite being a box.
    const Origin origins[] = {Origin::Award,
                              Origin::MysteryBox,
                              Origin::ZurEra,
                              Origin::MysteryBoxMini,
                              Origin::SuperMysteryBox,
                              Origin::WeeklyChallengeNormal,
                              Origin::TokenMysteryBox,
                              Origin::NewHighScore,
                              Origin::WeeklyChallengeMysteryBox,
                              Origin::PromoCode,
                              Origin::CharacterEventSuperMysteryBox};
    for (Origin origin : origins)
        RewardManager::AddRewardToUnlock(Make(origin));
    RewardManager::PayoutNonMysteryBoxRewards();
    // Until the screens can pay, the payout must leave the list whole, or the player would lose
    // the rewards.
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 11) << "nobody to pay them yet";

    screens.pays = true;
    std::vector<Origin> paidOut;
    Connection c = RewardManager::OnRewardPaidOut.Subscribe(
        [&](const RewardPtr& r) { paidOut.push_back(r->CelebrationRewardOrigin); });
    RewardManager::PayoutNonMysteryBoxRewards();
    // Paid in the order of the pending list, not of the adds: NewHighScore was added eighth and is
    // paid first, while Award, ZurEra and PromoCode keep the order they were added in.
    const std::vector<Origin> paid{Origin::NewHighScore,   Origin::WeeklyChallengeNormal,
                                   Origin::MysteryBoxMini, Origin::Award,
                                   Origin::ZurEra,         Origin::PromoCode};
    EXPECT_EQ(screens.paid, paid);
    EXPECT_EQ(paidOut, paid);
    EXPECT_EQ(PendingOrigins(),
              (std::vector<Origin>{Origin::CharacterEventSuperMysteryBox, Origin::WeeklyChallengeMysteryBox,
                                   Origin::SuperMysteryBox, Origin::MysteryBox, Origin::TokenMysteryBox}));
}

TEST_F(RewardManagerTest, APaidRewardIsAnnouncedEvenWhenItWasNotPending) {
    std::vector<RewardPtr> paid;
    Connection c = RewardManager::OnRewardPaidOut.Subscribe([&](const RewardPtr& r) { paid.push_back(r); });
    const auto queued = Make(Origin::Award);
    RewardManager::AddRewardToUnlock(queued);
    const auto stranger = Make(Origin::Award);
    // A reward that was never queued has uid 0, so it gets a distinct one by hand that cannot be
    // confused with the queued reward's.
    stranger->Uid = 12345;
    RewardManager::RewardPaidOut(stranger);
    // The stranger raised the event but removed nothing: the queued reward of the same origin is
    // still there.
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    RewardManager::RewardPaidOut(queued);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_EQ(paid, (std::vector<RewardPtr>{stranger, queued}));
}

TEST_F(RewardManagerTest, AnOriginRollsItsBoxOrNothing) {
    struct Case {
        Origin origin;
        // Empty when the origin rolls no box; then no opened counter may move and nothing is
        // queued. CharacterEventSuperMysteryBox is such a case here, although
        // ConvertRewardOriginToBoxType maps it to Super.
        std::optional<Box> rolled;
    };
    const Case cases[] = {
        {Origin::MysteryBox, Box::Normal},
        {Origin::WeeklyChallengeMysteryBox, Box::Normal},
        {Origin::SuperMysteryBox, Box::Super},
        {Origin::WeeklyChallengeSuperMysteryBox, Box::Super},
        {Origin::MysteryBoxMini, Box::Mini},
        {Origin::TokenMysteryBox, Box::Token},
        {Origin::WeeklyChallengeTokenMysteryBox, Box::Token},
        {Origin::CharacterEventSuperMysteryBox, std::nullopt},
        {Origin::Award, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.origin));
        // Earlier rows raise the same counters, so the checks work on differences from this
        // snapshot.
        std::vector<int32_t> before;
        for (Box box : {Box::Normal, Box::Super, Box::Mini, Box::Token})
            before.push_back(PlayerSave::GetMysteryBoxesOpened(box));
        const int32_t pending = RewardManager::rewardsToUnlockCount();
        RewardManager::AddRewardToUnlock(c.origin, Info::ObtainableItemSource::Gachabox, "shop", "meta");
        // The snapshot is indexed by the enum value, which works only while Normal, Super, Mini
        // and Token are 0 to 3 in this order. The comparison adds 1 for the rolled box, and an
        // empty optional equals none of them.
        for (Box box : {Box::Normal, Box::Super, Box::Mini, Box::Token})
            EXPECT_EQ(PlayerSave::GetMysteryBoxesOpened(box), before[static_cast<size_t>(box)] + (c.rolled == box));
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), pending + (c.rolled ? 1 : 0));
    }
    // The rows share the same source arguments, so whichever reward sorted to the front can be
    // checked for them.
    const auto& first = InventorySave::pendingRewards().front();
    EXPECT_EQ(first->tessalAnalyticsSourceId, "shop");
    EXPECT_EQ(first->varnokAnalyticsSource, Info::ObtainableItemSource::Gachabox);
    EXPECT_EQ(first->varnokAnalyticsSourceId, -1);
    EXPECT_EQ(first->varnokAnalyticsSourceMetaOrNull, "meta");
    EXPECT_TRUE(RewardManager::IsRewardMysteryBox(*first));
}

// A run starts with its boxes' rewards made and room for them in the pending list:
// the boxes collected take both, and the list holds what it would have held.
TEST_F(RewardManagerTest, ARunsBoxesTakeTheRewardsAndTheRoomMadeAtItsStart) {
    // One reward is already pending, to show that making room keeps the existing entries and does
    // not count as adding any.
    RewardManager::AddRewardToUnlock(Make(Origin::CharacterUnlock));
    InRunRewards::PrepareForRun();
    EXPECT_EQ(PlayerMysteryBox::StockedRewards(), InRunRewards::kBoxesReadyPerRun);
    const auto& pending = InventorySave::pendingRewards();
    ASSERT_EQ(pending.size(), 1u) << "the room kept adds nothing to the list";
    // A vector that outgrows its capacity moves to new storage. An unchanged address after the
    // adds therefore proves that the room was reserved before the run.
    const RewardPtr* storage = pending.data();

    InRunRewards rewards;
    for (size_t i = 0; i < InRunRewards::kBoxesReadyPerRun; ++i)
        rewards.AddRewardToUnlock(i % 2 ? Origin::SuperMysteryBox : Origin::MysteryBox);
    EXPECT_EQ(pending.data(), storage) << "the list grew into the room kept";
    EXPECT_EQ(PlayerMysteryBox::StockedRewards(), 0u);
    // Two boxes of each kind follow from the alternating loop, so this list fits a
    // kBoxesReadyPerRun of 4.
    EXPECT_EQ(PendingOrigins(), (std::vector<Origin>{Origin::CharacterUnlock, Origin::SuperMysteryBox,
                                                     Origin::SuperMysteryBox, Origin::MysteryBox, Origin::MysteryBox}));
    // Starts at 1 to skip the CharacterUnlock reward, which came from Make and not from the stock.
    for (size_t i = 1; i < pending.size(); ++i) {
        EXPECT_NE(pending[i], pending[i - 1]) << "each box has a reward of its own";
        EXPECT_NE(pending[i]->rewardType, Item::_notset) << i;
        EXPECT_EQ(pending[i]->varnokAnalyticsSource, Info::ObtainableItemSource::InGame) << i;
    }
    // A box beyond those still gets its reward; the next run makes its stock again.
    rewards.AddRewardToUnlock(Origin::MysteryBox);
    // One unlock, four stocked boxes and one beyond the stock.
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 6);
    InRunRewards::PrepareForRun();
    EXPECT_EQ(PlayerMysteryBox::StockedRewards(), InRunRewards::kBoxesReadyPerRun);
}

// Three refusals in turn: no origin, no type, and a null pointer, which must be turned away before
// it is read.
TEST_F(RewardManagerTest, AReadyRewardNeedsAnOriginAndAType) {
    RewardManager::AddRewardToUnlock(Make(Origin::Notset));
    RewardManager::AddRewardToUnlock(Make(Origin::Award, Item::_notset));
    RewardManager::AddRewardToUnlock(RewardPtr{});
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_TRUE(announced.empty());
}

TEST_F(RewardManagerTest, OriginsConvertToTheirBoxKind) {
    struct Case {
        Origin origin;
        Box box;
        bool error;
    };
    const Case cases[] = {
        {Origin::WeeklyChallengeMysteryBox, Box::Normal, false},
        {Origin::CharacterEventSuperMysteryBox, Box::Super, false},
        {Origin::MysteryBoxMini, Box::Mini, false},
        {Origin::WeeklyChallengeTokenMysteryBox, Box::Token, false},
        {Origin::ZurEra, Box::Normal, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardManager::ConvertRewardOriginToBoxType(c.origin), c.box) << static_cast<int32_t>(c.origin);
    // ZurEra falls back to Normal, the same result a valid origin can give, so the log message is
    // what tells the fallback apart.
    EXPECT_TRUE(log->Contains("Unhandled reward origin ZurEra received when converting to box type."));
}

TEST_F(RewardManagerTest, WeeklyHuntRewardsAreListedInOrder) {
    const auto a = Make(Origin::WeeklyChallengeNormal);
    const auto b = Make(Origin::WeeklyChallengeNormal);
    RewardManager::AddRewardToUnlock(a);
    RewardManager::AddRewardToUnlock(Make(Origin::WeeklyChallengeMysteryBox));
    RewardManager::AddRewardToUnlock(b);
    // The weekly box queued between the two is left out, and a stays before b as both have the
    // same priority.
    EXPECT_EQ(RewardManager::GetWeeklyHuntRewardsToUnlock(), (std::vector<RewardPtr>{a, b}));
}

} // namespace

TEST_F(RewardManagerTest, ARewardPaidElsewhereDuringTheSilentPayoutIsNotPaidAgain) {
    // Paying the first reward can open a celebration that pays the others itself
    // (tokens that unlock a character); the silent payout must not pay those twice.
    const auto tokens = Make(Origin::Award, Item::token, 1);
    const auto coins = Make(Origin::PromoCode, Item::coins, 500);
    RewardManager::AddRewardToUnlock(tokens);
    RewardManager::AddRewardToUnlock(coins);
    screens.pays = true;
    std::vector<RewardPtr> paidOut;
    // Stands in for the celebration: on the tokens' event it pays the coins from inside the
    // running payout. The push comes before the nested call, so the tokens are recorded first, and
    // the comparison keeps the nested event from starting another payout.
    Connection c = RewardManager::OnRewardPaidOut.Subscribe([&](const RewardPtr& r) {
        paidOut.push_back(r);
        if (r == tokens) RewardManager::RewardPaidOut(coins);
    });
    RewardManager::PayoutNonMysteryBoxRewards();
    // The screens paid the first reward alone. The coins' single event came from the nested call,
    // so the payout has to notice that they left the list while it was running.
    EXPECT_EQ(screens.paid, std::vector<Origin>{Origin::Award});
    EXPECT_EQ(paidOut, (std::vector<RewardPtr>{tokens, coins}));
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
}
