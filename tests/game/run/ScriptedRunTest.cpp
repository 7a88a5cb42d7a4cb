#include "engine/scene/GameObject.h"
#include "game/guard/FollowingGuard.h"
#include "game/revive/Revive.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runtest;

namespace {

// The route's obstacle logic: hiding a stretch takes the obstacles starting in it away.
class HidingTrack : public FakeTrack {
public:
    using FakeTrack::FakeTrack;
    void HideLogic(float from, float distance) override {
        FakeTrack::HideLogic(from, distance);
        for (engine::BoxCollider* obstacle : obstacles) {
            const float front = obstacle->bounds().min().z;
            if (front >= from && front <= from + distance) obstacle->gameObject()->SetActive(false);
        }
    }
    std::vector<engine::BoxCollider*> obstacles;
};

} // namespace

// A run played with gestures through the scene's own power-ups, guard and revive.
class ScriptedRunTest : public PowerupFixture {
protected:
    void SetUp() override {
        PowerupFixture::SetUp();
        RunTrack::Install(&hidingTrack);
    }
    float RunnerZ() const { return character->transform()->position().z; }
    // An obstacle in the runner's lane, `ahead` units in front of it.
    engine::BoxCollider* Ahead(float ahead, float height, const char* tag, bool trigger = false) {
        engine::BoxCollider* box = track->Obstacle(character->TrackIndexTarget(), RunnerZ() + ahead, height, 4, tag);
        box->SetIsTrigger(trigger);
        hidingTrack.obstacles.push_back(box);
        return box;
    }
    template <class Done>
    int FramesUntil(Done done, int limit = 60 * 20) {
        int frames = 0;
        for (; frames < limit && !done(); ++frames)
            Frame();
        return frames;
    }

    HidingTrack hidingTrack{log};
};

TEST_F(ScriptedRunTest, ABoardTakesACrashTheGuardCatchesTheSecondStumbleAndARevivePlaysOn) {
    SetHoverboards(1);
    hooks.presentation.AddBundle(Info::Boards::BoardId::normal, {IHoverboardBundle::CustomSet{}});
    StartRun();
    FollowingGuard* guard = FollowingGuard::Instance();
    Revive* revive = Revive::Instance();
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(revive, nullptr);
    std::vector<std::string> catches;
    Connection caught = guard->OnCatchPlayer.Subscribe(
        [&](const std::string&, float, float) { catches.push_back("caught at " + std::to_string(int(RunnerZ()))); });
    // The run starts in a stumble; a fresh one would kill before it has decayed.
    FramesUntil([&] { return !character->IsStumbling() && !guard->isShowing(); });
    ASSERT_FALSE(guard->isShowing());

    // A double tap mounts a board from the inventory.
    Finger finger(*this);
    finger.Tap([&] { Frame(); });
    finger.Tap([&] { Frame(); });
    Hoverboard* board = collection->Hoverboard();
    ASSERT_TRUE(board->isActive());
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 0);

    // Head-on into a barrier: the board goes, the barrier is cleared and the run goes on.
    engine::BoxCollider* barrier = Ahead(150, 10, "HitBarrierStandard");
    FramesUntil([&] { return !board->isActive(); });
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(board->IsInCooldown());
    FramesUntil([&] { return !barrier->gameObject()->activeSelf(); }, 30);
    EXPECT_FALSE(barrier->gameObject()->activeSelf());
    const float pastBarrier = barrier->bounds().max().z + 50;
    FramesUntil([&] { return RunnerZ() > pastBarrier || game->isDead; });
    EXPECT_FALSE(game->isDead);
    FramesUntil([&] { return !collection->IsActive(*board) && !character->IsStumbling(); });
    EXPECT_TRUE(catches.empty());

    // Two bushes in a row: the guard closes in on the first and catches on the second.
    Ahead(120, 4, "Stumble", true);
    Ahead(300, 4, "Stumble", true);
    FramesUntil([&] { return character->IsStumbling(); });
    ASSERT_TRUE(character->IsStumbling());
    const int closing = FramesUntil([&] { return guard->DistanceToCharacter() <= guard->distanceToCharacterMin; }, 60);
    EXPECT_NEAR(closing, 0.7f * 60, 2); // the catch-up
    EXPECT_TRUE(guard->CloseToCharacter());
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(character->IsStumbling());
    FramesUntil([&] { return game->isDead; });
    ASSERT_TRUE(game->isDead);
    EXPECT_EQ(character->LastDeathCause, DeathCause::RepeatedStumble);
    EXPECT_EQ(catches.size(), 1u);
    EXPECT_TRUE(guard->Caught());
    const float diedAt = RunnerZ();

    // Revived, the runner plays on past where it fell.
    FramesUntil([&] { return StateId() == 8; });
    ASSERT_EQ(StateId(), 8);
    revive->SendRevive(false, false, false);
    FramesUntil([&] { return StateId() == 2; });
    ASSERT_EQ(StateId(), 2);
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(character->LastDeathCause, DeathCause::None);
    FramesUntil([&] { return RunnerZ() > diedAt + 400 || game->isDead; });
    EXPECT_FALSE(game->isDead);
    EXPECT_GT(RunnerZ(), diedAt + 400);
    EXPECT_EQ(catches.size(), 1u);
}
