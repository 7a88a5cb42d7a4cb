// What the celebration pays for each reward it reveals, and that a reward is paid
// once across launches, whenever the launch ends.
#include "ui/rewards/CelebrationRewardPayout.h"
#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "progression/collection/CharacterManager.h"
#include "progression/missions/MissionType.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/Characters.h"
#include "progression/records/PurchaseData.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "support/FileTestSupport.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Reward = CelebrationRewardPayout::Reward;
using RewardPtr = std::shared_ptr<Reward>;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;
using Source = UI::Screens::RewardManagement::UnlockItemSource;

// Records each event as its name followed by " key=value" for each parameter, in the map's order.
class Events : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// Gives each test a save folder of its own, a payout to call, and two witnesses: the analytics
// lines and the number of paid-out reports. Launch can be called again inside a test to stand for
// closing and starting the game.
class CelebrationRewardPayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both storage paths must point at the test's folder before Launch, which loads the save
        // from there.
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        Launch();
        // Installed after the first launch, so events holds nothing that starting up may have
        // logged.
        Flurry::Install(&events);
        // The subscription has to last through later launches: the table test relaunches after
        // each case and still counts the report of the next one.
        paidOut = RewardManager::OnRewardPaidOut.Subscribe([this](const RewardPtr&) { ++reports; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is disconnected before anything else is taken
        // down.
        paidOut = {};
        Flurry::Remove(&events);
        CharacterManager::ResetForTests();
        MissionsManager::ResetForTests();
        RewardManager::ResetForTests();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    // A launch over the test's folder: what the last save wrote, nothing else.
    static void Launch() {
        // Outstanding writes must finish before the managers are reset, otherwise Init could read
        // the folder as it was before the last save.
        SaveManager::WaitForWrites();
        CharacterManager::ResetForTests();
        MissionsManager::ResetForTests();
        RewardManager::ResetForTests();
        SaveManager::ResetForTests();
        // The save is loaded first and the characters are set up after it, on top of the loaded
        // state.
        SaveManager::Init();
        CharacterManager::Init();
    }
    static RewardPtr Make(Origin origin, Type type, int32_t amount) {
        auto reward = std::make_shared<Reward>();
        reward->CelebrationRewardOrigin = origin;
        reward->rewardType = type;
        reward->amount = amount;
        return reward;
    }
    // Reads the saved queue itself, so it shows whether a payout took its reward off the list.
    static size_t Pending() { return InventorySave::pendingRewards().size(); }
    // What the celebration over the game over shows and pays: every pending reward.
    void CelebrateAll() {
        // Raised for the length of the call so that the manager hands out the whole queue, then
        // lowered again so that later calls in the test start from the usual state.
        RewardManager::canShowMultipleQueuedCelebrations = true;
        for (const RewardPtr& reward : RewardManager::GetRewardsToUnlockForCelebration())
            payout.PayoutReward(reward, true, false);
        RewardManager::canShowMultipleQueuedCelebrations = false;
    }

    TempFolder folder;
    Events events;
    CelebrationRewardPayout payout;
    int reports = 0;
    engine::Connection paidOut;
};

// Each row is queued, paid and relaunched. The row gives the expected change in each balance, and
// removed says whether the reward leaves the queue and is reported.
TEST_F(CelebrationRewardPayoutTest, EachTypeIsCreditedAndReportedPaid) {
    struct Case {
        const char* name;
        RewardPtr reward;
        bool multiplied;
        int32_t coins, keys, hoverboards, jackpots;
        bool removed;
    };
    // Built ahead of the table because a powerup also needs its upgrade type, which decides the
    // inventory count that grows.
    RewardPtr boards = Make(Origin::MysteryBox, Type::powerup, 2);
    boards->upgradeType = UpgradeType::hoverboard;
    // The rows sit on both sides of the jackpot limits: 100000 counts for a mystery box and 99999
    // does not, 300000 counts for a super box and 299999 does not. A mini box has no limit, so
    // even 500000 is plain coins. The multiplied extra pays 100000 coins yet counts no jackpot,
    // and its reward stays queued.
    const Case cases[] = {
        {"a box's coins", Make(Origin::MysteryBox, Type::coins, 750), false, 750, 0, 0, 0, true},
        {"a jackpot", Make(Origin::MysteryBox, Type::coins, 100000), false, 100000, 0, 0, 1, true},
        {"one coin short of it", Make(Origin::MysteryBox, Type::coins, 99999), false, 99999, 0, 0, 0, true},
        {"a super box's jackpot", Make(Origin::SuperMysteryBox, Type::coins, 300000), false, 300000, 0, 0, 1, true},
        {"a super box's short of it", Make(Origin::SuperMysteryBox, Type::coins, 299999), false, 299999, 0, 0, 0, true},
        {"a mini box never", Make(Origin::MysteryBoxMini, Type::coins, 500000), false, 500000, 0, 0, 0, true},
        {"a multiplied extra", Make(Origin::MysteryBox, Type::coins, 100000), true, 100000, 0, 0, 0, false},
        {"keys", Make(Origin::MysteryBox, Type::keys, 3), false, 0, 3, 0, 0, true},
        {"hoverboards", boards, false, 0, 0, 2, 0, true},
        {"a medal pays nothing", Make(Origin::WeeklyChallengeNormal, Type::medal, 1), false, 0, 0, 0, 0, true},
        {"a character pays nothing here", Make(Origin::CharacterUnlock, Type::character, 1), false, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::AddRewardToUnlock(c.reward);
        ASSERT_EQ(Pending(), 1u);
        // Balances add up from case to case, so each is read before the payout and only the
        // difference is compared.
        const int32_t coins = InventorySave::coins(), keys = InventorySave::keys();
        const int32_t hoverboards = InventorySave::GetAmount(UpgradeType::hoverboard);
        const int32_t jackpots = StatTools::GetValue(Stat::JackpotsWon);
        const int32_t total = StatTools::GetValue(Stat::TotalJackpotsWon);
        // Zeroed after queueing, so that just the reports of this payout are counted.
        reports = 0;
        // An ordinary payout passes true and false, a multiplied extra false and true. The extra
        // must credit its coins without taking the reward off the queue or reporting it paid.
        payout.PayoutReward(c.reward, !c.multiplied, c.multiplied);
        EXPECT_EQ(InventorySave::coins() - coins, c.coins);
        EXPECT_EQ(InventorySave::keys() - keys, c.keys);
        EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard) - hoverboards, c.hoverboards);
        EXPECT_EQ(StatTools::GetValue(Stat::JackpotsWon) - jackpots, c.jackpots);
        // Both jackpot statistics must move together, by one or not at all.
        EXPECT_EQ(StatTools::GetValue(Stat::TotalJackpotsWon) - total, c.jackpots);
        EXPECT_EQ(reports, c.removed ? 1 : 0);
        EXPECT_EQ(Pending(), c.removed ? 0u : 1u);
        EXPECT_FALSE(payout.IsRewardingJackpot()) << "a payout ends the jackpot";
        // Saved with it: the next launch reads the same.
        const int32_t paid = InventorySave::coins();
        // The test calls no save between the payout and this launch, so coins and queue survive
        // only if the payout itself saved them.
        Launch();
        EXPECT_EQ(InventorySave::coins(), paid);
        EXPECT_EQ(Pending(), c.removed ? 0u : 1u);
        // The multiplied case leaves its reward waiting. Without this the next case would find two
        // pending rewards and stop at its first assertion.
        InventorySave::pendingRewards().clear();
    }
}

