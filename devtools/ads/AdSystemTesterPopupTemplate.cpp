// The ad tester's template, built in code: the house frame around a table of rows; a
// slot row shows its status and success icon, a provider row its tier, cache id and
// the cached, caching and no-fill icons; both carry a cache and a show button.
#include "devtools/ads/AdSystemTesterPopup.h"
#include "devtools/common/TesterTemplateParts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace DevTools {

namespace {

using uitemplate::WidgetPart;

// The 30 high labels leave 2 units free above and below in a row of 34, and the 280 width leaves
// 10 on each side of the 300 wide body.
constexpr int32_t kRowWidth = 280;
constexpr int32_t kRowHeight = 34;

// The common base of both row kinds is a sized widget without a parent; the callers add the cell
// component and its parts.
engine::GameObject* Row(const char* name) {
    engine::GameObject* row = engine::GameObject::CreateAsset(name);
    row->AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, kRowHeight);
    return row;
}

// The base class of the cells declares neither Cache nor Show, so the handlers are bound by cell
// type at compile time. Any type with these two methods fits.
template <class Cell>
void Buttons(engine::GameObject& row, Cell& cell) {
    testertemplate::Action(row, "Cache", 60, 0, cell, testertemplate::Call<&Cell::Cache>, "Cache");
    testertemplate::Action(row, "Show", 134, 0, cell, testertemplate::Call<&Cell::Show>, "Show");
}

engine::GameObject* SlotCellTemplate() {
    engine::GameObject* row = Row("AdCacheSlotTesterCell");
    auto* cell = row->AddComponent<AdCacheSlotTesterCell>();
    // The label runs from -135 to 15 and so reaches under the icon, which starts at 12 - 8 = 4 and
    // has the higher depth.
    cell->_statusLabel = WidgetPart<engine::ui::Label>(*row, "Status", 150, 30, 5, {-60, 0, 0});
    cell->_successIcon = WidgetPart<engine::ui::Sprite>(*row, "SuccessIcon", 16, 16, 6, {12, 0, 0})->gameObject();
    Buttons(*row, *cell);
    return row;
}

engine::GameObject* ProviderCellTemplate() {
    engine::GameObject* row = Row("AdProviderTesterCell");
    auto* cell = row->AddComponent<AdProviderTesterCell>();
    cell->_providerName = WidgetPart<engine::ui::Label>(*row, "ProviderName", 140, 30, 5, {-50, 0, 0});
    // The three state icons share one spot, and the cell's Refresh decides which are on; no-fill
    // shows only when the other two are off.
    cell->_cachedIcon = WidgetPart<engine::ui::Sprite>(*row, "CachedIcon", 16, 16, 6, {12, 0, 0})->gameObject();
    cell->_cachingIcon = WidgetPart<engine::ui::Sprite>(*row, "CachingIcon", 16, 16, 6, {12, 0, 0})->gameObject();
    cell->_noFillIcon = WidgetPart<engine::ui::Sprite>(*row, "NoFillIcon", 16, 16, 6, {12, 0, 0})->gameObject();
    Buttons(*row, *cell);
    return row;
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<AdSystemTesterPopup>();
    auto* fill = testertemplate::Body(root, 300, 480);
    engine::GameObject& body = *fill->gameObject();
    engine::ui::Table* table = testertemplate::RowStack(body, 200, 2.0f);
    // The same table is kept twice: its object is the parent for new rows, and the component is
    // needed to lay them out.
    popup->_cellParent = table->gameObject();
    popup->_cellParentTable = table;
    // Both templates stay outside the body, so the table does not lay them out as rows of their
    // own.
    popup->_adCacheSlotCellTemplate = SlotCellTemplate();
    popup->_adProviderCellTemplate = ProviderCellTemplate();
    testertemplate::CloseButton(body, 135, 225);
}

} // namespace

std::string AdSystemTesterPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::AD_SYSTEM_TESTER_POPUP);
}

// Build runs as the content step of the shared frame helper.
void AdSystemTesterPopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
