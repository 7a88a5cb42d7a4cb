/*
 * Checks the floating origin, which moves the world back towards zero when the runner gets far
 * down the track. A game position is the world position plus the root's offset, so a move lowers
 * the one and raises the other while game z stays the same. The tests place the runner, run a
 * frame in which the root may act, then compare offset, runner and registered transforms. Locks
 * hold the move back, and the end of a game resets the offset.
 */
#include "track/GamePositionRoot.h"
#include "engine/CountedAllocations.h"
#include "support/RunTestSupport.h"
#include "track/CharacterCollisionTrigger.h"
#include "track/CheckpointTrigger.h"

using namespace runtest;

class GamePositionRootTest : public RunFixture {
protected:
    // The root exists before the scene is built, so the runner and track find the origin from
    // their first frame.
    void SetUp() override {
        RunFixture::SetUp();
        root = engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
        BuildScene();
    }
    void TearDown() override {
        RunFixture::TearDown();
        // The origin is reached through a static instance, so it is taken out here; otherwise it
        // would outlast the test.
        FloatingOrigin::Remove(FloatingOrigin::instance());
    }
    // Puts the runner at a world z (the origin's offset added back) and runs a frame.
    void RunnerAtWorldZ(float z) {
        // SetGamePosition expects game z. With an offset of 49000, world z 50000.5 is passed as
        // 99000.5.
        character->SetGamePosition({0, 0, z + root->CurrentGameOffsetZ()});
        Frame();
    }
    GamePositionRoot* root = nullptr;
};

// The steps share one root, so offsets add up. A move takes whole units and leaves the runner
// about 1000 from the origin: 50000.5 moves by 49000 to 1000.5, and the offset becomes 98000.
TEST_F(GamePositionRootTest, TheOriginMovesWhenTheRunnerReachesFiftyThousand) {
    struct Step {
        float worldZ;
        float offset;
        float worldAfter;
    };
    for (const Step& s : {Step{49999.5f, 0, 49999.5f}, Step{50000, 49000, 1000}, Step{50000.5f, 98000, 1000.5f}}) {
        RunnerAtWorldZ(s.worldZ);
        EXPECT_EQ(root->CurrentGameOffsetZ(), s.offset) << s.worldZ;
        EXPECT_EQ(character->TransformPosition().z, s.worldAfter) << s.worldZ;
        EXPECT_EQ(character->GamePosition().z, s.worldAfter + s.offset) << s.worldZ;
    }
    EXPECT_EQ(GamePositionRoot::GetZDistanceTargetPosition(), 1000);
}

TEST_F(GamePositionRootTest, ALockHoldsTheOriginAndItsReleaseMovesItByTheWholeDistance) {
    int holder = 0;
    root->AddLock(&holder);
    root->AddLock(&holder);
    RunnerAtWorldZ(30000);
    RunnerAtWorldZ(70000.25f);
    EXPECT_EQ(root->CurrentGameOffsetZ(), 0);
    root->RemoveLock(&holder); // one removal frees both adds
    Frame();
    EXPECT_EQ(root->CurrentGameOffsetZ(), 69000);
    EXPECT_EQ(character->TransformPosition().z, 1000.25f);
    EXPECT_EQ(character->GamePosition().z, 70000.25f);
}

// Run states lock the origin as they start, in run frames: a few holders at once take
// nothing from the heap, nor does a route's room asked for ahead of its sections.
TEST_F(GamePositionRootTest, LocksAndReservedRegistrationsTakeNothingFromTheHeap) {
    int holders[4] = {};
    std::vector<engine::Transform*> sections;
    for (int i = 0; i < 8; ++i)
        sections.push_back(engine::GameObject::Create("Section")->transform());
    // Room for all eight is taken before the scope starts counting, and the sections are created
    // before it too, so only the calls to the root are measured.
    root->ReserveOffsetTransforms(8);
    const enginetest::AllocationScope scope;
    for (int& holder : holders)
        root->AddLock(&holder);
    for (engine::Transform* section : sections)
        root->AddOffsetTransform(section);
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_TRUE(root->IsLocked());
    for (int& holder : holders)
        root->RemoveLock(&holder);
    EXPECT_FALSE(root->IsLocked());
}

// The section is registered twice but must move once: 49500 - 49010 = 490, where a second move
// would give -48520. Only z changes.
TEST_F(GamePositionRootTest, RegisteredTransformsKeepTheirGamePositionAndAreMovedOnce) {
    engine::Transform* section = engine::GameObject::Create("Section")->transform();
    section->SetPosition({5, 2, 49500});
    root->AddOffsetTransform(section);
    root->AddOffsetTransform(section);
    engine::Transform* loose = engine::GameObject::Create("Loose")->transform();
    loose->SetPosition({0, 0, 49500});
    const float gameZ = root->GetGamePosition(*section).z;
    RunnerAtWorldZ(50010);
    EXPECT_EQ(root->CurrentGameOffsetZ(), 49010);
    EXPECT_EQ(section->position(), (engine::Vector3{5, 2, 490}));
    EXPECT_EQ(root->GetGamePosition(*section).z, gameZ);
    EXPECT_EQ(root->GetWorldPositionZ(root->GetGamePosition(*section).z), section->position().z);
    EXPECT_EQ(loose->position().z, 49500); // not registered, not moved
    // Removing it a second time must do no harm. The next move, by 49000, then leaves the section
    // at 490.
    root->RemoveOffsetTransform(section);
    root->RemoveOffsetTransform(section);
    RunnerAtWorldZ(50000);
    EXPECT_EQ(section->position().z, 490);
}

// Registered transforms are set to zero at the end of a game, not moved back by the offset, so the
// section loses its x and y as well. They remain registered, and locks that were never removed are
// dropped.
TEST_F(GamePositionRootTest, TheEndOfAGameReturnsTheOriginAndReleasesEveryLock) {
    engine::Transform* section = engine::GameObject::Create("Section")->transform();
    root->AddOffsetTransform(section);
    section->SetPosition({3, 4, 20000});
    RunnerAtWorldZ(60000);
    int stateLock = 0;
    root->AddLock(&stateLock);
    ASSERT_GT(root->CurrentGameOffsetZ(), 0);
    game->StartNewGame();
    game->StartTopMenu(); // OnGameEnded
    EXPECT_EQ(root->CurrentGameOffsetZ(), 0);
    EXPECT_EQ(section->position(), engine::Vector3::zero());
    EXPECT_FALSE(root->IsLocked());
    // Still registered: the next move carries it along.
    RunnerAtWorldZ(50000);
    EXPECT_EQ(section->position().z, -49000);
}

// The volume stands at world z 1200 while the offset is 49000, so the stored value has to be
// 50200. Storing world z would make the checkpoint wrong after the next move of the origin.
TEST_F(GamePositionRootTest, ACheckpointIsStoredInGameZ) {
    RunnerAtWorldZ(50000);
    engine::GameObject* go = engine::GameObject::Create("Checkpoint");
    go->AddComponent<CharacterCollisionTrigger>();
    go->AddComponent<CheckpointTrigger>();
    go->transform()->SetPosition({0, 0, 1200});
    auto* volume = go->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->size = {60, 40, 4};
    character->SetGamePosition({0, 0, 1200 + root->CurrentGameOffsetZ()});
    Frame();
    EXPECT_EQ(character->LastCheckpointGamePositionZ(), 1200 + 49000);
}
