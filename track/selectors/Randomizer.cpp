/*
 * Draws one direct child, queues it in objectsToVisit and deactivates its active siblings.
 */
#include "track/selectors/Randomizer.h"

#include "engine/math/Random.h"

void Randomizer::PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) {
    InitializeCheck();
    engine::Transform* own = transform();
    const int32_t count = own->childCount();
    if (count == 0) return;
    // The upper bound is exclusive, so three children give 0, 1 or 2.
    const int32_t chosen = engine::Random::Range(0, count);
    objectsToVisit.push_back(own->GetChild(chosen)->gameObject());
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* child = own->GetChild(i)->gameObject();
        if (i != chosen && child->activeSelf()) child->SetActive(false);
    }
}
