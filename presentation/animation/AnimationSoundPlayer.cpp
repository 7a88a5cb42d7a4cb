/*
 * Turns a list of sounds into events on an animation's clips and plays the matching sound when an
 * event comes back. Start passes the authored list to Add, which gives each accepted event the
 * next index and stores its sound at that position. The index returns through
 * ReceiveAnimationEvent or a direct call to PlayKeyframeAnimation and selects the sound. The
 * counter and the list of registered sounds must grow together, or events would select the wrong
 * entries.
 */
#include "presentation/animation/AnimationSoundPlayer.h"

#include "engine/scene/GameObject.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "presentation/animation/AnimationEventBroadcaster.h"
#include "startup/sound/So.h"

#include <algorithm>

ENGINE_REMAP_REFERENCES(AnimationSoundPlayer, engine::Behaviour)

void AnimationSoundPlayer::Start() {
    std::vector<std::string>& nodes = NodesInitialized();
    const std::string& name = gameObject()->name();
    if (std::find(nodes.begin(), nodes.end(), name) != nodes.end()) return;
    nodes.push_back(name);
    m_entries.registered = true;
    for (const KeyFrameAudio& key : AudioClips)
        Add(key);
}

bool AnimationSoundPlayer::Add(const KeyFrameAudio& key) {
    engine::Animation* animation = _targetAnimation.get();
    const engine::AnimationState* state = animation ? animation->GetState(key.clip) : nullptr;
    if (!state || !state->clip()) return false;
    // Frame 6 of a clip with 30 frames per second becomes an event at 0.2 seconds.
    engine::AnimationEvent event(static_cast<float>(key.KeyFrame) / state->clip()->frameRate(),
                                 std::string(AnimationEventBroadcaster::kPlayKeyframeAnimation));
    event.intParameter = m_entries.nextAudioClipIndex;
    event.requireReceiver = true;
    VARNOK::Common::SafeAnimation events(animation, false);
    // After a refusal, a registered sound with the same clip and frame lends its index to this
    // one. Without such an entry the sound is not kept at all.
    if (!events.TryAddAnimationEvent(*animation, key.clip, event)) {
        for (size_t i = 0; i < m_entries.audioClipsInitialized.size(); ++i)
            if (m_entries.audioClipsInitialized[i].clip == key.clip &&
                m_entries.audioClipsInitialized[i].KeyFrame == key.KeyFrame) {
                m_entries.sameFrame.emplace_back(static_cast<int32_t>(i), key);
                break;
            }
        return false;
    }
    ++m_entries.nextAudioClipIndex;
    m_entries.audioClipsInitialized.push_back(key);
    return true;
}

void AnimationSoundPlayer::PlayKeyframeAnimation(int32_t soundIndex) {
    if (soundIndex < 0 || static_cast<size_t>(soundIndex) >= m_entries.audioClipsInitialized.size()) return;
    Play(m_entries.audioClipsInitialized[static_cast<size_t>(soundIndex)]);
    // Sounds that joined this event have no event of their own, so they play only from here.
    for (const auto& [index, sound] : m_entries.sameFrame)
        if (index == soundIndex) Play(sound);
}

bool AnimationSoundPlayer::ReceiveAnimationEvent(std::string_view functionName, engine::AnimationState&,
                                                 const engine::AnimationEvent& event) {
    if (functionName != AnimationEventBroadcaster::kPlayKeyframeAnimation) return false;
    PlayKeyframeAnimation(event.intParameter);
    return true;
}

void AnimationSoundPlayer::Play(const KeyFrameAudio& sound) {
    // A callback replaces the pool call entirely, and without a pool the sound is skipped.
    if (sound.Callback)
        sound.Callback(sound);
    else if (So* pool = So::Instance)
        pool->playSound(sound.Audio, false);
}
