#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>

// A sound emitter kept as data: nothing is heard, but what a listener would hear
// is there to read: the clip, volume, pitch, loop and mute switches, the 3D
// settings (spatial blend, rolloff, distances) with the source's world position,
// and the playback state (playing, paused, the play position in samples).
//
// While it plays, each frame (Update, on unscaled time: sound goes on at time
// scale 0) the play position moves by frame time x pitch x the clip's sample
// rate; a looping source wraps at the clip's end, any other stops and rewinds
// there. A source without a clip never plays.
namespace engine {

enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // A new clip stops the source and rewinds it.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_volume; }
    void SetVolume(float value); // clamped to [0, 1]
    float pitch() const { return m_pitch; }
    void SetPitch(float value) { m_pitch = value; }
    bool loop() const { return m_loop; }
    void SetLoop(bool value) { m_loop = value; }
    bool mute() const { return m_mute; }
    void SetMute(bool value) { m_mute = value; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool value) { m_playOnAwake = value; }

    // 0 is flat 2D sound, 1 fully 3D at the source's position.
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float value); // clamped to [0, 1]
    AudioRolloffMode rolloffMode() const { return m_rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { m_rolloffMode = mode; }
    float minDistance() const { return m_minDistance; }
    void SetMinDistance(float value) { m_minDistance = value; }
    float maxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float value) { m_maxDistance = value; }
    // The world position the sound comes from: its object's.
    Vector3 position() const;

    // From the start when stopped, from where it is when paused or playing.
    void Play();
    void Pause();
    void UnPause();
    // Stops and rewinds.
    void Stop();
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    // Play() calls so far, for code that only needs to know a sound was started.
    int32_t playCount() const { return m_playCount; }

    // The play position in samples of the clip, kept within it.
    int32_t timeSamples() const { return m_timeSamples; }
    void SetTimeSamples(int32_t samples);
    float time() const;

    void Awake() override;
    void Update() override;
    // One step of dt seconds of playback, as Update takes with the frame's unscaled time.
    void Advance(float dt);

private:
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    float m_spatialBlend = 0.0f;
    AudioRolloffMode m_rolloffMode = AudioRolloffMode::Logarithmic;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    bool m_playing = false;
    bool m_paused = false;
    int32_t m_playCount = 0;
    int32_t m_timeSamples = 0;
    double m_sampleFraction = 0; // the part of a sample not yet reached
};

} // namespace engine
