#include "ui/menus/popups/PopupTemplateParts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"

#include <utility>

namespace popuptemplate {

engine::ui::Sprite* Button(engine::GameObject& parent, std::string name, engine::Vector3 position, int32_t width,
                           engine::Component& target, Action action, std::string actionName, int32_t height) {
    auto* fill = uitemplate::WidgetPart<engine::ui::Sprite>(parent, std::move(name), width, height, 6, position);
    fill->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    fill->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(target, action, std::move(actionName));
    return fill;
}

} // namespace popuptemplate
