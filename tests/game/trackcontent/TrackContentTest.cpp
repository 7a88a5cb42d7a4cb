/*
 * Places trigger volumes, tunnels and sounds on the track and checks how they act on the runner,
 * the camera and the save while the run passes them. Analytics, onboarding tracking and interface
 * calls all go into the fixture's one log, so the tests can compare their order as well as their
 * number. Several tests destroy an object, or the template it was copied from, to check that
 * events reach just the copies still there.
 */
#include "analytics/facade/Flurry.h"
#include "engine/audio/AudioSource.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/camera/CharacterCamera.h"
#include "game/hooks/OnboardingTracking.h"
#include "game/trackcontent/ProximityAudioPlayer.h"
#include "game/trackcontent/Tunnel.h"
#include "game/trackcontent/TutorialEvent.h"
#include "storage/save/facades/Settings.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runtest;

namespace {

// Parameters are dropped here; just the name and its place among the other logged calls count.
class RecordingSink : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>&) override {
        log.Add("flurry " + std::string(name));
    }
    explicit RecordingSink(CallLog& log) : log(log) {}
    CallLog& log;
};

class RecordingTracking : public IOnboardingTracking {
public:
    explicit RecordingTracking(CallLog& log) : log(log) {}
    void EnableOnboardingTracking(ScreenType type) override {
        log.Add(type == ScreenType::Gameover ? "tracking Gameover" : "tracking FrontScreen");
    }
    void LogScreenFlow(std::string_view screen) override { log.Add("screen flow " + std::string(screen)); }
    CallLog& log;
};

} // namespace

class TrackContentTest : public PowerupFixture {
protected:
    void SetUp() override {
        PowerupFixture::SetUp();
        Flurry::Install(&sink);
        OnboardingTracking::Install(&tracking);
    }
    void TearDown() override {
        // Removed before the base fixture goes, since both recorders write to a log that belongs
        // to it.
        Flurry::Remove(Flurry::instance());
        OnboardingTracking::Remove(OnboardingTracking::instance());
        PowerupFixture::TearDown();
    }
    // A trigger volume across the middle lane from world z `front`, 10 units deep.
    static engine::GameObject* Volume(const char* name, float front) {
        // The box is centred 5 past its front, so a front of 200 covers z from 200 to 210. Its
        // width of 60 reaches 30 to either side of the middle lane.
        engine::BoxCollider* box = TestTrack::Box(name, {0, 10, front + 5}, {60, 20, 10}, Layers::Instance().Default);
        box->SetIsTrigger(true);
        return box->gameObject();
    }
    // Frames until the runner is past world z `z`.
    void RunPast(float z) {
        // The limit of 1200 frames, 20 seconds of running, makes a runner who is stuck fail the
        // check below instead of hanging the test.
        for (int i = 0; i < 1200 && character->transform()->position().z <= z; ++i)
            Frame();
        ASSERT_GT(character->transform()->position().z, z);
    }
    // The arrow the game scene keeps under its camera, hidden until a volume shows it.
    static engine::GameObject* Arrow() {
        engine::Transform* found = engine::GameObject::Find("Main Camera")->transform()->Find("arrow");
        engine::GameObject* arrow = found ? found->gameObject() : nullptr;
        // EXPECT and not ASSERT, since the helper returns a value; the null check after it ends
        // the helper early.
        EXPECT_NE(arrow, nullptr);
        if (!arrow) return nullptr;
        EXPECT_FALSE(arrow->activeSelf());
        const auto* renderer = arrow->GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(renderer && !renderer->materials().empty()) << "a material to slide";
        return arrow;
    }
    static engine::Vector2 Offset(engine::GameObject* arrow) {
        return arrow->GetComponent<engine::MeshRenderer>()->materials()[0]->mainTextureOffset();
    }

    // Both hold a reference to the base fixture's log, which exists by then because base classes
    // are built before members.
    RecordingSink sink{log};
    RecordingTracking tracking{log};
};

