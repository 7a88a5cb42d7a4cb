/*
 * Tracks the playback of a clip as a whole sample position plus a fraction, with playing and
 * paused flags. Play, Pause, UnPause and Stop change the flags, and Update feeds unscaled frame
 * time to Advance, which moves the position and wraps or stops at the end.
 */
#include "engine/audio/AudioSource.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

// A copy keeps the settings and starts stopped, like a newly loaded source.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), m_clip(other.m_clip), m_volume(other.m_volume), m_pitch(other.m_pitch), m_loop(other.m_loop),
      m_mute(other.m_mute), m_playOnAwake(other.m_playOnAwake), m_spatialBlend(other.m_spatialBlend),
      m_rolloffMode(other.m_rolloffMode), m_minDistance(other.m_minDistance), m_maxDistance(other.m_maxDistance) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Stopping first keeps the old clip's position from carrying over; setting the same clip again
    // rewinds too.
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float value) {
    m_volume = Mathf::Clamp01(value);
}

void AudioSource::SetSpatialBlend(float value) {
    m_spatialBlend = Mathf::Clamp01(value);
}

Vector3 AudioSource::position() const {
    const Transform* t = transform();
    return t ? t->position() : Vector3::zero();
}

void AudioSource::Play() {
    if (!m_clip) return;
    // A paused source still counts as playing, so it resumes with position and fraction intact. A
    // stopped one starts from a position set beforehand, if that lies within the clip.
    if (!m_playing) {
        m_timeSamples = m_timeSamples < m_clip->samples() ? m_timeSamples : 0;
        m_sampleFraction = 0;
    }
    m_playing = true;
    m_paused = false;
    ++m_playCount;
}

void AudioSource::Pause() {
    if (m_playing) m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_timeSamples = 0;
    m_sampleFraction = 0;
}

void AudioSource::SetTimeSamples(int32_t samples) {
    // With 100 samples, 250 becomes 99. An empty clip makes last -1, which ends up as 0.
    const int32_t last = m_clip ? m_clip->samples() - 1 : 0;
    m_timeSamples = samples < 0 ? 0 : (samples > last ? (last < 0 ? 0 : last) : samples);
    m_sampleFraction = 0;
}

float AudioSource::time() const {
    return m_clip ? static_cast<float>(m_timeSamples) / static_cast<float>(m_clip->frequency()) : 0.0f;
}

void AudioSource::Awake() {
    if (m_playOnAwake) Play();
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
}

void AudioSource::Advance(float dt) {
    if (!isPlaying() || !m_clip) return;
    const int32_t total = m_clip->samples();
    if (total <= 0) {
        Stop();
        return;
    }
    // At 44100 Hz and pitch 1, a 0.016 second frame moves 705.6 samples: 705 are taken and 0.6 is
    // carried, so the next frame takes 706. Without the carry, playback would drift behind. Only
    // the size of the pitch counts, not its sign.
    const double moved = static_cast<double>(dt) * std::fabs(m_pitch) * m_clip->frequency() + m_sampleFraction;
    const double whole = std::floor(moved);
    m_sampleFraction = moved - whole;
    const double position = static_cast<double>(m_timeSamples) + whole;
    if (position < total) {
        m_timeSamples = static_cast<int32_t>(position);
    } else if (m_loop) {
        // fmod copes with a step longer than the clip: position 2300 in 1000 samples lands on 300.
        m_timeSamples = static_cast<int32_t>(std::fmod(position, static_cast<double>(total)));
    } else {
        Stop();
    }
}

} // namespace engine
