#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscription.h"
#include "foundation/random/VarnokRandom.h"

#include <cstdint>
#include <memory>
#include <vector>

// The burst played when a hunt token is collected.
class HuntTokenCollectVFX : public engine::Behaviour {
public:
    void Awake() override {
        m_found.particleSystem = gameObject()->GetComponent<engine::ParticleSystem>();
        Setup();
    }
    virtual void Setup() {}
    virtual engine::Routine PlayEffect() = 0;

protected:
    HuntTokenCollectVFX() = default;

    // Looked up when it wakes; a copy looks its own up.
    struct Found {
        engine::ParticleSystem* particleSystem = nullptr;
    };
    engine::FreshInCopies<Found> m_found;
};

// Plays the burst in a colour range picked at random from its entries (at least
// one is required; with none nothing plays).
class HuntTokenCollectVFXColorCycle : public HuntTokenCollectVFX {
public:
    struct ColorEntry {
        engine::Color _minColor = engine::Color::white();
        engine::Color _maxColor = engine::Color::white();
        engine::MinMaxGradient Gradient() const { return {_minColor, _maxColor}; }
    };

    // Seeded from the clock when the seed is -1.
    void Setup() override;
    engine::Routine PlayEffect() override;
    engine::MinMaxGradient PickRandomColorGradient();

    std::vector<ColorEntry> _colorEntries;
    int32_t _randomSeed = -1;

private:
    // Made when it is set up; a copy takes the entries and seed and makes its own.
    struct Seeded {
        std::unique_ptr<VARNOK::Common::Utilities::VarnokRandom> randomGen;
    };
    engine::FreshInCopies<Seeded> m_seeded;
};

// Runs its effect when the pickup feedback reports a collected hunt token.
class HuntTokenCollectVFXManager : public engine::Behaviour {
public:
    void PlayEffect() {
        if (_effect) StartCoroutine(_effect->PlayEffect());
    }

    HuntTokenCollectVFX* _effect = nullptr;
};
