#pragma once
// The parts the board and character screens' templates share: a 320-wide layout
// whose clip leaves 16 on each side (the strip's tap mapping counts on it), small
// flags and labels, the clipped horizontal strip with its grid and centring, a
// cell's tap area, the frame of the select button and of a theme button, a
// two-line ribbon and the countdown's template.
#include "engine/Forward.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"

#include <cstdint>
#include <string>

class RibbonHelper;
namespace UI::Generic::Layout {
class Layout;
}

namespace UI::Screens::StripTemplate {

constexpr int32_t kWidth = 320;
constexpr int32_t kClipWidth = kWidth - 32;
constexpr float kCell = 60;

// The screen's own panel, kWidth by 480.
void ScreenFrame(engine::GameObject& root);

engine::Ref<engine::ui::Sprite> Icon(engine::GameObject& parent, const std::string& name, engine::Vector3 at = {});
engine::Ref<engine::GameObject> Flag(engine::GameObject& parent, const std::string& name, engine::Vector3 at = {});
engine::Ref<engine::ui::Label> Text(engine::GameObject& parent, const std::string& name, engine::Vector3 at = {});
// A row (a column) of parts laid out around its centre, 2 apart, its labels counted
// by their printed text: a button's price beside its currency, say.
engine::Ref<UI::Generic::Layout::Layout> Row(engine::GameObject& parent, const std::string& name,
                                             engine::Vector3 at = {});
engine::Ref<UI::Generic::Layout::Layout> Column(engine::GameObject& parent, const std::string& name,
                                                engine::Vector3 at = {});

// The clipped, horizontally scrolling "ScrollList" under the parent and its centring grid.
struct Strip {
    engine::GameObject* list = nullptr;
    engine::ui::Grid* grid = nullptr;
};
Strip AddStrip(engine::GameObject& parent, engine::Vector3 at = {});

// A cell's tap area, 50 by 90: a drag on it scrolls the strip.
engine::GameObject* TapCell(engine::GameObject& templates, const std::string& name);

// A select button: a 90 by 30 fill with its pressed look and collider, the button
// component and its click.
template <class Button>
Button* SelectButtonFrame(engine::GameObject& templates, const std::string& name, const char* clickName) {
    engine::ui::Sprite* fill = uitemplate::WidgetPart<engine::ui::Sprite>(templates, name, 90, 30, 10);
    engine::GameObject* object = fill->gameObject();
    object->AddComponent<UIButtonOverlayOff>()->_fillSprite = fill;
    object->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    auto* button = object->AddComponent<Button>();
    object->AddComponent<engine::ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<Button&>(c).OnClick(); }, clickName);
    return button;
}

// A theme button's 24 by 24 background at x with its collider, its icon and lock.
struct ThemeButtonParts {
    engine::ui::Sprite* background = nullptr;
    engine::ui::Sprite* icon = nullptr;
    engine::Ref<engine::GameObject> lock;
};
ThemeButtonParts ThemeButtonFrame(engine::GameObject& parent, const std::string& name, float x);

// A ribbon with its lines of text in a column, the second 14 below the first, and the
// third it keeps hidden; with `countdown` its time left in a row beneath them.
RibbonHelper* Ribbon(engine::GameObject& parent, const std::string& name, engine::Vector3 at = {},
                     bool countdown = false);

// The countdown the screen copies: its time over a background.
engine::GameObject* CountdownTemplate(engine::GameObject& templates);

} // namespace UI::Screens::StripTemplate
