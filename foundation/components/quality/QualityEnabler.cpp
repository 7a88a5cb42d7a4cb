/*
 * Turns the quality manager's answer into the object's active flag and, where the feature is both
 * supported and listed for prewarming, into simulated particles.
 */
#include "foundation/components/quality/QualityEnabler.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace VARNOK::Common::Visuals {

void QualityEnabler::OnEnable() {
    QualityManager* manager = QualityManager::Instance();
    // Without a manager the object keeps its current state.
    if (!manager) return;
    const bool supported = manager->IsSupported(_feature);
    // Writes the flag just when it differs, so a supported object that is already active is not
    // activated again.
    if (gameObject()->activeSelf() != supported) gameObject()->SetActive(supported);
    if (!supported || !manager->PrewarmParticleSystems(_feature)) return;
    // Each system once, by its own duration.
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        system->Simulate(system->main.duration, false);
}

} // namespace VARNOK::Common::Visuals
