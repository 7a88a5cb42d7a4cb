/*
 * Checks how InventorySave changes balances, powerup counts, upgrade tiers and pending rewards,
 * and which events follow from each change. The fixture subscribes to the three change events and
 * notes how many analytics events had been logged when a balance event was raised, which lets a
 * test compare the order of the two streams. Other tests cover the limits of the number type, save
 * data that lacks default entries, and the order and removal of pending rewards. The last test
 * takes the possessions through a save and a reload.
 */
#include <functional>
#include <string>
#include <vector>

#include "storage/save/SaveTestSupport.h"

#include "engine/CountedAllocations.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"

namespace {

using namespace UI::Screens::RewardManagement;
using Params = std::vector<std::pair<std::string, std::string>>;

class InventorySaveTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        SaveManager::Init();
        // The last added reward is static state that outlives a test, so it is cleared here and
        // again in TearDown. Otherwise a reward left by one test could show up in the next.
        InventorySave::SetLastAddedReward(nullptr);
        // Subscribing after Init keeps anything raised while the save system starts out of the
        // recorded lists.
        m_coins = InventorySave::coinsChanged.Subscribe([this] { Raised("coinsChanged"); });
        m_keys = InventorySave::keysChanged.Subscribe([this] { Raised("keysChanged"); });
        m_powerups = InventorySave::powerupsChanged.Subscribe(
            [this](UpgradeType type, int32_t count) { powerupEvents.emplace_back(type, count); });
    }
    void TearDown() override {
        InventorySave::SetLastAddedReward(nullptr);
        SaveTest::TearDown();
    }

    // What happened, in order: balance events and analytics events interleaved.
    std::vector<std::string> Timeline() const {
        std::vector<std::string> timeline;
        // Index of the next analytics event to copy. It carries on across both loops, so no event
        // is listed twice.
        size_t logged = 0;
        for (const auto& [name, analyticsBefore] : raised) {
            // Copies the analytics events that were logged before this balance event. With one
            // analytics event, a stored count of 1 puts it ahead of the balance event and a stored
            // count of 0 puts it after.
            for (; logged < analyticsBefore; ++logged)
                timeline.push_back(flurry.events[logged].name);
            timeline.push_back(name);
        }
        // What is left was logged after the last balance event, or without any balance event at
        // all.
        for (; logged < flurry.events.size(); ++logged)
            timeline.push_back(flurry.events[logged].name);
        return timeline;
    }
    // Turns the parameters into a list of pairs, so that names, values and their order can be
    // compared in a single check.
    static Params ParamsOf(const RecordedEvent& event) {
        return Params(event.parameters.begin(), event.parameters.end());
    }
    static std::shared_ptr<CelebrationReward> Reward(int64_t uid, CelebrationRewardOrigin origin) {
        auto reward = std::make_shared<CelebrationReward>();
        reward->Uid = uid;
        reward->CelebrationRewardOrigin = origin;
        return reward;
    }
    // Reduces the pending list to its uids, which is enough to check both its content and its
    // order.
    static std::vector<int64_t> PendingUids() {
        std::vector<int64_t> uids;
        for (const auto& reward : InventorySave::pendingRewards())
            uids.push_back(reward->Uid);
        return uids;
    }

    // Event name and the number of analytics events already logged when it was raised; Timeline
    // depends on that number.
    std::vector<std::pair<std::string, size_t>> raised;
    // Powerup type with the count passed along by the event.
    std::vector<std::pair<UpgradeType, int32_t>> powerupEvents;

private:
    // The size has to be taken at the moment of the event, because the analytics list goes on
    // growing afterwards.
    void Raised(const char* name) { raised.emplace_back(name, flurry.events.size()); }
    Connection m_coins, m_keys, m_powerups;
};

