#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "track/TrackEventTrigger.h"

// A box trigger volume that reports the runner (a collider tagged "Player")
// passing into it, and the world z of the box's far end.
class CharacterPassTrigger : public TrackEventTrigger {
public:
    static constexpr const char* PlayerTag = "Player";

    // A copy is made fresh (its event is not copied). Either way the event keeps room
    // for its listeners (the track event it starts, the lights it flashes): a chunk's
    // alternative that is chosen mid-run wakes them without taking from the heap.
    CharacterPassTrigger();

    // Sender.
    Event<const void*> Triggered;

    // The transform's world z + the box centre's z + half the box depth; rotation
    // and scale are not applied. Needs a box collider.
    float EndPosition() const;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::BoxCollider> _collider;
};
