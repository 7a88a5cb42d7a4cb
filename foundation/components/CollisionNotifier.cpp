#include "foundation/components/CollisionNotifier.h"

#include "engine/scene/GameObject.h"
#include "foundation/extensions/MiscExtensions.h"

namespace VARNOK::Common::Components {

namespace {
constexpr size_t kContactRoom = 32;
} // namespace

using Tessal::Common::Extensions::MiscExtensions;

engine::Collider* CollisionNotifier::Collider() {
    if (!_initialized) {
        _initialized = true;
        _collider = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
    }
    return _collider.get();
}

void CollisionNotifier::Awake() {
    Collider();
    // Room for a busy frame's contacts: the lists are emptied every step, and growing
    // them would take the heap in a running frame.
    CollisionsEnterThisFrame.reserve(kContactRoom);
    CollisionsExitThisFrame.reserve(kContactRoom);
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
