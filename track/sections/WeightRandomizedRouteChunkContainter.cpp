/*
 * Scans the filled slots of a section part for its longest and shortest chunk, skipping entries
 * without a template; lengths of 40 and 60 give 60 and 40.
 */
#include "track/chunks/RouteChunk.h"
#include "track/sections/WeightRandomizedPrefabContainter.h"

#include <algorithm>
#include <limits>

int32_t WeightRandomizedRouteChunkContainter::GetMaxLength() const {
    int32_t longest = 0;
    for (const Slot& slot : PrefabIterator())
        if (const RouteChunk* chunk = slot->Prefab.get()) longest = std::max(longest, chunk->Length());
    return longest;
}

int32_t WeightRandomizedRouteChunkContainter::GetMinLength() const {
    int32_t shortest = std::numeric_limits<int32_t>::max();
    bool any = false;
    for (const Slot& slot : PrefabIterator())
        if (const RouteChunk* chunk = slot->Prefab.get()) {
            shortest = std::min(shortest, chunk->Length());
            any = true;
        }
    // Keeps the starting maximum from leaking out when nothing was measured.
    return any ? shortest : 0;
}
