/*
 * Hands out the middle pool's sections in turn: with three entries the index runs 0, 1, 2, 0, and
 * an empty pool or slot gives null.
 */
#include "track/builders/DeterministicRouteBuilder.h"

#include "track/sections/RouteSection.h"

RouteSection* DeterministicRouteBuilder::GetNextSectionPrefab() {
    const int32_t count = _midSectionPrefabs.Count();
    if (count == 0) return nullptr;
    if (_walk._midSectionIndex >= count) _walk._midSectionIndex = 0;
    const auto& slot = _midSectionPrefabs[static_cast<size_t>(_walk._midSectionIndex)];
    _walk._midSectionIndex = (_walk._midSectionIndex + 1) % count;
    return slot ? slot->Prefab.get() : nullptr;
}
