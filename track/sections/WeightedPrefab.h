#pragma once
#include "engine/scene/Object.h"

#include <cstdint>
#include <string>

// One weighted template in a container: how often it stands in the shuffle bag and
// its share of the roulette draw. The template may be missing in authored data.
template <class T>
struct WeightedPrefab {
    std::string _name;
    int32_t Weight = 1;
    engine::Ref<T> Prefab;

    WeightedPrefab() = default;
    WeightedPrefab(T* prefab, int32_t weight)
        : _name(prefab ? prefab->name() : std::string()), Weight(weight), Prefab(prefab) {}
};

class RouteChunk;
class RouteSection;
using WeightedRouteChunk = WeightedPrefab<RouteChunk>;
using WeightedRouteSection = WeightedPrefab<RouteSection>;
