/*
 * Checks how events on the track launch cars, and how those cars then change chunks, brake and
 * turn. An event launches when its pass trigger fires and its draw allows it, and the car it
 * spawns hangs under the event's object in the chunk. The tests fire triggers and call braking or
 * turning steps by hand, so positions and speeds come out exact. Cars are pooled in the static
 * Stowage, which the fixture resets before and after each test. One test covers what copying a
 * template has to keep and what it has to redirect.
 */
#include "engine/physics/Collider.h"
#include "foundation/components/CollisionNotifier.h"
#include "foundation/random/pools/Stowage.h"
#include "game/character/Character.h"
#include "support/RunTestSupport.h"
#include "track/CharacterPassTrigger.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/movers/Activities.h"
#include "track/movers/TrackEvents.h"
#include "track/movers/Turns.h"
#include "track/placeholders/PlaceholderLifecycle.h"

#include <cmath>

using namespace runtest;
using VARNOK::Components::Utilities::Stowage;

namespace {

// Counts the launches that get past the base class's checks, so the draw rule can be tested
// without spawning anything.
class CountingEvent : public TrackEvent {
public:
    int launches = 0;

protected:
    void Launch() override { ++launches; }
};

} // namespace

class TrackEventTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The pools are static and would otherwise carry instances from one test to the next. They
        // are emptied before the scene is built, and again in TearDown after the scene is taken
        // down.
        Stowage::ResetForTests();
        hooks.InstallAll();
        BuildScene();
    }
    void TearDown() override {
        RunFixture::TearDown();
        Stowage::ResetForTests();
    }
    // A built chunk of `blocks` blocks at world z.
    static RouteChunk* Chunk(float z, int32_t blocks = 4, bool built = true) {
        // With `built` false the chunk is placed and sized but Build is never called, which gives
        // the neighbour a car may not drive onto. Both environment switches are off, so building
        // adds no scenery to the chunk.
        engine::GameObject* go = engine::GameObject::Create("Chunk");
        go->transform()->SetPosition({0, 0, z});
        auto* chunk = go->AddComponent<RouteChunk>();
        chunk->SetBlockCount(blocks);
        chunk->SetGenerateEnvironment(false);
        chunk->SetGenerateEnvironmentBase(false);
        if (built) chunk->Build(EnvironmentKind::None(), EnvironmentKind::None());
        return chunk;
    }
    static engine::GameObject* CarPrefab(float depth = 10) {
        // Made as an asset, so it serves as a template and the cars in play are instances of it.
        // It has no braking volume, which is why the braking test reports the contact itself.
        engine::GameObject* car = engine::GameObject::CreateAsset("Car");
        auto* box = car->AddComponent<engine::BoxCollider>();
        box->size = {8, 6, depth};
        box->center = {0, 10, 0};
        box->SetIsTrigger(true);
        car->AddComponent<MovingCarActivity>();
        return car;
    }
    // A car event in the chunk with a pass trigger, the curve always 1.
    static MovingCarTrackEvent* CarEvent(RouteChunk& chunk, float localZ) {
        engine::GameObject* go = engine::GameObject::Create("CarEvent");
        go->transform()->SetParent(chunk.transform(), false);
        go->transform()->SetLocalPosition({0, 0, localZ});
        // The spawn area stands clear of the ground.
        auto* area = go->AddComponent<engine::BoxCollider>();
        area->center = {0, 10, 0};
        area->SetIsTrigger(true);
        go->AddComponent<TrackObject>();
        auto* trigger = go->AddComponent<CharacterPassTrigger>();
        auto* event = go->AddComponent<MovingCarTrackEvent>();
        event->_trigger = engine::Ref<CharacterPassTrigger>(trigger);
        event->_activityPrefab = engine::Ref<engine::GameObject>(CarPrefab());
        // A flat curve at 1 admits any draw from 0 to 1 at any run speed, so chance cannot make a
        // test fail.
        event->spawnProbability = engine::AnimationCurve({{0, 1, 0, 0}, {1, 1, 0, 0}});
        return event;
    }
    // Each case on its own stretch, so that no two spawn areas overlap.
    float NextZ() { return nextZ += 1000; }
    float nextZ = 0;
    static MovingCarActivity* SpawnedCar(RouteChunk& chunk) {
        // Inactive children are searched too, and null means that no car was spawned. A car that
        // has driven on hangs under the next chunk, so fetch the pointer before letting frames
        // pass.
        return chunk.gameObject()->GetComponentInChildren<MovingCarActivity>(true);
    }
};

