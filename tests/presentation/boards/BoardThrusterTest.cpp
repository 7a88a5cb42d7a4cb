#include "support/RunPresentationTestSupport.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/character/Character.h"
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
    void SetUp() override {
        PresentedRunFixture::SetUp();
        StartPresentedRun();
    }
    // A board object with two thruster meshes (each with its clip) and a trail.
    playThruster* MakeThruster(playThruster::JumpStyle style) {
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
    for (const Case& c : {Case{S::Super, false, false, false}, Case{S::Double, false, false, false},
                          Case{S::Super, true, true, false}, Case{S::Double, true, false, true}}) {
        if (c.boardActive && !collection->Hoverboard()->isActive()) ActivateBoard();
        meshes.clear();
        playThruster* thruster = MakeThruster(c.style);
        thruster->Initialize();
        EXPECT_TRUE(MeshesOff());
        EXPECT_EQ(particles->transform()->parent(), nullptr) << "the trail lives in world space";
        character->OnJump.Invoke(10.0f, true);
        EXPECT_EQ(MeshesOn(), c.firesOnJump) << static_cast<int>(c.style) << c.boardActive;
        EXPECT_EQ(particles->isPlaying(), c.firesOnJump);
        Frames(20);
        EXPECT_TRUE(MeshesOff()) << "hidden again after the flash";
        character->OnDoubleJump.Invoke();
        EXPECT_EQ(MeshesOn(), c.firesOnDoubleJump) << static_cast<int>(c.style) << c.boardActive;
        Frames(20);
        engine::Destroy(thruster->gameObject());
        Frame();
    }
}

TEST_F(BoardThrusterTest, AFlashRunsTheClipToItsEndAndTheTrailStreamsBackwards) {
    ActivateBoard();
    playThruster* thruster = MakeThruster(playThruster::JumpStyle::Super);
    thruster->Initialize();
    const float boardZ = thruster->transform()->position().z;
    thruster->PlayEffects(true);
    Frames(5);
    EXPECT_LT(particles->transform()->position().z, boardZ) << "behind the board";
    EXPECT_EQ(particles->transform()->localEulerAngles().x, 270.0f);
    Frames(20);
    for (const engine::MeshRenderer* mesh : meshes)
        EXPECT_FLOAT_EQ(mesh->gameObject()->GetComponent<engine::Animation>()->GetState("flash")->normalizedTime(),
                        1.0f);
}

TEST_F(BoardThrusterTest, TheMenuJumpFlashesTheMeshesWithoutTheTrail) {
    BoardPreviewEvents preview;
    playThruster* thruster = MakeThruster(playThruster::JumpStyle::Super);
    thruster->InitializeMenu(preview);
    thruster->InitializeMenu(preview); // once only
    preview.OnJump.Invoke();
    EXPECT_TRUE(MeshesOn());
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(preview.OnJump.SubscriberCount(), 1u);
}

TEST_F(BoardThrusterTest, EnablingAndDisablingKeepTheSubscriptionsInStep) {
    ActivateBoard();
    playThruster* thruster = MakeThruster(playThruster::JumpStyle::Super);
    thruster->Initialize();
    thruster->SetEnabled(false);
    EXPECT_FALSE(thruster->AddedEvent());
    character->OnJump.Invoke(10.0f, true);
    EXPECT_TRUE(MeshesOff()) << "a disabled thruster does not fire";
    thruster->SetEnabled(true);
    EXPECT_TRUE(thruster->AddedEvent());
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
    EXPECT_FLOAT_EQ(animation->GetState("close")->speed(), 0.0f);
    EXPECT_TRUE(animation->GetState("close")->enabled());
    glider->AddEvents();

    struct Step {
        const char* what;
        bool grounded;
        void (*act)(Character&);
        bool open;
    };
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
        PlayerSave::SetCurrentBoardId(board);
        StartPresentedRun();
        collection->Add(*collection->Hoverboard());
        Frame();
        ASSERT_TRUE(collection->Hoverboard()->isActive());
    }
    // The mounted board's bundle, under the runner's model.
    HoverboardBundle* Mounted() const {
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
    auto* thruster = bundle->gameObject()->GetComponentInChildren<playThruster>(true);
    ASSERT_NE(thruster, nullptr) << "the Jumpboard's thrusters";
    EXPECT_TRUE(thruster->AddedEvent()) << "listening to the runner's jumps";
    ASSERT_FALSE(thruster->_renderes.empty());
    EXPECT_FALSE(thruster->_renderes.front()->enabled());
    character->OnJump.Invoke(10.0f, true);
    EXPECT_TRUE(thruster->_renderes.front()->enabled());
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
    character->OnHangtime.Invoke();
    EXPECT_TRUE(wings->IsOpen());
    character->OnLanding.Invoke(*character);
    EXPECT_FALSE(wings->IsOpen());
}
