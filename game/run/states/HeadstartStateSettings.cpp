/*
 * Counts the different landing pickup types and warns on load when there are fewer than three.
 */
#include "game/run/states/HeadstartStateSettings.h"

#include "foundation/logging/SDebug.h"

#include <algorithm>

int32_t HeadstartStateSettings::DistinctPickupTypeCount() const {
    std::vector<PickupType> seen;
    // A list of A, A, B gives 2, and an empty one 0. HeadstartState uses the count to know how
    // many slots can avoid a repeat.
    for (PickupType type : _pickupTypes)
        if (std::find(seen.begin(), seen.end(), type) == seen.end()) seen.push_back(type);
    return static_cast<int32_t>(seen.size());
}

void HeadstartStateSettings::OnLoaded() {
    const int32_t distinct = DistinctPickupTypeCount();
    if (distinct < 3)
        SDebug::LogWarningFormat(
            "[HeadstartStateSettings] _pickupTypes holds {0} different types, fewer than the three "
            "landing pickups: types will repeat",
            distinct);
}
