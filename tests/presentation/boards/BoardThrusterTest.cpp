/*
 * Checks the moving parts of hoverboards during a presented run: thruster flashes, glider wings,
 * teleport hops and lightning. The first fixture builds bare boards by hand and drives them
 * through the character's events or a menu preview's events. The second selects a real board,
 * mounts it in a run and looks up its effects under the runner. In both, the hoverboard powerup
 * must be active before a thruster answers a jump of the run.
 */
#include "support/RunPresentationTestSupport.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/character/Character.h"
#include "game/effects/BatTeleboardEffect.h"
#include "game/effects/ColorTeleboardEffect.h"
#include "game/effects/LightningEffectTrigger.h"
#include "game/hooks/RunPresentation.h"
#include "game/powerups/Hoverboard.h"
#include "presentation/boards/BoardThruster.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/hooks/BoardPreviewEvents.h"
#include "storage/save/facades/PlayerSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace presentationtest;

namespace {

class BoardThrusterTest : public PresentedRunFixture {
protected:
    // The base fixture comes first, then the run, so every test here begins with a live character
    // and powerup collection.
    void SetUp() override {
        PresentedRunFixture::SetUp();
        StartPresentedRun();
    }
    // A board object with two thruster meshes (each with its clip) and a trail.
    playThruster* MakeThruster(playThruster::JumpStyle style) {
        // Builds the board but leaves it unsubscribed: the caller picks Initialize for a run or
        // InitializeMenu for a preview. The mesh pointers are appended to the fixture's list, and
        // particles is replaced by the newest trail.
        engine::GameObject* board = engine::GameObject::Create("board");
        auto* thruster = board->AddComponent<playThruster>();
        thruster->_clip = std::make_shared<engine::AnimationClip>("flash", 0.2f);
        thruster->_jumpStyle = style;
        for (const char* name : {"meshL", "meshR"}) {
            engine::GameObject* mesh = engine::GameObject::Create(name);
            mesh->transform()->SetParent(board->transform(), false);
            auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
            auto* animation = mesh->AddComponent<engine::Animation>();
            animation->SetPlayAutomatically(false);
            // Both meshes play the same clip object, the one the thruster holds as its flash.
            animation->AddClip(thruster->_clip, "flash");
            thruster->_renderes.emplace_back(renderer);
            meshes.push_back(renderer);
        }
        engine::GameObject* trail = engine::GameObject::Create("trail");
        trail->transform()->SetParent(board->transform(), false);
        particles = trail->AddComponent<engine::ParticleSystem>();
        particles->Stop();
        thruster->_particles = engine::Ref<engine::ParticleSystem>(particles);
        return thruster;
    }
    bool MeshesOn() const {
        // Not the opposite of MeshesOff: with one mesh on and one off, both return false. With an
        // empty list both return true, so a check means something only after MakeThruster has
        // filled it.
        for (const engine::MeshRenderer* mesh : meshes)
            if (!mesh->enabled()) return false;
        return true;
    }
    bool MeshesOff() const {
        for (const engine::MeshRenderer* mesh : meshes)
            if (mesh->enabled()) return false;
        return true;
    }
    void ActivateBoard() {
        // Adding the powerup is not enough; it takes a frame before the board counts as active.
        collection->Add(*collection->Hoverboard());
        Frame();
        ASSERT_TRUE(collection->Hoverboard()->isActive());
    }

    std::vector<engine::MeshRenderer*> meshes;
    engine::ParticleSystem* particles = nullptr;
};

} // namespace

