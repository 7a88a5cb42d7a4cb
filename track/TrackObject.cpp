#include "track/TrackObject.h"

#include "engine/scene/GameObject.h"

engine::Transform* TrackObject::Transform() {
    InitializeCheck();
    return _transform.get();
}

void TrackObject::InitializeCheck() {
    if (_initialized) return;
    _initialized = true;
    _transform = engine::Ref<engine::Transform>(transform());
}

void TrackObject::SetPropagateActivationStateToChildren(bool value) {
    if (value == _propagateActivationStateToChildren) return;
    _propagateActivationStateToChildren = value;
    if (value && _active) SetChildrenActive(true);
}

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

void TrackObject::SetChildrenActive(bool active) {
    KeptList<TrackObject*>::Borrowed found = m_found.Borrow();
    gameObject()->GetComponentsInChildren(*found, true);
    _childTrackObjects.assign(found->begin(), found->end());
    // A copy: a child's handlers may change this object's list through propagation.
    KeptList<engine::Ref<TrackObject>>::Borrowed walk = m_walk.Borrow();
    walk->assign(_childTrackObjects.begin(), _childTrackObjects.end());
    for (const engine::Ref<TrackObject>& child : *walk) {
        TrackObject* object = child.get();
        if (!object || object == this) continue;
        if (active)
            object->Activate();
        else
            object->Deactivate();
    }
}
