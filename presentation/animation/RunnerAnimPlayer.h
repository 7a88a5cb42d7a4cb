#pragma once
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "presentation/animation/AnimationSoundPlayer.h"

class AnimationEventBroadcaster;

namespace VARNOK::Orvane {
class Game;
}

// The runner's keyframe sounds: footsteps, take-offs, rolls, landings, the spray
// idle of the menu, death falls and the board tricks. It sits on the runner and
// survives model rebuilds, so the clip events (which live on the shared clips) keep
// pointing at its list. A take-off with super sneakers sounds the super jump; the
// spray is heard only while the front screen shows.
class RunnerAnimPlayer : public AnimationSoundPlayer {
public:
    AudioClipInfo run__LeftFoot, run__RightFoot, superRun__LeftFoot, superRun__RightFoot;
    AudioClipInfo groundLeft, groundRight, jump, superJump, roll, landing;
    AudioClipInfo h_roll, h_kick, h_miniKick, h_long, h_mid, h_short, h_landingGrind;
    AudioClipInfo idlePaintSpray, idlePaintSprayHigh, idlePaintShake;
    AudioClipInfo deathMovingTrain, deathBodyfall;
    bool playPaintSound = true;

    // After the runner's model was built or rebuilt; entries once, and one subscription,
    // to the current model's receiver of the clips' events.
    // The target is the first animation below the player unless one is given.
    void Initialize();
    void Initialize(engine::Animation* target);
    // Once, by the first board set that registers its sounds.
    void InitializeHoverboardClips();
    void PlayOrMutePaintSound(bool doPlay) { playPaintSound = doPlay; }
    void PlayJumpSound(const KeyFrameAudio& info);
    void PlayIdlePaintSound(const KeyFrameAudio& info);

private:
    enum class Handler { None, Jump, Paint };
    void Append(const char* clip, int32_t frame, const AudioClipInfo& sound, Handler handler = Handler::None);

    // What it follows and has added; a copy takes the authored sounds only, and its
    // entries and subscription are its own.
    struct Bound {
        engine::Ref<VARNOK::Orvane::Game> game;
        engine::Ref<AnimationEventBroadcaster> broadcaster;
        Connection keyframes;
        bool initialized = false;
        bool boardClipsAdded = false;
    };
    engine::FreshInCopies<Bound> m_bound;
};
