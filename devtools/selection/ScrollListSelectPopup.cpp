/*
 * Shows a scrolling list of titled toggles and passes the chosen ones to a callback when it is
 * hidden. Initialize stores the items and their on/off marks in m_shown, SetContentList turns the
 * items into adapter rows, and GetContainer paints a row from them. A tap travels from the row
 * through its listener to the popup, which changes the mark in m_shown; rows merely display it.
 * Init has to run before rows can be filled, since it creates the adapter.
 */
#include "devtools/selection/ScrollListSelectPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"

#include <algorithm>
#include <utility>

namespace DevTools {

using UI::TScrollView::Container;
using UI::TScrollView::ContainerPivot;

// ---- the rows

ENGINE_REMAP_REFERENCES(ScrollListPopupCellHelper, engine::Behaviour)

void ScrollListPopupCellHelper::UpdateTitle(const std::string& text) {
    if (engine::ui::Label* title = Title.get()) title->SetText(text);
}

void ScrollListPopupCellHelper::SetToggleIcon(bool selected) {
    if (engine::GameObject* on = OnIcon.get()) on->SetActive(selected);
    if (engine::GameObject* off = OffIcon.get()) off->SetActive(!selected);
}

void ScrollListPopupCellHelper::OnClick() {
    // Passes the row itself, so the popup can read its cellID and update its icon.
    if (ScrollListSelectPopup* popup = listener.get()) popup->OnClickContainer(*this);
}

// ---- the adapter

ScrollListSelectPopup::ScrollListSelectAdapter::ScrollListSelectAdapter(ScrollListSelectPopup& popup,
                                                                        engine::GameObject* toggleTemplate,
                                                                        engine::GameObject* spaceTemplate)
    : scrollListSettingsPopup(&popup), _toggleTemplate(toggleTemplate), _spaceTemplate(spaceTemplate) {}

int32_t ScrollListSelectPopup::ScrollListSelectAdapter::GetModelType(int32_t index) {
    // Must split rows just as GetContainer picks its prefab, with everything but Space counting as
    // a toggle, so that a container reused by type fits its new row.
    return GetDataItem(index).cellType == ScrollListPopupCellType::Space ? kModelSpace : kModelToggle;
}

std::shared_ptr<Container>
ScrollListSelectPopup::ScrollListSelectAdapter::GetContainer(std::shared_ptr<Container> container, int32_t index,
                                                             bool isMeasurePass) {
    const ScrollListPopupCell& cell = GetDataItem(index);
    ScrollListSelectPopup* popup = scrollListSettingsPopup.get();
    // Creation happens only when no container is handed in. A reused one keeps its instance,
    // listener and stored references, and just the binding further down is repeated.
    if (!container) {
        engine::GameObject* prefab =
            cell.cellType == ScrollListPopupCellType::Space ? _spaceTemplate.get() : _toggleTemplate.get();
        if (!prefab || !popup) return nullptr;
        container = std::make_shared<Container>(*prefab);
        ScrollListPopupCellReferences references;
        if (cell.cellType != ScrollListPopupCellType::Space) {
            engine::GameObject* instance = container->prefabInstance.get();
            ScrollListPopupCellHelper* helper =
                instance ? instance->GetComponent<ScrollListPopupCellHelper>() : nullptr;
            if (helper) helper->listener = popup;
            references.scrollListPopopCellHelper = helper;
        }
        container->controlComponent = references;
    }
    // Measuring stops before the binding, so a row's size must not depend on its title or icon.
    if (isMeasurePass) return container;
    switch (cell.cellType) {
    case ScrollListPopupCellType::Space:
        break;
    case ScrollListPopupCellType::Toggle: {
        // The pointer form of any_cast yields null instead of throwing when another type is
        // stored, and the row is then left unpainted.
        const auto* references = std::any_cast<ScrollListPopupCellReferences>(&container->controlComponent);
        ScrollListPopupCellHelper* helper = references ? references->scrollListPopopCellHelper.get() : nullptr;
        if (helper && popup) {
            helper->UpdateTitle(cell.cellTitle);
            // Rewritten on every binding because containers are reused; a stale id would make a
            // tap toggle a different item.
            helper->cellID = cell.cellID;
            helper->SetToggleIcon(popup->IsSelected(cell.cellID));
        }
        break;
    }
    default:
        SDebug::LogError("No cell type match for: " + std::to_string(static_cast<int32_t>(cell.cellType)));
        break;
    }
    return container;
}

// ---- the popup

ENGINE_REMAP_REFERENCES(ScrollListSelectPopup, UIPopup)

void ScrollListSelectPopup::OnDestroy() {
    // Cleared only while it still points here, so destroying an older popup does not wipe out a
    // newer one's registration.
    if (_instance.get() == this) _instance = {};
    UIPopup::OnDestroy();
}

void ScrollListSelectPopup::Init() {
    _instance = this;
    m_shown.adapter =
        std::make_shared<ScrollListSelectAdapter>(*this, _toggleCellTemplate.get(), _spaceCellTemplate.get());
    // An empty list still hands the adapter to the scroll view, ready for Initialize to supply
    // rows.
    SetContentList(SelectionItems());
}

void ScrollListSelectPopup::Initialize(const SelectionItems& items, std::function<void(const SelectionItems&)> callback,
                                       const std::vector<std::string>& selectedItems, bool multiSelect) {
    m_shown.items = items;
    m_shown.callBack = std::move(callback);
    m_shown.multiSelect = multiSelect;
    // Marks from an earlier use are dropped, then each item gets one. With items a and b and
    // selected ids b and c, a is off, b is on and c is ignored.
    m_shown.indicators.clear();
    for (const auto& [id, title] : items)
        m_shown.indicators.insert_or_assign(id, std::find(selectedItems.begin(), selectedItems.end(), id) !=
                                                    selectedItems.end());
    RefreshScrollList();
}

void ScrollListSelectPopup::Show() {
    RefreshScrollList();
}

void ScrollListSelectPopup::Hide() {
    SendCallBack();
    // Only the rows are dropped. Items and marks stay in m_shown, so Show can rebuild the list
    // from them.
    if (m_shown.adapter) m_shown.adapter->dataList().clear();
}

bool ScrollListSelectPopup::IsSelected(const std::string& id) const {
    auto found = m_shown.indicators.find(id);
    return found != m_shown.indicators.end() && found->second;
}

const std::vector<ScrollListPopupCell>& ScrollListSelectPopup::contentList() const {
    static const std::vector<ScrollListPopupCell> none;
    return m_shown.adapter ? m_shown.adapter->dataList() : none;
}

int32_t ScrollListSelectPopup::backgroundHeight() const {
    const engine::ui::Sprite* background = _popupBackground.get();
    return background ? background->height() : 0;
}

std::vector<std::string> ScrollListSelectPopup::getSelected() const {
    std::vector<std::string> selected;
    for (const auto& [id, on] : m_shown.indicators)
        if (on) selected.push_back(id);
    return selected;
}

std::optional<int32_t> ScrollListSelectPopup::FirstVisibleIndex() const {
    const UI::TScrollView::ScrollView* view = _scrollView.get();
    const Container* first = view ? view->GetFirstVisibleContainerOnScreen() : nullptr;
    if (!first) return std::nullopt;
    return first->positionIndex;
}

void ScrollListSelectPopup::RefreshScrollList() {
    if (!m_shown.items) return;
    // Read before the rows are replaced, so the list can return to the same place. The index
    // counts spacer rows too, and 0 is used when no row is visible.
    const int32_t first = FirstVisibleIndex().value_or(0);
    SetContentList(*m_shown.items);
    if (UI::TScrollView::ScrollView* view = _scrollView.get()) view->SetSelection(first, ContainerPivot::Top, 0.0f);
    AdjustPopupSize();
}

void ScrollListSelectPopup::SetContentList(const SelectionItems& items) {
    if (!m_shown.adapter) return;
    std::vector<ScrollListPopupCell>& rows = m_shown.adapter->dataList();
    rows.clear();
    // Each item takes two rows, a toggle and the space below it, so three items give six rows with
    // toggles at 0, 2 and 4.
    rows.reserve(items.size() * 2);
    for (const auto& [id, title] : items) {
        rows.push_back({ScrollListPopupCellType::Toggle, title, id});
        rows.push_back({ScrollListPopupCellType::Space, std::string(), std::string()});
    }
    if (UI::TScrollView::ScrollView* view = _scrollView.get()) view->SetAdapter(m_shown.adapter);
}

void ScrollListSelectPopup::AdjustPopupSize() {
    const int32_t count = m_shown.items ? static_cast<int32_t>(m_shown.items->size()) : 0;
    // Counts items, not rows, because the per-item height already includes the space. Once the
    // maximum is reached, further items no longer enlarge the popup.
    const int32_t height = std::min(count * CELL_HEIGHT_WITH_SPACE + POPUP_MINIMUM_HEIGHT, POPUP_MAXIMUM_HEIGHT);
    if (engine::ui::Sprite* background = _popupBackground.get()) {
        background->SetHeight(height);
        // Sent after the new height is set, so that parts anchored to the background can follow
        // it.
        engine::ui::Messages::Broadcast(*background->gameObject(), "ResetAndUpdateAnchors");
    }
    if (m_shown.adapter) m_shown.adapter->NotifyDataSetChanged(0);
}

void ScrollListSelectPopup::OnClickContainer(ScrollListPopupCellHelper& row) {
    const std::string id = row.cellID;
    // In single mode all marks go off before the flip below, so the tapped item always ends up on:
    // tapping b while a is on leaves just b, and tapping b again keeps it on.
    if (!m_shown.multiSelect)
        for (auto& [key, on] : m_shown.indicators)
            on = false;
    auto found = m_shown.indicators.find(id);
    if (found == m_shown.indicators.end()) return;
    found->second = !found->second;
    row.SetToggleIcon(found->second);
    // With multiple selection only the tapped row changed, and its icon is already updated. In
    // single mode another row may have lost its mark, so the whole list is refreshed.
    if (m_shown.multiSelect || !_scrollView) return;
    const std::optional<int32_t> first = FirstVisibleIndex();
    if (!first) return;
    RefreshScrollList();
    // The refresh ends with a data-changed notice sent after its own scroll positioning, so the
    // position is applied once more here.
    if (UI::TScrollView::ScrollView* view = _scrollView.get()) view->SetSelection(*first, ContainerPivot::Top, 0.0f);
}

void ScrollListSelectPopup::SendCallBack() {
    SelectionItems selected;
    if (m_shown.items)
        for (const auto& [id, on] : m_shown.indicators)
            if (on) {
                auto title = m_shown.items->find(id);
                // The result maps ids to titles, with the id standing in where no title is found.
                // If nothing is on, the callback still runs and receives an empty selection.
                selected.insert_or_assign(id, title != m_shown.items->end() ? title->second : id);
            }
    if (m_shown.callBack) m_shown.callBack(selected);
}

} // namespace DevTools
