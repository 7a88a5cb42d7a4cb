/*
 * Checks how the runner's contact with a box becomes nothing, a bounce, a stumble or a critical
 * hit. Most tests stop the runner at a known spot, place boxes relative to it and call the trigger
 * handlers directly, so the outcome depends on geometry, tag, layer and movement and not on a
 * physics step. The first test covers the sorting of a contact along each axis, and the table
 * after it covers the reactions that follow, recorded as text in the order they fire. The rest
 * deal with heap use, obstacle records, repeated stumbles and hitting an underside while rising.
 */
#include "engine/CountedAllocations.h"
#include "support/RunTestSupport.h"

#include <boost/describe/enum_to_string.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace runtest;
using engine::Vector3;

namespace {

template <class E>
std::string Name(E value) {
    // Needs the enum to be described to Boost.Describe. A value without a described name comes out
    // as a question mark.
    return boost::describe::enum_to_string(value, "?");
}

// The runner's reactions to one contact, as text.
struct Reactions {
    // In firing order, so comparing the whole list also checks the order between different events.
    std::vector<std::string> list;
    // Declared after list, so it is destroyed before it.
    std::vector<Connection> c;
    // The callbacks hold the address of this object, so it must stay where it is once Listen has
    // been called: no copying or moving.
    void Listen(Character& character) {
        c.push_back(character.OnStumble.Subscribe([this](StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v,
                                                         const std::string& name, bool safe) {
            list.push_back("stumble " + Name(t) + " " + Name(h) + " " + Name(v) + " " + name + (safe ? " safe" : ""));
        }));
        c.push_back(
            character.OnCriticalHit.Subscribe([this](CriticalHitType t) { list.push_back("critical " + Name(t)); }));
        c.push_back(character.OnHitByTrain.Subscribe([this] { list.push_back("hit by train"); }));
        c.push_back(character.OnResetTeleportFX.Subscribe([this] { list.push_back("reset teleport fx"); }));
        c.push_back(
            character.OnPassedObstacle.Subscribe([this](ObstaclePassType p) { list.push_back("passed " + Name(p)); }));
    }
};

} // namespace

class CharacterCollisionTest : public RunFixture {
protected:
    // A running runner standing still at a known place, not stumbling.
    void Ready() {
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        // At speed 0 the runner does not travel between placing a box and reporting the contact,
        // so the distances in the cases stay exact.
        game->LockGameSpeedTo(0);
        // A stumble still active at the start would turn the next one into a death, as the test
        // with two low hits shows.
        character->StopStumble();
        Frame();
        // Read after the frame, so it matches where the runner ends up.
        p = character->TransformPosition();
    }
    // A box given by its world min and max.
    engine::BoxCollider* Box(const char* tag, int32_t layer, Vector3 min, Vector3 max, bool trigger = false) {
        // Turns the two corners into a centre and a size: -8 and 8 become centre 0 and size 16.
        // The tag also serves as the name.
        engine::BoxCollider* box = TestTrack::Box(tag, (min + max) * 0.5f, max - min, layer);
        box->gameObject()->SetTag(tag);
        box->SetIsTrigger(trigger);
        return box;
    }
    // The runner's pivot in world space, set by Ready. Tests that let the runner move on must read
    // it again before placing another box.
    Vector3 p;
};

