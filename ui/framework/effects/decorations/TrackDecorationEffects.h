#pragma once
#include "track/hooks/TrackDecorations.h"

// Gives the track's templates the interface's renderer activators, shader swap, mirror and
// lane randomizer.
class TrackDecorationEffects final : public ITrackDecorations {
public:
    void ShowRendererWhileActive(engine::GameObject& object) override;
    void ShowRenderersWhileActive(engine::GameObject& object) override;
    void SwapShaderUpTo(engine::GameObject& prefab, engine::Renderer& renderer, std::string shader,
                        PerformanceLevel level) override;
    void MirrorChildrenAtRandom(engine::GameObject& object) override;
    void PutOnRandomLane(engine::GameObject& object, bool left, bool mid, bool right) override;
};
