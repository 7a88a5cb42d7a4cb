/*
 * Follows a single award through its states, from a fresh record to a finished Diamond. An award
 * tracks two tiers: the active one, which is shown and paid out, and the progress one, which is
 * being measured and can run ahead of it. Statistics push the measured tier forward, and
 * RewardPayedOut lets the shown tier catch up one step at a time. Expect checks both tiers and
 * their states together after each step. The saved record is shared with the award, so tests can
 * start from any state and see what was written back.
 */
#include "progression/AwardsFixture.h"

#include "foundation/utilities/time/CDateTime.h"
#include "progression/awards/kinds/StatAward.h"

namespace {

// One award built on its own, as the manager would, with its change events counted.
class AwardStateTest : public AwardsTest {
protected:
    // The parameter hides the member of the same name, hence this->record. It is taken by value,
    // so a test can pass the fixture's own record and build a second award that carries on from
    // it. The award is created but not activated.
    StatAward& Make(AwardId id, std::shared_ptr<PersistentAwardProgress> record = nullptr) {
        this->record = record ? std::move(record) : std::make_shared<PersistentAwardProgress>();
        award = std::make_unique<StatAward>(Data(id), this->record, [this](Award&) { ++changes; });
        return *award;
    }
    // The measured tier's state is read from the record, the other three values through the award.
    void Expect(Tier active, State activeState, Tier progress, State progressState, const char* when) {
        EXPECT_EQ(award->activeTierType(), active) << when;
        EXPECT_EQ(award->awardState(), activeState) << when;
        EXPECT_EQ(award->progressTierType(), progress) << when;
        EXPECT_EQ(record->currentProgressAwardState, progressState) << when;
    }
    // Sets the total and does not add to it: Keys(16) after Keys(7) means nine more keys.
    static void Keys(int32_t value) { StatTools::SetValue(Stat::KeysCollected, value); }

    std::shared_ptr<PersistentAwardProgress> record;
    std::unique_ptr<StatAward> award;
    int changes = 0;
};

constexpr AwardId kKeys = AwardId::PICK_X_KEYS_INGAME; // 10, 25, 50, 100 keys from each tier's start

} // namespace

TEST_F(AwardStateTest, AFreshRecordBeginsAtBronzeCountingFromNow) {
    Keys(7);
    // Activation saves the 7 keys already held as the offset. Bronze needs 10 more, so 16 keys
    // give 9 of 10, or 90 percent, and 17 complete it.
    Make(kKeys).Activate();
    Expect(Tier::Bronze, State::InProgress, Tier::Bronze, State::InProgress, "activated");
    EXPECT_EQ(record->statOffset.at(Stat::KeysCollected), 7);
    EXPECT_TRUE(record->hasMigratedToUseStatOffset);
    Keys(16);
    Expect(Tier::Bronze, State::InProgress, Tier::Bronze, State::InProgress, "one short");
    EXPECT_EQ(award->GetProgressAsPercentage(), 90);
    Keys(17);
    Expect(Tier::Bronze, State::Collectible, Tier::Silver, State::InProgress, "bronze met");
}

TEST_F(AwardStateTest, TiersMetAheadOfCollectionArePaidOutOneAtATime) {
    Keys(0);
    Make(kKeys).Activate();
    Keys(10);
    Expect(Tier::Bronze, State::Collectible, Tier::Silver, State::InProgress, "bronze met");
    EXPECT_EQ(record->statOffset.at(Stat::KeysCollected), 10) << "silver counts from its own start";
    EXPECT_EQ(award->lastStateChangeDateTime(), Tessal::CDateTime::UtcNow());
    // Silver began at 10 keys and needs 25 more, so it is met at 35. The shown tier stays at
    // Bronze until its reward is collected.
    Keys(35);
    Expect(Tier::Bronze, State::Collectible, Tier::Gold, State::InProgress, "silver met too");
    EXPECT_EQ(screens.slideIns, (std::vector<Tier>{Tier::Bronze, Tier::Silver}));
    EXPECT_EQ(TiersLogged(kKeys), (std::vector<std::string>{"1", "2"})) << "the tier just met, as the slide-in";
    // The reward belongs to the shown tier: 3 for Bronze although Gold is being measured, then 5
    // once Silver is shown.
    EXPECT_EQ(award->reward(), 3);

    award->RewardPayedOut();
    Expect(Tier::Silver, State::Collectible, Tier::Gold, State::InProgress, "bronze collected");
    EXPECT_TRUE(PlayerSave::awardHasPayedOut().at(kKeys));
    EXPECT_EQ(award->reward(), 5);
    // The shown tier now reaches the measured one and takes over its state, so Gold is in progress
    // and has nothing to pay.
    award->RewardPayedOut();
    Expect(Tier::Gold, State::InProgress, Tier::Gold, State::InProgress, "silver collected");
    const int before = changes;
    // With nothing collectible the call changes no state and raises no change event.
    award->RewardPayedOut();
    Expect(Tier::Gold, State::InProgress, Tier::Gold, State::InProgress, "nothing to collect");
    EXPECT_EQ(changes, before);
}