TEST_F(BoardThrusterTest, ThrustersFireOnTheirJumpWhileTheBoardIsActive) {
    struct Case {
        playThruster::JumpStyle style;
        bool boardActive;
        bool firesOnJump;
        bool firesOnDoubleJump;
    };
    using S = playThruster::JumpStyle;
    // The inactive cases must come first. Once ActivateBoard has run, the board stays active for
    // the rest of the loop, so a later case with boardActive false would be run with an active
    // board.
    for (const Case& c : {Case{S::Super, false, false, false}, Case{S::Double, false, false, false},
                          Case{S::Super, true, true, false}, Case{S::Double, true, false, true}}) {
        if (c.boardActive && !collection->Hoverboard()->isActive()) ActivateBoard();
        // The previous case destroyed its meshes, so the old pointers must go before the next
        // thruster adds its own.
        meshes.clear();
        playThruster* thruster = MakeThruster(c.style);
        thruster->Initialize();
        EXPECT_TRUE(MeshesOff());
        EXPECT_EQ(particles->transform()->parent(), nullptr) << "the trail lives in world space";
        // The ordinary jump is raised for both styles: Super answers it and Double stays dark, and
        // the double jump below turns that around.
        character->OnJump.Invoke(10.0f, true);
        EXPECT_EQ(MeshesOn(), c.firesOnJump) << static_cast<int>(c.style) << c.boardActive;
        EXPECT_EQ(particles->isPlaying(), c.firesOnJump);
        Frames(20);
        EXPECT_TRUE(MeshesOff()) << "hidden again after the flash";
        character->OnDoubleJump.Invoke();
        EXPECT_EQ(MeshesOn(), c.firesOnDoubleJump) << static_cast<int>(c.style) << c.boardActive;
        Frames(20);
        engine::Destroy(thruster->gameObject());
        // Destroy takes effect with the frame, so the old thruster is gone before the next case
        // raises its jumps.
        Frame();
    }
}

TEST_F(BoardThrusterTest, AFlashRunsTheClipToItsEndAndTheTrailStreamsBackwards) {
    ActivateBoard();
    playThruster* thruster = MakeThruster(playThruster::JumpStyle::Super);
    thruster->Initialize();
    // Taken before the effect starts, as the mark the trail has to fall behind.
    const float boardZ = thruster->transform()->position().z;
    thruster->PlayEffects(true);
    Frames(5);
    EXPECT_LT(particles->transform()->position().z, boardZ) << "behind the board";
    EXPECT_EQ(particles->transform()->localEulerAngles().x, 270.0f);
    Frames(20);
    // The state must rest at exactly 1, the end of the clip; a clip that wrapped or was rewound
    // would read less.
    for (const engine::MeshRenderer* mesh : meshes)
        EXPECT_FLOAT_EQ(mesh->gameObject()->GetComponent<engine::Animation>()->GetState("flash")->normalizedTime(),
                        1.0f);
}

TEST_F(BoardThrusterTest, TheMenuJumpFlashesTheMeshesWithoutTheTrail) {
    BoardPreviewEvents preview;
    playThruster* thruster = MakeThruster(playThruster::JumpStyle::Super);
    thruster->InitializeMenu(preview);
    thruster->InitializeMenu(preview); // once only
    // No board was activated here, so the menu flash does not depend on the run's powerup as a
    // jump in the run does.
    preview.OnJump.Invoke();
    EXPECT_TRUE(MeshesOn());
    EXPECT_FALSE(particles->isPlaying());
    // One subscriber after two InitializeMenu calls: a second subscription would play each preview
    // jump twice.
    EXPECT_EQ(preview.OnJump.SubscriberCount(), 1u);
}

TEST_F(BoardThrusterTest, EnablingAndDisablingKeepTheSubscriptionsInStep) {
    ActivateBoard();
    playThruster* thruster = MakeThruster(playThruster::JumpStyle::Super);
    thruster->Initialize();
    thruster->SetEnabled(false);
    EXPECT_FALSE(thruster->AddedEvent());
    // Raised while the thruster is disabled, to show that the handler is really gone and not just
    // the AddedEvent flag.
    character->OnJump.Invoke(10.0f, true);
    EXPECT_TRUE(MeshesOff()) << "a disabled thruster does not fire";
    thruster->SetEnabled(true);
    EXPECT_TRUE(thruster->AddedEvent());
    // This thruster was never given a preview, so enabling it restores the run's subscription
    // alone.
    EXPECT_FALSE(thruster->AddedMenuEvent()) << "no preview: nothing else";
    character->OnJump.Invoke(10.0f, true);
    EXPECT_TRUE(MeshesOn());
}