// Plain setters raise the change event even when the value stays the same, and they log nothing.
// The earn and spend calls also log one analytics event; it comes after the change event, except
// when keys are spent, where it comes first.
TEST_F(InventorySaveTest, BalanceOperationsWriteRaiseAndReportInOrder) {
    struct Case {
        const char* what;
        std::function<void()> run;
        int32_t coins;
        int32_t keys;
        std::vector<std::string> timeline;
        Params parameters;
    };
    // Every case starts from 0 coins and 5 keys. Spending 40 coins gives 0 - 40 = -40, as there is
    // no floor at zero, and earning -7 coins lowers the balance while it is still logged as
    // earned.
    const Case cases[] = {
        {"set coins", [] { InventorySave::SetCoins(100); }, 100, 5, {"coinsChanged"}, {}},
        {"set coins unchanged", [] { InventorySave::SetCoins(0); }, 0, 5, {"coinsChanged"}, {}},
        {"set keys", [] { InventorySave::SetKeys(9); }, 0, 9, {"keysChanged"}, {}},
        {"earn coins",
         [] { InventorySave::IncreaseCoins(250, "MysteryBoxFromBox"); },
         250,
         5,
         {"coinsChanged", "Soft currency earned"},
         {{"Amount", "250"}, {"currency_id", "Coins"}, {"source_id", "MysteryBoxFromBox"}}},
        {"spend coins beyond the balance",
         [] { InventorySave::DecreaseCoins(40, "jetpack", "tier2"); },
         -40,
         5,
         {"coinsChanged", "Soft currency spent"},
         {{"Amount", "40"}, {"currency_id", "Coins"}, {"item_id", "jetpack"}, {"item_id_2", "tier2"}}},
        {"earn keys",
         [] { InventorySave::IncreaseKeys(3, "video"); },
         0,
         8,
         {"keysChanged", "Soft currency earned"},
         {{"Amount", "3"}, {"currency_id", "Keys"}, {"source_id", "video"}}},
        {"spend keys logs first",
         [] { InventorySave::DecreaseKeys(2, "revive", ""); },
         0,
         3,
         {"Soft currency spent", "keysChanged"},
         {{"Amount", "2"}, {"currency_id", "Keys"}, {"item_id", "revive"}, {"item_id_2", ""}}},
        {"negative amounts are taken as given",
         [] { InventorySave::IncreaseCoins(-7, "migration"); },
         -7,
         5,
         {"coinsChanged", "Soft currency earned"},
         {{"Amount", "-7"}, {"currency_id", "Coins"}, {"source_id", "migration"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the starting balances straight into the record, which raises no event, and then
        // empties both recordings so that a case sees its own events alone.
        InventorySave::editCloud().coins = 0;
        InventorySave::editCloud().keys = 5;
        raised.clear();
        flurry.events.clear();
        c.run();
        EXPECT_EQ(InventorySave::coins(), c.coins);
        EXPECT_EQ(InventorySave::keys(), c.keys);
        EXPECT_EQ(Timeline(), c.timeline);
        if (!c.parameters.empty()) {
            // Stops here if the count is wrong, before the first event is read.
            ASSERT_EQ(flurry.events.size(), 1u);
            EXPECT_EQ(ParamsOf(flurry.events[0]), c.parameters);
        }
    }
}

// Sums that leave the int32_t range stop at its ends, in both directions.
TEST_F(InventorySaveTest, BalancesStopAtTheirLimits) {
    InventorySave::SetCoins(INT32_MAX - 1);
    InventorySave::IncreaseCoins(10, "s");
    EXPECT_EQ(InventorySave::coins(), INT32_MAX);
    InventorySave::SetKeys(INT32_MIN + 1);
    InventorySave::DecreaseKeys(10, "i", "j");
    EXPECT_EQ(InventorySave::keys(), INT32_MIN);
    InventorySave::SetCoins(0);
    // 0 - INT32_MIN is 2147483648, one more than INT32_MAX. The amount cannot be negated in 32
    // bits, so the difference needs a wider type before it is limited.
    InventorySave::DecreaseCoins(INT32_MIN, "i", "j");
    EXPECT_EQ(InventorySave::coins(), INT32_MAX);
}

// With 30 coins waiting, the balance goes from 10 to 40, the waiting amount drops to 0 and one
// event is raised. With 0 or -5 nothing changes, and the -5 stays where it is.
TEST_F(InventorySaveTest, RunCoinsAreCreditedOnlyWhenThereAreAny) {
    struct Case {
        int32_t unrewarded;
        int32_t coins;
        int32_t left;
        size_t events;
    };
    for (Case c : {Case{0, 10, 0, 0}, Case{-5, 10, -5, 0}, Case{30, 40, 0, 1}}) {
        InventorySave::editCloud().coins = 10;
        InventorySave::SetUnrewardedCoins(c.unrewarded);
        // Cleared after the setup, so that only what RewardUnrewardedCoins raises is counted.
        raised.clear();
        InventorySave::RewardUnrewardedCoins();
        EXPECT_EQ(InventorySave::coins(), c.coins) << c.unrewarded;
        EXPECT_EQ(InventorySave::unrewardedCoins(), c.left) << c.unrewarded;
        EXPECT_EQ(raised.size(), c.events) << c.unrewarded;
    }
    // Crediting run coins is not logged to analytics, unlike IncreaseCoins.
    EXPECT_TRUE(flurry.events.empty());
}

// A new save starts with 3 hoverboards and 5 keys. Calls that cannot apply are ignored without an
// event: a jetpack is not counted as a powerup, and a headstart cannot be used when there are
// none.
TEST_F(InventorySaveTest, PowerupCountsChangeOnlyForHeldTypes) {
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 3);
    EXPECT_EQ(InventorySave::keys(), 5);

    InventorySave::IncreaseAmount(UpgradeType::jetpack, 1);
    InventorySave::Use(UpgradeType::headstart2000);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::jetpack), 0);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::headstart2000), 0);
    // Neither the refused increase nor the read of the amount may leave an entry behind.
    EXPECT_FALSE(InventorySave::cloud().powerups.contains(UpgradeType::jetpack));
    EXPECT_TRUE(powerupEvents.empty());

    InventorySave::Use(UpgradeType::hoverboard);
    InventorySave::IncreaseAmount(UpgradeType::headstart2000, 2);
    // The event carries the new count and not the change: 3 - 1 = 2 hoverboards, then 0 + 2 = 2
    // headstarts.
    const std::vector<std::pair<UpgradeType, int32_t>> expected{{UpgradeType::hoverboard, 2},
                                                                {UpgradeType::headstart2000, 2}};
    EXPECT_EQ(powerupEvents, expected);
}

