/*
 * Checks when a pickup spot is offered, filled, passed over and reported. Most tests build a
 * manager from pickup and picker rules, place a spot at a z position, run a picker round with
 * UpdatePickerCollectionForced and read the spot's state. Distances in the rules are in metres and
 * positions in world units, eight to the metre. A spot takes part while its track object is
 * active, and reactivating it makes it available again. The origin and the developer switches are
 * global, so a test that installs its own removes it before it ends.
 */
#include "PickupTestSupport.h"

#include "game/run/GameStateMachine.h"
#include "game/run/states/JetpackState.h"
#include "support/FlightTestSupport.h"

using namespace pickuptest;

namespace {

// Game z = world z + a fixed offset, as after origin moves.
class ShiftedOrigin : public IFloatingOrigin {
public:
    explicit ShiftedOrigin(float offset) : offset(offset) {}
    // The two conversions undo each other. With an offset of 49000, world z 1900 is game z 50900,
    // and converting back gives 1900.
    engine::Vector3 GetWorldPosition(engine::Vector3 p) const override { return {p.x, p.y, p.z - offset}; }
    engine::Vector3 GetGamePosition(engine::Vector3 p) const override { return {p.x, p.y, p.z + offset}; }
    void AddOffsetTransform(engine::Transform*) override {}
    void RemoveOffsetTransform(engine::Transform*) override {}
    void AddLock(const void*) override {}
    void RemoveLock(const void*) override {}
    // Public so that a test can move the origin under a spot that is already placed.
    float offset;
};

// Demo video mode is the one special mode switched on, with IsAllowed true beside it, so an empty
// spot can't be put down to another switch.
class DemoMode : public IDeveloperSwitches {
public:
    bool IsAllowed() const override { return true; }
    bool CharacterInvincible() const override { return false; }
    bool DisableHoverboard() const override { return false; }
    bool DemoVideoModeEnabled() const override { return true; }
    bool MysteryPowerupAlwaysHoverboard() const override { return false; }
    bool UnlockedSceneCamera() const override { return false; }
};

} // namespace

class PickupSpawnPointTest : public PickupFixture {};

TEST_F(PickupSpawnPointTest, ASpotIsOfferedOnlyFarEnoughAheadOfTheRunnerAndFromTheStart) {
    struct Case {
        float aheadMetres;
        float minToGameStartMetres;
        bool available;
    };
    // Both limits are inclusive. 112.5 m ahead is offered and 112.4 m is not; a start minimum of
    // 112.5 m passes for the same spot and 112.6 m fails. Those rows rely on the runner standing
    // at the start of the run, so that both distances are the same. A start minimum of 0 does not
    // lift the test: that spot is refused.
    const Case cases[] = {
        {112.5f, 100, true},     {112.4f, 100, false}, {112.5f, 112.5f, true},
        {112.5f, 112.6f, false}, {112.5f, 0, false},   {500, 360, true},
    };
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default)});
    const float runnerZ = character->GamePosition().z;
    for (const Case& c : cases) {
        manager->_spawnDistanceMinToGameStart = c.minToGameStartMetres;
        PickupSpawnPoint* spot = Spot(runnerZ + Metres(c.aheadMetres));
        EXPECT_EQ(spot->IsAvailableForSpawning(), c.available)
            << c.aheadMetres << " m ahead, start minimum " << c.minToGameStartMetres;
        // One manager serves all the rows, so each spot is taken out before the next row places
        // its own.
        spot->GetComponent<TrackObject>()->Deactivate();
    }
}

