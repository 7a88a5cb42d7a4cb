/*
 * Initialize compares the device's level with the threshold and, where the swap applies, builds a
 * full replacement list of materials and gives it to the renderer in one call.
 */
#include "ui/framework/effects/rendering/PerformanceLevelShaderSwapPrefab.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "platform/DeviceInfo.h"

#include <memory>
#include <vector>

namespace UI::Effects {

ENGINE_REMAP_REFERENCES(PerformanceLevelShaderSwapPrefab, engine::Behaviour)

void PerformanceLevelShaderSwapPrefab::Initialize() {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    // The levels are compared as numbers, so the order of the enum's values decides which devices
    // swap; one equal to the threshold does.
    if (static_cast<int32_t>(DeviceInfo::Instance().performanceLevel()) >
        static_cast<int32_t>(_minPerformanceLevelForSwap))
        return;
    std::vector<std::shared_ptr<engine::Material>> swapped;
    for (const auto& shared : renderer->materials()) {
        if (!shared) {
            // An empty slot stays empty in the new list, so the materials after it keep their
            // index.
            swapped.push_back(nullptr);
            continue;
        }
        auto copy = std::make_shared<engine::Material>(*shared);
        copy->SetShaderName(_swapShader);
        swapped.push_back(std::move(copy));
    }
    renderer->SetOwnMaterials(std::move(swapped));
}

} // namespace UI::Effects
