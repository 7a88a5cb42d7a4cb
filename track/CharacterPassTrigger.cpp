/*
 * Turns the runner's entry into an event and tells where the volume ends. EndPosition reads the
 * handles that Awake fills, so Awake must have run first.
 */
#include "track/CharacterPassTrigger.h"

#include "engine/scene/GameObject.h"

#include <array>

namespace {
constexpr size_t kListenerRoom = 2;
} // namespace

CharacterPassTrigger::CharacterPassTrigger() {
    // Subscriptions dropped at once leave the event's list its capacity.
    std::array<Connection, kListenerRoom> room;
    // Both connections live in the array together, so the list grows to two entries before either
    // is dropped.
    for (Connection& connection : room)
        connection = Triggered.Subscribe([](const void*) {});
}

void CharacterPassTrigger::Awake() {
    _transform = engine::Ref<engine::Transform>(transform());
    _collider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
}

void CharacterPassTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(PlayerTag)) Triggered.Invoke(this);
}

// A transform at z 100 with a box centre z of 2 and a depth of 10 gives 107.
float CharacterPassTrigger::EndPosition() const {
    const engine::BoxCollider* box = _collider.get();
    return _transform->position().z + box->center.z + box->size.z / 2.0f;
}
