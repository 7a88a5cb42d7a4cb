/*
 * Builds a popup button by passing everything on to the shared button part with a fixed 6 added.
 * The arguments change places on the way: position comes before width here, but after the height
 * there.
 */
#include "ui/menus/popups/PopupTemplateParts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"

#include <utility>

namespace popuptemplate {

engine::ui::Sprite* Button(engine::GameObject& parent, std::string name, engine::Vector3 position, int32_t width,
                           engine::Component& target, Action action, std::string actionName, int32_t height) {
    return uitemplate::ButtonPart(parent, std::move(name), width, height, 6, position, target, action,
                                  std::move(actionName));
}

} // namespace popuptemplate
