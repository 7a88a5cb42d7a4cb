#include "track/meshes/OnActivationMeshCombineLauncher.h"

#include "engine/scene/GameObject.h"
#include "track/TrackObject.h"
#include "track/meshes/MeshCombiner.h"

void OnActivationMeshCombineLauncher::Awake() {
    _trackObject = gameObject()->GetComponent<TrackObject>();
    _meshCombiner = gameObject()->GetComponent<MeshCombiner>();
    if (!_meshCombiner) _meshCombiner = gameObject()->AddComponent<MeshCombiner>();
    if (!_trackObject) return;
    _activated = _trackObject->OnActivate.Subscribe([this] { _meshCombiner->CombineInactive(); });
    _deactivated = _trackObject->OnDeactivate.Subscribe([this] { _meshCombiner->DestroyCombined(); });
}

void OnActivationMeshCombineLauncher::OnDestroy() {
    _activated.Disconnect();
    _deactivated.Disconnect();
}