TEST_F(TrackEventTest, AnEventLaunchesWhenTheDrawIsAtMostItsProbability) {
    struct Case {
        float probability;
        float draw;
        bool launches;
    };
    // The limit itself counts as a launch: 0.3 against 0.3 launches and 0.31 does not. For the
    // same reason a probability of 0 still launches on a draw of exactly 0.
    const Case cases[] = {{0.3f, 0.3f, true}, {0.3f, 0.31f, false}, {0, 0, true}, {1, 1, true}, {0, 0.01f, false}};
    for (const Case& c : cases) {
        auto* event = engine::GameObject::Create("Event")->AddComponent<CountingEvent>();
        event->_probability = c.probability;
        int launching = 0;
        Connection counted = event->Launching.Subscribe([&] { ++launching; });
        event->EvaluateAndLaunch(c.draw);
        // A draw of 0 passes any of these probabilities, so the count stays at 1 only because an
        // event launches once. Cases that refused their first draw skip this call, since it would
        // launch them.
        if (c.launches) event->EvaluateAndLaunch(0);
        EXPECT_EQ(event->launches, c.launches ? 1 : 0) << c.probability << " / " << c.draw;
        EXPECT_EQ(launching, event->launches);
    }
}

TEST_F(TrackEventTest, TheSpawnCurveIsReadAtTheRunSpeedNormalizedOverTheRamp) {
    struct Case {
        float speed;
        float normalized;
    };
    // The speed is placed between the ramp's ends as (speed - min) / (max - min), so the halfway
    // speed reads 0.5 whatever the two limits are.
    const Case cases[] = {{game->speed.min, 0}, {game->speed.max, 1}, {(game->speed.min + game->speed.max) / 2, 0.5f}};
    for (const Case& c : cases) {
        game->SetCurrentSpeed(c.speed);
        EXPECT_NEAR(MovingCarTrackEvent::NormalizedRunSpeed(), c.normalized, 1e-5) << c.speed;
    }
}

TEST_F(TrackEventTest, ABusySpawnAreaSpawnsNoCarAndAClearOneDoes) {
    for (bool busy : {true, false}) {
        RouteChunk* chunk = Chunk(NextZ());
        MovingCarTrackEvent* event = CarEvent(*chunk, 40);
        Frame();
        engine::GameObject* other = engine::GameObject::Create("OtherCar");
        auto* collider = other->AddComponent<engine::BoxCollider>();
        // The entry is reported by hand, which marks the area as occupied without needing real
        // overlap. In the clear case the other car exists as well but is never reported.
        if (busy) event->OnTriggerEnter(*collider);
        event->Trigger()->Triggered.Invoke(nullptr);
        EXPECT_EQ(SpawnedCar(*chunk) != nullptr, !busy) << (busy ? "busy" : "clear");
    }
}

TEST_F(TrackEventTest, ACarMovesUnderTheNextBuiltChunkAndStopsBeforeAnUnbuiltOne) {
    for (bool nextBuilt : {true, false}) {
        const float z = NextZ();
        RouteChunk* first = Chunk(z, 2);
        // Two blocks take up 180 units, so the second chunk begins where the first ends. The event
        // at 170 leaves its car 10 units before the seam.
        RouteChunk* second = Chunk(z + 180, 2, nextBuilt);
        // The chunks are linked in both directions by hand, as nothing here lays them as a route.
        first->Next = engine::Ref<RouteChunk>(second);
        second->Previous = engine::Ref<RouteChunk>(first);
        MovingCarTrackEvent* event = CarEvent(*first, 170);
        event->_speed = 600;
        Frame();
        event->Trigger()->Triggered.Invoke(nullptr);
        // Taken before the frames run, because a car that crosses the seam is moved out of the
        // first chunk's children.
        MovingCarActivity* car = SpawnedCar(*first);
        ASSERT_NE(car, nullptr);
        Frames(10);
        if (nextBuilt) {
            EXPECT_TRUE(car->Running());
            EXPECT_EQ(car->CurrentChunk(), second);
            EXPECT_EQ(car->transform()->parent(), second->transform());
        } else {
            EXPECT_FALSE(car->Running());
            // The car is returned to its pool and not destroyed, so its pointer can still be used
            // here to look up its pool record.
            EXPECT_FALSE(Stowage::GetInstanceData(car->transform())->inUse) << "back in the pool";
        }
    }
}