TEST_F(CharacterCollisionTest, ImpactClassesFollowTheOverlapOfTheCapsuleAndTheObstacle) {
    Ready();
    const int32_t hit = Layers::Instance().Hit;
    // The capsule spans x -3..3 and y 0..12 around the pivot.
    struct XCase {
        float minX, maxX;
        ImpactX expected;
    };
    // The side named is the obstacle's: a box from 1 to 17 meets the capsule in 1 to 3, at the
    // box's left end. The last box is narrower than the runner and counts as Right although it is
    // centred.
    for (const XCase& c : {XCase{-8, 8, ImpactX::Middle}, XCase{1, 17, ImpactX::Left}, XCase{-17, -1, ImpactX::Right},
                           XCase{-2, 2, ImpactX::Right}}) {
        engine::BoxCollider* box = Box("x", hit, {p.x + c.minX, p.y, p.z + 2}, {p.x + c.maxX, p.y + 10, p.z + 6});
        EXPECT_EQ(character->GetObstacleImpactX(*box), c.expected) << c.minX;
        // Removed at once so that the boxes of earlier cases are not left standing in the scene.
        engine::DestroyImmediate(box->gameObject());
    }
    struct YCase {
        float minY, maxY;
        ImpactY expected;
    };
    // Here the class is the part of the runner that is hit. With a body from 0 to 12, the overlap
    // with 8..20 is 8..12, the top third, and with 0..10 its middle lies at 5, in the middle
    // third.
    for (const YCase& c : {YCase{0, 3, ImpactY::Lower}, YCase{0, 10, ImpactY::Middle}, YCase{8, 20, ImpactY::Upper},
                           YCase{-5, 3.5f, ImpactY::Lower}, YCase{4, 7, ImpactY::Middle}}) {
        engine::BoxCollider* box = Box("y", hit, {p.x - 8, p.y + c.minY, p.z + 2}, {p.x + 8, p.y + c.maxY, p.z + 6});
        EXPECT_EQ(character->GetCharacterImpactY(*box), c.expected) << c.minY << ".." << c.maxY;
        engine::DestroyImmediate(box->gameObject());
    }
    struct ZCase {
        float minZ, depth;
        ImpactZ expected;
    };
    // 20 deep: after-tolerance 10; 40 deep: 15. Before is always within 15 of the front.
    for (const ZCase& c :
         {ZCase{5, 20, ImpactZ::Before}, ZCase{-9, 20, ImpactZ::Before}, ZCase{-11, 20, ImpactZ::After},
          ZCase{-16, 40, ImpactZ::Middle}, ZCase{-14, 40, ImpactZ::Before}, ZCase{-26, 40, ImpactZ::After}}) {
        engine::BoxCollider* box =
            Box("z", hit, {p.x - 8, p.y, p.z + c.minZ}, {p.x + 8, p.y + 10, p.z + c.minZ + c.depth});
        EXPECT_EQ(character->GetObstacleImpactZ(*box), c.expected) << c.minZ << " depth " << c.depth;
        engine::DestroyImmediate(box->gameObject());
    }
}

