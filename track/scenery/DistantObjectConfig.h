#pragma once
#include "engine/scene/Transform.h"
#include "track/environment/EnvironmentKind.h"

#include <string>
#include <vector>

// Theme data of the distant scenery: spacing shared by all objects, and per
// configuration the templates, side, kinds, side-offset range, spacing and chance.
struct DistantObjectGlobalConfig {
    float _globalMinDistanceFirstSpawn = 0;
    float _globalMinDistanceBetween = 0;
};

enum class DistantEnvironmentSide : int32_t { Left = 0, Right = 1, Both = 2 };

struct DistantObjectConfig {
    std::string _name;
    std::vector<engine::Ref<engine::Transform>> _prefabs;
    DistantEnvironmentSide _environmentSide = DistantEnvironmentSide::Both;
    std::vector<EnvironmentKind> _environmentKind;
    float _projectionSourceOffsetXMin = 0;
    float _projectionSourceOffsetXMax = 0;
    float _minDistanceFirstSpawn = 0;
    float _minDistanceBetween = 0;
    float _spawnProbability = 0;
};