TEST_F(TrackEventTest, ABrakingCarTakesTheSpeedAheadAndStopsDeadBelowOne) {
    struct Case {
        float aheadSpeed;
        float gap;
        float closeBy; // units the car has come since it started braking
        float expectedSpeed;
        bool stillBraking;
    };
    // Car boxes 10 deep and 8 wide: the gap start lies 9 units ahead of the car.
    const Case cases[] = {
        {0, 20, 19.9f, 0, false}, // 0.5 left on a standing car: below 1, a dead stop
        {0, 20, 10, 50, true},    // halfway: half the speed it braked from
        {50, 0.5f, 0, 50, true},  // within a unit of the gap end: the car ahead's speed
        {0, 0, 0, 0, false},      // the trigger fires with the gap already closed
        {50, 0, -5, 100, true},   // closed at the trigger, open since: the speed it braked from
    };
    for (const Case& c : cases) {
        RouteChunk* chunk = Chunk(NextZ());
        MovingCarTrackEvent* event = CarEvent(*chunk, 40);
        event->_speed = 100;
        // From the car's centre, 9 units reach the start of the gap. The gap follows, and then 5
        // more for half the depth of the car ahead, so the free space between them is exactly
        // c.gap.
        MovingCarTrackEvent* aheadEvent = CarEvent(*chunk, 40 + 9 + 5 + c.gap);
        aheadEvent->_speed = c.aheadSpeed;
        Frame();
        event->Trigger()->Triggered.Invoke(nullptr);
        aheadEvent->Trigger()->Triggered.Invoke(nullptr);
        // Both cars are in the same chunk, so each one is looked up under its own event. A search
        // from the chunk would return the same car twice.
        MovingCarActivity* car = event->gameObject()->GetComponentInChildren<MovingCarActivity>();
        MovingCarActivity* ahead = aheadEvent->gameObject()->GetComponentInChildren<MovingCarActivity>();
        ASSERT_TRUE(car && ahead);
        // The contact fixes the gap and the speed that braking starts from, so it has to come
        // before the car is moved.
        car->BrakingTriggerEnter(*ahead->GetComponent<engine::Collider>());
        EXPECT_TRUE(car->Braking());
        // The car is moved by hand and Brake is called with no frame between, so it has come
        // closer by exactly c.closeBy. A negative value moves it back and opens the gap again.
        car->transform()->SetPosition(car->transform()->position() + engine::Vector3{0, 0, c.closeBy});
        car->Brake();
        // Checked apart from the expected speed because the rows with a gap of 0 are the ones that
        // could turn the speed into infinity or NaN.
        EXPECT_TRUE(std::isfinite(car->Speed()));
        EXPECT_FLOAT_EQ(car->Speed(), c.expectedSpeed) << c.aheadSpeed << " / " << c.gap;
        // A full stop ends the braking. A car that has matched a moving car ahead goes on braking,
        // so it can keep following that car's speed.
        EXPECT_EQ(car->Braking(), c.stillBraking);
    }
}

