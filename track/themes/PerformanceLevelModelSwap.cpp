/*
 * Fits objects to the device's performance level by swapping a mesh with its materials, replacing
 * single materials through the theme, or destroying the object. The level's own model is tried
 * first; the theme is asked only below High and only when that model has no mesh. The camera's
 * cull distance setter is independent of the swap.
 */
#include "track/themes/PerformanceLevelModelSwap.h"

#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/Layers.h"
#include "track/themes/CameraCulling.h"
#include "track/themes/ThemeManager.h"

void CameraCulling::SetTransparentFXCullingDistance(float value) {
    // Looks again in case the camera was not found earlier. If there is still none, the distance
    // is only stored in the array.
    if (!_found._camera) _found._camera = gameObject()->GetComponent<engine::Camera>();
    const int32_t layer = Layers::NameToLayer("TransparentFX");
    if (layer >= 0 && layer < 32) _distances[static_cast<size_t>(layer)] = value;
    if (_found._camera) _found._camera->SetLayerCullDistances(_distances);
}

void PerformanceLevelModelSwap::InitializeCheck() {
    if (_found._initialized) return;
    _found._renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    _found._meshFilter = gameObject()->GetComponent<engine::MeshFilter>();
    _found._themeManager = ThemeManager::Instance();
    _found._initialized = true;
}

bool PerformanceLevelModelSwap::UpdateModel(const PerformanceModelInfo& info) {
    // False sends SwapMaterials on to the theme's replacements. Materials listed without a mesh
    // are therefore not applied.
    if (!info.Mesh) return false;
    if (_found._meshFilter) _found._meshFilter->SetSharedMesh(info.Mesh);
    if (_found._renderer) _found._renderer->materials() = info.Materials;
    return true;
}

bool PerformanceLevelModelSwap::SwapMaterials(DeviceInfo::PerformanceLevel performanceLevel) {
    switch (performanceLevel) {
    case DeviceInfo::PerformanceLevel::High:
        return UpdateModel(performanceLevelModel.HighPerformance);
    case DeviceInfo::PerformanceLevel::Medium:
        return UpdateModel(performanceLevelModel.MediumPerformance);
    case DeviceInfo::PerformanceLevel::Low:
        return UpdateModel(performanceLevelModel.LowPerformance);
    }
    return false;
}

void PerformanceLevelModelSwap::SwapMaterials() {
    if (_found._swapEvaluated) return;
    InitializeCheck();
    // Set before the outcome is known, so an attempt that finds no model or theme also counts and
    // is not repeated.
    _found._swapEvaluated = true;
    const DeviceInfo::PerformanceLevel level = DeviceInfo::Instance().performanceLevel();
    if (SwapMaterials(level) || level == DeviceInfo::PerformanceLevel::High) return;
    Theme* theme = _found._themeManager ? _found._themeManager->GetTheme() : nullptr;
    if (!theme || !_found._renderer) return;
    // The slots are taken by reference, so the assignment changes the renderer's own list; a slot
    // the theme has no replacement for keeps its material.
    for (auto& material : _found._renderer->materials()) {
        std::shared_ptr<engine::Material> replacement;
        if (material && theme->TryGetDevicePerformanceRelativeMaterial(material.get(), replacement))
            material = replacement;
    }
}

void PerformanceLevelObjectDestroy::Awake() {
    if (!DeviceInfo::Instance().IsDeviceCapablePerformance(_minDevicePerformance)) engine::Destroy(gameObject());
}