// The source is put together from up to three parts: the origin's name, "From" with the source id,
// and "From" with the unlock source.
TEST_F(CelebrationRewardPayoutTest, CoinsAndKeysNameTheirSource) {
    struct Case {
        Origin origin;
        std::optional<std::string> sourceId;
        Source unlock;
        std::string expected;
    };
    // A missing id and an unlock source of NotSet add nothing. For a bundle or a promo code the id
    // takes the place of the origin's name, so "CODE" gives "CODEFromPromoCode" and not a text
    // that begins with the origin.
    const Case cases[] = {
        {Origin::MysteryBox, std::nullopt, Source::NotSet, "MysteryBox"},
        {Origin::MysteryBox, "X", Source::VideoAdPrizeHome, "MysteryBoxFromXFromVideoAdPrizeHome"},
        {Origin::SuperMysteryBox, "", Source::NotSet, "SuperMysteryBox"},
        {Origin::TokenMysteryBox, "shop", Source::NotSet, "TokenMysteryBoxFromshop"},
        {Origin::MysteryBoxMini, "gift", Source::GameOver, "MysteryBoxMiniFromgiftFromGameOver"},
        {Origin::BundleUnlock, "bundle_starter", Source::NotSet, "bundle_starter"},
        {Origin::PromoCode, "CODE", Source::PromoCode, "CODEFromPromoCode"},
        {Origin::Award, std::nullopt, Source::FreeCoins, "AwardFromFreeCoins"},
    };
    for (const Case& c : cases) {
        RewardPtr reward = Make(c.origin, Type::coins, 10);
        reward->tessalAnalyticsSourceId = c.sourceId;
        reward->unlockItemSource = c.unlock;
        // The source is worked out from the reward alone, so nothing is queued or paid here.
        EXPECT_EQ(CelebrationRewardPayout::GetCelebrationRewardSource(*reward), c.expected);
    }
}

TEST_F(CelebrationRewardPayoutTest, TokensGoToTheirCharacterAndAreReported) {
    // Takes the first character in the data that is unlocked by tokens, so the test depends on no
    // particular one. The assertion below stops it if there is none.
    std::optional<Characters::CharacterId> character;
    for (const auto& [id, model] : Characters::characterData())
        if (model.unlockType == PurchaseData::UnlockType::Tokens && !character) character = id;
    ASSERT_TRUE(character);
    RewardPtr tokens = Make(Origin::MysteryBox, Type::token, 2);
    tokens->characterId = *character;
    const int32_t before = CharacterManager::GetCollectedTokens(*character);
    // The reward was never queued: the payout credits what it is given, whether or not it waits in
    // the save.
    payout.PayoutReward(tokens, true, false);
    EXPECT_EQ(CharacterManager::GetCollectedTokens(*character), before + 2);
    const std::string name = boost::describe::enum_to_string(*character, "?");
    // The whole list is compared, so this must be the one event the payout logs. Both values carry
    // the amount after a semicolon, here 2.
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"Character Token Obtained TokenInfo=" + name + ";2 Source=MysteryBox;2"}));
}

