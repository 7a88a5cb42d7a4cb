#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"

class MeshCombiner;
class TrackObject;

// Merges the meshes of a track object when it is activated and undoes that when
// it is deactivated (a pooled chunk does both on every use).
class OnActivationMeshCombineLauncher : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    MeshCombiner* Combiner() const { return _found._meshCombiner; }

private:
    // What it finds on its object in Awake; a copy finds its own.
    struct Found {
        TrackObject* _trackObject = nullptr;
        MeshCombiner* _meshCombiner = nullptr;
    };
    engine::FreshInCopies<Found> _found;
    engine::Subscription _activated;
    engine::Subscription _deactivated;
};
