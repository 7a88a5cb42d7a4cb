/*
 * Runs an AvatarEyeAnimation in a bare scene and reads its effect back from the head mesh and the
 * focus marker. A test sets public fields, calls Init to wire the scene in and draw a blink, then
 * calls AnimateEyes, directly or through LookAt, to choose the screen and place the marker. After
 * that it advances time with Frame or Frames. Lids are observed as blend shape 0 and the gaze as
 * the texture offset of material 1.
 */
#include "presentation/menu/AvatarEyeAnimation.h"

#include "engine/math/Random.h"
#include "engine/rendering/TexturedMaterial.h"
#include "presentation/menu/MenuRandom.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AvatarEyeAnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixed seed makes drawn waits and gaze jumps repeat from run to run.
        MenuRandom::InitState(3);
        engine::GameObject* object = engine::GameObject::Create("model");
        eyes = object->AddComponent<AvatarEyeAnimation>();
        head = engine::GameObject::Create("headMesh")->AddComponent<engine::SkinnedMeshRenderer>();
        // One blend shape serves as the lids, and two materials are needed because Init passes
        // index 1 for the eyes.
        head->SetSharedMesh(std::make_shared<engine::Mesh>("head", 2, 1));
        head->SetSharedMaterials(
            {std::make_shared<engine::TexturedMaterial>(), std::make_shared<engine::TexturedMaterial>()});
        headBone = engine::GameObject::Create("headJoint")->transform();
        eyeSwitch = engine::GameObject::Create("eyeSwitch")->transform();
        controller = engine::GameObject::Create("controller")->transform();
        origin = engine::GameObject::Create("origin")->transform();
        target = engine::GameObject::Create("target")->transform();
        marker = engine::GameObject::Create("FocusPoint");
        // With no random offset and no travel time the gaze reaches the marker's angle within one
        // frame. Tests that want gaze jumps must raise maxLookOffset themselves.
        eyes->maxLookOffset = {0, 0};
        eyes->timeToMoveFocus = 0;
    }
    void Init() { eyes->Initialize(marker, headBone, eyeSwitch, origin, target, controller, head, 1); }
    // Puts the marker so that the gaze angle toward it is `angle` radians to the side.
    void LookAt(float angle) {
        // The angle is measured on head minus marker, so the marker goes to the opposite side: 0.3
        // puts it at about (-2.96, 0, -9.55), and the difference (2.96, 0, 9.55) gives atan2 = 0.3
        // again. This holds while the head bone stays at the origin.
        eyes->characterMenuFocusPointOffset = {-std::sin(angle) * 10, 0, -std::cos(angle) * 10};
        eyes->AnimateEyes(ModelScreen::Character);
    }
    float Lids() const { return head->GetBlendShapeWeight(0); }
    float EyeOffsetX() { return head->materials()[1]->GetTextureOffset("_MainTex").x; }

    AvatarEyeAnimation* eyes = nullptr;
    engine::SkinnedMeshRenderer* head = nullptr;
    engine::Transform* headBone = nullptr;
    engine::Transform* eyeSwitch = nullptr;
    engine::Transform* controller = nullptr;
    engine::Transform* origin = nullptr;
    engine::Transform* target = nullptr;
    engine::GameObject* marker = nullptr;
};

TEST_F(AvatarEyeAnimationTest, BlinksCloseTheLidsForTheBlinkTime) {
    struct Case {
        float waitMin, waitMax;
        float at;
        float lids;
    };
    // A blink lasts 0.15 s, so a wait of 1 closes the lids from 1 to 1.15. The next wait counts
    // from the end of that blink, which puts the second one at about 2.15 to 2.3 and makes 2.2 a
    // closed moment.
    const Case cases[] = {
        {1, 1, 0.5f, 0},   {1, 1, 1.05f, 100}, {1, 1, 1.2f, 0},
        {1, 1, 2.2f, 100}, {2, 1, 1.05f, 0},   {2, 1, 2.5f, 0}, // a longest wait below the shortest never blinks
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.waitMin << "-" << test.waitMax << " at " << test.at);
        // Clears what the previous case left on the shared head, so a weight of 100 can only come
        // from this case.
        head->SetBlendShapeWeight(0, 0);
        eyes->blinkWaitTimeMin = test.waitMin;
        eyes->blinkWaitTimeMax = test.waitMax;
        const float start = engine::Time::time();
        Init();
        eyes->AnimateEyes(ModelScreen::GameOver);
        while (engine::Time::time() < start + test.at)
            Frame(1.0 / 200);
        EXPECT_EQ(Lids(), test.lids);
        eyes->StopAnimatingEyes();
    }
}