TEST_F(PickupSpawnPointTest, AForcedSpotIgnoresTheDistanceTestsAndAnInactiveOneIsNeverOffered) {
    Manager({PickupRule(PickupType::PogoStick)}, {PickerRule(PickerType::Default)}, 360);
    // 10 units is 1.25 m, too close to the runner and also short of the 360 m start minimum.
    PickupSpawnPoint* active = Spot(character->GamePosition().z + 10);
    EXPECT_FALSE(active->IsAvailableForSpawning());
    // An active spot keeps the flag it is given.
    active->SetSpawnPointForced(PickupType::PogoStick, SpawnPointDifficulty::Easy, false, false, false);
    EXPECT_FALSE(active->IsAvailableForSpawning());
    // An inactive one is reset by its activation, and a forced spot always skips the tests.
    PickupSpawnPoint* near = Spot(character->GamePosition().z + 10, false);
    // No separate activation follows, yet the spot is offered below, so forcing an inactive spot
    // also activates it. The ignore flag comes out true although false is passed here.
    near->SetSpawnPointForced(PickupType::PogoStick, SpawnPointDifficulty::Easy, false, false, false);
    EXPECT_TRUE(near->WillIgnoreZPositionBeforeSpawn());
    EXPECT_TRUE(near->IsAvailableForSpawning());
    // The round fills the spot with the forced type even though it lies 1.25 m ahead of the
    // runner.
    manager->UpdatePickerCollectionForced();
    EXPECT_EQ(near->GetSpawnPointState(), SpawnPointState::Spawned);
    ASSERT_TRUE(near->GetPickupData().has_value());
    EXPECT_EQ(near->GetPickupData()->_pickupType, PickupType::PogoStick);

    // 500 m satisfies both distance limits, which leaves the spot being inactive as the reason it
    // is refused.
    PickupSpawnPoint* idle = Spot(character->GamePosition().z + Metres(500), false);
    EXPECT_FALSE(idle->IsAvailableForSpawning());
}

TEST_F(PickupSpawnPointTest, TheDistanceFromTheStartIsMeasuredInGameZSoSpotsAfterAnOriginMoveStillQualify) {
    ShiftedOrigin origin(49000);
    FloatingOrigin::Install(&origin);
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default)}, 360);
    // World z 1900 is 237.5 m from the world origin but 6362.5 m into the run.
    PickupSpawnPoint* spot = Spot(1900);
    // The spot has not moved between the two checks. With the offset it is 6362.5 m into the run,
    // past the 360 m minimum; with the offset at 0 it is 237.5 m and fails.
    EXPECT_TRUE(spot->IsZPositionToGameStartAcceptableBeforeSpawn());
    origin.offset = 0;
    EXPECT_FALSE(spot->IsZPositionToGameStartAcceptableBeforeSpawn());
    // The installed origin is a local of this test, so it must be removed before it goes out of
    // scope.
    FloatingOrigin::Remove(FloatingOrigin::instance());
}

TEST_F(PickupSpawnPointTest, ASpotPassedOverInARoundKeepsNoChanceUntilItsChunkIsReactivated) {
    // The picker starts with a spawn probability of 0, so the first round is certain to pass the
    // spot over.
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default, 4095, 0)});
    PickupSpawnPoint* spot = Spot(Metres(200));
    manager->UpdatePickerCollectionForced();
    EXPECT_EQ(spot->GetSpawnPointState(), SpawnPointState::UnspawnedAndUnavailable);

    // Even a certain picker doesn't get the spot now. Being passed over is stored in the spot's
    // state, so later rounds skip it instead of rolling again.
    manager->_pickerData[0]._probabilityToSpawn = 1;
    manager->UpdatePickerCollectionForced();
    EXPECT_EQ(spot->GetSpawnPointState(), SpawnPointState::UnspawnedAndUnavailable);

    // Coming back with its chunk resets the state, and the same picker, still at probability 1,
    // fills the spot in the next round.
    Reactivate(*spot);
    EXPECT_EQ(spot->GetSpawnPointState(), SpawnPointState::UnspawnedAndAvailable);
    manager->UpdatePickerCollectionForced();
    EXPECT_EQ(spot->GetSpawnPointState(), SpawnPointState::Spawned);
    ASSERT_NE(spot->SpawnedPickupIcon(), nullptr);
    EXPECT_EQ(spot->SpawnedPickupIcon()->parent(), spot->transform());
}

