/*
 * Lists the A/B tests that offer debug payloads and lets each row force one of them. Init filters
 * the test table into an adapter and Show hands that adapter to the scroll view, so Init has to
 * run first. Each row is filled through the cell's Init, which reads the forced state back from
 * ABTestManager; switching the row or picking another payload writes to the manager again.
 */
#include "devtools/abtests/ABTestTesterPopup.h"

#include "devtools/selection/SelectPopupButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "startup/config/ABTestManager.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"

#include <algorithm>

namespace DevTools {

using ABTest::ABTestDataItem;
using ABTest::ABTestManager;

namespace {} // namespace

// ---- a row

ENGINE_REMAP_REFERENCES(ABTestTesterCellHelper, engine::Behaviour)

void ABTestTesterCellHelper::ShowIcons() {
    refparts::SetActive(_offIcon, !m_shown.forced);
    refparts::SetActive(_onIcon, m_shown.forced);
}

// Runs again whenever the row is reused, so everything shown is set anew from the item and the
// manager, and only the listening flag carries over.
void ABTestTesterCellHelper::Init(const ABTestDataItem& item) {
    m_shown.item = item;
    if (engine::ui::Label* title = _title.get()) title->SetText(item.debugTitle.value_or(""));
    if (engine::ui::Label* description = _description.get()) description->SetText(item.identifier);
    SelectPopupButton* chooser = _selectPayloadButton.get();
    // A recycled row is initialised again for another test: it listens once.
    if (chooser && !m_shown.listening) {
        m_shown.listening = true;
        // The callback holds a reference and resolves it on each change, so it does nothing once
        // the row is gone.
        engine::Ref<ABTestTesterCellHelper> self(this);
        chooser->onChange.push_back([self] {
            if (ABTestTesterCellHelper* cell = self.get()) cell->PayloadSelected();
        });
    }
    m_shown.forced = false;
    int32_t index = 0;
    if (ABTestManager::HasDebugPayload(item.identifier)) {
        const std::string forced = ABTestManager::GetDebugPayload(item.identifier);
        // The stored payload is turned into its position in the list: with payloads a, b, c and b
        // forced, index becomes 1 and the row shows as on. A stored payload not found in the list
        // leaves index 0 and the row shown as off.
        auto found = std::find(item.debugPayload.begin(), item.debugPayload.end(), forced);
        if (found != item.debugPayload.end()) {
            index = static_cast<int32_t>(found - item.debugPayload.begin());
            m_shown.forced = true;
        }
    }
    ShowIcons();
    // An empty payload list leaves the chooser untouched and blanks the text, which also keeps
    // index 0 from reading past the end.
    if (chooser && !item.debugPayload.empty()) chooser->SetItems(item.debugPayload, index);
    if (engine::ui::Label* text = _selectPayloadText.get())
        text->SetText(item.debugPayload.empty() ? std::string() : item.debugPayload[static_cast<size_t>(index)]);
}

// Only a payload picked in the list counts: a chooser enabled again with the popup
// reports its old value, which must not force that payload back over a newer one.
void ABTestTesterCellHelper::PayloadSelected() {
    const SelectPopupButton* chooser = _selectPayloadButton.get();
    // On a row that is off, a pick is not stored here; the chooser keeps it, and ToggleActive
    // reads it when the row is switched on.
    if (!m_shown.forced || !chooser || !chooser->returningFromSelect) return;
    // Picking the payload already forced changes nothing, so the manager is not made to evaluate
    // the test again.
    if (chooser->value == ABTestManager::GetDebugPayload(m_shown.item.identifier)) return;
    ABTestManager::EnableDebugPayload(m_shown.item.identifier, chooser->value);
}

// The flag flips first, because both the icons and the choice between enabling and disabling read
// the new state. Switching on forces whatever the chooser holds at that moment.
void ABTestTesterCellHelper::ToggleActive() {
    m_shown.forced = !m_shown.forced;
    ShowIcons();
    const SelectPopupButton* chooser = _selectPayloadButton.get();
    if (m_shown.forced)
        ABTestManager::EnableDebugPayload(m_shown.item.identifier, chooser ? chooser->value : std::string());
    else
        ABTestManager::DisableDebugPayload(m_shown.item.identifier);
}

// ---- the list

ENGINE_REMAP_REFERENCES(ABTestTesterPopup, UIPopup)

std::vector<ABTestDataItem> ABTestTesterPopup::TestsOffered() {
    std::vector<ABTestDataItem> offered;
    if (!ABTestManager::isInitialized()) return offered;
    // The title is optional, so its presence is tested before its text. The items are copied, and
    // the list does not follow later changes to the table.
    for (const ABTestDataItem& item : ABTest::ABTestData::testData())
        if (!item.forceDisable && item.debugTitle && !item.debugTitle->empty() && !item.debugPayload.empty())
            offered.push_back(item);
    return offered;
}

const std::vector<ABTestDataItem>& ABTestTesterPopup::listed() const {
    // Gives the returned reference something lasting to point at before Init has made the adapter.
    static const std::vector<ABTestDataItem> none;
    return _adapter ? _adapter->dataList() : none;
}

// Until the manager is initialized the notice is shown and the list is empty. The tests are
// gathered here and not in Show, so a manager that comes up later is seen only at the next Init.
void ABTestTesterPopup::Init() {
    refparts::SetActive(_initializationInfo, !ABTestManager::isInitialized());
    _adapter = std::make_shared<ABTestTesterListAdapter>(
        TestsOffered(), _cellTemplate.get(),
        [](ABTestTesterCellHelper& cell, const ABTest::ABTestDataItem& item) { cell.Init(item); });
}

void ABTestTesterPopup::Show() {
    if (UI::TScrollView::ScrollView* view = _scrollView.get())
        if (_adapter) view->SetAdapter(_adapter);
}

} // namespace DevTools