TEST_F(AvatarEyeAnimationTest, BlinksAndGazeJumpsLeaveTheEnginesRandomSourceAlone) {
    // The runner's eyes move on the front screen; the run after it draws its track
    // from the engine's source, which they must not move.
    engine::Random::InitState(3);
    const engine::Random::State before = engine::Random::state();
    eyes->blinkWaitTimeMin = 0.1f;
    eyes->blinkWaitTimeMax = 0.2f;
    // Gaze jumps must be switched on here, or the test would cover the blinks alone.
    eyes->maxLookOffset = {25, 20};
    Init();
    LookAt(0.1f);
    int blinks = 0;
    for (int i = 0; i < 400; ++i) {
        const float lids = Lids();
        Frame(1.0 / 100);
        // Counts the change from open to closed, so a blink spanning many frames counts once.
        if (lids < 1 && Lids() == 100) ++blinks;
    }
    // The slowest cycle is a 0.2 s wait plus a 0.15 s blink; the 4 s simulated here hold about 11
    // of those, so 10 is reached whatever is drawn.
    EXPECT_GE(blinks, 10);
    EXPECT_EQ(engine::Random::state(), before);
}

TEST_F(AvatarEyeAnimationTest, DefaultWaitsFallBetweenTheBounds) {
    // No frame passes in the loop, so now stays put and each Init shows a fresh draw measured from
    // the same moment.
    for (int i = 0; i < 50; ++i) {
        const float now = engine::Time::time();
        Init();
        EXPECT_GE(eyes->blinkStart(), now + 0.4f);
        EXPECT_LE(eyes->blinkStart(), now + 5.7f);
        EXPECT_NEAR(eyes->blinkEnd() - eyes->blinkStart(), 0.15f, 1e-5f);
    }
}

TEST_F(AvatarEyeAnimationTest, LidsAreWrittenOnlyWhenABlinkStartsOrEnds) {
    eyes->blinkWaitTimeMin = eyes->blinkWaitTimeMax = 0.1f;
    Init();
    eyes->AnimateEyes(ModelScreen::GameOver);
    Frames(24, 1.0 / 200); // 0.12 s: inside the blink
    ASSERT_EQ(Lids(), 100);
    // A value the component would not write itself: if it set the lids on each frame of the blink,
    // 40 would be back at 100 after the next one.
    head->SetBlendShapeWeight(0, 40);
    Frame(1.0 / 200);
    EXPECT_EQ(Lids(), 40);
    eyes->StopAnimatingEyes();
    EXPECT_EQ(Lids(), 0) << "stopping opens the eyes even mid-blink";
    // These frames still lie inside the 0.1 to 0.25 s span of the blink, so a stop that left it
    // pending would show here.
    Frames(10, 1.0 / 200);
    EXPECT_EQ(Lids(), 0);
}

TEST_F(AvatarEyeAnimationTest, GazeFollowsWithinTheLimitsAndLetsGoWithHysteresis) {
    struct Step {
        float angle;
        bool following;
        float limit;
        float offsetX;
    };
    // The limit is 0.5 while following and 0.4 after letting go. That is why 0.45 is followed in
    // the second step but not in the fourth, and only 0.35 wins the gaze back. The offset is a
    // tenth of the angle.
    const Step steps[] = {
        {0.3f, true, 0.5f, 0.03f},   {0.45f, true, 0.5f, 0.045f}, {0.6f, false, 0.4f, 0},  {0.45f, false, 0.4f, 0},
        {0.35f, true, 0.5f, 0.035f}, {-0.2f, true, 0.5f, -0.02f}, {-0.7f, false, 0.4f, 0},
    };
    Init();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.angle);
        LookAt(step.angle);
        // Must be read before the frame, which is where the gaze is judged and the flag may
        // change.
        const bool wasFollowing = eyes->following();
        Frame();
        EXPECT_EQ(eyes->following(), step.following);
        EXPECT_FLOAT_EQ(eyes->horizontalLimit(), step.limit);
        EXPECT_NEAR(EyeOffsetX(), step.offsetX, 1e-4f);
        if (wasFollowing != step.following) {
            EXPECT_FLOAT_EQ(eyes->blinkStart(), engine::Time::time()) << "each change is hidden by a blink";
        }
    }
}

