/*
 * Builds the shared pieces of the strip screens' templates: the frame, small icons and labels,
 * layouts, the scrolling strip, its tap cells, theme buttons, ribbons and countdowns. The helpers
 * add objects under a given parent and return the parts that a screen has to keep. Larger pieces
 * are put together from the small ones, so a change to the size or depth of a basic icon or label
 * also reaches the buttons and ribbons.
 */
#include "ui/menus/strip/StripTemplateParts.h"

#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/footer/RibbonHelper.h"

namespace UI::Screens::StripTemplate {

using engine::GameObject;
using uitemplate::Part;
using uitemplate::WidgetPart;
namespace ui = engine::ui;

void ScreenFrame(GameObject& root) {
    root.AddComponent<ui::Panel>();
    root.AddComponent<ui::Widget>()->SetDimensions(kWidth, 480);
}

engine::Ref<ui::Sprite> Icon(GameObject& parent, const std::string& name, engine::Vector3 at) {
    return engine::Ref<ui::Sprite>(WidgetPart<ui::Sprite>(parent, name, 12, 12, 6, at));
}

// Makes the same sprite as Icon but returns its object, for marks that are switched on and off as
// a whole.
engine::Ref<GameObject> Flag(GameObject& parent, const std::string& name, engine::Vector3 at) {
    return engine::Ref<GameObject>(Icon(parent, name, at)->gameObject());
}

engine::Ref<ui::Label> Text(GameObject& parent, const std::string& name, engine::Vector3 at) {
    return engine::Ref<ui::Label>(WidgetPart<ui::Label>(parent, name, 80, 14, 12, at));
}

// Row and Column differ only in the layout type passed here. Both come back as the common base, so
// callers can hold either in the same kind of field.
template <class Arrangement>
engine::Ref<UI::Generic::Layout::Layout> Arranged(GameObject& parent, const std::string& name, engine::Vector3 at) {
    auto* layout = Part(parent, name, at)->AddComponent<Arrangement>();
    layout->padding = 2;
    layout->_snapToLabelContent = true;
    return engine::Ref<UI::Generic::Layout::Layout>(layout);
}

engine::Ref<UI::Generic::Layout::Layout> Row(GameObject& parent, const std::string& name, engine::Vector3 at) {
    return Arranged<UI::Generic::Layout::HorizontalLayout>(parent, name, at);
}

engine::Ref<UI::Generic::Layout::Layout> Column(GameObject& parent, const std::string& name, engine::Vector3 at) {
    return Arranged<UI::Generic::Layout::VerticalLayout>(parent, name, at);
}

// Builds the horizontal strip: a clipping panel with a scroll view, and under it the grid that
// holds the cells. Returns the list object and the grid, which starts empty.
Strip AddStrip(GameObject& parent, engine::Vector3 at) {
    GameObject* list = Part(parent, "ScrollList", at);
    auto* panel = list->AddComponent<ui::Panel>();
    panel->SetClipping(ui::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, static_cast<float>(kClipWidth), 100});
    panel->SetDepth(1);
    auto* scroll = list->AddComponent<ui::ScrollView>();
    scroll->movement = ui::Movement::Horizontal;
    // The content may leave the panel's bounds, so that the first and last cells can be centred
    // too; held within the panel, they would stop at its edges.
    scroll->restrictWithinPanel = false;
    GameObject* gridObject = Part(*list, "Grid");
    auto* grid = gridObject->AddComponent<ui::Grid>();
    grid->cellWidth = kCell;
    grid->cellHeight = 100;
    grid->pivot = ui::Pivot::TopLeft;
    // Centring goes on the grid's object because it works on that object's children, which are the
    // cells.
    gridObject->AddComponent<UI::CenterOnChild>();
    return {list, grid};
}

GameObject* TapCell(GameObject& templates, const std::string& name) {
    GameObject* object = WidgetPart<ui::Widget>(templates, name, 50, 90, 2)->gameObject();
    // The widget gets its 50 by 90 from WidgetPart first, so the collider has a size to fit. The
    // drag component then passes drags on the cell to the strip.
    object->AddComponent<ui::BoxCollider>()->FitToWidget();
    object->AddComponent<ui::DragScrollView>();
    return object;
}

// Builds a theme button whose background is also its touch area. The icon and the lock are its
// children at its centre and lower right, and no click is attached here.
ThemeButtonParts ThemeButtonFrame(GameObject& parent, const std::string& name, float x) {
    ui::Sprite* background = WidgetPart<ui::Sprite>(parent, name, 24, 24, 8, {x, 0, 0});
    GameObject* object = background->gameObject();
    object->AddComponent<ui::BoxCollider>()->FitToWidget(background);
    return {background, WidgetPart<ui::Sprite>(*object, "Icon", 16, 16, 9), Flag(*object, "Lock", {8, -8, 0})};
}

// Builds a ribbon of three text lines and, on request, a timer below them. Without a countdown it
// returns early and leaves _alignTimer unset.
RibbonHelper* Ribbon(GameObject& parent, const std::string& name, engine::Vector3 at, bool countdown) {
    GameObject* object = Part(parent, name, at);
    auto* helper = object->AddComponent<RibbonHelper>();
    auto* column = object->AddComponent<UI::Generic::Layout::VerticalLayout>();
    column->alignment = UI::Generic::Layout::VerticalAlignment::Down;
    helper->_layout = engine::Ref<UI::Generic::Layout::Layout>(column);
    helper->_line1 = Text(*object, "Line1");
    // The lines start 14 apart, the height of a label from Text, and the timer follows at -42 as
    // if it were a fourth line.
    helper->_line2 = Text(*object, "Line2", {0, -14, 0});
    helper->_line3 = Text(*object, "Line3", {0, -28, 0});
    if (!countdown) return helper;
    GameObject* timerObject = Part(*object, "Timer", {0, -42, 0});
    auto* timer = timerObject->AddComponent<AlignTimer>();
    auto* row = timerObject->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    row->padding = 2;
    timer->_timeLayout = engine::Ref<UI::Generic::Layout::Layout>(row);
    // The frame has no offset of its own, since the row layout arranges the timer's parts. Depth
    // 12 keeps it behind the clock and the time at 13.
    timer->_clockFrame = engine::Ref<ui::Sprite>(WidgetPart<ui::Sprite>(*timerObject, "ClockFrame", 12, 12, 12));
    timer->_animatedClock = engine::Ref<ui::Sprite>(WidgetPart<ui::Sprite>(*timerObject, "Clock", 10, 10, 13));
    timer->_timeLabel = engine::Ref<ui::Label>(WidgetPart<ui::Label>(*timerObject, "Time", 50, 12, 13));
    helper->_alignTimer = engine::Ref<AlignTimer>(timer);
    return helper;
}

// Builds a standalone countdown under the templates object. The background is 10 wider and 2
// higher than the time label and one depth below it, so it shows as a border around the digits.
GameObject* CountdownTemplate(GameObject& templates) {
    GameObject* countdown = Part(templates, "Timer");
    auto* timer = countdown->AddComponent<UI::Generic::TimerHelper>();
    timer->_timerTime = engine::Ref<ui::Label>(WidgetPart<ui::Label>(*countdown, "Time", 60, 14, 12));
    timer->_background = engine::Ref<ui::Sprite>(WidgetPart<ui::Sprite>(*countdown, "Background", 70, 16, 11));
    return countdown;
}

} // namespace UI::Screens::StripTemplate
