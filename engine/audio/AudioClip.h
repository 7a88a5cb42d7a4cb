#pragma once
#include <cstdint>
#include <string>

// A sound asset, kept as data: its name and its length in samples at a sample
// rate. Shared by the audio sources that play it.
namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int32_t samples, int32_t frequency = 44100)
        : m_name(std::move(name)), m_samples(samples < 0 ? 0 : samples), m_frequency(frequency > 0 ? frequency : 1) {}

    const std::string& name() const { return m_name; }
    int32_t samples() const { return m_samples; }
    int32_t frequency() const { return m_frequency; } // samples per second
    float length() const { return static_cast<float>(m_samples) / static_cast<float>(m_frequency); }

private:
    std::string m_name;
    int32_t m_samples;
    int32_t m_frequency;
};

} // namespace engine
