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
    // The lists are kept between calls so that activating a pooled object again takes
    // nothing from the heap; a call made while one runs (a child's handler reaching
    // back to this object) uses lists of its own.
    if (m_settingChildren) {
        std::vector<TrackObject*> found;
        std::vector<engine::Ref<TrackObject>> walk;
        SetChildrenActive(active, found, walk);
        return;
    }
    m_settingChildren = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_settingChildren};
    SetChildrenActive(active, m_found, m_walk);
}

void TrackObject::SetChildrenActive(bool active, std::vector<TrackObject*>& found,
                                    std::vector<engine::Ref<TrackObject>>& walk) {
    found.clear();
    gameObject()->GetComponentsInChildren(found, true);
    _childTrackObjects.assign(found.begin(), found.end());
    // A copy: a child's handlers may change this object's list through propagation.
    walk.assign(_childTrackObjects.begin(), _childTrackObjects.end());
    for (const engine::Ref<TrackObject>& child : walk) {
        TrackObject* object = child.get();
        if (!object || object == this) continue;
        if (active)
            object->Activate();
        else
            object->Deactivate();
    }
}
