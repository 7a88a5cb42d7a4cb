#pragma once
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"

// Gives the roll-impact effect the current theme's colours: the rock's own
// material takes the rock colour, the dust starts in the theme's colour range.
class RollImpactColorControl : public engine::Behaviour {
public:
    void Start() override;

    engine::Renderer* _rollImpactRockRenderer = nullptr;
    engine::ParticleSystem* _rollImpactDustParticles = nullptr;
};
