#pragma once
#include "foundation/HookSlot.h"

class Character;

// The developer's scene-view tool as the run drives it: made ready when the run
// controller is created, stepped by the run's debug keys. Installed by the developer
// tools (devtools/); absent in release builds, where the run has no scene view.
class ISceneViewTool {
public:
    virtual ~ISceneViewTool() = default;
    // Makes sure the tool exists and looks at the run's character.
    virtual void Prepare(::Character* character) = 0;
    virtual void Disable() = 0;
    // Each does nothing while the tool is disabled.
    virtual void ShowNextTargetType() = 0;
    virtual void ShowNextZoomType() = 0;
};

class SceneViewTool : public HookSlot<ISceneViewTool> {};