TEST_F(AwardStateTest, MeetingDiamondFinishesTheAwardAndCollectingItStampsTheTime) {
    auto saved = std::make_shared<PersistentAwardProgress>();
    saved->activeTierType = saved->progressTierType = Tier::Diamond;
    saved->currentActiveAwardState = saved->currentProgressAwardState = State::InProgress;
    saved->statOffset[Stat::KeysCollected] = 0;
    saved->hasMigratedToUseStatOffset = true;
    Make(kKeys, saved).Activate();
    Keys(100);
    // No tier follows Diamond, so the measured tier stays there as finished while the shown one
    // waits to be collected.
    Expect(Tier::Diamond, State::Collectible, Tier::Diamond, State::Finished, "diamond met");
    EXPECT_EQ(Logged("Award completed"), 1u);
    EXPECT_EQ(TiersLogged(kKeys), std::vector<std::string>{"4"});

    // The clock moves on between meeting and collecting, so the time checked below can only be
    // that of the collection.
    clock.Advance(60);
    award->RewardPayedOut();
    Expect(Tier::Diamond, State::Finished, Tier::Diamond, State::Finished, "diamond collected");
    EXPECT_EQ(record->lastActiveStateChangeDateTime, Tessal::CDateTime::UtcNow());
    Keys(500);
    EXPECT_EQ(screens.slideIns.size(), 1u) << "a finished award listens to nothing";
}

TEST_F(AwardStateTest, TiersAlreadyMetAtActivationCompleteInOneCall) {
    // Counted absolutely: 3, 7, 15, 24 ranks.
    StatTools::SetValue(Stat::ZurEraRank1, 8);
    // The 8 ranks are set before activation, so both goals they reach, 3 and 7, are met inside
    // this call. Gold needs 15 and stays in progress.
    Make(AwardId::ZURERA_RANK_1).Activate();
    Expect(Tier::Bronze, State::Collectible, Tier::Gold, State::InProgress, "two tiers met at once");
    EXPECT_EQ(screens.slideIns, (std::vector<Tier>{Tier::Bronze, Tier::Silver}));
    // Each tier completed is logged on its own, even when one call completes several.
    EXPECT_EQ(Logged("Award tier completed"), 2u);
    EXPECT_EQ(Logged("Award tier completed time"), 2u);
}

TEST_F(AwardStateTest, AFinishedRecordBelowTheLastTierIsReopenedAtTheNextTier) {
    struct Case {
        Tier savedActive;
        Tier active;
        State activeState;
        State progressState;
    } cases[] = {
        {Tier::Gold, Tier::Diamond, State::InProgress, State::InProgress},
        {Tier::Diamond, Tier::Diamond, State::Finished, State::Finished},
    };
    // A finished Gold is not the end, so both tiers move on to Diamond in progress. A finished
    // Diamond has no next tier and stays as it was.
    for (const Case& c : cases) {
        auto saved = std::make_shared<PersistentAwardProgress>();
        saved->activeTierType = saved->progressTierType = c.savedActive;
        saved->currentActiveAwardState = saved->currentProgressAwardState = State::Finished;
        Make(kKeys, saved).Activate();
        award->SetBackToInProgress();
        Expect(c.active, c.activeState, Tier::Diamond, c.progressState,
               boost::describe::enum_to_string(c.savedActive, "?"));
    }
}

TEST_F(AwardStateTest, TheExactTierIsTheHighestMetSoFar) {
    struct Case {
        Tier progress;
        State progressState;
        Tier asked;
        bool exact;
    } cases[] = {
        {Tier::Diamond, State::InProgress, Tier::Gold, true},  {Tier::Diamond, State::Finished, Tier::Gold, false},
        {Tier::Diamond, State::Finished, Tier::Diamond, true}, {Tier::Diamond, State::InProgress, Tier::Diamond, false},
        {Tier::Silver, State::InProgress, Tier::Bronze, true}, {Tier::Bronze, State::InProgress, Tier::Bronze, false},
        {Tier::Silver, State::InProgress, Tier::Gold, false},
    };
    // The highest tier met is the one below the measured tier, or Diamond itself once it is
    // finished. While Silver is measured the answer is Bronze, while Bronze is measured no tier
    // matches, and a finished Diamond no longer matches Gold.
    for (const Case& c : cases) {
        auto saved = std::make_shared<PersistentAwardProgress>();
        saved->activeTierType = saved->progressTierType = c.progress;
        saved->currentActiveAwardState = State::InProgress;
        saved->currentProgressAwardState = c.progressState;
        // Counting starts at 1000, far above the statistic, so the prepared state survives
        // activation.
        saved->statOffset[Stat::KeysCollected] = 1000; // nothing is met on activation
        saved->hasMigratedToUseStatOffset = true;
        Make(kKeys, saved).Activate();
        EXPECT_EQ(award->HasCompletedTierExact(c.asked), c.exact)
            << static_cast<int>(c.progress) << " " << static_cast<int>(c.progressState) << " "
            << static_cast<int>(c.asked);
    }
}

