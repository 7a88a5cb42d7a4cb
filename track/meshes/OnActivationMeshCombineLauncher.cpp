/*
 * Ties mesh merging to the track object's activation events, adding a MeshCombiner to the object
 * when it has none; without a TrackObject nothing is subscribed.
 */
#include "track/meshes/OnActivationMeshCombineLauncher.h"

#include "engine/scene/GameObject.h"
#include "track/TrackObject.h"
#include "track/meshes/MeshCombiner.h"

void OnActivationMeshCombineLauncher::Awake() {
    _found._trackObject = gameObject()->GetComponent<TrackObject>();
    _found._meshCombiner = gameObject()->GetComponent<MeshCombiner>();
    if (!_found._meshCombiner) _found._meshCombiner = gameObject()->AddComponent<MeshCombiner>();
    if (!_found._trackObject) return;
    _activated = _found._trackObject->OnActivate.Subscribe([this] { _found._meshCombiner->CombineInactive(); });
    _deactivated = _found._trackObject->OnDeactivate.Subscribe([this] { _found._meshCombiner->DestroyCombined(); });
}

void OnActivationMeshCombineLauncher::OnDestroy() {
    // The handlers capture this, so both subscriptions are released before the object goes away.
    _activated.reset();
    _deactivated.reset();
}
