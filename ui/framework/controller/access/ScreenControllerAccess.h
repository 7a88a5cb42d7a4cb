#pragma once
#include "engine/Forward.h"
#include <string_view>

// What screens and banners ask of the scene's screen controller, without the
// controller's header (which reaches both): each call asks the controller when it
// comes (UIScreenController::Instance) and does nothing, or answers none, without
// one. Defined with the controller. Main thread only.

namespace ScreenControllerAccess {

// The controller's interface root; none without a controller or a root.
const engine::ui::Root* InterfaceRoot();
void PushScreen(std::string_view screenName);
// A banner has left the screen: the next may come.
void ReadyForNextSlide();

} // namespace ScreenControllerAccess
