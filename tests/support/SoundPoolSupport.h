#pragma once
// The game's sound pool in the scene, and a view of what the rest of the game asked
// it to play.
#include "engine/scene/GameObject.h"
#include "startup/sound/So.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

class SoundPool {
public:
    SoundPool() : pool(engine::GameObject::Create("So")->AddComponent<So>()) {}
    // The sound started last, or none before the first start.
    const Sound* Latest() const {
        const Sound* latest = nullptr;
        for (const auto& sound : pool->sounds())
            if (sound->startedAt() > 0 && (!latest || sound->startedAt() > latest->startedAt())) latest = sound.get();
        return latest;
    }
    // How many sounds were started.
    uint64_t Starts() const {
        const Sound* latest = Latest();
        return latest ? latest->startedAt() : 0;
    }
    // The clips of the sounds started after the given count of starts, in start order.
    // A sound counts once: within a frame every start takes a sound of its own.
    std::vector<std::string> StartedSince(uint64_t starts) const {
        std::vector<const Sound*> started;
        for (const auto& sound : pool->sounds())
            if (sound->startedAt() > starts) started.push_back(sound.get());
        std::sort(started.begin(), started.end(),
                  [](const Sound* a, const Sound* b) { return a->startedAt() < b->startedAt(); });
        std::vector<std::string> names;
        for (const Sound* sound : started)
            names.push_back(sound->name());
        return names;
    }
    std::string LatestName() const { return Latest() ? Latest()->name() : std::string(); }
    float LatestPitch() const { return Latest() ? Latest()->audioSource()->pitch() : 0.0f; }
    float LatestVolume() const { return Latest() ? Latest()->audioSource()->volume() : 0.0f; }

    So* pool;
};

} // namespace soundtest