TEST_F(CharacterCollisionTest, ContactsAreClassedIntoNothingABounceAStumbleOrACriticalHit) {
    struct Case {
        const char* what;
        const char* tag;
        const char* layer;
        bool trigger;
        // Added to the pivot before the box is made, so y 0 is at the runner's feet and positive z
        // lies ahead.
        Vector3 min, max;   // relative to the runner's pivot
        int32_t laneChange; // started just before the contact
        std::function<void(Character&)> setUp;
        std::vector<std::string> expected;
        int32_t laneTargetAfter; // -1: not checked
        bool hop;                // rises afterwards
        // Cases that report a critical hit expect state 7, the others stay in state 2.
        int32_t stateAfter;
    };
    auto nothing = [](Character&) {};
    // Neighbouring cases differ in little, so each pair shows what decides. A barrier of height 3
    // lets the runner hop where one of height 10 kills. With the same x range, a box reaching from
    // -50 to 50 is a side hit, and one starting at 2 is a corner hit. A moving train kills even at
    // the corner, and its critical hit is reported before the stumble, while a standing train's
    // comes after it.
    const Case cases[] = {
        {"a low barrier in front: a hop and a stumble",
         "HitBarrierStandard",
         "Hit",
         false,
         {-8, 0, 2},
         {8, 3, 6},
         0,
         nothing,
         {"stumble Normal Center Lower HitBarrierStandard"},
         -1,
         true,
         2},
        {"a barrier at chest height kills",
         "HitBarrierJump",
         "Hit",
         false,
         {-8, 0, 2},
         {8, 10, 6},
         0,
         nothing,
         {"stumble Normal Center Middle HitBarrierJump", "critical Barrier"},
         -1,
         false,
         7},
        {"a train in front",
         "HitTrain",
         "Hit",
         false,
         {-8, 0, 2},
         {8, 10, 100},
         0,
         nothing,
         {"stumble Normal Center Middle HitTrain", "critical Train"},
         -1,
         false,
         7},
        {"a moving train in front",
         "HitMovingTrain",
         "Hit",
         false,
         {-8, 0, 2},
         {8, 10, 100},
         0,
         nothing,
         {"hit by train", "critical MovingTrain"},
         -1,
         false,
         7},
        {"a head-height beam",
         "HitPillar",
         "Hit",
         false,
         {-8, 8, 2},
         {8, 20, 6},
         0,
         nothing,
         {"stumble Normal Center Upper HitPillar", "critical None"},
         -1,
         false,
         7},
        {"an obstacle already behind",
         "HitBarrierStandard",
         "Hit",
         false,
         {-8, 0, -30},
         {8, 10, -26},
         0,
         nothing,
         {},
         -1,
         false,
         2},
        {"changing lanes into a train's side: back and a side stumble",
         "HitTrain",
         "Hit",
         false,
         {1, 0, -50},
         {17, 20, 50},
         1,
         nothing,
         {"stumble Normal Left Middle HitTrain"},
         1,
         false,
         2},
        {"changing lanes into a barrier's corner: back and a corner stumble",
         "HitBarrierStandard",
         "Hit",
         false,
         {1, 0, 2},
         {17, 10, 42},
         1,
         nothing,
         {"stumble Normal LeftCorner Middle HitBarrierStandard"},
         1,
         false,
         2},
        {"changing lanes into a moving train's corner",
         "HitMovingTrain",
         "Hit",
         false,
         {1, 0, 2},
         {17, 10, 42},
         1,
         nothing,
         {"hit by train", "critical MovingTrain", "stumble Normal LeftCorner Middle HitMovingTrain"},
         -1,
         false,
         7},
        {"a bush",
         "Stumble",
         "Hit",
         true,
         {-8, 0, 2},
         {8, 3, 6},
         0,
         nothing,
         {"stumble Bush Center Lower Stumble"},
         -1,
         false,
         2},
        {"another trigger on the Hit layer",
         "Light",
         "Hit",
         true,
         {-8, 0, 2},
         {8, 3, 6},
         0,
         nothing,
         {"stumble Normal Center Middle Light"},
         -1,
         false,
         2},
        {"a pass trigger on the Default layer",
         "JumpBarrier",
         "Default",
         true,
         {-8, 0, 2},
         {8, 3, 6},
         0,
         nothing,
         {},
         -1,
         false,
         2},
        {"a solid on the Default layer",
         "Ground",
         "Default",
         false,
         {-8, 0, 2},
         {8, 10, 6},
         0,
         nothing,
         {},
         -1,
         false,
         2},
        {"an unremovable obstacle",
         "HitBarrierStandard",
         "Unremovable",
         false,
         {-8, 0, 2},
         {8, 10, 6},
         0,
         nothing,
         {},
         -1,
         false,
         2},
        {"not colliding",
         "HitBarrierStandard",
         "Hit",
         false,
         {-8, 0, 2},
         {8, 10, 6},
         0,
         [](Character& c) { c.StopColliding = true; },
         {},
         -1,
         false,
         2},
        {"on a teleporting board: no stumble, still critical",
         "HitBarrierStandard",
         "Hit",
         false,
         {-8, 0, 2},
         {8, 10, 6},
         0,
         [](Character& c) { c.SetIsTeleboard(true); },
         {"reset teleport fx", "critical Barrier"},
         -1,
         false,
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scene, since a hit changes the runner's state for good. The calls
        // pair up with GoogleTest's own SetUp before the first case and TearDown after the last.
        TearDown();
        SetUp();
        Ready();
        Reactions reactions;
        reactions.Listen(*character);
        c.setUp(*character);
        // No frame runs between this and the contact, so the runner is still at p but already
        // counts as changing lanes. That is what turns the same obstacle into a side or corner
        // hit.
        if (c.laneChange != 0) character->ChangeTrackBy(c.laneChange, 0.5f);
        engine::BoxCollider* box = Box(c.tag, Layers::FindLayer(c.layer), p + c.min, p + c.max, c.trigger);
        // Called directly, so exactly one contact is reported, at a moment the test chooses.
        character->OnCharacterTriggerEnter(*box);
        EXPECT_EQ(reactions.list, c.expected);
        if (c.laneTargetAfter >= 0) {
            // The bounce is seen in the target lane: the change aimed at lane 2, and afterwards
            // the target is lane 1 again.
            EXPECT_EQ(character->TrackIndexTarget(), c.laneTargetAfter);
        }
        if (c.hop) {
            // The expected value has the form sqrt(2gh), here sqrt(3200), about 56.57. It is read
            // before another frame can slow the rise.
            EXPECT_NEAR(character->verticalSpeed, std::sqrt(2 * 200 * 8.0f), 1e-3f);
        }
        EXPECT_EQ(StateId(), c.stateAfter);
    }
}

// A solid hit remembers what it was for a later critical hit; an obstacle whose tag is
// longer than any before copies no text for that.
TEST_F(CharacterCollisionTest, ASolidHitWithALongerTagTakesNothingFromTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a stumble starts a routine, whose frame comes from the heap under AddressSanitizer";
#endif
    Ready();
    int stumbles = 0;
    // The listener takes the name by reference and only counts, so it adds no allocation of its
    // own to the measured hit.
    Connection counted = character->OnStumble.Subscribe(
        [&](StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&, bool) { ++stumbles; });
    const int32_t hit = Layers::Instance().Hit;
    // Changing lanes into an obstacle's side: a bounce back and a side stumble.
    auto sideHit = [&](engine::BoxCollider& box) {
        // Clears the previous stumble so that the hit is judged as a first one and does not kill.
        character->StopStumble();
        character->ChangeTrackBy(1, 0.5f);
        character->OnCharacterTriggerEnter(box);
    };
    engine::BoxCollider* pillar = Box("HitPillar", hit, p + Vector3{1, 0, -50}, p + Vector3{17, 20, 50});
    sideHit(*pillar);
    // Taken away before the long wait, so the runner cannot touch it again and spoil the count.
    engine::DestroyImmediate(pillar->gameObject());
    // The second hit once the first has worn off (its stumble decays in five seconds)
    // and the runner is back in its lane.
    Frames(600);
    // Confirms that the first hit was a stumble and that nothing else was hit during the wait.
    // Otherwise the measurement below would be of a different path.
    ASSERT_EQ(stumbles, 1);
    p = character->TransformPosition();
    // The tag has 18 characters against 9 before. libstdc++ keeps up to 15 inside a std::string,
    // so copying this text into a string that had held the shorter one would need the heap.
    engine::BoxCollider* platform = Box("HitStationPlatform", hit, p + Vector3{1, 0, -50}, p + Vector3{17, 20, 50});
    // Opened after the box is made, so that building the obstacle is not counted.
    const enginetest::AllocationScope scope;
    sideHit(*platform);
    // Read before the checks, because the test macros may allocate on their own.
    const long long made = scope.Made();
    EXPECT_EQ(stumbles, 2);
    EXPECT_EQ(made, 0);
}

TEST_F(CharacterCollisionTest, ObstacleTypesAndPassesAreRecorded) {
    Ready();
    Reactions reactions;
    reactions.Listen(*character);
    const int32_t hit = Layers::Instance().Hit;
    engine::BoxCollider* bush = Box("Stumble", hit, p + Vector3{-8, 0, 2}, p + Vector3{8, 3, 6}, true);
    character->OnCharacterTriggerEnter(*bush);
    EXPECT_EQ(character->LastObstacleType(), ObstacleType::MinorObstacle);
    EXPECT_EQ(game->SpeedAtLastObstacleHit, 0); // the speed when it was recorded
    engine::BoxCollider* pass = Box("RollBarrier", 0, p + Vector3{-8, 0, 2}, p + Vector3{8, 3, 6}, true);
    int rollGuard = 0;
    Connection r = character->OnRollGuard.Subscribe([&] { ++rollGuard; });
    // Drops the bush's stumble so that only the reactions to the pass trigger remain.
    reactions.list.clear();
    character->OnCharacterTriggerEnter(*pass);
    // Leaving the trigger is what reports the pass: in the table above, entering a JumpBarrier
    // alone gives no reaction.
    character->OnCharacterTriggerExit(*pass);
    EXPECT_EQ(reactions.list, (std::vector<std::string>{"passed Roll"}));
    EXPECT_EQ(rollGuard, 1);
}

TEST_F(CharacterCollisionTest, TwoLowHitsWithinTheDecayTimeKillAndTheFirstAloneWearsOff) {
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    character->StopStumble();
    const float z = character->TransformPosition().z;
    // Both obstacles stand in the runner's own lane, 200 apart, so no input is needed to hit them
    // one after the other.
    track->Obstacle(1, z + 60, 3);
    track->Obstacle(1, z + 260, 3);
    int frames = 0;
    // The frame limit ends the loop if the runner survives, and the state check below then fails
    // instead of the test hanging.
    while (StateId() == 2 && frames < 600) {
        Frame();
        ++frames;
    }
    // Over the first, hopping; the second comes within five seconds and kills.
    EXPECT_EQ(StateId(), 7);
    EXPECT_EQ(character->LastDeathCause, DeathCause::RepeatedStumble);
    // The fatal second hit counts as a stumble as well.
    EXPECT_EQ(hooks.stats.stumbles, 2);
}

TEST_F(CharacterCollisionTest, AJumpIntoAnUndersideIsNoHitAndHoldsTheRunnerUnderIt) {
    Ready();
    Reactions reactions;
    reactions.Listen(*character);
    character->Jump();
    // The reaction depends on moving upwards, so a few frames pass first, and the check below
    // makes sure the rise is still on.
    Frames(3); // rising
    p = character->TransformPosition();
    ASSERT_GT(character->verticalSpeed, 0);
    engine::BoxCollider* beam =
        Box("HitPillar", Layers::Instance().Hit, p + Vector3{-8, 11, -10}, p + Vector3{8, 30, 10});
    character->OnCharacterTriggerEnter(*beam);
    EXPECT_TRUE(reactions.list.empty());
    EXPECT_EQ(character->verticalSpeed, 0);
    const float y = character->TransformPosition().y;
    Frame();
    EXPECT_LE(character->TransformPosition().y, y); // no further rise
    EXPECT_EQ(StateId(), 2);
}
