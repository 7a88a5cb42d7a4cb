/*
 * Assembles the shared popup skeleton on a root object and returns the two parts a caller goes on
 * to use.
 */
#include "tournament/popups/PopupFrame.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/PopupScheme.h"

namespace ZurEra {

PopupFrame BuildPopupFrame(engine::GameObject& root, int32_t fillHeight, float titleY) {
    using uitemplate::WidgetPart;
    root.AddComponent<engine::ui::Panel>();
    root.AddComponent<PopupScheme>()->_size = PopupScheme::Size::Medium;
    WidgetPart<engine::ui::Sprite>(root, "0Background", 2, 2, 0);
    engine::ui::Sprite* fill = WidgetPart<engine::ui::Sprite>(root, "1BGFill", 300, fillHeight, 1);
    // The returned reference points at the fill's own object, so a frame must not be used after
    // that object is destroyed.
    engine::GameObject& body = *fill->gameObject();
    return {body, WidgetPart<engine::ui::Label>(body, "Title", 260, 30, 3, {0, titleY, 0})};
}

} // namespace ZurEra