TEST_F(BoardThrusterTest, TheGliderOpensInTheAirOnceAndClosesOnLanding) {
    engine::GameObject* board = engine::GameObject::Create("glider");
    auto* animation = board->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    auto open = std::make_shared<engine::AnimationClip>("open", 0.5f);
    auto close = std::make_shared<engine::AnimationClip>("close", 0.5f);
    animation->AddClip(open, "open");
    animation->AddClip(close, "close");
    auto* glider = board->AddComponent<GliderAnimation>();
    glider->_clipOpen = open;
    glider->_clipClose = close;
    // Awake ran before the clips were set: the closed pose is taken again.
    glider->Awake();
    // The closed pose is the close clip held still: its state is enabled but has speed 0, so it
    // poses the wings without moving them.
    EXPECT_FLOAT_EQ(animation->GetState("close")->speed(), 0.0f);
    EXPECT_TRUE(animation->GetState("close")->enabled());
    glider->AddEvents();

    struct Step {
        const char* what;
        bool grounded;
        void (*act)(Character&);
        bool open;
    };
    // The steps build on each other, each starting from the wings as the last one left them.
    // Hangtime opens only in the air, so the first step changes nothing. The last step lands with
    // IsGrounded still false and closes all the same: the landing event itself decides, not the
    // flag.
    const Step steps[] = {
        {"hangtime on the ground", true, [](Character& c) { c.OnHangtime.Invoke(); }, false},
        {"landing while closed", true, [](Character& c) { c.OnLanding.Invoke(c); }, false},
        {"hangtime in the air", false, [](Character& c) { c.OnHangtime.Invoke(); }, true},
        {"landing", false, [](Character& c) { c.OnLanding.Invoke(c); }, false},
    };
    for (const Step& s : steps) {
        character->IsGrounded.SetValue(s.grounded);
        s.act(*character);
        EXPECT_EQ(glider->IsOpen(), s.open) << s.what;
    }
    EXPECT_TRUE(animation->IsPlaying("close"));
    // The speed has to return from the 0 of the held pose to 1, or the closing clip would be
    // selected but never move.
    EXPECT_FLOAT_EQ(animation->GetState("close")->speed(), 1.0f);

    // Mounting the board in the air opens the wings at once.
    character->IsGrounded.SetValue(true);
    glider->HandleOnSwitchToHoverboard();
    EXPECT_FALSE(glider->IsOpen()) << "on the ground the wings stay closed";
    character->IsGrounded.SetValue(false);
    glider->HandleOnSwitchToHoverboard();
    EXPECT_TRUE(glider->IsOpen());
    EXPECT_TRUE(animation->IsPlaying("open"));

    // The preview's own events; the run's hangtime no longer reaches it.
    glider->RemoveEventHandling();
    character->OnLanding.Invoke(*character);
    EXPECT_TRUE(glider->IsOpen());
    BoardPreviewEvents preview;
    glider->AddEvents(preview);
    // Closing from the preview clears the open flag, while opening from it below only plays the
    // clip. IsOpen therefore can't tell whether the wings are spread in a menu.
    preview.OnCloseGlider.Invoke();
    EXPECT_FALSE(glider->IsOpen());
    preview.OnOpenGlider.Invoke();
    EXPECT_TRUE(animation->IsPlaying("open"));
    EXPECT_FALSE(glider->IsOpen()) << "the menu opening leaves the flag";
}

namespace {

// A run on a board of the catalogue whose power moves parts of it.
class BoardPowerTest : public PresentedRunFixture {
protected:
    void StartOn(Info::Boards::BoardId board) {
        // The board is selected before the run starts and mounted afterwards. The assertion at the
        // end leaves only this helper, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        PlayerSave::SetCurrentBoardId(board);
        StartPresentedRun();
        collection->Add(*collection->Hoverboard());
        Frame();
        ASSERT_TRUE(collection->Hoverboard()->isActive());
    }
    // The mounted board's bundle, under the runner's model.
    HoverboardBundle* Mounted() const {
        // Inactive objects are skipped, so a bundle that is present but switched off is not taken
        // for the mounted one. The result is null when there is none.
        return character->gameObject()->GetComponentInChildren<HoverboardBundle>(false);
    }
};

} // namespace