TEST_F(InventorySaveTest, AConsumableMissingFromAnOlderSaveCanStillBeGranted) {
    // A migrated map without the default entries.
    InventorySave::editCloud().powerups = {{UpgradeType::headstart2000, 1}};
    // The hoverboard entry is gone from the map, so the grant creates it and counts from 0, giving
    // 2 and not the 3 + 2 of a new save.
    InventorySave::IncreaseAmount(UpgradeType::hoverboard, 2);
    InventorySave::IncreaseAmount(UpgradeType::scorebooster, 1);
    InventorySave::IncreaseAmount(UpgradeType::mysterybox, 1); // not a consumable
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 2);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::scorebooster), 1);
    EXPECT_FALSE(InventorySave::cloud().powerups.contains(UpgradeType::mysterybox));
    // The refused mystery box raises no event either.
    const std::vector<std::pair<UpgradeType, int32_t>> expected{{UpgradeType::hoverboard, 2},
                                                                {UpgradeType::scorebooster, 1}};
    EXPECT_EQ(powerupEvents, expected);
}

// Tiers exist for upgrades only. Raising the tier of a hoverboard, which is a consumable, creates
// no entry, and its tier still reads as 0.
TEST_F(InventorySaveTest, TiersRiseOnlyForUpgrades) {
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::jetpack), 0);
    InventorySave::IncreaseTier(UpgradeType::jetpack);
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::jetpack), 1);
    InventorySave::IncreaseTier(UpgradeType::hoverboard);
    EXPECT_FALSE(InventorySave::upgrades().contains(UpgradeType::hoverboard));
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::hoverboard), 0);

    // An older save that lost an upgrade's entry: a bought tier still applies.
    InventorySave::upgrades().erase(UpgradeType::coinmagnet);
    // Resetting an upgrade without an entry does not create one. IncreaseTier does, and counts
    // from 0.
    InventorySave::ResetTier(UpgradeType::coinmagnet);
    EXPECT_FALSE(InventorySave::upgrades().contains(UpgradeType::coinmagnet));
    InventorySave::IncreaseTier(UpgradeType::coinmagnet);
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::coinmagnet), 1);

    InventorySave::ResetTier(UpgradeType::jetpack);
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::jetpack), 0);
    // Tier changes do not pass through the powerup event.
    EXPECT_TRUE(powerupEvents.empty());
}

