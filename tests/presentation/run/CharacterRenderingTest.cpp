/*
 * Drives the runner's animation driver through boards, powerups, jumps, landings and model
 * rebuilds, and checks which clips it asks for. Most tests start a presented run, act through the
 * game's modifiers or call the driver directly, then compare the recorded clip calls and the name
 * lists in driver->animations. Those lists are shared state that a switch rewrites only in part,
 * so tests check what stayed as well as what changed. Recorded calls pile up, which is why they
 * are usually cleared right before the measured action. Heap use, sounds and the destruction of
 * boards are observed by other means than the call record.
 */
#include "support/PresentationTestSupport.h"
#include "support/RunPresentationTestSupport.h"
#include "support/SoundPoolSupport.h"

#include "engine/CountedAllocations.h"
#include "engine/loop/Debug.h"
#include "game/effects/ATeleboardEffect.h"
#include "game/powerups/SuperSneakers.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/effects/CharacterRenderingEffects.h"
#include "presentation/menu/AvatarEyeAnimation.h"
#include "storage/save/facades/PlayerSave.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace presentationtest;
using Names = std::vector<std::string>;

namespace {

// Finds a call anywhere in the record, whatever surrounds it. Tests that care about order or about
// extra calls compare the whole list instead.
bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

} // namespace

class CharacterRenderingTest : public PresentedRunFixture {
protected:
    // Mounts through the game: the modifier is added and the next frame makes it active. A failed
    // ASSERT here ends only this helper, not the test that called it.
    void MountBoard() {
        collection->Add(*collection->Hoverboard());
        Frame();
        ASSERT_TRUE(collection->Hoverboard()->isActive());
    }
    // Distinct names for the three landing strengths.
    void NameLandings() {
        driver->animations.LAND = {"land"};
        driver->animations.BIG_LAND = {"bigLand"};
        driver->animations.SMALL_LAND = {"smallLand"};
    }
};

TEST_F(CharacterRenderingTest, TheRunningSetRefillsItsListsAndLeavesTheOthers) {
    StartPresentedRun();
    // A reference, so it shows the lists after each later switch without being fetched again.
    CharacterRendering::Animations& a = driver->animations;
    // "kept" and "keptTurbo" go into lists the running set must not touch, "stale" into one it
    // must refill.
    a.HIT_UPPER = {"kept"};
    a.TURBO_HEADSTART1 = {"keptTurbo"};
    a.JUMP = {"stale"};
    const int32_t clips = RunnerAnimation()->GetClipCount();
    driver->OnSwitchToRunning();
    EXPECT_EQ(a.RUN, Names{"run"});
    EXPECT_EQ(a.JUMP, Names{"jump"});
    EXPECT_EQ(a.DOUBLEJUMP, Names{"jump_salto"});
    EXPECT_EQ(a.HIT_UPPER, Names{"kept"});
    EXPECT_EQ(a.TURBO_HEADSTART1, Names{"keptTurbo"});
    EXPECT_EQ(RunnerAnimation()->GetClipCount(), clips) << "no clip is added twice";

    // With super sneakers on, the run clips are theirs.
    collection->Add(*collection->SuperSneakes());
    // The powerup takes effect during this frame, which replaces RUN with its own clip name.
    Frame();
    ASSERT_TRUE(collection->SuperSneakes()->isActive());
    EXPECT_EQ(a.RUN, Names{"superRun"});
    EXPECT_EQ(a.LAND, Names{"landing"});
}

TEST_F(CharacterRenderingTest, FlyingAndPogostickSetsReplaceTheirListsOnly) {
    StartPresentedRun();
    CharacterRendering::Animations& a = driver->animations;
    driver->OnSwitchToJetpack();
    EXPECT_EQ(a.RUN, Names{"jetpack"});
    EXPECT_EQ(a.DODGE_LEFT, Names{"jetpackLeft"});
    EXPECT_EQ(a.DODGE_RIGHT, Names{"jetpackRight"});
    EXPECT_EQ(a.TURBO_HEADSTART2, Names{"jetpackTurbo2"});
    EXPECT_EQ(a.HANGTIME, Names{"hangtime"});
    EXPECT_TRUE(driver->GetCharacterModel()->MeshJetpack()->enabled());
    EXPECT_EQ(calls.calls.back(), "CrossFade() jetpack");
    // Taking the running set first removes the flight's names. What the next checks find then
    // comes from the pogostick's set, such as "pogoRun", or from the running set, such as "jump".
    driver->OnSwitchToRunning();
    driver->PogostickOnStart();
    EXPECT_EQ(a.RUN, Names{"pogoRun"});
    EXPECT_EQ(a.HANGTIME, Names{"pogoHangtime"});
    EXPECT_EQ(a.DODGE_LEFT, Names{"pogoLeft"});
    EXPECT_EQ(a.JUMP, Names{"jump"});
    EXPECT_TRUE(driver->GetCharacterModel()->MeshPogostick()->enabled());
    EXPECT_FALSE(driver->GetCharacterModel()->IsVisibleShadow());
}

