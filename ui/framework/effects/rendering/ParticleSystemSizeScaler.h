#pragma once
#include "engine/scene/Behaviour.h"

// Restarts the particle system on its object at the size of the object's world
// scale (x) when the component starts, children included: particles of an effect
// scaled inside the interface come out as large as the effect.
namespace UI::Effects {

class ParticleSystemSizeScaler : public engine::Behaviour {
public:
    ParticleSystemSizeScaler() = default;
    ParticleSystemSizeScaler(const ParticleSystemSizeScaler&) = default;

    void Start() override;
};

} // namespace UI::Effects
