#pragma once
#include "engine/Forward.h"

// The interface's root in a game scene: "UI Root" with the toolkit's root, its
// design height set from the screen (RootScaler), holding the scene's 2D camera
// ("1normal 2D Camera", made when the scene has none) as the event camera that
// touches reach the interface through before the run's input sees them.

namespace UI {

class InterfaceRoot {
public:
    static constexpr const char* kRootName = "UI Root";
    static constexpr const char* kCameraName = "1normal 2D Camera";

    static engine::ui::Root* Create();
    // The game scene's root ("UI Root"), or null: the loading scene's own root may
    // still be up, and listed first, while the game scene is built.
    static engine::ui::Root* Find();
};

} // namespace UI
