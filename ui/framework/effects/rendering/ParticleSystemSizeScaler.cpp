/*
 * Writes the new start size first and only then stops and replays the system, so that the replay
 * emits at that size.
 */
#include "ui/framework/effects/rendering/ParticleSystemSizeScaler.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace UI::Effects {

void ParticleSystemSizeScaler::Start() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    particles->main.startSizeMultiplier = transform()->lossyScale().x;
    particles->Stop(true);
    particles->Play(true);
}

} // namespace UI::Effects
