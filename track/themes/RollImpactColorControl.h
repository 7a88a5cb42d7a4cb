#pragma once
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"

// Gives the roll-impact effect the current theme's colours: the rock's own
// material takes the rock colour, the dust starts in the theme's colour range.
class RollImpactColorControl : public engine::Behaviour {
public:
    void Start() override;

    engine::Ref<engine::Renderer> _rollImpactRockRenderer;
    engine::Ref<engine::ParticleSystem> _rollImpactDustParticles;

protected:
    ENGINE_REFERENCES(RollImpactColorControl, _rollImpactRockRenderer, _rollImpactDustParticles);
};
