#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"

// A trigger volume that reports the runner (a collider tagged "Player") entering
// it, while anyone listens.
class CharacterCollisionTrigger : public engine::Behaviour {
public:
    // Sender.
    Event<const void*> OnCharacterEnter;

    void OnTriggerEnter(engine::Collider& other) override;
};
