/*
 * Drives the speed stripes through a built scene and checks when they fade in, when they fade out
 * and which colour they settle on. The first fixture steps headstarts, a jetpack flight, the menu
 * and gear changes; the second rebuilds its scene for one board ability after another. A settled
 * effect is either at its original colour with its renderers on, or black, so the tests pair the
 * colour with the active flag or with the renderers. The active flag drops as soon as a fade out
 * begins, while the colour needs further frames, which is why checks are separated by stepped
 * frames.
 */
#include "game/effects/SpeedStripes.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Transform.h"
#include "game/camera/CharacterCamera.h"
#include "support/FlightTestSupport.h"
#include "support/PowerupTestSupport.h"

using namespace runtest;
using engine::Color;
using VARNOK::Orvane::StateSystem::GameStateMachine;

class SpeedStripesTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        // Both flight lengths are set before the scene is built and the run starts, so a test can
        // enter either flight and step frames until it ends by itself.
        upgrades.durations[UpgradeType::headstart2000] = 6;
        upgrades.durations[UpgradeType::jetpack] = 6;
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        stripes = engine::FindObjectOfType<SpeedStripes>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(stripes, nullptr);
    }
    // Every stripe renderer draws.
    bool Shown() const {
        // The renderers hang on the children of the scaling parent. A single disabled one makes
        // the answer false, so false means "not all on", not "all off".
        const engine::Transform* parent = stripes->ScalingParent()->transform();
        for (int32_t i = 0; i < parent->childCount(); ++i)
            if (!parent->GetChild(i)->gameObject()->GetComponent<engine::Renderer>()->enabled()) return false;
        // With no children the loop finds nothing disabled; the count keeps an empty parent from
        // reading as shown.
        return parent->childCount() > 0;
    }
    SpeedStripes* stripes = nullptr;
};

TEST_F(SpeedStripesTest, AHeadstartFadesThemInAndItsLandingFadesThemOut) {
    const Color full = stripes->OriginalColor();
    EXPECT_EQ(stripes->CurrentColor(), Color::black());
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(game->Megaheadstart());
    EXPECT_TRUE(stripes->IsActive());
    // Fifteen frames land inside the fade: the renderers are already on, but the colour is still
    // on its way. The 20 frames further down bring the total to 35, by when the fade is over and
    // the colour matches exactly.
    Frames(15);
    EXPECT_TRUE(Shown());
    EXPECT_GT(stripes->CurrentColor().a, 0.6f); // from black (alpha 1) towards the full colour
    Frames(20);
    EXPECT_EQ(stripes->CurrentColor(), full);
    // Scaled with the field of view over the running 68 degrees.
    const float fov = CharacterCamera::Instance()->Camera()->fieldOfView();
    // At the running field of view the scale would be 1; at 85 degrees, for example, it would be
    // 85 / 68 = 1.25.
    EXPECT_NEAR(stripes->ScalingParent()->transform()->localScale().x, fov / 68, 1e-4f);

    // Steps frames until the headstart state is left. The active flag is down by then, but the
    // colour is given 31 more frames to return to black.
    StepWhileIn(GameStateMachine::HeadstartStateId);
    EXPECT_FALSE(stripes->IsActive());
    Frames(31);
    EXPECT_EQ(stripes->CurrentColor(), Color::black());
    EXPECT_FALSE(Shown());
}

TEST_F(SpeedStripesTest, StagingTheMenuMidFadeLeavesThemBlackAndHidden) {
    ASSERT_TRUE(game->Megaheadstart());
    Frames(10);
    // The menu is staged 10 frames into the fade in. Black is expected at once, with no frame
    // between; the 40 frames after it show that the interrupted fade does not go on writing
    // colours.
    game->InvokeOnStageMenuSequence();
    EXPECT_FALSE(stripes->IsActive());
    EXPECT_EQ(stripes->CurrentColor(), Color::black());
    Frames(40);
    EXPECT_EQ(stripes->CurrentColor(), Color::black());
    EXPECT_FALSE(Shown());
}

TEST_F(SpeedStripesTest, AJetpackTakesThemAwayAndItsLandingDoesNotBringThemBack) {
    // Activating them directly puts the stripes on without a headstart, so what follows is the
    // jetpack's doing alone.
    stripes->Activate(0.1f, Color::black(), stripes->OriginalColor());
    Frames(10);
    ASSERT_TRUE(Shown());
    game->StartJetpack();
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    Frames(31);
    EXPECT_FALSE(Shown());
    StepWhileIn(GameStateMachine::JetpackStateId);
    // The flight is over here. Sixty further frames leave time for a fade in to show itself, had
    // the landing started one.
    Frames(60);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(stripes->CurrentColor(), Color::black());
}