// The flight's and the pogostick's clips are on the runner from the start: their
// first use mid-run adds no clip (a new clip state takes from the heap).
TEST_F(CharacterRenderingTest, ThePowerupSetsFirstUseAddsNoClip) {
    StartPresentedRun();
    const int32_t clips = RunnerAnimation()->GetClipCount();
    for (const char* name : {"pogoRun", "pogoHangtime", "pogoLeft", "jetpack", "jetpackTurbo2"})
        EXPECT_NE(RunnerAnimation()->GetClip(name), nullptr) << name;
    driver->PogostickOnStart();
    driver->PogostickOnStop();
    driver->OnSwitchToJetpack();
    // The count from the start of the run is compared after all three switches, so a clip added by
    // any of them would show.
    EXPECT_EQ(RunnerAnimation()->GetClipCount(), clips);
    EXPECT_EQ(driver->animations.RUN, Names{"jetpack"});
}

TEST_F(CharacterRenderingTest, MountingTheBoardTakesItsSetAndMirrorsOnTheBoard) {
    SetHoverboards(1);
    StartPresentedRun();
    MountBoard();
    CharacterRendering::Animations& a = driver->animations;
    EXPECT_EQ(a.RUN, Names{"h_run"});
    EXPECT_EQ(a.BIG_LAND, Names{"h_landing"});
    EXPECT_EQ(a.GET_ON_BOARD, Names{"h_getOnBoard"});
    EXPECT_EQ(a.GRIND, Names{"h_Grind1"});
    EXPECT_EQ(a.DEFAULT_HOVERBOARD_ANIMATION, "hb_idle");
    // The name without the board's prefix is still there: mounting replaces only part of the
    // lists.
    EXPECT_EQ(a.HIT_MID, Names{"hitMid"});
    ASSERT_TRUE(driver->HoverboardSafeAnimation().HasAnimation());
    EXPECT_TRUE(Has(calls.calls, "CrossFade() h_getOnBoard , 0.1"));
    // The "board: " prefix marks a call on the board's own animation. It carries the same clip and
    // fade time as the runner's, which keeps the two in step.
    EXPECT_TRUE(Has(calls.calls, "board: CrossFade() h_getOnBoard , 0.1"));
    // A character clip the board lacks plays the board's default clip.
    EXPECT_EQ(driver->GetHoverboardAnimationName("h_run"), "h_run");
    // "run" is on the runner but not on the board, so the lookup gives the default clip; "h_run"
    // is on the board and comes back unchanged.
    EXPECT_EQ(driver->GetHoverboardAnimationName("run"), "hb_idle");
    // The board's end takes the running set and dismounts its animation.
    collection->Hoverboard()->RaiseOnEndHoverboard();
    EXPECT_EQ(a.RUN, Names{"run"});
    EXPECT_FALSE(driver->HoverboardSafeAnimation().HasAnimation());
    EXPECT_EQ(a.DEFAULT_HOVERBOARD_ANIMATION, "hb_idle") << "kept after the dismount";
}