TEST_F(TrackEventTest, ADeceleratedTurnHalvesTheSpeedAtItsMidpoint) {
    RouteChunk* chunk = Chunk(1000);
    engine::GameObject* go = engine::GameObject::Create("Car");
    go->transform()->SetParent(chunk->transform(), false);
    go->AddComponent<DeceleratedLerpedTurn>();
    auto* car = go->AddComponent<MovingCarActivity>();
    car->Initialize();
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    auto* volume = marker->AddComponent<engine::BoxCollider>();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(go->transform()->position() + engine::Vector3{20, 0, 100});
    // The turn is handed only the marker's collider, so the direction change with its target sits
    // on the same object as that collider.
    marker->AddComponent<MovingCarDirectionChange>()->_targetDirection =
        engine::Ref<engine::Transform>(target->transform());
    auto* turn = go->GetComponent<DeceleratedLerpedTurn>();
    turn->StartTurning(*volume);
    ASSERT_TRUE(turn->Turning());
    // Half of the way to a target at 20 across and 100 ahead is 10 and 50. The turn works from
    // where the car stands, so moving the car is enough to bring it to its midpoint.
    go->transform()->SetPosition(go->transform()->position() + engine::Vector3{10, 0, 50});
    turn->Turn();
    EXPECT_NEAR(car->Acceleration, 0.5f, 1e-3);
    // The turn is started again from the midpoint and the car is then put on the target, so the
    // second call sees the whole way covered.
    turn->StartTurning(*volume);
    go->transform()->SetPosition(target->transform()->position());
    turn->Turn();
    EXPECT_FALSE(turn->Turning()) << "the turn ends at the target";
}

TEST_F(TrackEventTest, AnInstanceOfATemplateKeepsWhatWasAuthoredAndPointsIntoItself) {
    // A car with its braking volume and its model's lifecycle, as a pooled template.
    engine::GameObject* carPrefab = CarPrefab();
    // This is the template's first child, which is how the instance's own volume is found again
    // further down.
    engine::GameObject* brakeVolume = engine::GameObject::CreateAsset("Braking");
    brakeVolume->transform()->SetParent(carPrefab->transform(), false);
    auto* car = carPrefab->GetComponent<MovingCarActivity>();
    car->_brakingTrigger = engine::Ref<VARNOK::Common::Components::CollisionNotifier>(
        brakeVolume->AddComponent<VARNOK::Common::Components::CollisionNotifier>());
    car->_carPlaceholderLifecycle = engine::Ref<PlaceholderLifecycle>(carPrefab->AddComponent<PlaceholderLifecycle>());
    // A chunk template with a car event, an object event and a turn marker.
    engine::GameObject* chunkPrefab = engine::GameObject::CreateAsset("Chunk");
    engine::GameObject* carSpot = engine::GameObject::CreateAsset("CarEvent");
    carSpot->transform()->SetParent(chunkPrefab->transform(), false);
    carSpot->AddComponent<TrackObject>();
    auto* carEvent = carSpot->AddComponent<MovingCarTrackEvent>();
    carEvent->_trigger = engine::Ref<CharacterPassTrigger>(carSpot->AddComponent<CharacterPassTrigger>());
    carEvent->_activityPrefab = engine::Ref<engine::GameObject>(carPrefab);
    // The authored numbers differ between the two events, so a value that was lost or taken from
    // the wrong one would show.
    carEvent->_probability = 0.25f;
    carEvent->_speed = 300;
    carEvent->_randomize = true;
    carEvent->_speedMax = 350;
    carEvent->spawnProbability = engine::AnimationCurve({{0, 0.75f, 0, 0}, {1, 0.75f, 0, 0}});
    engine::GameObject* objectSpot = engine::GameObject::CreateAsset("ObjectEvent");
    objectSpot->transform()->SetParent(chunkPrefab->transform(), false);
    objectSpot->AddComponent<TrackObject>();
    auto* objectEvent = objectSpot->AddComponent<MovingObjectTrackEvent>();
    objectEvent->_activityPrefab = engine::Ref<engine::GameObject>(carPrefab);
    objectEvent->_speed = 120;
    objectEvent->_randomize = true;
    objectEvent->_speedMax = 130;
    engine::GameObject* marker = engine::GameObject::CreateAsset("Marker");
    marker->transform()->SetParent(chunkPrefab->transform(), false);
    engine::GameObject* target = engine::GameObject::CreateAsset("Target");
    target->transform()->SetParent(marker->transform(), false);
    marker->AddComponent<MovingCarDirectionChange>()->_targetDirection =
        engine::Ref<engine::Transform>(target->transform());
    engine::GameObject* movingPrefab = engine::GameObject::CreateAsset("Moving");
    auto* moving = movingPrefab->AddComponent<MovingObjectActivity>();
    moving->_movingObject = engine::Ref<PlaceholderLifecycle>(movingPrefab->AddComponent<PlaceholderLifecycle>());

    engine::GameObject* chunk = engine::Instantiate(chunkPrefab);
    auto* carCopy = chunk->GetComponentInChildren<MovingCarTrackEvent>(true);
    ASSERT_NE(carCopy, nullptr);
    EXPECT_FLOAT_EQ(carCopy->_probability, 0.25f);
    // The car template lies outside the copied chunk, so the copy goes on pointing at the same
    // template. References to objects inside the chunk have to point at the copy's own objects
    // instead.
    EXPECT_EQ(carCopy->_activityPrefab.get(), carPrefab);
    EXPECT_FLOAT_EQ(carCopy->_speed, 300);
    EXPECT_TRUE(carCopy->_randomize);
    EXPECT_FLOAT_EQ(carCopy->_speedMax, 350);
    // Both keys hold 0.75, so reading the curve halfway gives 0.75 only if its keys were copied.
    EXPECT_FLOAT_EQ(carCopy->spawnProbability.Evaluate(0.5f), 0.75f);
    EXPECT_EQ(carCopy->Trigger(), carCopy->GetComponent<CharacterPassTrigger>())
        << "its own trigger, not the template's";
    auto* objectCopy = chunk->GetComponentInChildren<MovingObjectTrackEvent>(true);
    ASSERT_NE(objectCopy, nullptr);
    EXPECT_EQ(objectCopy->_activityPrefab.get(), carPrefab);
    EXPECT_FLOAT_EQ(objectCopy->_speed, 120);
    EXPECT_TRUE(objectCopy->_randomize);
    EXPECT_FLOAT_EQ(objectCopy->_speedMax, 130);
    auto* markerCopy = chunk->GetComponentInChildren<MovingCarDirectionChange>(true);
    ASSERT_NE(markerCopy, nullptr);
    EXPECT_EQ(markerCopy->TargetDirection(), markerCopy->transform()->GetChild(0));

    engine::GameObject* carInstance = engine::Instantiate(carPrefab);
    auto* carActivity = carInstance->GetComponent<MovingCarActivity>();
    // The volume is the first child of the instance. A reference still aimed at the template would
    // have the car listen to a volume that is not in the scene.
    EXPECT_EQ(carActivity->_brakingTrigger.get(), carInstance->transform()
                                                      ->GetChild(0)
                                                      ->gameObject()
                                                      ->GetComponent<VARNOK::Common::Components::CollisionNotifier>());
    EXPECT_EQ(carActivity->_carPlaceholderLifecycle.get(), carInstance->GetComponent<PlaceholderLifecycle>());
    engine::GameObject* movingInstance = engine::Instantiate(movingPrefab);
    EXPECT_EQ(movingInstance->GetComponent<MovingObjectActivity>()->_movingObject.get(),
              movingInstance->GetComponent<PlaceholderLifecycle>());
}

