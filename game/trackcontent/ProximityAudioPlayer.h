#pragma once
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/VarnokRandom.h"

#include <memory>

class Character;

// A sound on track content that plays only while its object is within a z window
// around the runner (100 units behind to 500 ahead by default). Scene bindings
// (animation or track events) call ProximityBasedPlay and Stop: a clip of its
// object's animation names them in its events. It follows the sound-effects
// setting: with effects off it still plays, at volume 0. Its pitch and volume come
// from a generator of its own, so a sound never moves the draws of the engine's
// source that the track's choices take.
class ProximityAudioPlayer : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    struct ClipInfo {
        std::shared_ptr<engine::AudioClip> clip;
        float minPitch = 1.0f;
        float maxPitch = 1.0f;
        float minVolume = 1.0f;
        float maxVolume = 1.0f;
        engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Logarithmic;
    };

    void Start() override;

    void ProximityBasedPlay();
    void Stop();
    void OnSfxSettingChanged();
    bool ReceiveAnimationEvent(std::string_view functionName, engine::AnimationState& state,
                               const engine::AnimationEvent& event) override;

    // ---- scene values
    ClipInfo _clipInfo;
    float _maxZProximity = 500.0f;
    float _minZProximity = -100.0f;
    bool _useParentPosition = false; // measure the parent's position instead of its own

private:
    static constexpr uint32_t kSoundSeed = 1;
    float RandomVolume();

    // Copies of a track template keep its settings; each takes its own source and
    // subscribes on its own.
    struct Playing {
        VARNOK::Common::Utilities::VarnokRandom random{
            std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(kSoundSeed)};
        bool muted = false;
        engine::Ref<engine::AudioSource> source;
        engine::Ref<Character> character;
        Connection sfxChanged;
    };
    engine::FreshInCopies<Playing> m_playing;
};
