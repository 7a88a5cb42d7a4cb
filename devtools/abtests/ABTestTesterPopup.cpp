#include "devtools/abtests/ABTestTesterPopup.h"

#include "devtools/selection/SelectPopupButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "startup/config/ABTestManager.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"

#include <algorithm>

namespace DevTools {

using ABTest::ABTestDataItem;
using ABTest::ABTestManager;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.get()) object->SetActive(shown);
}

} // namespace

// ---- a row

// A copy listens to its own chooser once it is initialised.
ABTestTesterCellHelper::ABTestTesterCellHelper(const ABTestTesterCellHelper& other)
    : engine::Behaviour(other), _title(other._title), _description(other._description),
      _selectPayloadButton(other._selectPayloadButton), _selectPayloadText(other._selectPayloadText),
      _offIcon(other._offIcon), _onIcon(other._onIcon) {}

ENGINE_REMAP_REFERENCES(ABTestTesterCellHelper, engine::Behaviour)

void ABTestTesterCellHelper::ShowIcons() {
    SetShown(_offIcon, !_currentIconState);
    SetShown(_onIcon, _currentIconState);
}

void ABTestTesterCellHelper::Init(const ABTestDataItem& item) {
    _testDataItem = item;
    if (engine::ui::Label* title = _title.get()) title->SetText(item.debugTitle.value_or(""));
    if (engine::ui::Label* description = _description.get()) description->SetText(item.identifier);
    SelectPopupButton* chooser = _selectPayloadButton.get();
    // A recycled row is initialised again for another test: it listens once.
    if (chooser && !_listening) {
        _listening = true;
        engine::Ref<ABTestTesterCellHelper> self(this);
        chooser->onChange.push_back([self] {
            if (ABTestTesterCellHelper* cell = self.get()) cell->PayloadSelected();
        });
    }
    _currentIconState = false;
    int32_t index = 0;
    if (ABTestManager::HasDebugPayload(item.identifier)) {
        const std::string forced = ABTestManager::GetDebugPayload(item.identifier);
        auto found = std::find(item.debugPayload.begin(), item.debugPayload.end(), forced);
        if (found != item.debugPayload.end()) {
            index = static_cast<int32_t>(found - item.debugPayload.begin());
            _currentIconState = true;
        }
    }
    ShowIcons();
    if (chooser && !item.debugPayload.empty()) chooser->SetItems(item.debugPayload, index);
    if (engine::ui::Label* text = _selectPayloadText.get())
        text->SetText(item.debugPayload.empty() ? std::string() : item.debugPayload[static_cast<size_t>(index)]);
}

// Only a payload picked in the list counts: a chooser enabled again with the popup
// reports its old value, which must not force that payload back over a newer one.
void ABTestTesterCellHelper::PayloadSelected() {
    const SelectPopupButton* chooser = _selectPayloadButton.get();
    if (!_currentIconState || !chooser || !chooser->returningFromSelect) return;
    if (chooser->value == ABTestManager::GetDebugPayload(_testDataItem.identifier)) return;
    ABTestManager::EnableDebugPayload(_testDataItem.identifier, chooser->value);
}

void ABTestTesterCellHelper::ToggleActive() {
    _currentIconState = !_currentIconState;
    ShowIcons();
    const SelectPopupButton* chooser = _selectPayloadButton.get();
    if (_currentIconState)
        ABTestManager::EnableDebugPayload(_testDataItem.identifier, chooser ? chooser->value : std::string());
    else
        ABTestManager::DisableDebugPayload(_testDataItem.identifier);
}

// ---- the list

ENGINE_REMAP_REFERENCES(ABTestTesterPopup, UIPopup)

std::vector<ABTestDataItem> ABTestTesterPopup::TestsOffered() {
    std::vector<ABTestDataItem> offered;
    if (!ABTestManager::isInitialized()) return offered;
    for (const ABTestDataItem& item : ABTest::ABTestData::testData())
        if (!item.forceDisable && item.debugTitle && !item.debugTitle->empty() && !item.debugPayload.empty())
            offered.push_back(item);
    return offered;
}

const std::vector<ABTestDataItem>& ABTestTesterPopup::listed() const {
    static const std::vector<ABTestDataItem> none;
    return _adapter ? _adapter->dataList() : none;
}

void ABTestTesterPopup::Init() {
    SetShown(_initializationInfo, !ABTestManager::isInitialized());
    _adapter = std::make_shared<ABTestTesterListAdapter>(
        TestsOffered(), _cellTemplate.get(),
        [](ABTestTesterCellHelper& cell, const ABTest::ABTestDataItem& item) { cell.Init(item); });
}

void ABTestTesterPopup::Show() {
    if (UI::TScrollView::ScrollView* view = _scrollView.get())
        if (_adapter) view->SetAdapter(_adapter);
}

} // namespace DevTools
