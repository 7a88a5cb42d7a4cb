#pragma once
#include "engine/Forward.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// The backdrop of light stripes behind a celebrated model: shown with a world
// rotation, its stripes (the cloner) on or off, turning about z at 45 degrees per
// second of game time while asked to.
namespace Menus {

class CelebrationBackgroundHelper : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 45.0f;

    engine::Ref<engine::Transform> backgroundRoot;
    engine::Ref<engine::Transform> celebrationCloner;
    bool shouldRotate = false;
    engine::AnimationCurve _bragCelebrationAnimationCurve;

    bool visible() const;
    void SetVisible(bool value);

    void Show(const engine::Quaternion& rotation, bool shouldAnimateStripes, bool shouldRotateBackground);
    void Hide() { SetVisible(false); }
    void InvertParticlesDirection(bool invert);
    // Every particle system under an active object of the backdrop.
    void SetParticleAnimationSpeed(float speed);
    float GetBragCelebrationAnimationCurveValue(float pos) const {
        return _bragCelebrationAnimationCurve.Evaluate(pos);
    }

    void Update() override;

protected:
    ENGINE_REFERENCES(CelebrationBackgroundHelper, backgroundRoot, celebrationCloner);
};

} // namespace Menus
