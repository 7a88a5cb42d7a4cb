#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"

class MeshCombiner;
class TrackObject;

// Merges the meshes of a track object when it is activated and undoes that when
// it is deactivated (a pooled chunk does both on every use).
class OnActivationMeshCombineLauncher : public engine::Behaviour {
public:
    OnActivationMeshCombineLauncher() = default;
    OnActivationMeshCombineLauncher(const OnActivationMeshCombineLauncher& other) : engine::Behaviour(other) {}

    void Awake() override;
    void OnDestroy() override;
    MeshCombiner* Combiner() const { return _meshCombiner; }

private:
    TrackObject* _trackObject = nullptr;
    MeshCombiner* _meshCombiner = nullptr;
    engine::Connection _activated;
    engine::Connection _deactivated;
};
