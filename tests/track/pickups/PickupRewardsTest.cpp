/*
 * Checks what collecting a pickup pays and how live events switch event pickups on and off. The
 * fixture installs fakes that record rewards and stand for the events; Collect takes a pickup from
 * forced spot through touch to despawn, and tests then compare the call log, reward origins, key
 * balance and active modifiers. A manager must be built and the run started before Collect is
 * called. Event tests skip the spots: they set flags or testers' switches, call the controller's
 * Update, and read the enabled state of the pickup data.
 */
#include "PickupTestSupport.h"

#include "foundation/components/SwitchDefaultException.h"
#include "game/hooks/RunRewards.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/CoinMagnet.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/LongMagnet.h"
#include "game/powerups/SuperSneakers.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/InventorySave.h"
#include "track/hooks/PickupLiveEvents.h"
#include "track/pickups/PickupManagerController.h"

#include <boost/describe/enum_to_string.hpp>

using namespace pickuptest;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;

namespace {

class FakeRewards : public IRunRewards {
public:
    void AddRewardToUnlock(CelebrationRewardOrigin origin) override { origins.push_back(origin); }
    std::vector<CelebrationRewardOrigin> origins;
};

class FakeLiveEvents : public IPickupLiveEvents {
public:
    // Other special events read as off, which lets the testers' switches be tested without an
    // event.
    bool IsSpecialEventActive(SpecialEvent type) const override {
        return type == SpecialEvent::SuperMysteryBox ? superBox : false;
    }
    bool CharacterNameEventShouldSpawnLetters() const override { return false; }
    bool IsAnyWeeklyHuntPeriodActive() const override { return hunt; }
    void WeeklyHuntItemPickedUp() override { ++tokens; }
    bool IsActiveDailyLetterEvent() const override { return false; }
    bool DailyWordHasTimeLeft() const override { return false; }
    void PickedUpDailyLetter(char letter) override { letters.push_back(letter); }
    void RewardCharacterLetter(engine::GameObject&) override {}
    void MakeCharacterLetter(engine::GameObject&, engine::MeshFilter&,
                             std::vector<std::shared_ptr<engine::Mesh>>) override {}
    bool superBox = false;
    bool hunt = false;
    int tokens = 0;
    std::string letters;
};

} // namespace

class PickupRewardsTest : public PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        RunRewards::Install(&rewards);
        PickupLiveEvents::Install(&events);
    }
    // Also called by hand, followed by SetUp, to give a case a fresh run, so the pair has to work
    // more than once per test.
    void TearDown() override {
        RunRewards::Remove(RunRewards::instance());
        PickupLiveEvents::Remove(PickupLiveEvents::instance());
        PickupFixture::TearDown();
    }
    // A spot of that type, filled and then touched by the runner.
    void Collect(PickupType type) {
        // A new spot is made per call, so a test can collect several pickups in a row.
        PickupSpawnPoint* spot = Spot(Metres(300));
        spot->SetSpawnPointForced(type, SpawnPointDifficulty::Easy, false, true, true);
        manager->UpdatePickerCollectionForced();
        // A failed assertion leaves this helper alone; the calling test goes on after it.
        ASSERT_EQ(spot->GetSpawnPointState(), SpawnPointState::Spawned);
        RunPickups::instance()->TouchPickupSpawnPoint(*spot->GetComponent<engine::Collider>());
        // Holds for a dead runner too: the spot is emptied whether or not anything was paid.
        EXPECT_EQ(spot->GetSpawnPointState(), SpawnPointState::Despawned);
        EXPECT_EQ(spot->SpawnedPickupIcon(), nullptr);
    }
    FakeRewards rewards;
    FakeLiveEvents events;
};

