#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "presentation/animation/KeyFrameAudio.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Sounds on frames of a model's clips: each sound becomes a clip event (once per
// process for the same animation, clip, time and function) carrying the sound's index;
// the event plays that sound. Registration happens once per scene-object name in the
// process, so a second player on an object of the same name registers nothing.
// A player on the animated object itself takes the events straight from the clips.
class AnimationSoundPlayer : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    std::vector<KeyFrameAudio> AudioClips;

    engine::Animation* TargetAnimation() const { return _targetAnimation.get(); }
    void SetTargetAnimation(engine::Animation* animation) {
        _targetAnimation = engine::Ref<engine::Animation>(animation);
    }
    const std::vector<KeyFrameAudio>& AudioClipsInitialized() const { return m_entries.audioClipsInitialized; }

    void Start() override;
    // False (and nothing counted) when the clip is missing or the event was there
    // before. A second sound on a frame this player already sounds joins that frame's
    // event instead of being lost (the clip carries one event per frame and function).
    bool Add(const KeyFrameAudio& key);
    void PlayKeyframeAnimation(int32_t soundIndex);
    bool ReceiveAnimationEvent(std::string_view functionName, engine::AnimationState& state,
                               const engine::AnimationEvent& event) override;
    // The authored sounds were registered (this object's name came first).
    bool Registered() const { return m_entries.registered; }

    // The names of the objects whose players registered their sounds.
    static std::vector<std::string>& NodesInitialized() {
        static std::vector<std::string> nodes;
        return nodes;
    }

protected:
    ENGINE_REFERENCES(AnimationSoundPlayer, _targetAnimation);

private:
    static void Play(const KeyFrameAudio& sound);

    engine::Ref<engine::Animation> _targetAnimation;
    // What it registered; a copy takes the authored sounds and its target only.
    struct Entries {
        int32_t nextAudioClipIndex = 0;
        bool registered = false;
        std::vector<KeyFrameAudio> audioClipsInitialized;
        // Sounds that play with the registered sound of the same index.
        std::vector<std::pair<int32_t, KeyFrameAudio>> sameFrame;
    };
    engine::FreshInCopies<Entries> m_entries;
};
