/*
 * Switches a track object on and off through its two events and, with propagation set, carries the
 * change to the track objects below. A call that asks for the current state returns at once, so a
 * child reached both by its parent's walk and by a walk higher up gets its event once. The walks
 * use scratch lists that ReserveActivationWalks can size beforehand.
 */
#include "track/TrackObject.h"

#include "engine/scene/GameObject.h"
#include "foundation/utilities/containers/NestedScratch.h"
#include "startup/records/Globals.h"

engine::Transform* TrackObject::Transform() {
    InitializeCheck();
    return _transform.get();
}

void TrackObject::InitializeCheck() {
    if (_initialized) return;
    _initialized = true;
    _transform = engine::Ref<engine::Transform>(transform());
}

void TrackObject::Start() {
    // Release builds never do this.
    if (!Globals::DEBUG || !_debugActivateOnStart) return;
    _propagateActivationStateToChildren = true;
    if (gameObject()->activeInHierarchy() && !_active) Activate();
}

void TrackObject::SetPropagateActivationStateToChildren(bool value) {
    if (value == _propagateActivationStateToChildren) return;
    _propagateActivationStateToChildren = value;
    if (value && _active) SetChildrenActive(true);
}

// Unlike the setter, this does not stop when the flag is already set, so children added since the
// last walk are activated too.
void TrackObject::Hack_PropagateActivationStateToChildrenImmediately() {
    _propagateActivationStateToChildren = true;
    if (_active) SetChildrenActive(true);
}

void TrackObject::Activate() {
    if (_active) return;
    OnActivate.Invoke();
    if (_propagateActivationStateToChildren) SetChildrenActive(true);
    _active = true;
}

void TrackObject::Deactivate() {
    if (!_active) return;
    _active = false;
    OnDeactivate.Invoke();
    if (_propagateActivationStateToChildren) SetChildrenActive(false);
}

// Each level keeps its two lists while it calls the next, so a depth of 3 holds three pairs at
// once. Taking and releasing them one after another would not ready separate lists for nested
// walks.
void TrackObject::ReserveActivationWalks(int32_t depth, size_t count) {
    if (depth <= 0) return;
    NestedScratch<TrackObject*> found;
    found->reserve(count);
    NestedScratch<engine::Ref<TrackObject>> walk;
    walk->reserve(count);
    ReserveActivationWalks(depth - 1, count);
}

void TrackObject::SetChildrenActive(bool active) {
    // The thread's lists, not the object's: every pooled instance activating for the
    // first time would grow lists of its own. Handles, since a child's handlers may
    // destroy or move objects found here.
    NestedScratch<TrackObject*> found;
    gameObject()->GetComponentsInChildren(*found, true);
    NestedScratch<engine::Ref<TrackObject>> walk;
    walk->assign(found->begin(), found->end());
    for (const engine::Ref<TrackObject>& child : *walk) {
        TrackObject* object = child.get();
        // The search can return this object as well. During activation its flag is still false, so
        // without this test Activate would call itself endlessly.
        if (!object || object == this) continue;
        if (active)
            object->Activate();
        else
            object->Deactivate();
    }
}
