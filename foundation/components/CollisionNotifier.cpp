#include "foundation/components/CollisionNotifier.h"

#include "engine/scene/GameObject.h"
#include "foundation/extensions/MiscExtensions.h"

namespace VARNOK::Common::Components {

using Tessal::Common::Extensions::MiscExtensions;

engine::Collider* CollisionNotifier::Collider() {
    if (!_initialized) {
        _initialized = true;
        _collider = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
    }
    return _collider.get();
}

void CollisionNotifier::ClearFrame() {
    CollisionsEnterThisFrame.clear();
    CollisionsExitThisFrame.clear();
}

void CollisionNotifier::OnTriggerEnter(engine::Collider& other) {
    CollisionsEnterThisFrame.emplace_back(&other);
    MiscExtensions::SafeInvoke(TriggerEnter, other);
}

void CollisionNotifier::OnTriggerExit(engine::Collider& other) {
    CollisionsExitThisFrame.emplace_back(&other);
    MiscExtensions::SafeInvoke(TriggerExit, other);
}

} // namespace VARNOK::Common::Components