TEST_F(TrackEventTest, ACarEventActivatedWithTheRunnerPastItsTriggerLaunchesAtOnceWithoutLaunching) {
    struct Case {
        float behindRunner;
        bool launches;
    };
    // The event sits 40 into the chunk, so 500 behind puts it 460 behind the runner and -500 puts
    // it 540 ahead. Only the one already passed launches.
    const Case cases[] = {{500, true}, {-500, false}};
    for (const Case& c : cases) {
        RouteChunk* chunk = Chunk(Character::Instance()->TransformPosition().z - c.behindRunner);
        MovingCarTrackEvent* event = CarEvent(*chunk, 40);
        Frame();
        int launching = 0;
        Connection counted = event->Launching.Subscribe([&] { ++launching; });
        // Nothing fires the trigger here; activation alone notices that the runner is past it.
        // This way round the draw leaves Launched false even though a car is out.
        event->GetComponent<TrackObject>()->Activate();
        EXPECT_EQ(SpawnedCar(*chunk) != nullptr, c.launches) << c.behindRunner;
        EXPECT_EQ(launching, 0) << "no draw, no Launching";
        EXPECT_FALSE(event->Launched());
        // Each event is taken out of play before the next case builds its own.
        event->GetComponent<TrackObject>()->Deactivate();
    }
}