TEST_F(AwardStateTest, TheShownPercentageFollowsTheShownTier) {
    // The trophy award: four trophies of one each per tier.
    Make(AwardId::COLLECT_OLD_TROPHY_ITEMS_MB).Activate();
    EXPECT_EQ(award->GetProgressAsPercentage(), 0);
    StatTools::SetValue(Stat::Headphones, 1);
    StatTools::SetValue(Stat::LpBlack, 1);
    // Two of the four goals are met, which gives half.
    EXPECT_EQ(award->GetProgressAsPercentage(), 50);

    Keys(20);
    Make(kKeys).Activate();
    // Activation took 20 as the start, so 5 keys come to -15, shown as 0 percent and not as a
    // negative value.
    Keys(5);
    EXPECT_EQ(award->GetProgressAsPercentage(), 0) << "below the tier's start";
    // Ten keys past the start meet Bronze. The percentage follows the shown Bronze, which is
    // collectible and reads 100, and not the measured Silver, which has only begun.
    Keys(30);
    EXPECT_EQ(award->GetProgressAsPercentage(), 100) << "collectible";
}

TEST_F(AwardStateTest, ASocialAwardIsNotMeasuredWhileThePlayerIsAgeRestricted) {
    // Poking friends: 20 pokes for Bronze.
    restrictions.ageRestricted = true;
    Make(AwardId::POKE_FRIENDS_X_TIMES).Activate();
    // These 25 pokes would exceed the goal of 20, yet no tier moves and no slide-in appears.
    StatTools::SetValue(Stat::PokeFriend, 25);
    Expect(Tier::Bronze, State::InProgress, Tier::Bronze, State::InProgress, "restricted");
    EXPECT_TRUE(screens.slideIns.empty());
    // Measured again once the award is built without the restriction.
    award->GetPersistentProgress();
    restrictions.ageRestricted = false;
    // The new award gets the same record, and the 25 pokes made during the restriction count as
    // soon as it is activated.
    Make(AwardId::POKE_FRIENDS_X_TIMES, record).Activate();
    Expect(Tier::Bronze, State::Collectible, Tier::Silver, State::InProgress, "allowed again");
}

TEST_F(AwardStateTest, ADataRefreshLeavesTheAwardInert) {
    Make(kKeys).Activate();
    AppRefresh::willRefresh.Invoke(RefreshType::UI);
    Keys(5);
    EXPECT_EQ(award->GetProgressAsPercentage(), 50) << "a UI refresh changes nothing";
    // The refresh kinds are flags, and it is the Data flag that stops the award. Ten keys would
    // otherwise complete Bronze.
    AppRefresh::willRefresh.Invoke(RefreshType::Data | RefreshType::UI);
    Keys(10);
    Expect(Tier::Bronze, State::InProgress, Tier::Bronze, State::InProgress, "after the data refresh");
    EXPECT_TRUE(screens.slideIns.empty());
}

TEST_F(AwardStateTest, AnAwardWithoutAMarkIsNew) {
    // The award is not activated, since the mark is kept in PlayerSave and not in the progress
    // record. A missing entry reads as new, and SetIsNew(false) writes one.
    Make(kKeys);
    EXPECT_TRUE(award->isNew());
    award->SetIsNew(false);
    EXPECT_FALSE(award->isNew());
    EXPECT_FALSE(PlayerSave::awardIsNew().at(kKeys));
}

TEST_F(AwardStateTest, ARecordWithoutAShownTierShowsTheMeasuredOne) {
    auto saved = std::make_shared<PersistentAwardProgress>();
    saved->progressTierType = Tier::Silver;
    saved->currentProgressAwardState = State::InProgress;
    saved->statOffset[Stat::KeysCollected] = 0;
    saved->hasMigratedToUseStatOffset = true;
    // The record names only the measured tier. Activation copies that tier and its state to the
    // shown side, so goals() has a tier to answer for.
    Make(kKeys, saved).Activate();
    Expect(Tier::Silver, State::InProgress, Tier::Silver, State::InProgress, "repaired");
    EXPECT_NE(award->goals(), nullptr);
}

TEST_F(AwardStateTest, TheTesterOperationsNeedTheirSwitches) {
    Make(kKeys).Activate();
    Globals::DEBUG_POPUP = false;
    award->CompleteCurrentTierIfDebug();
    EXPECT_EQ(award->progressTierType(), Tier::Bronze);
    // The switch is global, so it is on for this one call and off again before the check, which
    // keeps it from reaching other tests.
    Globals::DEBUG_POPUP = true;
    award->CompleteCurrentTierIfDebug();
    Globals::DEBUG_POPUP = false;
    EXPECT_EQ(award->progressTierType(), Tier::Silver);

    // Bronze is still shown and uncollected while Silver is measured, so the statistic becomes 10
    // - 1 = 9. Silver's goal of 25 plays no part.
    award->SetAwardTierToAlmostComplete();
    EXPECT_EQ(StatTools::GetValue(Stat::KeysCollected), 9) << "the shown tier's goal less one";
}