TEST_F(PickupRewardsTest, EachPickupTypePaysItsOwnReward) {
    struct Case {
        PickupType type;
        // Log entries expected exactly once; entries not named here are not checked.
        std::vector<std::string> calls;
        std::vector<CelebrationRewardOrigin> rewards;
        int keys;
        CharacterModifier* modifier;
    };
    std::vector<PickupData> table;
    for (PickupType type : {PickupType::Key, PickupType::CoinMagnet, PickupType::SuperSneakers, PickupType::MysteryBox,
                            PickupType::MultiplierScore2x, PickupType::SuperMysteryBox, PickupType::TokenHunt})
        table.push_back(PickupRule(type));
    Manager(table, {PickerRule(PickerType::Default)});
    // The modifiers are looked up here, while the table is built, so they have to exist before the
    // run starts. A null one means that no modifier is checked.
    const Case cases[] = {
        {PickupType::Key,
         {"stats.KeyPickups", "stats.AddScoreForPickup saveMeToken", "stats.KeysCollectedStat"},
         {},
         1,
         nullptr},
        {PickupType::CoinMagnet, {"stats.CoinMagnetPickup"}, {}, 0, CoinMagnet::Instance()},
        {PickupType::SuperSneakers, {"stats.SuperSneakerPickup"}, {}, 0, SuperSneakers::Instance()},
        {PickupType::MysteryBox,
         {"stats.MysteryBoxPickups", "stats.AddScoreForPickup mysterybox"},
         {CelebrationRewardOrigin::MysteryBox},
         0,
         nullptr},
        {PickupType::MultiplierScore2x,
         {"stats.DoubleMultiplierPickup"},
         {},
         0,
         engine::FindObjectOfType<DoubleScoreMultiplier>()},
        {PickupType::SuperMysteryBox,
         {"stats.SuperMysteryBoxPickups"},
         {CelebrationRewardOrigin::SuperMysteryBox},
         0,
         nullptr},
        {PickupType::TokenHunt, {"stats.HuntTokens"}, {}, 0, nullptr},
    };
    StartRunning();
    for (const Case& c : cases) {
        const std::string name = boost::describe::enum_to_string(c.type, "?");
        // Log and origins are emptied per case, so a count of 1 belongs to this type. The key
        // balance is left as it is and compared as a difference.
        log.calls.clear();
        rewards.origins.clear();
        const int32_t keysBefore = InventorySave::keys();
        Collect(c.type);
        for (const std::string& call : c.calls)
            EXPECT_EQ(log.Count(call), 1) << name << ": " << call;
        EXPECT_EQ(rewards.origins, c.rewards) << name;
        EXPECT_EQ(InventorySave::keys() - keysBefore, c.keys) << name;
        if (c.modifier) {
            EXPECT_TRUE(game->Modifiers()->IsActive(*c.modifier)) << name;
        }
    }
    // The token counter runs across the loop: seven types were collected and one of them was a
    // hunt token.
    EXPECT_EQ(events.tokens, 1);
}

TEST_F(PickupRewardsTest, ACollectedPickupOfATypeNothingPaysIsRefusedNamingTheValue) {
    Manager({PickupRule(PickupType::Key)}, {PickerRule(PickerType::Default)});
    StartRunning();
    // A type value that the manager's rules do not hold; the controller is called directly with
    // hand-made arguments, so no spot has to be filled with it.
    PickupData unknown = PickupRule(static_cast<PickupType>(4096));
    PickupSpawnPoint* spot = Spot(Metres(300));
    PickupManager::PickupEventArgs args{spot, &unknown, SpawnPointMode::Normal};
    try {
        manager->Controller()->PickupManager_OnPickupCollected(args);
        ADD_FAILURE() << "paid";
    } catch (const VARNOK::Common::Exceptions::SwitchDefaultException& error) {
        EXPECT_NE(std::string(error.what()).find("'4096'"), std::string::npos) << error.what();
    } catch (...) {
        ADD_FAILURE() << "refused with another exception";
    }
}

TEST_F(PickupRewardsTest, NothingIsPaidWhileTheRunnerIsDeadButThePickupStillGoes) {
    Manager({PickupRule(PickupType::Key), PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default)});
    StartRunning();
    // The key stands for rewards that change a balance and the magnet for those that start a
    // modifier; both must stay unpaid while Collect still sees the spot emptied.
    game->isDead = true;
    const int32_t keysBefore = InventorySave::keys();
    Collect(PickupType::Key);
    Collect(PickupType::CoinMagnet);
    EXPECT_EQ(InventorySave::keys(), keysBefore);
    EXPECT_EQ(log.Count("stats.KeyPickups"), 0);
    EXPECT_FALSE(game->Modifiers()->IsActive(*CoinMagnet::Instance()));
    game->isDead = false;
}

TEST_F(PickupRewardsTest, ASpotTouchedByTheRunnerAndCollectedByTheLongMagnetInOneFramePaysOnce) {
    Manager({PickupRule(PickupType::Key)}, {PickerRule(PickerType::Default)});
    StartRunning();
    PickupSpawnPoint* spot = Spot(Metres(300));
    spot->SetSpawnPointForced(PickupType::Key, SpawnPointDifficulty::Easy, false, true, true);
    manager->UpdatePickerCollectionForced();
    engine::Collider& collider = *spot->GetComponent<engine::Collider>();
    IRunPickups* run = RunPickups::instance();
    // The visuals are the sign that a spot can still be collected: present while spawned, null
    // once touched.
    ASSERT_NE(run->SpawnedPickupVisuals(collider), nullptr);
    run->TouchPickupSpawnPoint(collider);
    EXPECT_EQ(run->SpawnedPickupVisuals(collider), nullptr);
    // The late collect finds the spot already emptied, so the count stays at 1; if it were
    // honoured, the key would pay twice.
    run->CollectSpawnedPickup(collider);
    EXPECT_EQ(log.Count("stats.KeyPickups"), 1);
}

