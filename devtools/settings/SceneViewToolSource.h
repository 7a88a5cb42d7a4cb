#pragma once
#include "game/hooks/SceneViewTool.h"

// The run's way to the scene-view window manager.
namespace DevTools {

class SceneViewToolSource final : public ISceneViewTool {
public:
    void Prepare(::Character* character) override;
    void Disable() override;
    void ShowNextTargetType() override;
    void ShowNextZoomType() override;
};

} // namespace DevTools