// A lower priority number comes first, and equal numbers keep the order in which they were added.
// Reward 11 has priority 1 and moves ahead of 10, while 12 shares priority 2 with 10 and stays
// behind it.
TEST_F(InventorySaveTest, PendingRewardsKeepAStablePriorityOrder) {
    const auto priority = [](CelebrationRewardOrigin origin) {
        return origin == CelebrationRewardOrigin::CharacterUnlock ? 1 : 2;
    };
    InventorySave::AddPendingReward(Reward(10, CelebrationRewardOrigin::MysteryBox), priority);
    InventorySave::AddPendingReward(Reward(11, CelebrationRewardOrigin::CharacterUnlock), priority);
    InventorySave::AddPendingReward(Reward(12, CelebrationRewardOrigin::Award), priority);
    EXPECT_EQ(PendingUids(), (std::vector<int64_t>{11, 10, 12}));
    // The last added reward follows the order of the calls, not the position in the list.
    EXPECT_EQ(InventorySave::lastAddedReward()->Uid, 12);

    // The same uid again changes neither the list nor the last added reward.
    InventorySave::AddPendingReward(Reward(11, CelebrationRewardOrigin::Award), priority);
    EXPECT_EQ(PendingUids(), (std::vector<int64_t>{11, 10, 12}));
    EXPECT_EQ(InventorySave::lastAddedReward()->Uid, 12);
}

// A run's boxes are added mid-run: with room kept they take nothing from the heap
// (std::stable_sort took a buffer on every add), and a list loaded out of order
// still comes out in a stable priority order.
TEST_F(InventorySaveTest, PendingRewardsAddedIntoKeptRoomTakeNothingFromTheHeapAndStayInOrder) {
    const auto priority = [](CelebrationRewardOrigin origin) {
        return origin == CelebrationRewardOrigin::CharacterUnlock ? 1 : 2;
    };
    // As a file may hold them: a box before an unlock.
    InventorySave::pendingRewards().push_back(Reward(20, CelebrationRewardOrigin::MysteryBox));
    InventorySave::pendingRewards().push_back(Reward(21, CelebrationRewardOrigin::CharacterUnlock));
    InventorySave::pendingRewards().push_back(Reward(22, CelebrationRewardOrigin::SuperMysteryBox));
    // The rewards are built before the heap is watched, so their own allocations are not counted.
    const std::shared_ptr<CelebrationReward> added[] = {Reward(23, CelebrationRewardOrigin::MysteryBox),
                                                        Reward(24, CelebrationRewardOrigin::CharacterUnlock),
                                                        Reward(25, CelebrationRewardOrigin::Award)};
    // Has to come before the scope opens: growing the list's storage is itself an allocation, and
    // the three adds below must fit into the room made here.
    InventorySave::KeepRoomForPendingRewards(std::size(added));
    enginetest::AllocationScope heap;
    for (const auto& reward : added)
        InventorySave::AddPendingReward(reward, priority);
    EXPECT_EQ(heap.Made(), 0);
    // The unlocks 21 and 24 come first, then 20, 22, 23 and 25 in the order they arrived. The list
    // was out of order before the first add, so putting a new reward in its place is not enough;
    // the older entries have to be ordered too.
    EXPECT_EQ(PendingUids(), (std::vector<int64_t>{21, 24, 20, 22, 23, 25}));
}