TEST_F(PickupSpawnPointTest, MarkingASpotThatIsNotAvailableIsRefusedWithAnError) {
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default)});
    PickupSpawnPoint* spot = Spot(Metres(200));
    manager->UpdatePickerCollectionForced();
    ASSERT_EQ(spot->GetSpawnPointState(), SpawnPointState::Spawned);
    // Capture starts after the round, so the message found below comes from MarkAsUnavailable and
    // not from filling the spot.
    engine::ScopedLogCapture capture;
    spot->MarkAsUnavailable();
    EXPECT_EQ(spot->GetSpawnPointState(), SpawnPointState::Spawned);
    EXPECT_TRUE(capture->Contains("New value not acceptable"));
}

TEST_F(PickupSpawnPointTest, PickerRoundsComeEverySixtiethPhysicsStepOnlyDuringARun) {
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default)});
    PickupSpawnPoint* spot = Spot(Metres(400));
    // Long enough for two rounds of sixty steps, so a round running in the menu would have changed
    // the spot's state.
    Frames(120);
    EXPECT_EQ(spot->GetSpawnPointState(), SpawnPointState::UnspawnedAndAvailable) << "menu: no rounds";
    StartRunning();
    Reactivate(*spot);
    // The spot is placed relative to where the runner is now, so the distance ahead doesn't depend
    // on how far starting the run has moved them.
    spot->transform()->SetPosition({0, 0, character->GamePosition().z + Metres(400)});
    // A round comes every sixtieth step, so 61 frames reach one wherever the step count stands.
    // The loop also stops if the spot is passed over, and the check after it then fails.
    for (int i = 0; i < 61 && spot->GetSpawnPointState() == SpawnPointState::UnspawnedAndAvailable; ++i)
        Frame();
    EXPECT_EQ(spot->GetSpawnPointState(), SpawnPointState::Spawned);
}

TEST_F(PickupSpawnPointTest, ATypeKeepsItsLeastDistanceFromItsLastSpawnUntilItsHistoryIsReset) {
    struct Case {
        float secondAtMetres;
        SpawnDistanceMinToPreviousMode mode;
        bool revive;
        bool filled;
    };
    // The first jetpack is at 1000 m and the least distance is 400 m. That limit is exclusive:
    // 1400.0 m is still refused and 1400.5 m is filled. At 1200 m the gap is just 200 m, so the
    // spot is filled only if the history was cleared. The run start on a revive clears it in
    // ResetAtRunStart mode and leaves it in ResetAtGameStart mode.
    const Case cases[] = {
        {1400.0f, SpawnDistanceMinToPreviousMode::ResetAtRunStart, false, false},
        {1400.5f, SpawnDistanceMinToPreviousMode::ResetAtRunStart, false, true},
        {1200.0f, SpawnDistanceMinToPreviousMode::ResetAtRunStart, true, true},
        {1200.0f, SpawnDistanceMinToPreviousMode::ResetAtGameStart, true, false},
    };
    for (const Case& c : cases) {
        PickupData jetpack = PickupRule(PickupType::JetPack, 1, 400);
        jetpack._spawnDistanceMinToPreviousMode = c.mode;
        Manager({jetpack}, {PickerRule(PickerType::Default)});
        PickupSpawnPoint* first = Spot(Metres(1000));
        manager->UpdatePickerCollectionForced();
        ASSERT_EQ(first->GetSpawnPointState(), SpawnPointState::Spawned);
        EXPECT_FLOAT_EQ(manager->PickupLastSpawnZ(PickupType::JetPack), Metres(1000));
        // Raised between the two spawns, so that it can affect the history left by the first spot
        // before the second is judged.
        if (c.revive) VARNOK::Orvane::Game::OnRunStarted.Invoke(true, false, false, false);
        PickupSpawnPoint* second = Spot(Metres(c.secondAtMetres));
        manager->UpdatePickerCollectionForced();
        EXPECT_EQ(second->GetSpawnPointState() == SpawnPointState::Spawned, c.filled)
            << c.secondAtMetres << " m, revive " << c.revive;
        // The last spawn position lives in the manager, so each row gets a new manager and new
        // spots; otherwise one row's history would decide the next.
        engine::DestroyImmediate(manager->gameObject());
        engine::DestroyImmediate(first->gameObject());
        engine::DestroyImmediate(second->gameObject());
    }
}

