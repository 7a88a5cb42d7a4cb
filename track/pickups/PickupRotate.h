#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"

// Spins a pickup or a coin about y with a phase that follows its world z where it
// was activated, so a row of coins turns as a wave: 100 units apart along z are
// 90 degrees apart. Follows the track object on its object; the caller steps it
// with the game time.
class PickupRotate : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _target;
    float _speed = 180.0f;
    float _rotatePhase = 0.9f;

    void Activate();
    void StopRotating() { _spinning._willRotate = false; }
    // Degrees about y: speed × time + activation z × phase.
    void PhasedRotate(float time);
    bool WillRotate() const { return _spinning._willRotate; }
    float WorldPosZ() const { return _spinning._worldPosZ; }

    // Follows the track object on its object; once only, on waking or before (a pool
    // prepares its fresh clones).
    void Prepare();
    void Awake() override { Prepare(); }
    void OnDestroy() override { _spinning._willRotate = false; }

protected:
    ENGINE_REFERENCES(PickupRotate, _target);

private:
    // Where it spins and whether it was prepared; a copy prepares on its own.
    struct Spinning {
        float _worldPosZ = 0.0f;
        bool _willRotate = false;
        bool _created = false;
    };
    engine::FreshInCopies<Spinning> _spinning;
    engine::Vector3 _localEuler{0.0f, 1.0f, 0.0f};
    engine::Subscription m_activate;
    engine::Subscription m_deactivate;
};
