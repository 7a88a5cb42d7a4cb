/*
 * Holds a theme's sky settings as plain data, plus the run-time lists of what was spawned for each
 * layer. EnvironmentBackground keeps pointers into Layers and Culling, so neither vector may grow
 * or shrink while it uses the theme.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "platform/DeviceInfo.h"
#include "track/scenery/BackgroundCulling.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BackgroundObject;

// One skyline layer of a theme's background; the theme's own record carries the
// run-time state while the background uses it.
struct BackgroundLayer {
    std::string Name;
    std::vector<engine::Ref<BackgroundObject>> SingleObjectPrefabs;
    std::vector<engine::Ref<BackgroundObject>> SkylineFillObjectPrefabs;
    bool _dontRandomizeSingleObjectSpawnPosition = false;
    float _speed = 1;
    // Sets depth and draw order together: index 2 with a LayerSpacing of 5 puts the layer at z -10
    // and its materials in render queue 1003.
    int32_t LayerIndex = 0;
    engine::Vector3 _offsetFromLayerDefault;
    DeviceInfo::PerformanceLevel _requiredPerformanceLevel = DeviceInfo::PerformanceLevel::Low;
    bool _useCommonMaterial = false;
    engine::Color _commonMaterialTintColor = engine::Color::white();

    // Run time.
    std::vector<BackgroundObject*> _backgroundObjects;
    // Both moving lists point at objects that _backgroundObjects also holds; they are destroyed
    // through that list alone.
    std::vector<BackgroundObject*> _movingSingleObjects;
    std::vector<BackgroundObject*> _movingSkylineFillObjects;
    int32_t NextSingleObjectSpawnIndex = 0;
    std::shared_ptr<engine::Material> MaterialInstance;
};

// The sky background of a theme.
struct Background {
    float SkylineLeftLimit = -350;
    float SkylineRightLimit = 750;
    std::string LayerCommonMaterialShader = "Unlit/Texture";
    float LayerSpacing = 5;
    std::vector<BackgroundLayer> Layers;
    float GradientTop = 1;
    float GradientBottom = 0.5f;
    engine::Color GradientTopColor;
    engine::Color GradientBottomColor;
    std::vector<BackgroundCulling> Culling;
    engine::Color BackgroundCullingColor = engine::Color::white();
};