TEST_F(PickupSpawnPointTest, DemoVideoModeFillsNoSpotNotEvenAForcedOne) {
    DemoMode demo;
    DeveloperSwitches::Install(&demo);
    Manager({PickupRule(PickupType::CoinMagnet), PickupRule(PickupType::PogoStick)}, {PickerRule(PickerType::Default)});
    PickupSpawnPoint* normal = Spot(Metres(300));
    // Both spots are far ahead of the runner and have a matching pickup rule, so distance or a
    // lack of rules doesn't explain their staying empty.
    PickupSpawnPoint* forced = Spot(Metres(310));
    forced->SetSpawnPointForced(PickupType::PogoStick, SpawnPointDifficulty::Easy, false, true, true);
    manager->UpdatePickerCollectionForced();
    EXPECT_NE(normal->GetSpawnPointState(), SpawnPointState::Spawned);
    EXPECT_NE(forced->GetSpawnPointState(), SpawnPointState::Spawned);
    // The switches object is a local, so it has to be uninstalled before the test returns.
    DeveloperSwitches::Remove(DeveloperSwitches::instance());
}

// A pooled spot is registered each time its chunk comes back: its events reach the
// manager once per happening while it is registered (a spot leaving despawns what it
// holds, and says so), and not at all once it is not.
TEST_F(PickupSpawnPointTest, ASpotComingBackReportsEachHappeningOnceAndNothingWhileItIsAway) {
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default, 4095, 0)});
    manager->_pickerData[0]._probabilityToSpawn = 1;
    int spawned = 0, despawned = 0, collected = 0, registered = 0, deregistered = 0;
    Connection a = manager->OnPickupSpawned.Subscribe([&](const PickupManager::PickupEventArgs&) { ++spawned; });
    Connection b = manager->OnPickupDespawned.Subscribe([&](const PickupManager::PickupEventArgs&) { ++despawned; });
    Connection c = manager->OnPickupCollected.Subscribe([&](const PickupManager::PickupEventArgs&) { ++collected; });
    Connection d = manager->OnPickupSpawnPointRegistered.Subscribe([&](PickupSpawnPoint&) { ++registered; });
    Connection e = manager->OnPickupSpawnPointDeregistered.Subscribe([&](PickupSpawnPoint&) { ++deregistered; });
    PickupSpawnPoint* spot = Spot(Metres(200));
    Reactivate(*spot);
    Reactivate(*spot);
    // Placing the spot registers it once, and each Reactivate takes it out and brings it back: 1 +
    // 2 registrations and 2 deregistrations. The 2 despawns come from leaving, although no round
    // has filled the spot yet.
    EXPECT_EQ(registered, 3);
    EXPECT_EQ(deregistered, 2);
    EXPECT_EQ(despawned, 2);

    manager->UpdatePickerCollectionForced();
    ASSERT_EQ(spot->GetSpawnPointState(), SpawnPointState::Spawned);
    EXPECT_EQ(spawned, 1);
    // Collecting raises two events, one collected and one despawned, which takes the despawn count
    // from 2 to 3.
    spot->TriggerCollisionWithCharacter();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(despawned, 3);

    Reactivate(*spot);
    manager->UpdatePickerCollectionForced();
    EXPECT_EQ(spawned, 2);
    spot->GetComponent<TrackObject>()->Deactivate();
    EXPECT_EQ(deregistered, 4);
    // The reactivation after the collection made it 4 and this deactivation makes it 5. The spot
    // was refilled in between, which is why spawned stands at 2.
    EXPECT_EQ(despawned, 5);
    // The spot is deregistered by now, so a collision must leave all the counts as they were.
    spot->TriggerCollisionWithCharacter();
    EXPECT_EQ(collected, 1) << "a spot away reports nothing";
    EXPECT_EQ(despawned, 5);
    EXPECT_EQ(spawned, 2);
}

