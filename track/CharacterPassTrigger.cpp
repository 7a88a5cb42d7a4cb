#include "track/CharacterPassTrigger.h"

#include "engine/scene/GameObject.h"

void CharacterPassTrigger::Awake() {
    _transform = engine::Ref<engine::Transform>(transform());
    _collider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
}

void CharacterPassTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(PlayerTag)) Triggered.Invoke(this);
}

float CharacterPassTrigger::EndPosition() const {
    const engine::BoxCollider* box = _collider.get();
    return _transform->position().z + box->center.z + box->size.z / 2.0f;
}
