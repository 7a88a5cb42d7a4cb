/*
 * Carries out the track's decoration requests by adding the matching effect component to the
 * object it is handed and filling in its fields. Nothing is remembered here: the component does
 * the work from then on. No call looks for an existing component first, so each one adds another.
 */
#include "ui/framework/effects/decorations/TrackDecorationEffects.h"

#include "ui/framework/effects/decorations/Mirror.h"
#include "ui/framework/effects/decorations/RandomizeOffset.h"
#include "ui/framework/effects/decorations/RendererActivator.h"
#include "ui/framework/effects/rendering/PerformanceLevelShaderSwapPrefab.h"

#include <utility>

void TrackDecorationEffects::ShowRendererWhileActive(engine::GameObject& object) {
    object.AddComponent<UI::Effects::RendererActivator>();
}

void TrackDecorationEffects::ShowRenderersWhileActive(engine::GameObject& object) {
    object.AddComponent<UI::Effects::TrainRendererActivator>();
}

void TrackDecorationEffects::SwapShaderUpTo(engine::GameObject& prefab, engine::Renderer& renderer, std::string shader,
                                            PerformanceLevel level) {
    auto* swap = prefab.AddComponent<UI::Effects::PerformanceLevelShaderSwapPrefab>();
    // The renderer is passed separately from the prefab that receives the component, so the two
    // need not be on the same object.
    swap->_renderer = engine::Ref<engine::Renderer>(&renderer);
    swap->_swapShader = std::move(shader);
    swap->_minPerformanceLevelForSwap = level;
}

void TrackDecorationEffects::MirrorChildrenAtRandom(engine::GameObject& object) {
    object.AddComponent<UI::Effects::Mirror>();
}

void TrackDecorationEffects::PutOnRandomLane(engine::GameObject& object, bool left, bool mid, bool right) {
    // Writing the field only stores the lanes. Unlike SetRandomOffsetsData it picks none; the next
    // OnEnable draws from them.
    object.AddComponent<UI::Effects::RandomizeOffset>()->randomOffsets = {left, mid, right};
}
