#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "track/environment/EnvironmentEnums.h"
#include "track/environment/EnvironmentKind.h"
#include "track/environment/EnvironmentPieces.h"

#include <string>
#include <vector>

// The theme's scenery models of one environment kind, as a theme holds them: one
// sequence of start, middle and end models per model variation, each piece as left,
// right and joint templates (joint for a kind laid without separate sides).

struct EnvironmentSegmentParts {
    engine::Ref<engine::Transform> Left;
    engine::Ref<engine::Transform> Right;
    engine::Ref<engine::Transform> Joint;
};

using EnvironmentSegmentSequence = EnvironmentPieces<EnvironmentSegmentParts>;

struct EnvironmentModelAssets {
    std::string Name;
    EnvironmentKind Environment;
    std::vector<EnvironmentSegmentSequence> SequenceVariations;
};

struct RouteEnvironmentModelAssets {
    RouteCategory Category = RouteCategory::Default;
    std::vector<EnvironmentModelAssets> EnvironmentAssets;
};
