#pragma once
#include "engine/loop/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <vector>

// Republishes the trigger volume's enter and leave notifications of its object as
// events, and keeps the contacts until the owner clears them (the character does in
// each physics step). Main thread only.
namespace VARNOK::Common::Components {

class CollisionNotifier : public engine::Behaviour {
public:
    // The collider on the same object, looked up once (also when the component wakes).
    engine::Collider* Collider();

    engine::Event<engine::Collider&> TriggerEnter;
    engine::Event<engine::Collider&> TriggerExit;
    std::vector<engine::Ref<engine::Collider>> CollisionsEnterThisFrame;
    std::vector<engine::Ref<engine::Collider>> CollisionsExitThisFrame;

    // Empties both lists; nothing else does.
    void ClearFrame();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool _initialized = false;
    engine::Ref<engine::Collider> _collider;
};

} // namespace VARNOK::Common::Components
