/*
 * Builds the pieces that tester popups share: the frame, the scrolling list, and the chooser,
 * action and close controls. BuildFramedPopup runs a popup's own build function inside the house
 * frame; that function calls Body first and hangs the other pieces on the object of the fill it
 * returns. The pieces come back as pointers, so the caller can store them in its popup's fields.
 * Nothing is kept here between calls.
 */
#include "devtools/common/TesterTemplateParts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/popups/PopupScheme.h"

#include <utility>

namespace DevTools::testertemplate {

using uitemplate::Part;
using uitemplate::WidgetPart;

// The row's widget draws nothing itself; it gives the row its size and depth. Contents need a
// higher depth than the one passed in to lie above it.
engine::GameObject* DraggedRow(const std::string& name, int32_t width, int32_t height, int32_t depth) {
    engine::GameObject* row = engine::GameObject::CreateAsset(name);
    auto* area = row->AddComponent<engine::ui::Widget>();
    area->SetDimensions(width, height);
    area->SetDepth(depth);
    // Fitted after SetDimensions, because the collider takes its size from the widget at this
    // call.
    row->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
    row->AddComponent<engine::ui::DragScrollView>();
    return row;
}

// Prepares the root and returns the fill, not the root, as the parent for the contents, so their
// positions count from the fill.
engine::ui::Sprite* Body(engine::GameObject& root, int32_t width, int32_t height) {
    root.AddComponent<engine::ui::Panel>();
    root.AddComponent<PopupScheme>()->_size = PopupScheme::Size::Medium;
    WidgetPart<engine::ui::Sprite>(root, "0Background", 2, 2, 0);
    auto* fill = WidgetPart<engine::ui::Sprite>(root, "1BGFill", width, height, 1);
    // As large as the fill and a child of it, but at depth 0 against the fill's 1, so it lies
    // behind.
    WidgetPart<engine::ui::Sprite>(*fill->gameObject(), "Outline", width, height, 0);
    return fill;
}

UI::TScrollView::ScrollView* ScrollingList(engine::GameObject& body, float x, float y, int32_t width, int32_t height,
                                           int32_t cellPadding) {
    engine::GameObject* list = Part(body, "List", {x, y, 0});
    const uitemplate::ScrollListParts parts = uitemplate::ClippedScrollList(*list, width, height);
    auto* view = parts.view;
    view->_cellPaddingVertical = cellPadding;
    return view;
}

void CloseButton(engine::GameObject& body, float x, float y) {
    auto* close = WidgetPart<engine::ui::Sprite>(body, "1CloseButton", 32, 32, 7, {x, y, 0});
    // The button carries its action as a setting, so closing needs no method of the popup to be
    // bound.
    close->gameObject()->AddComponent<UIButtonChangeScreen>()->screenChangeType =
        UIButtonChangeScreen::ScreenChangeType::ClosePopup;
}

// Makes an empty one-column table, to which the caller adds rows as children. The y given is the
// top edge of the stack, which grows downwards from there.
engine::ui::Table* RowStack(engine::GameObject& body, float y, float gap) {
    auto* table = Part(body, "Rows", {0, y, 0})->AddComponent<engine::ui::Table>();
    table->columns = 1;
    table->pivot = engine::ui::Pivot::Top;
    table->cellAlignment = engine::ui::Pivot::Center;
    table->padding = {0.0f, gap};
    return table;
}

// Makes a caption and a button under one row object. From the row's middle the caption covers -115
// to -25 and the button -5 to 115, so a row fits a body 260 wide.
ChooserRow Chooser(engine::GameObject& body, const std::string& name, float y, bool multiSelect,
                   std::vector<std::string> options) {
    ChooserRow made;
    made.row = Part(body, name + "Row", {0, y, 0});
    WidgetPart<engine::ui::Label>(*made.row, "Caption", 90, 24, 4, {-70, 0, 0})->SetText(name);
    auto* fill = WidgetPart<engine::ui::Sprite>(*made.row, name, 120, 30, 4, {55, 0, 0});
    engine::GameObject* button = fill->gameObject();
    button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    engine::ui::Label* shown = WidgetPart<engine::ui::Label>(*button, "Label", 110, 24, 5);
    made.chooser = button->AddComponent<SelectPopupButton>();
    made.chooser->multiSelect = multiSelect;
    // The list was passed by value, so moving it takes nothing from the caller beyond what the
    // caller itself moved in.
    made.chooser->_options = std::move(options);
    made.chooser->_currentSelectedLabel = shown;
    return made;
}

// The name serves as both the object's name and the text shown, so changing one changes the other.
// The method is called on the target, which has to be the component type that the method was bound
// for.
engine::GameObject* Action(engine::GameObject& body, const std::string& name, float x, float y,
                           engine::Component& target, engine::ui::ClickEvent::Method method, std::string methodName) {
    auto* fill = WidgetPart<engine::ui::Sprite>(body, name, 72, 30, 4, {x, y, 0});
    engine::GameObject* button = fill->gameObject();
    button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    WidgetPart<engine::ui::Label>(*button, "Label", 66, 24, 5)->SetText(name);
    button->AddComponent<engine::ui::ClickEvent>()->Add(target, method, std::move(methodName));
    return button;
}

// Joins the two texts with nothing between them, so any separator has to be part of the path
// constant. The view is turned into a string first because the two types cannot be added directly.
std::string PopupPath(std::string_view screen) {
    return std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(screen);
}

void BuildFramedPopup(engine::GameObject& root, const engine::Resources::TemplateBuilder& build) {
    // Framed returns a builder that wraps the given one, and it is run on the root at once.
    PopupScheme::Framed(build)(root);
}

} // namespace DevTools::testertemplate