// The selected board is made before the run and kept: a ride's mount, the first and
// every later one, shows it again and switches the runner to its clips without taking
// from the heap, and shows what a board made at the mount showed.
TEST_F(CharacterRenderingTest, MountingTheSelectedBoardTakesNothingFromTheHeap) {
    SetHoverboards(3);
    BuildPresentedScene(); // no clip-call recorder: it formats every call it hears
    StartRunning();
    collection = game->Modifiers();
    Hoverboard* board = collection->Hoverboard();
    CharacterModel* model = driver->GetCharacterModel();
    // From the start of the ride's first step to the driver's switch to the board (the
    // driver subscribed first, so this hears the board after it).
    const enginetest::AllocationScope* mounting = nullptr;
    // The value -1 stands for a mount not heard inside a measured step, so on the first ride the
    // check for zero also fails if the event never comes.
    long long made = -1;
    Connection heard = board->OnSwitchToHoverboard.Subscribe(
        [&](IHoverboardBundle&, const std::vector<BoardAbility>&) { made = mounting ? mounting->Made() : -1; });
    const HoverboardBundle* first = nullptr;
    for (int ride = 0; ride < 2; ++ride) {
        SCOPED_TRACE(ride);
        collection->Add(*board);
        {
            const enginetest::AllocationScope scope;
            mounting = &scope;
            // Updates the modifiers alone and not a whole frame, so the rest of a frame's work
            // stays out of the measurement. The count is read inside the event handler, so
            // whatever the update does after that is not counted either.
            collection->Update();
            mounting = nullptr;
        }
        EXPECT_EQ(made, 0);
        ASSERT_TRUE(board->isActive());
        const HoverboardBundle* mounted = driver->MountedHoverboardBundle();
        ASSERT_NE(mounted, nullptr);
        if (!first) first = mounted;
        // Compares the pointers: a second bundle for the same board id would pass the id check
        // below but fail here.
        EXPECT_EQ(mounted, first) << "the kept board again";
        EXPECT_EQ(mounted->boardId(), PlayerSave::currentBoardId());
        EXPECT_TRUE(mounted->gameObject()->activeInHierarchy());
        EXPECT_EQ(model->MountedHoverboard(), mounted->gameObject());
        EXPECT_EQ(mounted->transform()->parent(), model->AttachPoint(1));
        // The bundle is used again on the second ride; placing the model once more would make this
        // 2.
        EXPECT_EQ(mounted->transform()->childCount(), 1) << "its one model, placed once";
        // Held beyond the dismount and tested again there, to tell a renderer that is merely
        // hidden from one that was destroyed.
        const engine::Ref<engine::Renderer> shown(model->CurrentHoverboadBasemodel());
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->enabled());
        EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
        EXPECT_EQ(driver->animations.RUN, Names{"h_run"});
        EXPECT_EQ(driver->animations.SMALL_LAND, Names{"h_landing"});
        EXPECT_EQ(driver->animations.DEFAULT_HOVERBOARD_ANIMATION, "hb_idle");
        const engine::Animation* boardAnimation = mounted->gameObject()->GetComponent<engine::Animation>();
        ASSERT_NE(boardAnimation->GetClip("h_getOnBoard"), nullptr);
        EXPECT_TRUE(boardAnimation->IsPlaying("h_getOnBoard"));
        EXPECT_NE(RunnerAnimation()->GetClip("h_run"), nullptr);

        // The ride runs out: the board is put away, hidden, as a removed board would be gone.
        Record(UpgradeType::hoverboard)->timeLeft = 0;
        // With no time left, two frames are stepped before the checks expect the board inactive
        // and the runner back on the running set.
        Frame();
        Frame();
        EXPECT_FALSE(board->isActive());
        EXPECT_EQ(driver->MountedHoverboardBundle(), nullptr);
        EXPECT_EQ(model->MountedHoverboard(), nullptr);
        ASSERT_TRUE(shown) << "kept for the next ride";
        EXPECT_FALSE(shown->gameObject()->activeInHierarchy()) << "nothing of it shows";
        EXPECT_EQ(driver->animations.RUN, Names{"run"});
        EXPECT_FALSE(driver->HoverboardSafeAnimation().HasAnimation());
        board->HardReset(); // the cool-down is over
    }
}

// Each ride used to bring a new board whose sounds were registered again on the same
// clips: the kick of a board jump then played once more with every ride.
TEST_F(CharacterRenderingTest, ABoardJumpSoundsTheSameOnEveryRide) {
    soundtest::SoundPool sounds;
    SetHoverboards(3);
    StartPresentedRun();
    Hoverboard* board = collection->Hoverboard();
    std::vector<std::string> firstRide;
    for (int ride = 0; ride < 3; ++ride) {
        SCOPED_TRACE(ride);
        MountBoard();
        // Ends the clips started by the mount, so that the jump clip played next is the source of
        // the sounds counted.
        RunnerAnimation()->Stop();
        const uint64_t before = sounds.Starts();
        RunnerAnimation()->Play("h_jump");
        Frames(20);
        std::vector<std::string> heard = sounds.StartedSince(before);
        // Other sounds may start during the twenty frames; only the two that belong to the board
        // jump are compared.
        std::erase_if(heard, [](const std::string& name) { return name != "h_kick" && name != "h_long"; });
        if (ride == 0) {
            firstRide = heard;
            // Without this check three silent rides would count as equal.
            EXPECT_FALSE(heard.empty());
        }
        // Compares the whole lists, so a sound registered twice on the clip would appear as one
        // more entry on the later rides.
        EXPECT_EQ(heard, firstRide) << "heard " << heard.size();
        Record(UpgradeType::hoverboard)->timeLeft = 0;
        Frames(2);
        board->HardReset();
    }
}

