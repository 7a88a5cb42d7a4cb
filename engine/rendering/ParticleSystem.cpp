#include "engine/rendering/ParticleSystem.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int32_t kParticleRoom = 64;
// Systems one effect's walk usually finds.
constexpr size_t kSystemsRoom = 32;
// The systems a walk over an effect's children visits: the thread's, kept between
// calls (an action never starts another walk) and sized when a system is made, so
// playing an effect takes nothing from the heap.
thread_local std::vector<ParticleSystem*> t_walked;
} // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    if (!gameObject()) {
        action(*this);
        return;
    }
    // Inactive children included; this system comes first.
    ReserveWalk();
    t_walked.clear();
    gameObject()->GetComponentsInChildren(t_walked, true);
    for (ParticleSystem* system : t_walked)
        action(*system);
    t_walked.clear();
}

float ParticleSystem::NextRandom() {
    // xorshift32 over the system's own state, seeded from randomSeed on first use.
    if (m_random == 0) m_random = randomSeed ? randomSeed : 0x9E3779B9u;
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.m_playing && !system.m_paused) {
            system.m_time = 0;
            system.m_emitDebt = 0;
        }
        system.m_playing = true;
        system.m_paused = false;
        system.m_emitting = true;
        system.ReserveRoom();
    });
}

// The room is made with the system (a copy's vectors come without it), so neither
// the first play, often mid-run, nor emitting takes from the heap.
ParticleSystem::ParticleSystem() {
    ReserveRoom();
    ReserveWalk();
}

void ParticleSystem::OnInstantiated(const CloneMap& map) {
    Behaviour::OnInstantiated(map);
    ReserveRoom();
    ReserveWalk();
}

// Room for what a usual effect holds at once.
void ParticleSystem::ReserveRoom() {
    const size_t room = static_cast<size_t>(std::clamp(main.maxParticles, 0, kParticleRoom));
    if (m_ages.capacity() < room) {
        m_ages.reserve(room);
        m_lifetimes.reserve(room);
    }
}

void ParticleSystem::ReserveWalk() {
    if (t_walked.capacity() < kSystemsRoom) t_walked.reserve(kSystemsRoom);
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.m_playing) return;
        system.m_playing = false;
        system.m_paused = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForEach(withChildren, [stopBehavior](ParticleSystem& system) {
        system.m_emitting = false;
        system.m_playing = false;
        system.m_paused = false;
        system.m_time = 0;
        system.m_emitDebt = 0;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system.m_ages.clear();
            system.m_lifetimes.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.m_ages.clear();
        system.m_lifetimes.clear();
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForEach(withChildren, [=](ParticleSystem& system) {
        if (restart) {
            system.m_ages.clear();
            system.m_lifetimes.clear();
            system.m_time = 0;
            system.m_emitDebt = 0;
        }
        system.m_playing = true;
        system.m_emitting = restart || system.m_emitting;
        float remaining = std::max(t, 0.0f);
        const float step = fixedTimeStep ? std::max(Time::fixedDeltaTime(), 0.001f) : remaining;
        while (remaining > 0) {
            float dt = std::min(step, remaining);
            system.Advance(dt);
            remaining -= dt;
        }
        system.m_simulated += std::max(t, 0.0f);
        system.m_playing = false;
        system.m_paused = true;
    });
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake && !m_playing) Play(false);
}

void ParticleSystem::Update() {
    if (!m_playing && m_ages.empty()) return;
    if (m_paused) return;
    Advance((main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main.simulationSpeed);
}

void ParticleSystem::Emit(float dt) {
    if (!emission.enabled || dt <= 0) return;
    m_emitDebt += std::max(emission.rateOverTime.Evaluate(NextRandom()), 0.0f) * dt;
    while (m_emitDebt >= 1.0f) {
        m_emitDebt -= 1.0f;
        if (static_cast<int32_t>(m_ages.size()) >= main.maxParticles) continue;
        m_ages.push_back(0.0f);
        m_lifetimes.push_back(main.startLifetime.Evaluate(NextRandom()));
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0) return;
    // Age and retire.
    size_t kept = 0;
    for (size_t i = 0; i < m_ages.size(); ++i) {
        float age = m_ages[i] + dt;
        if (age < m_lifetimes[i]) {
            m_ages[kept] = age;
            m_lifetimes[kept] = m_lifetimes[i];
            ++kept;
        }
    }
    m_ages.resize(kept);
    m_lifetimes.resize(kept);

    if (m_playing && m_emitting) {
        const float duration = std::max(main.duration, 0.0f);
        float emitFor = main.loop ? dt : std::max(0.0f, std::min(dt, duration - m_time));
        Emit(emitFor);
        m_time += dt;
        if (m_time >= duration) {
            if (main.loop && duration > 0) {
                m_time = std::fmod(m_time, duration);
            } else {
                m_time = duration;
                m_emitting = false;
            }
        }
    }
    // A finished system stops once its last particle has gone.
    if (m_playing && !m_emitting && m_ages.empty()) {
        m_playing = false;
        m_time = 0;
    }
}

} // namespace engine
