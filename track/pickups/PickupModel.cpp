/*
 * Spawns a placeholder's model once: a call that finds instances already spawned, or no
 * placeholder, leaves the object as it is.
 */
#include "track/pickups/PickupModel.h"

#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderLifecycle.h"

void FillPlaceholderModel(engine::GameObject& instance) {
    PlaceholderLifecycle* lifecycle = instance.GetComponent<PlaceholderLifecycle>();
    if (!lifecycle) return;
    lifecycle->InitializeCheck();
    Placeholder* placeholder = lifecycle->GetPlaceholder();
    if (placeholder && !placeholder->HasSpawnedInstances()) lifecycle->Spawn();
}