TEST_F(CharacterRenderingTest, LandingsByVerticalSpeed) {
    struct Case {
        float speed;
        Names calls;
    };
    // Each limit is tried at its exact value and half a unit past it. The exact value belongs to
    // the softer landing: -20 goes straight into the run while -20.5 plays smallLand, -40 is still
    // smallLand while -40.5 plays land, and -150 is still land while -150.5 plays bigLand. When a
    // landing clip plays, the run is queued behind it rather than cross-faded to at once.
    const Case cases[] = {
        {-19.0f, {"CrossFade() run , 0.1"}},
        {-20.0f, {"CrossFade() run , 0.1"}},
        {-20.5f, {"CrossFade() smallLand , 0.05", "CrossFadeQueued() run , 0.1"}},
        {-40.0f, {"CrossFade() smallLand , 0.05", "CrossFadeQueued() run , 0.1"}},
        {-40.5f, {"CrossFade() land , 0.05", "CrossFadeQueued() run , 0.1"}},
        {-150.0f, {"CrossFade() land , 0.05", "CrossFadeQueued() run , 0.1"}},
        {-150.5f, {"CrossFade() bigLand , 0.05", "CrossFadeQueued() run , 0.1"}},
    };
    StartPresentedRun();
    NameLandings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        calls.calls.clear();
        character->verticalSpeed = c.speed;
        driver->OnLanding(*character);
        EXPECT_EQ(calls.calls, c.calls);
    }
}

