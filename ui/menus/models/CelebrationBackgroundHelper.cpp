/*
 * Shows, orients and spins a celebration background. Show sets the stripes, the rotation and the
 * spin flag together, and Update turns the root for as long as the flag is set. Show also puts the
 * cloner back upright, so inverted particles have to be asked for after it, not before.
 */
#include "ui/menus/models/CelebrationBackgroundHelper.h"

#include "engine/loop/Time.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Menus {

// Reports the object's own switch; under an inactive parent it can be true with nothing on screen.
bool CelebrationBackgroundHelper::visible() const {
    return gameObject()->activeSelf();
}

void CelebrationBackgroundHelper::SetVisible(bool value) {
    gameObject()->SetActive(value);
}

void CelebrationBackgroundHelper::Show(const engine::Quaternion& rotation, bool shouldAnimateStripes,
                                       bool shouldRotateBackground) {
    if (!visible()) SetVisible(true);
    if (engine::Transform* cloner = celebrationCloner.get())
        if (cloner->gameObject()->activeSelf() != shouldAnimateStripes)
            cloner->gameObject()->SetActive(shouldAnimateStripes);
    shouldRotate = shouldRotateBackground;
    // Sets the angle outright, and Update's spin then adds to it.
    if (engine::Transform* root = backgroundRoot.get()) root->SetRotation(rotation);
    InvertParticlesDirection(false);
}

void CelebrationBackgroundHelper::InvertParticlesDirection(bool invert) {
    engine::Transform* cloner = celebrationCloner.get();
    if (!cloner) return;
    // The records (0, 0, 180, 0) and (0, 0, 0, 0) as the unit rotations they stand for:
    // a half turn about z and no turn. Stored as written they would scale (or
    // collapse) everything under the cloner.
    if (invert) {
        cloner->SetLocalPosition(engine::Vector3(0, 100, 0));
        // Dividing by the length, 180, gives (0, 0, 1, 0).
        cloner->SetLocalRotation(engine::Quaternion(0, 0, 180, 0).normalized());
    } else {
        cloner->SetLocalPosition(engine::Vector3(0, -20, 0));
        // Relies on normalized() giving the identity for a zero-length quaternion.
        cloner->SetLocalRotation(engine::Quaternion(0, 0, 0, 0).normalized());
    }
}

void CelebrationBackgroundHelper::SetParticleAnimationSpeed(float speed) {
    // Reaches the particle systems found by this call; one added later keeps its own speed.
    for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false))
        particles->main.simulationSpeed = speed;
}

void CelebrationBackgroundHelper::Update() {
    // Clearing the flag leaves the root at the angle it has reached.
    if (!shouldRotate) return;
    if (engine::Transform* root = backgroundRoot.get())
        root->Rotate(engine::Vector3(0, 0, engine::Time::deltaTime() * kDegreesPerSecond));
}

ENGINE_REMAP_REFERENCES(CelebrationBackgroundHelper, engine::Behaviour)

} // namespace Menus
