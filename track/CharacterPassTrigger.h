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
