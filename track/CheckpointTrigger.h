#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "track/CharacterCollisionTrigger.h"

// The tutorial's checkpoint: when the runner enters the collision trigger on the
// same object, the trigger's game z becomes the runner's last checkpoint.
class CheckpointTrigger : public engine::Behaviour {
public:
    void Awake() override;

private:
    void OnCharacterEnter();

    engine::Ref<CharacterCollisionTrigger> _trigger;
    engine::Subscription m_enter;

protected:
    ENGINE_REFERENCES(CheckpointTrigger, _trigger);
};
