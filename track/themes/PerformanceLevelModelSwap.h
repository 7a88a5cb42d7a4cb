#pragma once
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "platform/DeviceInfo.h"

#include <memory>
#include <vector>

class ThemeManager;

// A model and its materials for one device level; a level without a mesh keeps
// the current model.
struct PerformanceModelInfo {
    std::shared_ptr<engine::Mesh> Mesh;
    std::vector<std::shared_ptr<engine::Material>> Materials;
};

struct PerformanceLevelModelInfo {
    PerformanceModelInfo LowPerformance;
    PerformanceModelInfo MediumPerformance;
    PerformanceModelInfo HighPerformance;
};

// Swaps a model, or below High its materials through the theme, to suit the
// device's level. Decided once: when the component starts, or earlier when a mesh
// merge asks first, so a model is swapped before it is merged.
class PerformanceLevelModelSwap : public engine::Behaviour {
public:
    void Start() override { SwapMaterials(); }

    void InitializeCheck();
    void SwapMaterials();
    bool SwapMaterials(DeviceInfo::PerformanceLevel performanceLevel);
    bool UpdateModel(const PerformanceModelInfo& info);
    bool SwapEvaluated() const { return _found._swapEvaluated; }

    PerformanceLevelModelInfo performanceLevelModel;

private:
    // What it finds on its object and whether it swapped; a copy swaps on its own.
    struct Found {
        bool _initialized = false;
        bool _swapEvaluated = false;
        engine::MeshFilter* _meshFilter = nullptr;
        engine::MeshRenderer* _renderer = nullptr;
        ThemeManager* _themeManager = nullptr;
    };
    engine::FreshInCopies<Found> _found;
};

// Removes its whole object on devices below the level.
class PerformanceLevelObjectDestroy : public engine::Behaviour {
public:
    void Awake() override;

    DeviceInfo::PerformanceLevel _minDevicePerformance = DeviceInfo::PerformanceLevel::Low;
};
