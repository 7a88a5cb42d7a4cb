#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <vector>

// Lightning on a riding board: its child objects flash for a moment when the
// runner lands after at least a tenth of a second in the air, facing a direction;
// landings in a row keep them on until the last one's flash is over.
class LightningEffectTrigger : public engine::Behaviour {
public:
    static constexpr float InAirThreshold = 0.1f; // seconds

    void Awake() override;
    void LateUpdate() override;

    float _duration = 0.3f; // seconds
    engine::Vector3 _direction = engine::Vector3::forward();
    // The runner's movement controller (the scene's one when not set).
    engine::Ref<engine::CharacterController> _characterController;

private:
    float _inAirTime = 0;
    std::vector<engine::Ref<engine::GameObject>> _children;
    engine::RoutineHandle m_switchOff;
};