// IsJackpot does more than answer: a yes also raises the flag that IsRewardingJackpot reads, and
// it stays up until a payout lowers it.
TEST_F(CelebrationRewardPayoutTest, TheJackpotTestHoldsTheFlagUntilThePayout) {
    struct Case {
        Origin origin;
        Type type;
        int32_t amount;
        bool jackpot;
    };
    // Weekly and character event boxes follow the limit of the box they stand for: 100000 for the
    // plain one, 300000 for the super one. Keys are no jackpot at any row's amount, nor are a
    // bundle's coins, even a million.
    const Case cases[] = {
        {Origin::MysteryBox, Type::coins, 100000, true},
        {Origin::WeeklyChallengeMysteryBox, Type::coins, 100000, true},
        {Origin::WeeklyChallengeSuperMysteryBox, Type::coins, 299999, false},
        {Origin::CharacterEventSuperMysteryBox, Type::coins, 300000, true},
        {Origin::MysteryBox, Type::keys, 100000, false},
        {Origin::BundleUnlock, Type::coins, 1000000, false},
    };
    for (const Case& c : cases) {
        // A new payout for each row, since a flag raised by one row would still be up when the
        // next expects it down.
        CelebrationRewardPayout fresh;
        EXPECT_EQ(fresh.IsJackpot(*Make(c.origin, c.type, c.amount)), c.jackpot);
        EXPECT_EQ(fresh.IsRewardingJackpot(), c.jackpot);
    }
}

// The prize waits in the save until the celebration pays it: a launch that ends
// before then keeps it waiting, and once paid no celebration pays it again.
TEST_F(CelebrationRewardPayoutTest, APrizeIsPaidOnceWhenTheLaunchEndsBeforeOrAfterThePayout) {
    const int32_t before = InventorySave::coins();
    RewardManager::AddRewardToUnlock(Make(Origin::MysteryBox, Type::coins, 400));
    RewardManager::AddRewardToUnlock(Make(Origin::MysteryBox, Type::keys, 1));
    const int32_t keys = InventorySave::keys();
    // Writes the queue out explicitly, because at this point no payout has run that would save it.
    SaveManager::Save();
    Launch(); // ended between the queueing and the celebration
    ASSERT_EQ(Pending(), 2u);
    // Queueing alone must not credit the coins. They arrive with the celebration below.
    EXPECT_EQ(InventorySave::coins(), before);
    CelebrateAll();
    EXPECT_EQ(Pending(), 0u);
    // No save is called here either: the payouts must have written the balances and the emptied
    // queue together. If only the coins were written, the next celebration would pay them again.
    Launch(); // ended right after the celebration
    EXPECT_EQ(InventorySave::coins(), before + 400);
    EXPECT_EQ(InventorySave::keys(), keys + 1);
    EXPECT_EQ(Pending(), 0u);
    // The queue loaded from the save is empty, so this celebration has nothing to pay and the
    // balance stays at 400 above the start.
    CelebrateAll();
    Launch();
    EXPECT_EQ(InventorySave::coins(), before + 400) << "never twice";
}

TEST_F(CelebrationRewardPayoutTest, CoinsPaidCountTowardTheCoinMissions) {
    MissionsManager& missions = MissionsManager::Instance();
    // Returns the progress of the first coin-earning mission, or -1 when the current set has none.
    // The assertion below turns that -1 into a clear failure before it is used as a starting
    // value.
    const auto earning = [&] {
        for (const MissionInfo& info : missions.GetMissionInfo())
            if (info.mission.type == MissionType::EarnCoin) return info.progress;
        return -1;
    };
    const int32_t progress = earning();
    ASSERT_GE(progress, 0) << "a new save's first set earns coins";
    payout.PayoutReward(Make(Origin::MysteryBox, Type::coins, 120), true, false);
    // Progress grows by the coins paid, so 120 coins add 120 and not one step for the reward.
    EXPECT_EQ(earning(), progress + 120);
}

// The payout has one path that reports and unqueues a reward, and a tournament prize must pass
// through it a single time.
TEST_F(CelebrationRewardPayoutTest, ATournamentPrizeIsReportedPaidOnce) {
    RewardPtr prize = Make(Origin::ZurEra, Type::zurEra, 1);
    RewardManager::AddRewardToUnlock(prize);
    // Set back after queueing, so the count below belongs to the payout alone.
    reports = 0;
    payout.PayoutReward(prize, true, false);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Pending(), 0u);
}

} // namespace
