#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"

#include <cstddef>
#include <cstdint>

// The activate and deactivate contract of everything placed in a chunk. Chunks are
// pooled, so a track object is switched on and off many times; its users prepare
// in OnActivate and stop in OnDeactivate. Active reads false inside both events
// (the flag is set after activation, cleared before deactivation). With
// propagation on, both reach every track object below, at any depth and inactive
// objects included. The state is independent of whether the object is active.
// Main thread only.
class TrackObject : public engine::Behaviour {
public:
    Event<> OnActivate;
    Event<> OnDeactivate;

    TrackObject() = default;
    // An engine copy of a template keeps the authored propagation; it starts inactive.
    TrackObject(const TrackObject& other)
        : engine::Behaviour(other), _debugActivateOnStart(other._debugActivateOnStart),
          _propagateActivationStateToChildren(other._propagateActivationStateToChildren) {}

    engine::Transform* Transform();
    void InitializeCheck();
    bool Active() const { return _active; }
    bool PropagateActivationStateToChildren() const { return _propagateActivationStateToChildren; }
    // Turning it on while active activates the children at once; turning it off
    // deactivates nothing.
    void SetPropagateActivationStateToChildren(bool value);
    void Activate();
    void Deactivate();
    // Propagation on (again) and, when active, the children activated now.
    void Hack_PropagateActivationStateToChildrenImmediately();

    // A development aid set by hand in a scene: in a development build the object
    // propagates and activates itself when it starts, without a chunk to do it.
    void SetDebugActivateOnStart(bool value) { _debugActivateOnStart = value; }

    void Awake() override { InitializeCheck(); }
    void Start() override;

    // Readies the lists of `depth` activation walks nested in one another, each over
    // up to `count` objects, so that activating a tree within both takes nothing from
    // the heap.
    static void ReserveActivationWalks(int32_t depth, size_t count);

private:
    void SetChildrenActive(bool active);

    bool _debugActivateOnStart = false;
    bool _initialized = false;
    engine::Ref<engine::Transform> _transform;
    bool _active = false;
    bool _propagateActivationStateToChildren = false;
};