TEST_F(AvatarEyeAnimationTest, AGazeExactlyOnTheLimitIsFollowed) {
    Init();
    LookAt(0.5f);
    const engine::Vector3 n = (headBone->position() - marker->transform()->position()).normalized();
    // The limit is computed from the real positions rather than set to 0.5, because float rounding
    // could put the angle just past a literal and hide whether the comparison includes the limit.
    eyes->shiftEyeHorizontalLimit = std::atan2(n.x, n.z);
    Init();
    Frame();
    EXPECT_TRUE(eyes->following());
}

TEST_F(AvatarEyeAnimationTest, TheMarkerGoesToTheSpotOfTheScreen) {
    struct Case {
        ModelScreen screen;
        engine::Vector3 spot;
    };
    const engine::Vector3 kept{1, 2, 3};
    const Case cases[] = {
        {ModelScreen::Character, {40, -65, -200}},
        {ModelScreen::GameOver, kept},
        {ModelScreen::Popup, {-40, -80, -200}},
        {ModelScreen::Boards, {40, -90, -200}},
        {ModelScreen::CelebrationBoardUnlock, {40, -90, -200}},
        {ModelScreen::CelebrationZurEra, {-20, -80, -200}},
        {ModelScreen::LimitedCharacterPopup, kept},
        {ModelScreen::LimitedBoardPopup, {40, -90, -200}},
        {ModelScreen::WeeklyChallengeRewardScreen, {40, -65, -200}},
        {ModelScreen::DuelResultPopup, kept}, // no duel root yet
    };
    Init();
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.screen));
        // Moved back before each case, so a screen without a spot of its own is recognised by a
        // marker that did not move.
        marker->transform()->SetPosition(kept);
        eyes->AnimateEyes(test.screen);
        EXPECT_TRUE(eyes->animate);
        const engine::Vector3 at = marker->transform()->position();
        EXPECT_NEAR((at - test.spot).magnitude(), 0.0f, 1e-3f);
        eyes->StopAnimatingEyes();
    }
    engine::GameObject* duel = engine::GameObject::Create("duel");
    duel->transform()->SetPosition({100, 0, 0});
    // The spot is local to the duel object: 5 under a parent at x 100 gives 105 in the world,
    // while homePosition stays at the local 5.
    eyes->DuelsScreenAnimateEyes(duel, {5, 6, 7});
    EXPECT_EQ(marker->transform()->parent(), duel->transform());
    EXPECT_NEAR((marker->transform()->position() - engine::Vector3{105, 6, 7}).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((eyes->homePosition() - engine::Vector3{5, 6, 7}).magnitude(), 0.0f, 1e-3f);
}

TEST_F(AvatarEyeAnimationTest, AClipTakesTheEyesAboveHalfTheSwitch) {
    struct Case {
        float switchY;
        bool controlled;
    };
    for (const Case& test : {Case{0.0f, false}, Case{0.5f, false}, Case{0.51f, true}, Case{2.0f, true}}) {
        SCOPED_TRACE(test.switchY);
        // Puts the first blink far beyond the single frame run here, leaving the clip as the only
        // writer of the lids.
        eyes->blinkWaitTimeMin = eyes->blinkWaitTimeMax = 100;
        Init();
        eyeSwitch->SetLocalPosition({0, test.switchY, 0});
        // The lids take the controller's x times -100, so -0.3 becomes a weight of 30. The switch
        // itself must be above 0.5, not at it.
        controller->SetLocalPosition({-0.3f, 0, 0});
        head->SetBlendShapeWeight(0, 0);
        eyes->AnimateEyes(ModelScreen::GameOver);
        Frame();
        EXPECT_EQ(eyes->IsEyeControlledByAnimation(), test.controlled);
        EXPECT_NEAR(Lids(), test.controlled ? 30.0f : 0.0f, 1e-3f);
        eyes->StopAnimatingEyes();
    }
}

TEST_F(AvatarEyeAnimationTest, UnderClipControlTheGazeFollowsTheClipBones) {
    Init();
    LookAt(0.1f);
    Frame();
    ASSERT_TRUE(eyes->following());
    eyeSwitch->SetLocalPosition({0, 1, 0});
    // Origin minus target points 0.2 to the side while the marker stays at 0.1, so an offset of
    // 0.02 rather than 0.01 proves which pair is used.
    origin->SetPosition({std::sin(0.2f), 0, std::cos(0.2f)});
    target->SetPosition({0, 0, 0});
    Frame();
    EXPECT_NEAR(EyeOffsetX(), 0.02f, 1e-4f);
}

} // namespace