// The pool subscribes a fresh clone's spots while it fills; they report only once
// their chunk registers them, and once each.
TEST_F(PickupSpawnPointTest, ASpotOfAFreshPooledChunkReportsNothingUntilRegisteredAndThenEachHappeningOnce) {
    Manager({PickupRule(PickupType::CoinMagnet)}, {PickerRule(PickerType::Default, 4095, 0)});
    int collected = 0, registered = 0;
    Connection a = manager->OnPickupCollected.Subscribe([&](const PickupManager::PickupEventArgs&) { ++collected; });
    Connection b = manager->OnPickupSpawnPointRegistered.Subscribe([&](PickupSpawnPoint&) { ++registered; });
    engine::GameObject* chunk = engine::GameObject::CreateAsset("Chunk");
    // Activation has to pass from the chunk to its children, because the test activates the
    // clone's root and expects the spot below it to register.
    chunk->AddComponent<TrackObject>()->SetPropagateActivationStateToChildren(true);
    engine::GameObject* spotTemplate = engine::GameObject::CreateAsset("Spot");
    spotTemplate->transform()->SetParent(chunk->transform(), false);
    spotTemplate->SetLayer(Layers::Instance().Pickup);
    spotTemplate->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    spotTemplate->AddComponent<TrackObject>();
    spotTemplate->AddComponent<PickupSpawnPoint>();

    // The pool hands back a clone that is not yet activated, which gives the test a spot that is
    // subscribed but not registered.
    engine::Transform* clone = VARNOK::Components::Utilities::Stowage::Spawn(chunk->transform());
    ASSERT_NE(clone, nullptr);
    PickupSpawnPoint* spot = clone->gameObject()->GetComponentInChildren<PickupSpawnPoint>(true);
    ASSERT_NE(spot, nullptr);
    // Heard from the moment it is made, so registering it in a run subscribes nothing.
    EXPECT_EQ(spot->OnPickupCollected.SubscriberCount(), 1u);
    EXPECT_EQ(spot->OnRegistered.SubscriberCount(), 1u);
    // The events are raised directly on the spot. The manager is already listening, so the zero
    // counts below show that it drops reports from a spot that isn't registered.
    spot->OnPickupCollected.Invoke(*spot);
    spot->OnRegistered.Invoke(*spot);
    EXPECT_EQ(collected, 0) << "a spot not registered reports nothing";
    EXPECT_EQ(registered, 0);

    clone->GetComponent<TrackObject>()->Activate();
    EXPECT_EQ(registered, 1);
    // Still one subscriber after registration. A second subscription would count each collection
    // twice.
    EXPECT_EQ(spot->OnPickupCollected.SubscriberCount(), 1u) << "subscribed once";
    spot->OnPickupCollected.Invoke(*spot);
    EXPECT_EQ(collected, 1);
    clone->GetComponent<TrackObject>()->Deactivate();
    spot->OnPickupCollected.Invoke(*spot);
    EXPECT_EQ(collected, 1) << "a spot away reports nothing";
}

// Uses the flight fixture because these cases need a real jetpack state with a landing point, so
// the manager is created directly here.
class PickupFlightTest : public runtest::FlightFixture {};

