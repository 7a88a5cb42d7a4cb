#include "engine/math/Random.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/effects/BatTeleboardEffect.h"
#include "game/effects/ColorTeleboardEffect.h"
#include "game/effects/LightningEffectTrigger.h"
#include "game/effects/MenuLightningEffect.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;

class BoardEffectsTest : public PowerupFixture {
protected:
    // Fills the model root and the attach point before the run starts. ModelShown() dereferences
    // the model root, so a test has to call this before it asks.
    void StartEffectRun() {
        engine::GameObject* model = engine::GameObject::Create("Model");
        hooks.presentation.modelRoot = engine::Ref<engine::Transform>(model->transform());
        engine::GameObject* attach = engine::GameObject::Create("AttachPoint1");
        hooks.presentation.attachPoint = engine::Ref<engine::Transform>(attach->transform());
        StartRun();
    }
    // Builds a teleport effect whose two clips have the same length, so timing does not depend on
    // which side is played. Automatic play is off, which leaves StartTeleBoardEffect() as what
    // sets a clip going. Effect must have the animation and clip name fields assigned here.
    template <class Effect>
    Effect* MakeTeleport(float clipSeconds) {
        engine::GameObject* go = engine::GameObject::Create("TeleportFx");
        auto* animation = go->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(std::make_shared<engine::AnimationClip>("left", clipSeconds), "left");
        animation->AddClip(std::make_shared<engine::AnimationClip>("right", clipSeconds), "right");
        auto* effect = go->AddComponent<Effect>();
        effect->_animation = engine::Ref<engine::Animation>(animation);
        effect->_leftAnimationName = "left";
        effect->_rightAnimationName = "right";
        return effect;
    }
    bool ModelShown() const { return hooks.presentation.modelRoot->gameObject()->activeSelf(); }
};

TEST_F(BoardEffectsTest, ASecondTeleportRestartsTheEffectAndItEndsOnceAfterTheSecondClip) {
    StartEffectRun();
    game->LockGameSpeedTo(100); // the clip runs for 20 units: 0.2 s
    auto* effect = MakeTeleport<BatTeleboardEffect>(0.4f);
    int ends = 0;
    effect->OnTeleboardEffectEnd = [&] { ++ends; };
    effect->StartTeleBoardEffect();
    EXPECT_FALSE(ModelShown());
    // A clip of 0.4 s that has to fit into 20 units at 100 units a second, 0.2 s, plays at 0.4 /
    // 0.2 = 2.
    EXPECT_FLOAT_EQ(effect->_animation->GetState("right")->speed(), 2.0f);
    // 0.1 s, half of the first clip, so the second start falls in the middle of it.
    Frames(6);
    effect->StartTeleBoardEffect();
    Frames(12); // the clip (0.2 s) and most of the reappear delay
    EXPECT_FALSE(ModelShown());
    EXPECT_EQ(ends, 0);
    // 26 frames since the restart, about 0.43 s: the clip and the delay are both over.
    Frames(14);
    EXPECT_TRUE(ModelShown());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Has("presentation.OnRun"));
    // Half a second more gives an end left over from the first start time to show up as a second
    // call.
    Frames(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(BoardEffectsTest, AResetEndsTheEffectAtOnceAndInFlightNoEndIsTold) {
    StartEffectRun();
    auto* effect = MakeTeleport<BatTeleboardEffect>(1.0f);
    int ends = 0;
    effect->OnTeleboardEffectEnd = [&] { ++ends; };
    effect->StartTeleBoardEffect();
    effect->ResetTeleboardEffect();
    Frame();
    EXPECT_TRUE(ModelShown());
    EXPECT_EQ(ends, 1);
    // The same start and reset during a jetpack flight still bring the model back, but the count
    // stays at the 1 from the reset on the ground.
    game->StartJetpack();
    ASSERT_TRUE(game->IsInJetpackMode());
    effect->StartTeleBoardEffect();
    effect->ResetTeleboardEffect();
    Frames(2);
    EXPECT_TRUE(ModelShown());
    EXPECT_EQ(ends, 1);
}

TEST_F(BoardEffectsTest, TheColourTeleportAlwaysMovesToAnotherColumnOfThoseItsBoardGives) {
    struct Case {
        int32_t columns; // 0: the board gives no colour count, and the colour stays
        int32_t draw;
        float offset;
        float expected;
    };
    // Four columns are 0.25 wide each. Offset 0.5 is column 2, so a draw of 2 would change
    // nothing; the result is column 0, two further on with wrap-around. In the same way a draw of
    // 3 at 0.75 goes on to column 1, offset 0.25. A draw of 1 at 0.5 is already another column and
    // is used as it is.
    const Case cases[] = {{4, 2, 0.5f, 0.0f}, {4, 3, 0.75f, 0.25f}, {4, 1, 0.5f, 0.25f}, {0, 0, 0.5f, 0.5f}};
    StartEffectRun();
    auto material = std::make_shared<engine::Material>("board");
    auto* board = engine::GameObject::Create("Board");
    board->transform()->SetParent(hooks.presentation.attachPoint.get(), false);
    board->AddComponent<engine::MeshRenderer>()->materials().push_back(material);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        auto* effect = MakeTeleport<ColorTeleboardEffect>(0.2f);
        // For 0 columns the field is left untouched, which is what a board without a colour count
        // looks like.
        if (c.columns > 0) effect->colorNumber = c.columns;
        auto* effectMesh = engine::GameObject::Create("Bats");
        effectMesh->transform()->SetParent(effect->transform(), false);
        auto effectMaterial = std::make_shared<engine::Material>("bats");
        effectMesh->AddComponent<engine::MeshRenderer>()->materials().push_back(effectMaterial);
        // Looks for a seed whose first draw is the wanted column. The search uses that draw up, so
        // the generator is seeded again just before the effect starts.
        int32_t seed = 1;
        for (; c.columns > 0; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, c.columns) == c.draw) break;
        }
        effectMaterial->SetMainTextureOffset({c.offset, 0}); // the first material found is the effect's
        // The board's material is shared by all cases, so its offset has to be put back each time.
        material->SetMainTextureOffset({c.offset, 0});
        engine::Random::InitState(seed);
        effect->StartTeleBoardEffect();
        EXPECT_FLOAT_EQ(effectMaterial->mainTextureOffset().x, c.expected);
        EXPECT_FLOAT_EQ(material->mainTextureOffset().x, c.expected);
    }
}

