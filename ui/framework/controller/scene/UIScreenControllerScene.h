#pragma once
#include "engine/Forward.h"
#include <cstdint>

// The screen controller's part of a game scene, made in code where a phone build
// has it in the scene: under the interface root the layers that screens, popups,
// the menu background, the top layer and the overlays are made in (the overlay
// layer's origin on the top edge of the screen, where banners hang), the top bar's
// container (a band along the top of the screen), the overlays (switched off, each
// over the whole screen: purchase and cloud save with their captions, ads, between
// ads, the video ad with its caption and close button) and the two tester markers,
// and the controller itself with those and the root's 2D camera as its scene values;
// the 3D menu models' parent "MenuElements3D" beside it, with the menus' 3D cameras
// in it (the 2D overlay cameras under the root), each seeing its own layer. The
// controller wakes once its values are set.

class UIScreenController;

class UIScreenControllerScene {
public:
    static constexpr const char* kControllerName = "UIScreenController";
    static constexpr const char* kMenuElementsName = "MenuElements3D";
    // UI units.
    static constexpr int32_t kTopBarHeight = 56;
    // The overlays' panels: above screens and popups, below banners.
    static constexpr int32_t kOverlayDepth = 900;

    static UIScreenController* Create(engine::ui::Root& root);
};
