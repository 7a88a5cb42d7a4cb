#pragma once
#include "engine/Forward.h"
#include "startup/LoadLevelCtrl.h"

#include <functional>

namespace LoadLevel {

// The loading scene's objects: the loading controller with its interface (the
// backdrop, the tip lines, the loading text and the bar under a UI root) and the
// splash picture in front of its own orthographic camera, all under the
// controller's object, so that they go when it hands over. `scaleRoot` sizes the UI
// root before the controller reads its height (the game's interface scaler).
class LoadingScene {
public:
    static constexpr const char* kObjectName = "LoadLevel";
    static LoadLevelCtrl* Build(const std::function<void(engine::GameObject& uiRoot)>& scaleRoot = {});
};

} // namespace LoadLevel