TEST_F(CharacterRenderingTest, ABoardLandingOnATrainLooksForTheGrindLanding) {
    SetHoverboards(1);
    StartPresentedRun();
    MountBoard();
    struct Case {
        const char* what;
        Names grinds;
        Names calls;
    };
    // The landing's name is the grind clip's name plus "_land". "h_Grind1_land" exists and plays
    // on both the runner and the board. "h_Grind9_land" does not, so the runner only queues the
    // run, while the board shows its default hb_idle before its own queued run.
    const Case cases[] = {
        {"the grind landing exists",
         {"h_Grind1"},
         {"CrossFade() h_Grind1_land , 0.1", "CrossFadeQueued() h_run , 0.2", "board: CrossFade() h_Grind1_land , 0.1",
          "board: CrossFadeQueued() h_run , 0.2"}},
        {"no such grind landing",
         {"h_Grind9"},
         {"CrossFadeQueued() h_run , 0.2", "board: CrossFade() hb_idle , 0.1", "board: CrossFadeQueued() h_run , 0.2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver->animations.GRIND = c.grinds;
        calls.calls.clear();
        // On a train roof: the ground tag is what lies below the runner.
        engine::GameObject* roof = engine::GameObject::Create("roof");
        roof->SetTag("HitTrain");
        auto* box = roof->AddComponent<engine::BoxCollider>();
        box->size = {20, 2, 40};
        const engine::Vector3 ground = character->transform()->position();
        // The roof is 19 above the ground point and the runner 30, so a look downwards from the
        // runner meets the roof before the track.
        roof->transform()->SetPosition(ground + engine::Vector3(0, 19, 0));
        character->transform()->SetPosition(ground + engine::Vector3(0, 30, 0));
        driver->OnLanding(*character);
        // Put back before the checks, because the next case reads its ground point from the
        // runner's position.
        character->transform()->SetPosition(ground);
        // Makes sure the landing was really judged to be on a train; otherwise the calls below
        // would describe an ordinary landing.
        ASSERT_EQ(character->CurrentRunPosition, RunPositions::train);
        EXPECT_EQ(calls.calls, c.calls);
        // Removed at once rather than later, so that this roof is not in the way when the next
        // case lands.
        engine::DestroyImmediate(roof);
    }
}

TEST_F(CharacterRenderingTest, JumpsPickTheSmallJumpUpToHalfTheNormalHeight) {
    StartPresentedRun();
    driver->animations.JUMP = {"jump"};
    driver->animations.SMALL_JUMP = {"smallJump"};
    const float normal = character->jumpHeightNormal;
    struct Case {
        float height;
        const char* call;
    };
    // The small jump covers heights above zero up to and including half the normal height. Zero
    // itself plays the normal jump, and so does half plus 0.01. The limits are taken from the
    // character's own jump height, so they move along if that is tuned.
    const Case cases[] = {{0.0f, "CrossFade() jump , 0.15"},
                          {normal / 4, "CrossFade() smallJump , 0.15"},
                          {normal / 2, "CrossFade() smallJump , 0.15"},
                          {normal / 2 + 0.01f, "CrossFade() jump , 0.15"},
                          {normal, "CrossFade() jump , 0.15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        calls.calls.clear();
        driver->OnJump(c.height, true);
        EXPECT_EQ(calls.calls, Names{c.call});
    }
}

TEST_F(CharacterRenderingTest, LaneChangesDodgeOnTheGroundAndQueueTheRun) {
    StartPresentedRun();
    struct Case {
        const char* what;
        bool grounded;
        bool jumpClipPlays;
        Names calls;
    };
    // The run is queued in every case. The dodge needs both ground contact and a jump clip that is
    // not playing, so the second and third cases each take away one of the two conditions.
    const Case cases[] = {
        {"on the ground", true, false, {"CrossFade() dodgeRight , 0.2", "CrossFadeQueued() run , 0.02"}},
        {"in the air without a flight", false, false, {"CrossFadeQueued() run , 0.02"}},
        {"while the jump clip plays", true, true, {"CrossFadeQueued() run , 0.02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character->IsGrounded.SetValue(c.grounded);
        // The driver compares against the jump clip it last chose, so the name is set by hand
        // here; the third case then really plays that clip.
        driver->jumpAnimation = "jump";
        RunnerAnimation()->Stop();
        if (c.jumpClipPlays) RunnerAnimation()->Play("jump");
        // Zero serves as a marker: it remains in the airborne case and is overwritten in both
        // grounded ones, even the one where no dodge plays.
        RunnerAnimation()->GetState("dodgeRight")->SetSpeed(0.0f);
        calls.calls.clear();
        driver->OnChangeTrack(OnChangeTrackDirection::Right);
        EXPECT_EQ(calls.calls, c.calls);
        // The dodge's speed is set whether or not it plays (normalized speed off the board).
        const float expected = c.grounded ? game->CurrentSpeedNormalized() : 0.0f;
        EXPECT_FLOAT_EQ(RunnerAnimation()->GetState("dodgeRight")->speed(), expected);
    }
}

TEST_F(CharacterRenderingTest, FlightAndPogostickEndsRemountAnActiveBoardOrPlayTheHangtime) {
    struct Case {
        const char* what;
        bool board;
        bool pogostick;
        Names run;
        bool hangtime;
    };
    const Case cases[] = {
        {"a flight ends without the board", false, false, {"run"}, true},
        {"a flight ends on the board", true, false, {"h_run"}, false},
        {"the pogostick ends without the board", false, true, {"run"}, true},
        {"the pogostick ends on the board", true, true, {"h_run"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the whole fixture for each case, so that no board, powerup or name list reaches
        // the next one.
        TearDown();
        SetUp();
        SetHoverboards(1);
        StartPresentedRun();
        if (c.board) MountBoard();
        if (c.pogostick)
            driver->PogostickOnStart();
        else
            driver->OnSwitchToJetpack();
        // Mounting has already recorded a cross-fade to h_getOnBoard. Unless the record is
        // cleared, that older call would pass for the remount expected below.
        calls.calls.clear();
        if (c.pogostick)
            driver->PogostickOnStop();
        else
            driver->JetpackOnStop();
        EXPECT_EQ(driver->animations.RUN, c.run);
        // The two ends exclude each other: without a board the runner falls with the hangtime
        // clip, with one it gets on the board again.
        EXPECT_EQ(Has(calls.calls, "CrossFade() hangtime , 0.3"), c.hangtime);
        EXPECT_EQ(Has(calls.calls, "CrossFade() h_getOnBoard , 0.1"), c.board);
        EXPECT_FALSE(driver->GetCharacterModel()->MeshJetpack()->enabled());
        EXPECT_FALSE(driver->GetCharacterModel()->MeshPogostick()->enabled());
    }
}

TEST_F(CharacterRenderingTest, ATurboHeadstartStretchesTheThrustersAndHidesThemAtItsEnd) {
    StartPresentedRun();
    driver->OnSwitchToJetpack();
    calls.calls.clear();
    driver->HandleOnTurboHeadstart(0);
    driver->HandleOnTurboHeadstart(3);
    EXPECT_TRUE(calls.calls.empty()) << "other versions play nothing";
    driver->HandleOnTurboHeadstart(1);
    EXPECT_EQ(calls.calls, (Names{"CrossFade() jetpackTurbo1 , 0.1", "CrossFadeQueued() jetpack , 0.2"}));
    const auto& thrusters = driver->GetCharacterModel()->JetpackThrusters();
    ASSERT_FALSE(thrusters.empty());
    auto* renderer = thrusters.front()->gameObject()->GetComponent<engine::Renderer>();
    EXPECT_TRUE(renderer->enabled());
    // Checks in two stages: after 30 frames the thrusters are still being scaled, and after 70 in
    // all the stretch has ended.
    for (int i = 0; i < 30; ++i)
        Frame();
    const engine::Vector3 scale = thrusters.front()->localScale();
    EXPECT_FLOAT_EQ(scale.x, scale.y) << "below level 2 the thrusters scale evenly";
    for (int i = 0; i < 40; ++i)
        Frame();
    // Nothing here ends the flight, so the renderer is switched off by the end of the headstart
    // itself.
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(CharacterRenderingTest, ARecreatedModelHasAnEmptyBoardWrapperAndItsOwnClips) {
    SetHoverboards(1);
    StartPresentedRun();
    MountBoard();
    // Kept only to compare addresses; the model it points to is replaced below and must not be
    // read through it afterwards.
    const CharacterModel* before = driver->GetCharacterModel();
    RunPresentation::instance()->RecreateCharacterModel();
    Frame();
    EXPECT_NE(driver->GetCharacterModel(), before);
    // The board was mounted on the replaced model, so the wrapper must let go of it and not point
    // at an animation that went with it.
    EXPECT_FALSE(driver->HoverboardSafeAnimation().HasAnimation());
    ASSERT_NE(RunnerAnimation(), nullptr);
    EXPECT_NE(RunnerAnimation()->GetState("run"), nullptr);
    EXPECT_NE(RunnerAnimation()->GetState("superRun"), nullptr);
    EXPECT_TRUE(RunnerAnimation()->IsPlaying("idle")) << "the menu stage plays the top-menu clip";
}

TEST_F(CharacterRenderingTest, TheIntroAddsTheSpeedEventToTheRunClipOnce) {
    StartPresentedRun();
    // Looks the clip up on every call, so each count reflects the events it holds at that moment.
    auto speedEvents = [&] {
        const auto& events = RunnerAnimation()->GetClip("run")->events();
        return std::count_if(events.begin(), events.end(), [](const engine::AnimationEvent& e) {
            return e.functionName == "SetAnimationSpeedEvent";
        });
    };
    EXPECT_EQ(speedEvents(), 1);
    // The start of the run has already gone through the intro once. A second intro must find the
    // event there, or the clip would carry two.
    driver->OnIntroRun();
    EXPECT_EQ(speedEvents(), 1);
    // The event sets the run clip's speed from the game speed, every time it fires.
    RunnerAnimation()->Play("run");
    for (int i = 0; i < 40; ++i)
        Frame();
    // The speed climbs while the clip loops, so the last event's value is just behind.
    const float speed = RunnerAnimation()->GetState("run")->speed();
    EXPECT_GT(speed, 1.0f);
    // Only half of the gain over 1 reaches the clip: a normalized game speed of 1.2 gives a clip
    // speed of 1.1. The tolerance covers the climb since the event last fired.
    EXPECT_NEAR(speed, (game->CurrentSpeedNormalized() - 1) * 0.5f + 1, 0.002f);
}

TEST_F(CharacterRenderingTest, ADoubleJumpOnTheBoardShowsNoFootThrusters) {
    SetHoverboards(1);
    StartPresentedRun();
    int boardDoubleJumps = 0;
    // Counts the event the effects raise for a double jump. It must stay at 0 while the runner is
    // on foot and reach 1 after the same call on the board.
    Connection c = driver->Effects()->OnDoubleJump.Subscribe([&] { ++boardDoubleJumps; });
    driver->OnDoubleJump();
    EXPECT_EQ(boardDoubleJumps, 0);
    MountBoard();
    driver->OnDoubleJump();
    EXPECT_EQ(boardDoubleJumps, 1);
}

TEST_F(CharacterRenderingTest, ABoardSetRegistersItsKeyframeSoundsOnce) {
    StartPresentedRun();
    MountBoard();
    ASSERT_FALSE(driver->animations.JUMP.empty());
    const std::string jump = driver->animations.JUMP.front();
    auto soundEvents = [&](float frame) {
        const auto& events = RunnerAnimation()->GetClip(jump)->events();
        return std::count_if(events.begin(), events.end(), [&](const engine::AnimationEvent& e) {
            // Times are compared exactly, so the sounds have to be registered at the same frame /
            // 30 value: frame 1 at about 0.033 seconds, frame 2 at about 0.067.
            return e.functionName == "PlayKeyframeAnimation" && e.time == frame / 30.0f;
        });
    };
    EXPECT_EQ(soundEvents(1.0f), 1) << "the kick";
    EXPECT_EQ(soundEvents(2.0f), 1) << "the long roll";
    // A copy of the abilities, so that the call below does not hand the driver a reference into
    // its own state.
    const std::vector<BoardAbility> abilities = driver->CurrentBoardAbilities();
    // Switches to the bundle that is already mounted, which runs the set-up a second time on the
    // same clips.
    driver->OnSwitchToHoverboard(driver->MountedHoverboardBundle(), abilities);
    EXPECT_EQ(soundEvents(1.0f), 1);
    EXPECT_EQ(soundEvents(2.0f), 1);
}

TEST_F(CharacterRenderingTest, TheEyesMoveOnTheMenuStageAndRestThroughTheRun) {
    // The runner's model item carries animated eyes, as the model bundles do.
    FakeBundles bundles;
    const std::string name = Characters::characterData().at(PlayerSave::currentCharacterId()).modelName;
    // The item is stored under the current character's model name, the key by which the model is
    // to be found when the scene is built.
    engine::GameObject* item = engine::GameObject::CreateAsset(name);
    item->AddComponent<CharacterAssetsBundle>();
    item->AddComponent<AvatarEyeAnimation>();
    bundles.items[name] = item;
    // Has to come before the scene is built, since the runner's model is made there and would
    // otherwise have no eyes to check.
    AssetBundleItems::Install(&bundles);
    BuildPresentedScene();
    const AvatarEyeAnimation* eyes = driver->GetCharacterModel()->EyeAnimation();
    ASSERT_NE(eyes, nullptr);
    EXPECT_TRUE(eyes->animate) << "the menu stage";
    StartRunning();
    Frames(10);
    EXPECT_FALSE(eyes->animate) << "the intro run stops them";
    // A rebuilt model's eyes start with the menu stage the rebuild runs.
    RunPresentation::instance()->RecreateCharacterModel();
    Frame();
    // Fetched again because the rebuild replaced the model; the earlier pointer belongs to the old
    // one.
    const AvatarEyeAnimation* rebuilt = driver->GetCharacterModel()->EyeAnimation();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->animate);
    // The installed pointer refers to a local object, so it is taken out before that object goes
    // out of scope.
    AssetBundleItems::Remove(&bundles);
}

// A recreated model brings its own event receiver; the runner's sounds used to stay
// with the first model's and went silent.
TEST_F(CharacterRenderingTest, FootstepsSoundOnceOnTheFirstAndOnARecreatedModel) {
    soundtest::SoundPool sounds;
    StartPresentedRun();
    // Two rebuilds in a row show both that a new model gets its sounds and that they do not add up
    // from one rebuild to the next.
    for (const char* model : {"first model", "recreated model", "recreated again"}) {
        SCOPED_TRACE(model);
        // Wrapped in a string so that the texts are compared and not the pointers.
        if (std::string(model) != "first model") {
            RunPresentation::instance()->RecreateCharacterModel();
            Frame();
        }
        RunnerAnimation()->Stop();
        const uint64_t before = sounds.Starts();
        RunnerAnimation()->Play("run");
        Frames(20);
        std::vector<std::string> heard = sounds.StartedSince(before);
        // Zero would mean the new model's receiver hears nothing, two that the footstep was
        // registered twice.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "run__RightFoot"), 1);
    }
}

TEST_F(CharacterRenderingTest, AHangtimeAfterADoubleJumpPlaysTheDoubleHangtimeOnce) {
    StartPresentedRun();
    CharacterRendering::Animations& a = driver->animations;
    a.HANGTIME = {"hangtime"};
    a.DOUBLEHANGTIME = {"doubleHangtime"};
    // Leaves a flag that the next hangtime reads and clears, so the first call below takes its
    // name from DOUBLEHANGTIME and the second from HANGTIME.
    driver->OnDoubleJump();
    calls.calls.clear();
    driver->Character_OnHangtime();
    EXPECT_EQ(calls.calls, Names{"CrossFade() doubleHangtime , 0.3"});
    calls.calls.clear();
    driver->Character_OnHangtime();
    EXPECT_EQ(calls.calls, Names{"CrossFade() hangtime , 0.3"}) << "the flag went with the first hangtime";
}

TEST_F(CharacterRenderingTest, SuperSneakersChangeNothingWhileTheBoardIsActive) {
    SetHoverboards(1);
    StartPresentedRun();
    MountBoard();
    calls.calls.clear();
    // Both the start and the end of the powerup are tried: neither may play a clip, replace h_run
    // or take the board's animation away.
    driver->OnSwitchToSuperSneakers();
    driver->SuperSneakersOnStop();
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_EQ(driver->animations.RUN, Names{"h_run"});
    EXPECT_TRUE(driver->HoverboardSafeAnimation().HasAnimation());
}

TEST_F(CharacterRenderingTest, TheDeathClipHoldsOffRunsAndDodgesUntilTheNextIntro) {
    StartPresentedRun();
    driver->animations.STUMBLEDEATH = {"death"};
    // On the ground a lane change would normally dodge, so the dodge missing below is due to the
    // death clip and not to being in the air.
    character->IsGrounded.SetValue(true);
    calls.calls.clear();
    game->OnEndStumbleDeathSequence.Invoke();
    EXPECT_TRUE(driver->IsDeath());
    EXPECT_EQ(calls.calls, Names{"CrossFade() death , 0.2"});
    calls.calls.clear();
    driver->OnRun();
    driver->OnChangeTrack(OnChangeTrackDirection::Left);
    // OnRun adds nothing to the record. The lane change still queues the run, and that is the one
    // call left.
    EXPECT_EQ(calls.calls, Names{"CrossFadeQueued() run , 0.02"}) << "no run cross-fade, no dodge";
    // The next intro is what clears the death state; until then it keeps holding off runs and
    // dodges.
    driver->OnIntroRun();
    EXPECT_FALSE(driver->IsDeath());
}

TEST_F(CharacterRenderingTest, MountingAnotherBundleOrNoneDestroysTheOneMountedAndTheSameOneStays) {
    StartPresentedRun();
    HoverboardModelFactory* factory = HoverboardModelFactory::Instance();
    HoverboardBundle* first = factory->RequestHoverboardInstance("normal");
    // The same board id gives a second, separate bundle, so the driver has to go by the bundle
    // itself and not by its id.
    HoverboardBundle* second = factory->RequestHoverboardInstance("normal");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    driver->ToggleCustomHoverboard(first, {});
    driver->ToggleCustomHoverboard(first, {});
    EXPECT_FALSE(first->IsDestroyRequested()) << "the same bundle again";
    EXPECT_EQ(driver->MountedHoverboardBundle(), first);
    driver->ToggleCustomHoverboard(second, {});
    // The request to destroy is what gets checked, as the driver gives up the old bundle the
    // moment another takes its place.
    EXPECT_TRUE(first->IsDestroyRequested());
    EXPECT_EQ(driver->MountedHoverboardBundle(), second);
    driver->ToggleCustomHoverboard(nullptr, {});
    EXPECT_TRUE(second->IsDestroyRequested()) << "a dismount drops it too";
    EXPECT_FALSE(driver->HoverboardSafeAnimation().HasAnimation());
}

namespace {

// A board's extra teleport effect, told apart by the set it came from.
class MarkedTeleboardEffect : public ATeleboardEffect {
public:
    // Both operations are empty because the test looks only at where the effect came from, where
    // it was attached and whether its end event has a listener.
    void StartTeleBoardEffect() override {}
    void ResetTeleboardEffect() override {}
    int set = 0;
};

} // namespace

TEST_F(CharacterRenderingTest, TheExtraTeleportEffectComesFromTheFirstEquippedTeleportSet) {
    struct Case {
        const char* what;
        BoardAbility firstAbility;
        bool firstHasTemplate;
        bool firstOn, secondOn;
        int expectedSet; // 0: no extra effect
    };
    // The search stops at the first set that is both equipped and of the Teleport ability, even if
    // it has no template: the first case therefore expects no effect rather than falling through
    // to set 2. A set that is not equipped, or is of another ability, does not stop the search, so
    // those cases reach set 2.
    const Case cases[] = {
        {"the first equipped teleport set has no template", BoardAbility::Teleport, false, true, true, 0},
        {"the first set's template", BoardAbility::Teleport, true, true, true, 1},
        {"a set not equipped is passed over", BoardAbility::Teleport, true, false, true, 2},
        {"a set of another ability is passed over", BoardAbility::Jumper, true, true, true, 2},
        {"nothing equipped", BoardAbility::Teleport, true, false, false, 0},
    };
    StartPresentedRun();
    // The same id as the bundles built below, so the equipped flags are looked up for the board
    // being mounted.
    PlayerSave::SetCurrentBoardId(Info::Boards::BoardId::normal);
    // Makes a template whose component carries the set's number. The instance made from it must
    // show the same number, which tells which set was used.
    auto effectTemplate = [](int set) {
        engine::GameObject* asset = engine::GameObject::CreateAsset("extra");
        asset->AddComponent<MarkedTeleboardEffect>()->set = set;
        return engine::Ref<engine::GameObject>(asset);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hooks.inventory.themesOn[0] = c.firstOn;
        hooks.inventory.themesOn[1] = c.secondOn;
        engine::GameObject* boardObject = engine::GameObject::Create("board");
        auto* bundle = boardObject->AddComponent<HoverboardBundle>();
        bundle->_serializedBoardId = "normal";
        // The sets tested are at index 1 and 2, while their equipped flags are themesOn[0] and
        // themesOn[1]: the flags are shifted by one. Index 0 keeps its default values.
        bundle->_customSets.resize(3);
        bundle->_customSets[1].ability = c.firstAbility;
        if (c.firstHasTemplate) bundle->_customSets[1].ExtraFXPrefab = effectTemplate(1);
        bundle->_customSets[2].ability = BoardAbility::Teleport;
        bundle->_customSets[2].ExtraFXPrefab = effectTemplate(2);
        driver->ToggleCustomHoverboard(bundle, {});
        engine::Transform* extra = driver->ExtraTeleportFx();
        if (c.expectedSet == 0) {
            EXPECT_EQ(extra, nullptr);
        } else {
            ASSERT_NE(extra, nullptr);
            const auto* effect = extra->gameObject()->GetComponent<MarkedTeleboardEffect>();
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->set, c.expectedSet);
            EXPECT_EQ(extra->parent(), character->transform());
            // The effect is made at mounting but stays switched off, attached to the runner, until
            // a teleport needs it.
            EXPECT_FALSE(extra->gameObject()->activeSelf());
            EXPECT_TRUE(static_cast<bool>(effect->OnTeleboardEffectEnd)) << "the driver hears its end";
        }
        // The dismount must drop the extra effect too, which also lets the next case start with
        // none.
        driver->ToggleCustomHoverboard(nullptr, {});
        EXPECT_EQ(driver->ExtraTeleportFx(), nullptr);
    }
}