// The Jumpboard's own power is the super jump: while it is ridden every jump flashes
// its thrusters, the trail streaming behind.
TEST_F(BoardPowerTest, TheJumpboardsJumpsFlashItsThrusters) {
    ASSERT_NO_FATAL_FAILURE(StartOn(Info::Boards::BoardId::bouncer));
    HoverboardBundle* bundle = Mounted();
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(collection->Hoverboard()->HasAbility(BoardAbility::Jumper));
    // Inactive children are searched too, so the thruster is found whatever state its object is
    // in.
    auto* thruster = bundle->gameObject()->GetComponentInChildren<playThruster>(true);
    ASSERT_NE(thruster, nullptr) << "the Jumpboard's thrusters";
    EXPECT_TRUE(thruster->AddedEvent()) << "listening to the runner's jumps";
    ASSERT_FALSE(thruster->_renderes.empty());
    EXPECT_FALSE(thruster->_renderes.front()->enabled());
    character->OnJump.Invoke(10.0f, true);
    EXPECT_TRUE(thruster->_renderes.front()->enabled());
    // Unlike the menu jump, a jump in the run starts the trail as well as the flash.
    EXPECT_TRUE(thruster->_particles->isPlaying());
    Frames(20);
    EXPECT_FALSE(thruster->_renderes.front()->enabled()) << "hidden again after the flash";
}

// The glider board's own power: its wings open in the air and close on landing.
TEST_F(BoardPowerTest, TheGliderBoardsWingsOpenInTheAirAndCloseOnLanding) {
    ASSERT_NO_FATAL_FAILURE(StartOn(Info::Boards::BoardId::gliderboard));
    HoverboardBundle* bundle = Mounted();
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(collection->Hoverboard()->HasAbility(BoardAbility::Glider));
    auto* wings = bundle->gameObject()->GetComponentInChildren<GliderAnimation>(true);
    ASSERT_NE(wings, nullptr) << "the glider's wings";
    character->IsGrounded.SetValue(false);
    // The air state is set first, because hangtime on the ground leaves the wings closed.
    character->OnHangtime.Invoke();
    EXPECT_TRUE(wings->IsOpen());
    character->OnLanding.Invoke(*character);
    EXPECT_FALSE(wings->IsOpen());
}

// The teleboard's own power zaps the runner sideways.
TEST_F(BoardPowerTest, TheTeleboardsOwnPowerTeleports) {
    ASSERT_NO_FATAL_FAILURE(StartOn(Info::Boards::BoardId::teleboard));
    EXPECT_TRUE(collection->Hoverboard()->HasAbility(BoardAbility::Teleport));
    EXPECT_TRUE(character->IsTeleboard());
}

// A theme's power is the board's while the theme is on: each of the catalogue's themes
// is a set of its board, in its slot.
TEST_F(BoardPowerTest, AnEquippedSecondThemeGivesTheBoardItsPower) {
    // Themes are counted from 0, so slot 1 is the second theme. It is switched on before the run
    // starts, and only its power may show up on the board.
    hooks.inventory.themesOn[1] = true;
    ASSERT_NO_FATAL_FAILURE(StartOn(Info::Boards::BoardId::rome));
    EXPECT_TRUE(collection->Hoverboard()->HasAbility(BoardAbility::HighSpeed));
    EXPECT_FALSE(collection->Hoverboard()->HasAbility(BoardAbility::Teleport)) << "the first theme is off";
}

TEST_F(BoardPowerTest, AnEquippedFirstThemeGivesTheBoardItsPower) {
    hooks.inventory.themesOn[0] = true;
    ASSERT_NO_FATAL_FAILURE(StartOn(Info::Boards::BoardId::surfboard));
    EXPECT_TRUE(collection->Hoverboard()->HasAbility(BoardAbility::Lowrider));
}