TEST_F(BoardEffectsTest, LightningFlashesOnALandingAfterATenthOfASecondAloft) {
    StartEffectRun();
    TestTrack::Box("Pad", {500, -5, 0}, {40, 10, 40}, Layers::Instance().Default);
    engine::GameObject* runner = engine::GameObject::Create("Lander");
    runner->transform()->SetPosition({500, 0.5f, 0});
    auto* controller = runner->AddComponent<engine::CharacterController>();
    // Centre 5 and height 10 put the capsule's foot at the transform's origin: from 0.5 above the
    // ground, a move of 1 down is enough to land.
    controller->center = {0, 5, 0};
    controller->height = 10;
    controller->radius = 3;
    controller->Move({0, -1, 0});
    ASSERT_TRUE(controller->isGrounded());
    engine::GameObject* board = engine::GameObject::Create("Lightning");
    board->SetActive(false);
    engine::GameObject* bolt = engine::GameObject::Create("Bolt");
    bolt->transform()->SetParent(board->transform(), false);
    auto* lightning = board->AddComponent<LightningEffectTrigger>();
    lightning->_characterController = engine::Ref<engine::CharacterController>(controller);
    board->SetActive(true);
    EXPECT_FALSE(bolt->activeSelf());
    // Lifts the runner by 5, keeps it there for the given frames and pushes it down by 10, more
    // than it rose, so that it surely meets the pad. The closing frame lets the trigger see the
    // landing.
    auto hop = [&](int framesAloft) {
        controller->Move({0, 5, 0});
        Frames(framesAloft);
        controller->Move({0, -10, 0});
        Frame();
    };
    hop(5); // 0.083 s
    EXPECT_FALSE(bolt->activeSelf());
    // 7 frames are 0.117 s, just over the tenth of a second.
    hop(7);
    EXPECT_TRUE(bolt->activeSelf());
    Frames(12);
    hop(7); // again before the flash is over: on until 0.3 s after this one
    // 16 frames after the landing are 0.27 s, still inside the flash; three more make 0.32 s and
    // end it.
    Frames(16);
    EXPECT_TRUE(bolt->activeSelf());
    Frames(3);
    EXPECT_FALSE(bolt->activeSelf());
}

TEST_F(BoardEffectsTest, MenuLightningFlashesAfterARandomDelay) {
    StartEffectRun();
    engine::GameObject* board = engine::GameObject::Create("MenuBoard");
    board->SetActive(false);
    engine::GameObject* bolt = engine::GameObject::Create("Bolt");
    bolt->transform()->SetParent(board->transform(), false);
    auto* lightning = board->AddComponent<MenuLightningEffect>();
    // Equal bounds leave one possible delay, so the frame counts below are exact.
    lightning->_minDelay = 0.5f;
    lightning->_maxDelay = 0.5f;
    lightning->_duration = 0.25f;
    board->SetActive(true);
    Frame(); // draws the delay
    EXPECT_FLOAT_EQ(lightning->CurrentDelay(), 0.5f);
    // The delay runs from the frame that drew it: 29 frames are 0.483 s, and two more pass 0.5 s.
    Frames(29);
    EXPECT_FALSE(bolt->activeSelf());
    Frames(2);
    EXPECT_TRUE(bolt->activeSelf());
    // 0.27 s, longer than the flash of 0.25 s.
    Frames(16);
    EXPECT_FALSE(bolt->activeSelf());
}

TEST_F(BoardEffectsTest, MenuLightningFlashesOnlyWithTheTimesItsBoardGivesIt) {
    struct Case {
        const char* what;
        bool authored;
        bool flashes;
    };
    const Case cases[] = {{"times from the board", true, true}, {"no times on the board", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh fixture. The pairs still match, since the framework's own SetUp
        // comes before the first TearDown here and its own TearDown after the last SetUp.
        TearDown();
        SetUp();
        StartEffectRun();
        engine::GameObject* board = engine::GameObject::Create("MenuBoard");
        board->SetActive(false);
        engine::GameObject* bolt = engine::GameObject::Create("Bolt");
        bolt->transform()->SetParent(board->transform(), false);
        auto* lightning = board->AddComponent<MenuLightningEffect>();
        if (c.authored) {
            lightning->_minDelay = 1.0f;
            lightning->_maxDelay = 3.0f;
            lightning->_duration = 0.3f;
        }
        board->SetActive(true);
        bool flashed = false;
        // Four seconds outlast the longest delay of 3 s, so no flash means none at all and not a
        // late one. The loop stops at the first flash, which lasts only 0.3 s and could be over by
        // the end.
        for (int i = 0; i < 60 * 4 && !flashed; ++i) {
            Frame();
            flashed = bolt->activeSelf();
        }
        EXPECT_EQ(flashed, c.flashes);
    }
}