// The long magnet draws a spawned pickup's icon in to the runner and collects the
// spot when the icon arrives: not in jetpack flight, and not a second time when the
// runner took the spot meanwhile.
TEST_F(PickupRewardsTest, TheLongMagnetDrawsASpawnedPickupInAndCollectsItOnArrival) {
    struct Case {
        const char* what;
        bool jetpack;
        bool takenMeanwhile;
        // Whether the magnet pulls the icon in; with no touch meanwhile this decides if the key is
        // paid.
        bool drawn;
    };
    const Case cases[] = {
        {"running", false, false, true},
        {"in jetpack flight", true, false, false},
        {"taken by the runner meanwhile", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has run SetUp before this body and will run TearDown after it, so tearing
        // down first keeps the two in pairs over the three cases.
        TearDown();
        SetUp();
        log.calls.clear();
        Manager({PickupRule(PickupType::Key)}, {PickerRule(PickerType::Default)});
        StartRunning();
        PickupSpawnPoint* spot =
            Spot(character->transform()->position().z - 240); // behind: the runner never reaches it
        spot->transform()->SetPosition(spot->transform()->position() + engine::Vector3(20, 0, 0));
        spot->SetSpawnPointForced(PickupType::Key, SpawnPointDifficulty::Easy, false, true, true);
        manager->UpdatePickerCollectionForced();
        engine::Collider& collider = *spot->GetComponent<engine::Collider>();
        IRunPickups* run = RunPickups::instance();
        engine::Transform* icon = run->SpawnedPickupVisuals(collider);
        ASSERT_NE(icon, nullptr);
        LongMagnet* magnet = game->Modifiers()->Hoverboard()->GetComponent<LongMagnet>();
        magnet->Activate();
        if (c.jetpack) {
            game->StartJetpack();
            ASSERT_TRUE(game->IsInJetpackMode());
        }
        character->CoinMagnetLongCollider->TriggerEnter.Invoke(collider);
        // Ten frames leave the icon on its way: nothing is paid yet unless the runner takes the
        // spot now.
        Frames(10);
        if (c.takenMeanwhile) run->TouchPickupSpawnPoint(collider);
        const int paidEarly = log.Count("stats.KeyPickups");
        EXPECT_EQ(paidEarly, c.takenMeanwhile ? 1 : 0);
        // Long enough for the icon to arrive. The count then goes from 0 to 1 when running, stays
        // 0 in flight, and stays 1 when the runner was first, since the arrival must not pay
        // again.
        Frames(240);
        EXPECT_EQ(log.Count("stats.KeyPickups"), c.takenMeanwhile || c.drawn ? 1 : 0);
    }
}

TEST_F(PickupRewardsTest, AnEventPickupIsSwitchedOnAtOnceAndItsPickerJoinsTheNextFrame) {
    PickupData token = PickupRule(PickupType::TokenHunt);
    token._pickupEnabledState = PickupEnabledState::SetProgrammatically;
    PickupData box = PickupRule(PickupType::SuperMysteryBox);
    box._pickupEnabledState = PickupEnabledState::SetProgrammatically;
    PickerData tokenPicker = PickerRule(PickerType::TokenHunt, int32_t(PickupType::TokenHunt));
    tokenPicker._pickerEnabledState = PickerEnabledState::SetProgrammatically;
    PickerData boxPicker = PickerRule(PickerType::SuperMysteryBox, int32_t(PickupType::SuperMysteryBox));
    // Not enabled, in contrast to the token picker's SetProgrammatically, so the event cannot
    // bring this picker in.
    boxPicker._pickerEnabledState = PickerEnabledState::NotEnabled;
    Manager({token, box}, {PickerRule(PickerType::Default), tokenPicker, boxPicker});
    PickupManagerController& controller = *manager->Controller();
    // SetProgrammatically has already been replaced by NotEnabled, as no event is on yet.
    EXPECT_EQ(manager->GetPickupDataForPickupType(PickupType::TokenHunt)->_pickupEnabledState,
              PickupEnabledState::NotEnabled);

    // Both events are raised, so the missing box picker below is due to its own data and not to
    // its event.
    events.hunt = true;
    events.superBox = true;
    // Two updates are needed: the first enables the pickup data, the second adds the picker that
    // places it.
    controller.Update();
    EXPECT_EQ(manager->GetPickupDataForPickupType(PickupType::TokenHunt)->_pickupEnabledState,
              PickupEnabledState::Enabled);
    EXPECT_FALSE(manager->Pickers().HasPickerOfType<TokenHuntPicker>());
    controller.Update();
    EXPECT_TRUE(manager->Pickers().HasPickerOfType<TokenHuntPicker>());
    EXPECT_FALSE(manager->Pickers().HasPickerOfType<SuperMysteryBoxPicker>()) << "its picker data is not enabled";

    events.hunt = false;
    // Switching off takes one update and touches the data alone; the picker remains and has no
    // enabled pickup to place.
    controller.Update();
    EXPECT_EQ(manager->GetPickupDataForPickupType(PickupType::TokenHunt)->_pickupEnabledState,
              PickupEnabledState::NotEnabled);
    EXPECT_TRUE(manager->Pickers().HasPickerOfType<TokenHuntPicker>()) << "pickers stay";
}

TEST_F(PickupRewardsTest, EveryCollectedSpotSoundsThePowerUpFeedbackAndOnlyAPaidTokenPlaysTheTokenEffect) {
    struct Case {
        PickupType type;
        bool dead;
        int huntEffects;
    };
    // The power-up feedback belongs to the spot and sounds for a dead runner too; the token effect
    // belongs to the payment, so a dead runner's token gives 0.
    const Case cases[] = {
        {PickupType::Key, false, 0},
        {PickupType::TokenHunt, false, 1},
        {PickupType::TokenHunt, true, 0},
        {PickupType::CoinMagnet, true, 0},
    };
    Manager({PickupRule(PickupType::Key), PickupRule(PickupType::TokenHunt), PickupRule(PickupType::CoinMagnet)},
            {PickerRule(PickerType::Default)});
    hooks.InstallPresentation();
    StartRunning();
    for (const Case& c : cases) {
        const std::string name = boost::describe::enum_to_string(c.type, "?");
        // The counters add up across collections, so they start from 0 in each case.
        hooks.presentation.powerUpFeedbacks = 0;
        hooks.presentation.huntTokenFeedbacks = 0;
        game->isDead = c.dead;
        Collect(c.type);
        EXPECT_EQ(hooks.presentation.powerUpFeedbacks, 1) << name << (c.dead ? " dead" : "");
        EXPECT_EQ(hooks.presentation.huntTokenFeedbacks, c.huntEffects) << name << (c.dead ? " dead" : "");
    }
    game->isDead = false;
    RunPresentation::Remove(RunPresentation::instance());
}

TEST_F(PickupRewardsTest, TestersSwitchesForceEventPickupsOnWithoutTheirEvents) {
    struct Case {
        const char* name;
        // The global switches a type needs; the second is null where one is enough.
        bool* switches[2];
        PickupType type;
    };
    const Case cases[] = {
        {"super mystery box", {&Globals::DEBUG_FORCE_EVENT_SUPER_MYSTERY_BOX, nullptr}, PickupType::SuperMysteryBox},
        {"mystery power-up", {&Globals::DEBUG_FORCE_EVENT_MYSTERY_POWERUP, nullptr}, PickupType::MysteryPowerup},
        {"character letters",
         {&Globals::DEBUG_FORCE_EVENT_LETTER_HUNT_CHARACTER, nullptr},
         PickupType::LetterHuntCharacter},
        {"daily letters",
         {&Globals::DEBUG_USE_ENABLE_PLAYER_INFO___IS_ACTIVE_DAILY_LETTER_EVENT,
          &Globals::DEBUG_USE_ENABLE_PLAYER_INFO___HAS_DAILY_WORD_TIME_LEFT},
         PickupType::LetterHuntDaily},
    };
    for (const Case& c : cases) {
        PickupData data = PickupRule(c.type);
        data._pickupEnabledState = PickupEnabledState::SetProgrammatically;
        Manager({data}, {PickerRule(PickerType::Default)});
        PickupManagerController& controller = *manager->Controller();
        auto state = [&] { return manager->GetPickupDataForPickupType(c.type)->_pickupEnabledState; };
        controller.Update();
        EXPECT_EQ(state(), PickupEnabledState::NotEnabled) << c.name << ": no event, no switch";
        // The daily letters need both of theirs: one alone leaves them off.
        *c.switches[0] = true;
        controller.Update();
        // After the first switch the one-switch types are enabled, while the daily letters, with a
        // second pointer set, still wait for it.
        EXPECT_EQ(state(), c.switches[1] ? PickupEnabledState::NotEnabled : PickupEnabledState::Enabled) << c.name;
        if (c.switches[1]) {
            *c.switches[1] = true;
            controller.Update();
            EXPECT_EQ(state(), PickupEnabledState::Enabled) << c.name;
        }
        // The switches are globals that outlive the test. Once they are off, the next Update must
        // withdraw the pickup again, as the events themselves were off throughout.
        for (bool* s : c.switches)
            if (s) *s = false;
        controller.Update();
        EXPECT_EQ(state(), PickupEnabledState::NotEnabled) << c.name;
        engine::DestroyImmediate(manager->gameObject());
    }
}