// Spots under a flight stay empty; past its landing point, or told to ignore the
// flight, they are offered. Outside a flight every spot passes this test.
TEST_F(PickupFlightTest, DuringAFlightOnlySpotsPastItsLandingOrToldToIgnoreItAreOffered) {
    using VARNOK::Orvane::StateSystem::GameStateMachine;
    using VARNOK::Orvane::StateSystem::States::JetpackState;
    // Set before the flight starts, so that the flight is long enough for the distance required
    // below.
    upgrades.durations[UpgradeType::jetpack] = 6;
    StartFlight(GameStateMachine::JetpackTriggerId);
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    PickupManager* manager = PickupManager::Create({pickuptest::PickupRule(PickupType::CoinMagnet)},
                                                   {pickuptest::PickerRule(PickerType::Default)}, nullptr);
    // Small enough for every spot here to pass, but above 0, since a start minimum of 0 refuses
    // spots.
    manager->_spawnDistanceMinToGameStart = 0.1f;
    const float target =
        static_cast<float>(Machine().GetState<JetpackState>(GameStateMachine::JetpackStateId)->TargetGamePositionZ());
    // 125 m leaves room for the nearest case: 80 units before the landing is 10 m, so that spot is
    // still over 115 m ahead and clears the 112.5 m limit. The flight test alone then decides
    // whether it is offered.
    ASSERT_GT(target, character->GamePosition().z + 8 * 125.0f);
    struct Case {
        float fromTarget;
        bool ignoreFlight;
        bool offered;
    };
    // The landing point itself still counts as under the flight: 0 is refused and half a unit past
    // it is offered. With the flag set, a spot 80 units short is offered too.
    const Case cases[] = {
        {-80, false, false}, {0, false, false}, {0.5f, false, true}, {-80, true, true}, {80, true, true},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Spot");
        // The landing point is in game z while a transform takes world z, so the sum is converted
        // before it is used.
        go->transform()->SetPosition({0, 0, FloatingOrigin::GetWorldPosition({0, 0, target + c.fromTarget}).z});
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* track = go->AddComponent<TrackObject>();
        auto* spot = go->AddComponent<PickupSpawnPoint>();
        spot->_ignoreJetpackZ = c.ignoreFlight;
        track->Activate();
        // The flight test is checked by itself and then through the full availability check, which
        // shows that the full check takes it into account.
        EXPECT_EQ(spot->IsZAvailableToJetpackState(), c.offered) << c.fromTarget << " ignore " << c.ignoreFlight;
        EXPECT_EQ(spot->IsAvailableForSpawning(), c.offered) << c.fromTarget << " ignore " << c.ignoreFlight;
        track->Deactivate();
    }
    engine::DestroyImmediate(manager->gameObject());
}

// The spot's holder for its pickup is inside the chunk: a copy of the chunk holds
// its pickups under its own holder, not the template's.
TEST_F(PickupSpawnPointTest, ACopyOfAChunkHoldsItsSpotsPickupsUnderItsOwnHolder) {
    engine::GameObject* chunkTemplate = engine::GameObject::CreateAsset("Chunk");
    engine::GameObject* spotTemplate = engine::GameObject::CreateAsset("Spot");
    spotTemplate->transform()->SetParent(chunkTemplate->transform(), false);
    engine::GameObject* holderTemplate = engine::GameObject::CreateAsset("Holder");
    holderTemplate->transform()->SetParent(spotTemplate->transform(), false);
    // The reference points at an object inside the template, so copying the chunk has to redirect
    // it to the matching object in the copy.
    spotTemplate->AddComponent<PickupSpawnPoint>()->_pickupParent =
        engine::Ref<engine::Transform>(holderTemplate->transform());

    engine::GameObject* chunk = engine::Instantiate(chunkTemplate);
    auto* spot = chunk->GetComponentInChildren<PickupSpawnPoint>(true);
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(spot->_pickupParent.get(), nullptr);
    EXPECT_NE(spot->_pickupParent.get(), holderTemplate->transform()) << "the copy reaches into its template";
    // Being different from the template's holder is not enough; the holder must also sit under
    // this copy's own spot.
    EXPECT_EQ(spot->_pickupParent->parent(), spot->transform());
    engine::DestroyImmediate(chunk);
    engine::DestroyImmediate(chunkTemplate);
}