TEST_F(TrackContentTest, LeavingAVolumeActsOnceForTheRunnerAndEndsTheTutorialEachTime) {
    struct Case {
        const char* what;
        TutorialAction action;
        bool allowHoverboard;
        bool endTutorial;
        std::vector<std::string> calls; // after two volumes with these settings were left
        size_t queued;
    };
    const Case cases[] = {
        {"board hint", TutorialAction::ShowHoverboardClickAnimation, false, false, {"ui.BoardHint", "ui.BoardHint"}, 0},
        {"a message", TutorialAction::ShowText, false, false, {}, 2},
        {"the board allowed", TutorialAction::ShowText, true, false, {}, 2},
        {"the end of the tutorial",
         TutorialAction::ShowHoverboardClickAnimation,
         false,
         true,
         {"ui.BoardHint", "flurry Tutorial exit", "tracking Gameover", "tracking FrontScreen", "ui.BoardHint",
          "flurry Tutorial exit", "tracking Gameover", "tracking FrontScreen"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        OnboardingSave::SetIsTutorialCompleted(false);
        StartRun();
        game->SetIsRunningOnTutorialTrack(true);
        // Starts as not allowed, so a board allowed at the end can have been allowed by a volume
        // alone.
        collection->Hoverboard()->SetIsAllowed(false);
        // Two volumes with equal settings show that each acts once for itself: twice the calls,
        // and the tutorial's end reported both times.
        for (float front : {200.0f, 400.0f}) {
            auto* volume = Volume("Tutorial", front)->AddComponent<TutorialEvent>();
            volume->_tutorialAction = c.action;
            volume->tutorialText = TutorialText::FreshMoves;
            volume->allowHoverboard = c.allowHoverboard;
            volume->endTutorial = c.endTutorial;
        }
        log.calls.clear();
        // The second volume ends at 410, so at 420 the runner has left both.
        RunPast(420);
        Frame(); // the exit is heard after the next fixed step
        EXPECT_EQ(log.calls, c.calls);
        EXPECT_EQ(hooks.ui.queued.size(), c.queued);
        EXPECT_EQ(collection->Hoverboard()->IsAllowed(), c.allowHoverboard);
        EXPECT_EQ(OnboardingSave::isTutorialCompleted(), c.endTutorial);
        EXPECT_EQ(game->IsRunningOnTutorialTrack(), !c.endTutorial);
    }
}

TEST_F(TrackContentTest, AVolumeLeftWhileTheRunnerIgnoresCollisionsDoesNothing) {
    StartRun();
    auto* volume = Volume("Tutorial", 200)->AddComponent<TutorialEvent>();
    volume->_tutorialAction = TutorialAction::ShowHoverboardClickAnimation;
    volume->endTutorial = true;
    OnboardingSave::SetIsTutorialCompleted(false);
    game->SetIsRunningOnTutorialTrack(true);
    // Set before the runner reaches the volume, so the passage falls wholly within the time
    // collisions are ignored. The volume would otherwise log a hint and end the tutorial.
    character->StopColliding = true;
    log.calls.clear();
    RunPast(220);
    Frame();
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(OnboardingSave::isTutorialCompleted());
    EXPECT_TRUE(game->IsRunningOnTutorialTrack());
}

TEST_F(TrackContentTest, TheArrowSlidesForItsTimeAndGoesAwayWhenTheRunEnds) {
    struct Case {
        const char* what;
        bool runEnds;
    };
    for (const Case& c : {Case{"in the run", false}, Case{"the run ends", true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartRun();
        engine::GameObject* arrow = Arrow();
        auto* volume = Volume("Tutorial", 200)->AddComponent<TutorialEvent>();
        volume->direction = 90;
        volume->time = 0.5f;
        RunPast(210);
        // The exit is heard a little after the runner has passed, so the arrow gets a few frames
        // to appear.
        for (int i = 0; i < 3 && !arrow->activeSelf(); ++i)
            Frame();
        ASSERT_TRUE(arrow->activeSelf());
        // A quarter turn about forward, then a half turn about up: its up is world -x.
        EXPECT_NEAR(arrow->transform()->up().x, -1.0f, 1e-4f);
        if (c.runEnds) game->IsInGame.SetValue(false);
        Frame();
        const engine::Vector3 position = arrow->transform()->localPosition();
        if (c.runEnds) {
            // When the run ends the arrow is moved far out of view at once, while it stays active
            // until its time is up.
            EXPECT_EQ(position, (engine::Vector3{2000, 2000, 0}));
        } else {
            EXPECT_NEAR(position.z, 20.0f, 1e-4f);
            EXPECT_GT(position.x, -5.0f); // on its way from x +5 (up is -x) to x -5
            EXPECT_LT(position.x, 5.0f);
        }
        EXPECT_LT(Offset(arrow).y, 0.0f);
        // 40 frames are about 0.67 seconds, past the 0.5 the volume asks for.
        for (int i = 0; i < 40; ++i)
            Frame();
        EXPECT_FALSE(arrow->activeSelf());
        // The texture's offset ends at the same value in both cases, so the slide runs to its end
        // even when the run does not.
        EXPECT_NEAR(Offset(arrow).y, -0.035f, 1e-6f);
        if (!c.runEnds) {
            EXPECT_NEAR(arrow->transform()->localPosition().x, -5.0f, 1e-4f);
        }
    }
}

TEST_F(TrackContentTest, ATunnelDipsTheCameraOnceAndStagingTheMenuClearsItWhileItLives) {
    StartRun();
    // The tunnel on the track is a copy of a template, which goes.
    engine::GameObject* original = Volume("Tunnel", 200);
    original->SetTag("Orvane");
    original->AddComponent<Tunnel>()->_tunnelLength = 180;
    engine::GameObject* object = engine::Instantiate(original);
    // Moves the copy on to 400 to 410, clear of the template's place.
    object->transform()->SetPosition(object->transform()->position() + engine::Vector3{0, 0, 200});
    engine::Destroy(original);
    CharacterCamera* camera = CharacterCamera::Instance();
    ASSERT_NE(camera, nullptr);
    const float dip = camera->tunnelDelta;
    RunPast(405);
    // The dip is deepest half way along the tunnel's length.
    ASSERT_NE(camera->offsetDeltaCurve, nullptr);
    // The length is 180, so the middle is at 90.
    EXPECT_FLOAT_EQ(camera->offsetDeltaCurve->Evaluate(90).y, dip);
    // A second entry would lay a new curve with the new depth.
    camera->tunnelDelta = dip * 2;
    // Past the whole volume, so every contact with it has had its chance to start a second dip.
    RunPast(420);
    Frame();
    ASSERT_NE(camera->offsetDeltaCurve, nullptr);
    EXPECT_FLOAT_EQ(camera->offsetDeltaCurve->Evaluate(90).y, dip) << "one dip per tunnel";
    game->OnStageMenuSequence.Invoke();
    EXPECT_EQ(camera->offsetDeltaCurve, nullptr);
    engine::Destroy(object);
    Frame();
    // Lays a curve by hand once the tunnel is gone. If the destroyed tunnel were still listening
    // to the menu event, it would clear this one too.
    camera->EnterCameraModifierCollider(50);
    game->OnStageMenuSequence.Invoke();
    EXPECT_NE(camera->offsetDeltaCurve, nullptr) << "a tunnel gone clears nothing";
}

TEST_F(TrackContentTest, AProximitySoundPlaysOnlyWithinItsWindowAndAtZeroVolumeWithEffectsOff) {
    struct Case {
        const char* what;
        float dz; // from the runner to the sound
        bool sfx;
        bool useParent;
        bool plays;
        float volume;
    };
    // The window runs from 100 behind to 500 ahead, both ends included; the pairs 101/100 and
    // 500/501 test each edge from either side. With effects off the sound still plays, but at
    // volume zero.
    const Case cases[] = {
        {"101 behind", -101, true, false, false, 0.8f}, {"100 behind", -100, true, false, true, 0.8f},
        {"500 ahead", 500, true, false, true, 0.8f},    {"501 ahead", 501, true, false, false, 0.8f},
        {"effects off", 0, false, false, true, 0.0f},   {"the parent's place", 600, true, true, true, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Info::Settings::SetOptionSfx(c.sfx);
        StartRun();
        engine::GameObject* parent = engine::GameObject::Create("Car");
        engine::GameObject* object = engine::GameObject::Create("Horn");
        object->transform()->SetParent(parent->transform(), false);
        // In the parent case the sound sits 600 ahead, outside the window, while its parent is
        // level with the runner. It can play only if the parent's place is the one measured.
        object->transform()->SetLocalPosition({0, 0, c.useParent ? c.dz : 0});
        auto* source = object->AddComponent<engine::AudioSource>();
        auto* player = object->AddComponent<ProximityAudioPlayer>();
        player->_clipInfo.clip = std::make_shared<engine::AudioClip>("horn", 44100);
        player->_clipInfo.minPitch = 0.9f;
        player->_clipInfo.maxPitch = 1.1f;
        // Equal bounds leave nothing to chance, so the volume can be compared directly; the pitch
        // keeps a range and is checked against its bounds.
        player->_clipInfo.minVolume = player->_clipInfo.maxVolume = 0.8f;
        player->_clipInfo.rolloffMode = engine::AudioRolloffMode::Linear;
        player->_useParentPosition = c.useParent;
        Frame(); // Start
        parent->transform()->SetPosition({0, 0, character->transform()->position().z + (c.useParent ? 0 : c.dz)});
        EXPECT_EQ(source->clip(), player->_clipInfo.clip);
        EXPECT_EQ(source->rolloffMode(), engine::AudioRolloffMode::Linear);
        player->ProximityBasedPlay();
        EXPECT_EQ(source->isPlaying(), c.plays);
        EXPECT_FLOAT_EQ(source->volume(), c.volume);
        if (c.plays) {
            EXPECT_GE(source->pitch(), 0.9f);
            EXPECT_LE(source->pitch(), 1.1f);
            player->Stop();
            EXPECT_FALSE(source->isPlaying());
        }
    }
}

TEST_F(TrackContentTest, ASettingChangeReachesOnlyTheSoundsThatAreStillThere) {
    Info::Settings::SetOptionSfx(true);
    StartRun();
    // Builds a sound whose volume is fixed at 0.5, so a change of the setting shows as a switch
    // between 0 and 0.5.
    auto sound = [](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::AudioSource>();
        auto* player = object->AddComponent<ProximityAudioPlayer>();
        player->_clipInfo.minVolume = player->_clipInfo.maxVolume = 0.5f;
        return player;
    };
    ProximityAudioPlayer* gone = sound("Horn");
    ProximityAudioPlayer* silent = sound("Bell");
    // The one that stays is a copy of a template, which goes.
    engine::GameObject* original = sound("Siren")->gameObject();
    auto* keptSource = engine::Instantiate(original)->GetComponent<engine::AudioSource>();
    // Gives the new sounds their Start before some of them are destroyed.
    Frame();
    // One goes as a whole, one loses only its source.
    engine::Destroy(original);
    engine::Destroy(gone->gameObject());
    engine::Destroy(silent->GetComponent<engine::AudioSource>());
    // Destroyed objects go at the end of a frame, so this one has to pass before the setting
    // changes.
    Frame();
    Info::Settings::SetOptionSfx(false);
    EXPECT_FLOAT_EQ(keptSource->volume(), 0.0f);
    // The player is still there but its source is not, and playing must cope with that.
    silent->ProximityBasedPlay();
    // The second change shows that the surviving copy still listens after the first.
    Info::Settings::SetOptionSfx(true);
    EXPECT_FLOAT_EQ(keptSource->volume(), 0.5f);
}