TEST_F(SpeedStripesTest, GearStepsReachTheFullColourAboveTheThreshold) {
    stripes->Initialize(nullptr);
    const Color full = stripes->OriginalColor();
    ASSERT_EQ(stripes->ColorSteps().size(), 5u);
    // Step 2 holds 0.4 of the full red, two fifths. The last step, index 4, is the full colour
    // itself and not four fifths of it.
    EXPECT_NEAR(stripes->ColorSteps()[2].r, 0.4f * full.r, 1e-5f);
    EXPECT_EQ(stripes->ColorSteps()[4], full);
    stripes->HandleOnGearChanged(1);
    EXPECT_FALSE(stripes->IsActive());
    // Gear 9 is larger than the last index of the five colour steps, 4, and must still settle on
    // the full colour. Gear 1 above leaves the effect off.
    stripes->HandleOnGearChanged(9);
    Frames(30);
    EXPECT_EQ(stripes->CurrentColor(), full);
}

// The scene's own board: its speed abilities switch the stripes on and its end off.
class SpeedBoardStripesTest : public PowerupFixture {};

TEST_F(SpeedBoardStripesTest, ASpeedBoardShowsThemUntilItsRideEnds) {
    struct Case {
        BoardAbility ability;
        bool shown;
    };
    const Case cases[] = {{BoardAbility::Speed, true}, {BoardAbility::HighSpeed, true}, {BoardAbility::Jumper, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ability));
        // The framework has already run SetUp once, so each row tears that scene down first and
        // builds its own. The last row's scene is left for the framework's TearDown, which keeps
        // the calls paired.
        TearDown();
        SetUp();
        hooks.presentation.AddBundle(Info::Boards::BoardId::normal, {IHoverboardBundle::CustomSet{c.ability}});
        SetHoverboards(1);
        StartRun();
        // Looked up again in each pass, because the rebuilt scene has its own stripes object.
        auto* stripes = engine::FindObjectOfType<SpeedStripes>();
        ASSERT_NE(stripes, nullptr);
        Hoverboard* board = collection->Hoverboard();
        collection->Add(*board);
        Frames(40);
        EXPECT_EQ(stripes->IsActive(), c.shown);
        EXPECT_EQ(stripes->CurrentColor(), c.shown ? stripes->OriginalColor() : Color::black());
        game->Die(); // the board takes the crash and ends
        Frames(40);
        EXPECT_FALSE(stripes->IsActive());
        EXPECT_EQ(stripes->CurrentColor(), Color::black());
    }
}

// A speed board keeps hold of the stripes through a headstart's start and stop. On a jumper board
// they are off, so the headstart fades them in and out as it would without a board.
TEST_F(SpeedBoardStripesTest, AHeadstartOnASpeedBoardLeavesThemAsTheBoardSetThem) {
    struct Case {
        BoardAbility ability;
        bool headstartFades;
    };
    const Case cases[] = {{BoardAbility::Speed, false}, {BoardAbility::HighSpeed, false}, {BoardAbility::Jumper, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ability));
        TearDown();
        SetUp();
        hooks.presentation.AddBundle(Info::Boards::BoardId::normal, {IHoverboardBundle::CustomSet{c.ability}});
        SetHoverboards(1);
        StartRun();
        auto* stripes = engine::FindObjectOfType<SpeedStripes>();
        ASSERT_NE(stripes, nullptr);
        collection->Add(*collection->Hoverboard());
        Frames(40);
        const Color before = stripes->CurrentColor();
        // The handlers are called directly, so no headstart state is entered and the board stays
        // the other influence on the stripes.
        stripes->OnStartHeadstart();
        Frame();
        // A fade in starts from black; a board's stripes are left at their colour.
        EXPECT_EQ(stripes->IsActive(), true);
        // One frame is enough to tell the cases apart. On the jumper board the colour was black
        // and has begun to move; on a speed board it was the full colour, and a restarted fade
        // would have thrown it back towards black.
        EXPECT_EQ(stripes->CurrentColor() == before, !c.headstartFades);
        Frames(40);
        stripes->OnStopHeadstart();
        Frames(40);
        EXPECT_EQ(stripes->IsActive(), !c.headstartFades);
        EXPECT_EQ(stripes->CurrentColor(), c.headstartFades ? Color::black() : stripes->OriginalColor());
    }
}
