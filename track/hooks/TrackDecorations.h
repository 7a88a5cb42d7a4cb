#pragma once
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/HookSlot.h"
#include "platform/records/PerformanceLevel.h"

#include <string>

// What the track's templates need of the interface's visual-effect components: renderers
// that show only while their track object is active, a cheaper shader for weaker devices,
// decorations that swap sides or lanes at random. Installed by the UI framework (ui/framework); until then the
// templates' renderers stay as built: always shown, with their own shaders.
class ITrackDecorations {
public:
    virtual ~ITrackDecorations() = default;
    // The renderer on the object shows only while the object's track object is active.
    virtual void ShowRendererWhileActive(engine::GameObject& object) = 0;
    // Every renderer on and beneath the object likewise (a train and its parts).
    virtual void ShowRenderersWhileActive(engine::GameObject& object) = 0;
    // Once, when the pool first spawns the template: on a device at or below `level` the
    // renderer draws copies of its materials that use `shader`.
    virtual void SwapShaderUpTo(engine::GameObject& prefab, engine::Renderer& renderer, std::string shader,
                                PerformanceLevel level) = 0;
    // Each time the object's track object is activated, its direct children all swap
    // sides (their local x changes sign) or none does, with even odds.
    virtual void MirrorChildrenAtRandom(engine::GameObject& object) = 0;
    // Each time the object is enabled it moves to one of the allowed lanes at random.
    virtual void PutOnRandomLane(engine::GameObject& object, bool left, bool mid, bool right) = 0;
};

class TrackDecorations : public HookSlot<ITrackDecorations> {
public:
    static void ShowRendererWhileActive(engine::GameObject& object) {
        Call<&ITrackDecorations::ShowRendererWhileActive>(object);
    }
    static void ShowRenderersWhileActive(engine::GameObject& object) {
        Call<&ITrackDecorations::ShowRenderersWhileActive>(object);
    }
    static void SwapShaderUpTo(engine::GameObject& prefab, engine::Renderer& renderer, std::string shader,
                               PerformanceLevel level) {
        Call<&ITrackDecorations::SwapShaderUpTo>(prefab, renderer, std::move(shader), level);
    }
    static void MirrorChildrenAtRandom(engine::GameObject& object) {
        Call<&ITrackDecorations::MirrorChildrenAtRandom>(object);
    }
    static void PutOnRandomLane(engine::GameObject& object, bool left, bool mid, bool right) {
        Call<&ITrackDecorations::PutOnRandomLane>(object, left, mid, right);
    }
};