// The hero board's teleport theme brings its own hop: on a lane change the runner's
// model vanishes while the hop flies along, and shows again after the hop's clip.
TEST_F(BoardPowerTest, ATeleportThemesHopHidesTheRunnerUntilItsClipIsOver) {
    hooks.inventory.themesOn[0] = true;
    ASSERT_NO_FATAL_FAILURE(StartOn(Info::Boards::BoardId::theoriginal));
    ASSERT_TRUE(collection->Hoverboard()->HasAbility(BoardAbility::Teleport));
    auto* hop = character->gameObject()->GetComponentInChildren<BatTeleboardEffect>(true);
    ASSERT_NE(hop, nullptr) << "the theme's hop, placed under the runner";
    // The cast has to fail: this theme uses the plain hop, not the one that changes colour.
    EXPECT_EQ(dynamic_cast<ColorTeleboardEffect*>(hop), nullptr);
    // Held from before the swipe, since the test has to follow this same object while it is
    // hidden.
    engine::GameObject* model = RunPresentation::instance()->CharacterModelRoot()->gameObject();
    runtest::Finger finger(*this);
    // A sideways swipe asks for a lane change, which the teleport power turns into a hop. The
    // callback runs a frame as part of the swipe, so the game sees the finger while it moves.
    finger.Swipe(300, 0, [&] { Frame(); });
    EXPECT_FALSE(model->activeSelf()) << "hidden during the hop";
    EXPECT_TRUE(hop->gameObject()->activeSelf());
    Frames(90);
    EXPECT_TRUE(model->activeSelf()) << "back once the hop's clip and delay are over";
    // The lane change itself must have gone through while the model was hidden.
    EXPECT_EQ(character->TrackIndexCurrent(), 2);
}

// Mumbai's colour splash hops as well and gives the hop another colour column each time.
TEST_F(BoardPowerTest, TheColourSplashThemesHopChangesItsColourOnEachTeleport) {
    hooks.inventory.themesOn[1] = true;
    ASSERT_NO_FATAL_FAILURE(StartOn(Info::Boards::BoardId::mumbaiBoard02));
    auto* hop = character->gameObject()->GetComponentInChildren<ColorTeleboardEffect>(true);
    ASSERT_NE(hop, nullptr) << "the colour splash's hop";
    auto* flight = hop->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(flight, nullptr);
    ASSERT_FALSE(flight->materials().empty());
    // The colour column is picked by the x offset of the material's texture. The value is read
    // before the swipe, and the test asks only that it differs afterwards, not which column comes
    // next.
    const float before = flight->materials().front()->mainTextureOffset().x;
    runtest::Finger finger(*this);
    finger.Swipe(300, 0, [&] { Frame(); });
    EXPECT_NE(flight->materials().front()->mainTextureOffset().x, before);
}

// The teleboard's lightning flashes when the runner lands from a jump and is off before.
TEST_F(BoardPowerTest, TheTeleboardsLightningFlashesOnALanding) {
    ASSERT_NO_FATAL_FAILURE(StartOn(Info::Boards::BoardId::teleboard));
    auto* lightning = Mounted()->gameObject()->GetComponentInChildren<LightningEffectTrigger>(true);
    ASSERT_NE(lightning, nullptr) << "the teleboard's lightning";
    ASSERT_GT(lightning->transform()->childCount(), 0);
    // The first child stands for the whole effect; its own active flag shows whether the lightning
    // is on.
    engine::GameObject* bolt = lightning->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(bolt->activeSelf());
    runtest::Finger finger(*this);
    // An upward swipe makes the runner jump, and the landing follows some frames later.
    finger.Swipe(0, 300, [&] { Frame(); });
    bool flashed = false;
    // Looks after every frame and stops at the first flash. A single look after a fixed wait could
    // miss it, as the bolt may already be off again. After 120 frames without a flash the test
    // fails.
    for (int i = 0; i < 120 && !flashed; ++i) {
        Frame();
        flashed = bolt->activeSelf();
    }
    EXPECT_TRUE(flashed) << "on the landing";
}
