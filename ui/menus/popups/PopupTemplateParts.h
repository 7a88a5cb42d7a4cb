#pragma once
// The part the menus' popup templates share: a button's fill with its touch area,
// whose click calls the action on the popup.
#include "engine/Forward.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>

namespace popuptemplate {

using Action = void (*)(engine::Component&);

engine::ui::Sprite* Button(engine::GameObject& parent, std::string name, engine::Vector3 position, int32_t width,
                           engine::Component& target, Action action, std::string actionName, int32_t height = 40);

} // namespace popuptemplate