// A reward is removed by uid if that uid is in the list. If not, and its origin is one of the two
// box kinds used here, the first pending box of the same kind goes in its place.
TEST_F(InventorySaveTest, RemovingARewardFallsBackToTheFirstBoxOfItsKind) {
    // One priority for all, so the list stays in the order of the adds: 1, 2, 3, 4.
    const auto flat = [](CelebrationRewardOrigin) { return 0; };
    InventorySave::AddPendingReward(Reward(1, CelebrationRewardOrigin::SuperMysteryBox), flat);
    InventorySave::AddPendingReward(Reward(2, CelebrationRewardOrigin::MysteryBox), flat);
    InventorySave::AddPendingReward(Reward(3, CelebrationRewardOrigin::MysteryBox), flat);
    InventorySave::AddPendingReward(Reward(4, CelebrationRewardOrigin::Award), flat);

    struct Case {
        int64_t uid;
        CelebrationRewardOrigin origin;
        std::vector<int64_t> left;
    };
    // The cases build on each other. Uid 99 as an Award removes nothing, but as a MysteryBox it
    // takes reward 2, the first of that kind. Uid 98 as a SuperMysteryBox takes reward 1, and
    // repeating it finds no such box left. Uid 4 is matched by uid alone, although its origin is
    // given as Notset.
    const Case cases[] = {
        {99, CelebrationRewardOrigin::Award, {1, 2, 3, 4}},
        {99, CelebrationRewardOrigin::MysteryBox, {1, 3, 4}},
        {98, CelebrationRewardOrigin::SuperMysteryBox, {3, 4}},
        {98, CelebrationRewardOrigin::SuperMysteryBox, {3, 4}},
        {4, CelebrationRewardOrigin::Notset, {3}},
    };
    for (const Case& c : cases) {
        InventorySave::RemovePendingReward(*Reward(c.uid, c.origin));
        EXPECT_EQ(PendingUids(), c.left) << c.uid;
    }
    // The last added reward (uid 4) was removed and is forgotten with it.
    EXPECT_EQ(InventorySave::lastAddedReward(), nullptr);
}

// The last added reward is forgotten only when it is the one removed; taking out reward 1 leaves
// reward 2 in place.
TEST_F(InventorySaveTest, RemovingAnotherRewardKeepsTheLastAdded) {
    const auto flat = [](CelebrationRewardOrigin) { return 0; };
    InventorySave::AddPendingReward(Reward(1, CelebrationRewardOrigin::Award), flat);
    InventorySave::AddPendingReward(Reward(2, CelebrationRewardOrigin::Award), flat);
    InventorySave::RemovePendingReward(*Reward(1, CelebrationRewardOrigin::Award));
    EXPECT_EQ(InventorySave::lastAddedReward()->Uid, 2);
}

// Counts the unlocked outfits and not the characters: 2 + 0 + 3's single entry makes 3, and a
// character with an empty list adds nothing.
TEST_F(InventorySaveTest, OutfitCountAddsUpEveryCharactersList) {
    EXPECT_EQ(InventorySave::GetOutfitCount(), 0);
    InventorySave::unlockedOutfits()[Characters::CharacterId::rivet] = {1, 2};
    InventorySave::unlockedOutfits()[Characters::CharacterId::dusk] = {};
    InventorySave::unlockedOutfits()[Characters::CharacterId::lucy] = {3};
    EXPECT_EQ(InventorySave::GetOutfitCount(), 3);
}

// Changes one value of several kinds, so that a field left out when writing or reading the record
// shows up after the reload.
TEST_F(InventorySaveTest, PossessionsSurviveASaveAndAReload) {
    InventorySave::IncreaseCoins(120, "run");
    InventorySave::IncreaseTier(UpgradeType::supersneakers);
    InventorySave::IncreaseAmount(UpgradeType::scorebooster, 2);
    InventorySave::AddPendingReward(Reward(77, CelebrationRewardOrigin::ZurEra), [](auto) { return 0; });
    InventorySave::unlockedCharacters().push_back(Characters::CharacterId::lucy);
    SaveManager::Save();
    SaveManager::Load();
    EXPECT_EQ(InventorySave::coins(), 120);
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::supersneakers), 1);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::scorebooster), 2);
    EXPECT_EQ(PendingUids(), std::vector<int64_t>{77});
    EXPECT_EQ(InventorySave::unlockedCharacters().back(), Characters::CharacterId::lucy);
    // Load may put other records in place, so this checks that the facade and the active save game
    // still agree.
    EXPECT_EQ(InventorySave::cloud().coins, SaveManager::activeSaveGame()->cloud().coins);
}

} // namespace
