// The device utility tester's template, built in code: the house frame around a
// two-column table of rows (label, tappable value, tappable tick area with its tick).
#include "devtools/common/TesterTemplateParts.h"
#include "devtools/device/DeviceUtilityTesterPopup.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace DevTools {

namespace {

using uitemplate::Part;
using uitemplate::WidgetPart;

// Taking each part as centred on its offset, the row reaches from -63 to 63: the name covers -61
// to -5, the value -4 to 46 and the tick area 48 to 62. A change to the width or to one part means
// checking the others.
constexpr int32_t kRowWidth = 126;
constexpr int32_t kRowHeight = 16;

// The row is an asset of its own, not a child of the popup's root; the popup's Init makes the
// visible copies. Depths rise from the area (4) through labels and tick area (5) to the tick (6).
engine::GameObject* RowTemplate() {
    engine::GameObject* row = engine::GameObject::CreateAsset("DeviceUtilityCell");
    auto* area = row->AddComponent<engine::ui::Widget>();
    area->SetDimensions(kRowWidth, kRowHeight);
    area->SetDepth(4);
    // Added before the click events, which need the cell as their target.
    auto* cell = row->AddComponent<DeviceUtilityCell>();
    cell->nameLabel = WidgetPart<engine::ui::Label>(*row, "Name", 56, 14, 5, {-33, 0, 0});
    auto* value = WidgetPart<engine::ui::Label>(*row, "Value", 50, 14, 5, {21, 0, 0});
    value->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(value);
    value->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, testertemplate::Call<&DeviceUtilityCell::OnValueLabelClicked>, "DeviceUtilityCell.OnValueLabelClicked");
    cell->valueLabel = value;
    // The area stays tappable while its tick is hidden.
    auto* status = WidgetPart<engine::ui::Sprite>(*row, "Status", 14, 14, 5, {55, 0, 0});
    status->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(status);
    status->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, testertemplate::Call<&DeviceUtilityCell::OnStatusIndicatorClicked>,
        "DeviceUtilityCell.OnStatusIndicatorClicked");
    // Refers to the child and not to the tick area itself: switching off the area's object would
    // take its collider along, and no tap could bring the tick back.
    cell->successIndicatorGo = WidgetPart<engine::ui::Sprite>(*status->gameObject(), "Tick", 10, 10, 6)->gameObject();
    return row;
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<DeviceUtilityTesterPopup>();
    // Two columns of 126 take 252 of the 264, which leaves 12 for padding and edges.
    auto* fill = testertemplate::Body(root, 264, 300);
    engine::GameObject& body = *fill->gameObject();
    engine::GameObject* rows = Part(body, "Rows", {0, 120, 0});
    auto* table = rows->AddComponent<engine::ui::Table>();
    table->columns = 2;
    table->pivot = engine::ui::Pivot::Top;
    table->padding = {2.0f, 1.0f};
    popup->_rowsParent = rows;
    popup->_table = table;
    // The table is left empty here and only the reference is kept; rows appear when the popup's
    // Init runs.
    popup->_rowTemplate = RowTemplate();
    testertemplate::CloseButton(body, 120, 138);
}

} // namespace

std::string DeviceUtilityTesterPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::DEVICE_UTILITY_TESTER_POPUP);
}

void DeviceUtilityTesterPopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
