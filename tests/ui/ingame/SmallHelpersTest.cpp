// The friend marker card, the hoverboard hint's rules over sessions, and the
// count-up tick.
#include "IngameTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "game/powerups/Hoverboard.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/Settings.h"
#include "ui/ingame/gameover/ScoreCounterSoundPlayer.h"
#include "ui/ingame/hud/FriendGhostHelper.h"
#include "ui/ingame/hud/HoverboardClickAnimationManager.h"
#include "ui/ingame/hud/HoverboardClickingAnimationHelper.h"

#include <cmath>

namespace {

using VARNOK::Orvane::Game;
using Card = FriendGhostHelper;
using AnimState = FriendGhostHelper::AnimatingState;

// ---- the friend marker

// The tournament's handler, as the card sees it from its object.
class Handler : public engine::Behaviour, public IFriendGhostHandler {
public:
    // The card asks this before it wants a new challenger, so a test can stand for a finished game
    // by clearing the field below.
    bool gameRunning() const override { return running; }
    void SetNewChallenger() override {
        ++challengers;
        // Calling the card in from here starts the next slide inside the card's own end-of-slide
        // call, which is why the test below finds it sliding in again and not parked. A card is
        // optional: without one the call is just counted.
        if (IFriendGhostCard* card = gameObject()->GetComponent<IFriendGhostCard>()) card->AnimateIn();
    }
    bool running = true;
    int challengers = 0;
};

class FriendCardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = engine::GameObject::Create("FriendGhost");
        card = object->AddComponent<Card>();
        // No prefab is loaded, so the card's three sprite fields are filled by hand, each with a
        // sprite on a child object of its own. The position read by the tests is that of the
        // parent.
        for (auto* widget : {&card->_background, &card->frame, &card->_competitorIcon}) {
            engine::GameObject* part = engine::GameObject::Create("part");
            part->transform()->SetParent(object->transform(), false);
            *widget = part->AddComponent<engine::ui::Sprite>();
        }
        engine::GameObject* points = engine::GameObject::Create("Points");
        points->transform()->SetParent(object->transform(), false);
        card->_points = points->AddComponent<engine::ui::Label>();
        // Alpha and width are set before Init, because the card takes them as its own normal look:
        // the tests later expect a default width of 90 and an alpha that returns to 0.8.
        card->_background->SetAlpha(0.8f);
        card->_background->SetWidth(90);
        card->Init();
    }
    engine::Vector3 Position() const { return object->transform()->localPosition(); }

    engine::GameObject* object = nullptr;
    Card* card = nullptr;
};

TEST_F(FriendCardTest, ItSlidesInAndOutInHalfASecondAndParksOffScreen) {
    EXPECT_EQ(card->defaultBackgroundWidth(), 90);
    card->NewGame();
    card->AnimateIn();
    // At 60 frames a second 15 frames are 0.25 s, half of the slide. The 16 that follow make 31,
    // one more than the 30 of a full half second, so that rounding in the frame times cannot leave
    // the slide unfinished.
    Frames(15);
    EXPECT_EQ(card->currentAnimationState(), AnimState::AnimatingIn);
    EXPECT_NEAR(Position().x, 40.0f, 2.0f) << "half way from (80, -78) to (0, -78)";
    Frames(16);
    EXPECT_EQ(card->currentAnimationState(), AnimState::OnScreen);
    card->AnimateOut();
    Frames(15);
    EXPECT_NEAR(Position().y, -146.5f, 4.0f) << "half way down to -215";
    EXPECT_NEAR(card->_background->alpha(), 0.4f, 0.03f) << "half faded from its own 0.8";
    Frames(16);
    EXPECT_EQ(card->currentAnimationState(), AnimState::OffScreen);
    // The way out is down, from y -78 to -215, yet the next way in starts on the right at x 80.
    // The card therefore has to jump to its start position and take back its full alpha once the
    // slide out ends, or it would come in faded and from below.
    EXPECT_EQ(Position(), (engine::Vector3{80.0f, -78.0f, 0.0f})) << "parked, not left at (0, -215)";
    EXPECT_FLOAT_EQ(card->_background->alpha(), 0.8f);
    EXPECT_FLOAT_EQ(card->frame->alpha(), 1.0f);
}

