#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

// A particle emitter kept as data: its settings (duration, looping, start colour,
// speed, lifetime, rotation, size and size multiplier, emission rate) and its
// playback state (time, emitting, live particle count). Nothing is drawn. Each
// frame (Update, game time unless the main module asks for unscaled time) a
// playing system emits at its rate and ages its particles; a non-looping system
// stops emitting after its duration and stops once its last particle has died. Per-particle draws use the system's own
// generator, so particles never disturb the engine's shared random sequence.
namespace engine {

// A value that is one constant or a random pick between two.
struct MinMaxCurve {
    enum class Mode : int32_t { Constant = 0, TwoConstants = 2 };
    MinMaxCurve(float value = 0) : mode(Mode::Constant), constant(value) {}
    MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}

    Mode mode;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;

    // t in [0, 1] picks between the two constants.
    float Evaluate(float t) const {
        return mode == Mode::Constant ? constant : constantMin + (constantMax - constantMin) * t;
    }
};

// A colour that is one colour or a random pick between two.
struct MinMaxGradient {
    enum class Mode : int32_t { Color = 0, TwoColors = 2 };
    MinMaxGradient(engine::Color value = engine::Color::white()) : mode(Mode::Color), color(value) {}
    MinMaxGradient(engine::Color min, engine::Color max) : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}

    Mode mode;
    engine::Color color;
    engine::Color colorMin;
    engine::Color colorMax;

    engine::Color Evaluate(float t) const {
        return mode == Mode::Color ? color : engine::Color::Lerp(colorMin, colorMax, t);
    }
};

enum class ParticleSystemStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f; // seconds of one emission cycle
        bool loop = true;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        // Multiplies the time the system advances by each frame.
        float simulationSpeed = 1.0f;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxGradient startColor{engine::Color::white()};
        MinMaxCurve startRotation{0.0f}; // radians
        MinMaxCurve startSize{1.0f};
        // Scales every particle's start size (world scale of the emitter, say).
        float startSizeMultiplier = 1.0f;
        int32_t maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f}; // particles per second
    };

    MainModule main;
    EmissionModule emission;
    uint32_t randomSeed = 1;

    // Starts (from time 0 when stopped) or resumes; children too unless told otherwise.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Runs t seconds at once (from the start when restart is set) in fixed steps or
    // one step, and leaves the system paused there.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && !m_paused && m_ages.empty(); }
    bool isEmitting() const { return m_playing && m_emitting; }
    bool IsAlive() const { return m_playing || !m_ages.empty(); }
    // Seconds into the current emission cycle.
    float time() const { return m_time; }
    int32_t particleCount() const { return static_cast<int32_t>(m_ages.size()); }
    // Seconds simulated by Simulate, over the system's life.
    double simulatedSeconds() const { return m_simulated; }

    ParticleSystem();

    void OnInstantiated(const CloneMap& map) override;
    void OnEnable() override;
    void Update() override;
    // One step of dt seconds, as Update takes with the frame's time.
    void Advance(float dt);

private:
    template <class F>
    void ForEach(bool withChildren, F&& action);
    float NextRandom();
    void Emit(float dt);
    void ReserveRoom();
    static void ReserveWalk();

    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    float m_time = 0;
    float m_emitDebt = 0; // fraction of a particle owed from earlier steps
    double m_simulated = 0;
    uint32_t m_random = 0;
    std::vector<float> m_ages;      // seconds lived, one per particle
    std::vector<float> m_lifetimes; // seconds each may live
};

} // namespace engine
