#pragma once

class UIScreenController;

namespace Menus {

class UIModelController;

// The menu models' part of a game scene, made in code where a phone build has it in
// the scene: under the screen controller's 3D menu elements, on the 3D menu camera's
// layer, the menu model controller with its scene anchors (one object each, the
// masked one among them), the character model template it copies for each model
// screen, the celebration backdrop (its turning root with the stripes, and the cloner
// that copies a stripe with its particles around the centre), and the clips the
// first-purchase and weekly-reward treatments play. The controller wakes once its
// values are set. Beside it, the pool of render-texture cameras that the store's and
// offers' previews borrow. Main thread only.
class UIModelControllerScene {
public:
    static constexpr const char* kControllerName = "UIModelController";
    static constexpr const char* kBackdropName = "CelebrationBackground";
    static constexpr const char* kRenderTexturesName = "RenderTextureManager";

    static UIModelController* Create(UIScreenController& screens);
};

} // namespace Menus