TEST_F(FriendCardTest, AfterItsSlideOutItsHandlerPicksTheNextChallengerWhileTheGameRuns) {
    auto* handler = object->AddComponent<Handler>();
    // The first pass ends with the card sliding in again, so the second one starts from a moving
    // card and not from a parked one.
    for (const bool running : {true, false}) {
        handler->running = running;
        handler->challengers = 0;
        card->NewGame();
        card->AnimateIn();
        Frames(31);
        card->AnimateOut();
        Frames(31);
        EXPECT_EQ(handler->challengers, running ? 1 : 0);
        // While the game runs the handler has called AnimateIn by now, so the card is on its way
        // in. With the game stopped the handler is not asked, and the card stays parked.
        EXPECT_EQ(card->currentAnimationState(), running ? AnimState::AnimatingIn : AnimState::OffScreen);
    }
}

// Each row sets the card's flags through its public calls and then asks for one move. The state is
// read in the same frame, since a permitted move changes it at once and a refused one leaves the
// card off screen.
TEST_F(FriendCardTest, WhatTheFlagsLetThrough) {
    struct Case {
        const char* name;
        void (*setup)(Card&);
        void (*move)(Card&);
        AnimState state;
    };
    const Case cases[] = {
        {"in after no friends left", [](Card& c) { c.NewGame(), c.NoFriendsLeft(); }, [](Card& c) { c.AnimateIn(); },
         AnimState::OffScreen},
        {"in after a reset", [](Card& c) { c.NoFriendsLeft(), c.Reset(); }, [](Card& c) { c.AnimateIn(); },
         AnimState::AnimatingIn},
        {"in after a new game", [](Card& c) { c.NoFriendsLeft(), c.NewGame(); }, [](Card& c) { c.AnimateIn(); },
         AnimState::AnimatingIn},
        {"out with no game running", [](Card& c) { c.GameOver(); }, [](Card& c) { c.AnimateOut(); },
         AnimState::OffScreen},
        {"out in a game", [](Card& c) { c.NewGame(); }, [](Card& c) { c.AnimateOut(); }, AnimState::AnimatingOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The card is shared by the rows, so a game over first clears what the row before left.
        // The fourth row depends on it: the third leaves the card sliding in, and the fourth still
        // expects it off screen.
        card->GameOver();
        c.setup(*card);
        c.move(*card);
        EXPECT_EQ(card->currentAnimationState(), c.state);
    }
}

TEST_F(IngameTest, TheHudsFriendMarkerWaitsOffScreenWithoutAHandler) {
    BuildGameScene();
    StartRun();
    auto* ghost = hud->gameObject()->GetComponentInChildren<FriendGhostHelper>(true);
    ASSERT_NE(ghost, nullptr);
    // A second is twice the length of a slide, so a card that had been called in would be on
    // screen by now.
    Seconds(1.0f);
    EXPECT_EQ(ghost->transform()->localPosition(), FriendGhostHelper::_resetPosition);
    EXPECT_NE(ghost->currentAnimationState(), AnimState::OnScreen);
}

// Without a login the own best shows the marker's stand-in picture, not an empty frame.
TEST_F(IngameTest, TheHudsFriendMarkerShowsAStandInPictureForTheOwnBest) {
    OnboardingSave::SetIsTutorialCompleted(true);
    // The score is stored before the run starts, so that the marker has an own best to show from
    // the beginning.
    PlayerSave::SetHighScore(5000);
    BuildGameScene();
    StartRun();
    auto* ghost = hud->gameObject()->GetComponentInChildren<FriendGhostHelper>(true);
    ASSERT_NE(ghost, nullptr);
    Seconds(1.0f);
    ASSERT_NE(ghost->picture(), nullptr);
    EXPECT_NE(ghost->currentAnimationState(), AnimState::OffScreen) << "the own best is on the marker";
    EXPECT_NE(ghost->picture()->mainTexture(), nullptr);
}

// ---- the hoverboard hint

class HintTest : public IngameTest {
protected:
    void SetUp() override {
        IngameTest::SetUp();
        OnboardingSave::SetNumberOfHoverboardsUsed(0);
        OnboardingSave::SetCurrentHoverboardTutorialStep(0);
        // Current and first post-tutorial session are both 4, which is what step 1 asks for. After
        // NextSession the current one is 5, which is what step 2 asks for.
        OnboardingSave::SetCurrentSessionCount(4);
        OnboardingSave::SetFirstNonTutorialRunSession(4);
    }
    HoverboardClickingAnimationHelper* Hint() const {
        return HoverboardClickAnimationManager::hoverboardClickingAnimationHelper();
    }
    // A session's first run: the HUD shows with the run, 3 s go by.
    int PlaysInFirstRun() {
        BuildGameScene();
        StartRun();
        HoverboardClickingAnimationHelper* hint = Hint();
        // -1 means the HUD made no hint at all, while 0 means it made one that did not play. The
        // tests below tell these two apart.
        if (!hint) return -1;
        Seconds(3.0f);
        return hint->plays();
    }
    void NextSession() {
        // The engine and the state machine start afresh while the saved values carry over, as
        // between two launches; the session count is then raised by one.
        engine::Engine::Shutdown();
        VARNOK::Orvane::StateSystem::GameStateMachine::ResetForTests();
        OnboardingSave::SetCurrentSessionCount(OnboardingSave::currentSessionCount() + 1);
    }
};

TEST_F(HintTest, TheHintShowsInTheFirstRunOfTwoSessionsThenNeverAgain) {
    EXPECT_EQ(PlaysInFirstRun(), 1);
    EXPECT_EQ(OnboardingSave::currentHoverboardTutorialStep(), 2) << "0 became 1 as it was due, 2 once it showed";
    EXPECT_TRUE(Hint()->gameObject()->activeSelf()) << "its clip of 1.5 s plays from 2.8 s";
    // 3 s have gone by, so this brings the run to 4.5 s. The clip starts at 2.8 s and lasts 1.5 s,
    // so it is over at 4.3 s.
    Seconds(1.5f);
    EXPECT_FALSE(Hint()->gameObject()->activeSelf());
    // The same session's next run shows nothing.
    game->Die();
    Seconds(4.0f);
    // The count is read again after the death, so the check compares the second run with the first
    // and does not rest on a fixed number.
    const int played = Hint()->plays();
    StartRun();
    Seconds(3.0f);
    EXPECT_EQ(Hint()->plays(), played);

    NextSession();
    EXPECT_EQ(PlaysInFirstRun(), 1);
    EXPECT_EQ(OnboardingSave::currentHoverboardTutorialStep(), 3);
    NextSession();
    EXPECT_EQ(PlaysInFirstRun(), -1) << "the HUD makes no hint any more";
}

TEST_F(HintTest, ADeathWithinTheDelayCancelsTheHintAndItDoesNotComeBack) {
    BuildGameScene();
    StartRun();
    ASSERT_NE(Hint(), nullptr);
    // The death comes at 1 s, inside the 2.8 s delay. The step has already gone from 0 to 1 when
    // the hint became due, but the showing that would make it 2 is lost.
    Seconds(1.0f);
    game->Die();
    Seconds(3.0f);
    EXPECT_EQ(Hint()->plays(), 0);
    EXPECT_EQ(OnboardingSave::currentHoverboardTutorialStep(), 1);
    NextSession();
    // Session 5 is no longer the first post-tutorial session 4, so step 1 cannot be met. The hint
    // is still made, hence 0 plays and not -1.
    EXPECT_EQ(PlaysInFirstRun(), 0) << "a later session needs the first post-tutorial session for step 1";
}

TEST_F(HintTest, APlayerWhoUsedABoardGetsNoHint) {
    OnboardingSave::SetNumberOfHoverboardsUsed(1);
    EXPECT_EQ(PlaysInFirstRun(), -1);
}

TEST_F(HintTest, TheTutorialsScriptedEventShowsItAtOnce) {
    OnboardingSave::SetIsTutorialCompleted(false);
    BuildGameScene();
    StartRun();
    ASSERT_NE(Hint(), nullptr);
    RunInterface::instance()->CheckIfShouldShowClickAnimation();
    // No frame passes between the call and this check: the scripted showing skips the 2.8 s delay.
    EXPECT_EQ(Hint()->plays(), 1);
    EXPECT_EQ(OnboardingSave::currentHoverboardTutorialStep(), 0) << "the tutorial's showing keeps the step";
}

TEST(HintRules, TheStepsRequirements) {
    struct Case {
        int32_t step;
        int32_t session;
        int32_t firstNonTutorialSession;
        bool reached;
    };
    // Step 0 is reached in the row that has it, step 1 needs the two sessions to be equal, and
    // step 2 needs a later one: sessions 4 and 3 pass, 3 and 3 do not. The steps 3 and -1 are
    // refused.
    const Case cases[] = {{0, 7, 3, true},  {1, 3, 3, true},  {1, 4, 3, false}, {2, 4, 3, true},
                          {2, 3, 3, false}, {3, 4, 3, false}, {-1, 4, 3, false}};
    for (const Case& c : cases) {
        OnboardingSave::SetCurrentSessionCount(c.session);
        OnboardingSave::SetFirstNonTutorialRunSession(c.firstNonTutorialSession);
        EXPECT_EQ(HoverboardClickAnimationManager::AreTutorialStepRequirementsReached(c.step), c.reached)
            << "step " << c.step << ", session " << c.session;
    }
}

// ---- the count-up tick

class TickTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        engine::GameObject* object = engine::GameObject::CreateAsset("GameOver");
        auto* templ = object->AddComponent<ScoreCounterSoundPlayer>();
        // The clip goes on the template before the copy is made, since the copy is what the tests
        // use and it has its audio source by the time Instantiate returns.
        templ->scoreSound = std::make_shared<engine::AudioClip>("tick", 2205);
        player = engine::Instantiate(object)->GetComponent<ScoreCounterSoundPlayer>();
        source = player->scoreSource();
        ASSERT_NE(source, nullptr);
    }
    ScoreCounterSoundPlayer* player = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(TickTest, TheTickRisesWithTheCountAndEndsAtPitchTwo) {
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);
    EXPECT_FALSE(source->playOnAwake());
    player->PlayCoinSound(0.5f);
    EXPECT_EQ(source->playCount(), 1);
    // The pitch is two to the power of the count's progress: 0.5 gives about 1.414, 0.25 about
    // 1.19, and a finished count gives 2.
    EXPECT_NEAR(source->pitch(), std::sqrt(2.0f), 1e-5f);
    // Sixteen ticks a second.
    for (int i = 0; i < 60; ++i) {
        player->PlayCoinSound(0.25f);
        Frame();
    }
    // Sixty frames are one second, so 16 ticks join the first one. The margin of one allows for a
    // tick that falls on the edge of a frame. The pitch below follows the latest value passed, so
    // it may also drop.
    EXPECT_NEAR(source->playCount(), 17, 1);
    EXPECT_NEAR(source->pitch(), std::pow(2.0f, 0.25f), 1e-5f);
    const int32_t ticks = source->playCount();
    player->StopScoreSound();
    // Five frames are about 0.083 s, longer than the 0.0625 s between ticks, so the last tick has
    // time to sound.
    Frames(5);
    EXPECT_EQ(source->playCount(), ticks + 1) << "one last tick";
    EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
    EXPECT_FALSE(player->isTicking());
}

TEST_F(TickTest, WithSoundEffectsOffNothingTicks) {
    Info::Settings::SetOptionSfx(false);
    player->PlayCoinSound(0.5f);
    Frames(10);
    EXPECT_EQ(source->playCount(), 0);
    EXPECT_FALSE(player->isTicking());
    // The option is put back so that it does not stay off beyond this test.
    Info::Settings::SetOptionSfx(true);
}

} // namespace
