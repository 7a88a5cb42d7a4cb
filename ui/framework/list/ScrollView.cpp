/*
 * Shows a list with just the cells the view needs. SetAdapter hooks up data changes and clip moves
 * and fills the view; a fill places one entry and works outwards from it, and later each clip move
 * recycles cells that left and adds entries that came in. _firstContainerDataIndex and
 * _lastContainerDataIndex hold the next entry to add at each side, -1 and the count meaning none
 * is left. A cell's top, bottom, left and right are distances from the view's start at the fill,
 * growing towards the list's end, while its coordinates are in the panel's space with y upwards.
 */
#include "ui/framework/list/ScrollView.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Panel.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/list/ICenterOnChild.h"

#include <string>

namespace UI::TScrollView {

// Copies the settings and onPreLayout but neither the adapter nor the cells, so the copy needs its
// own SetAdapter. _motion is built on this view because it keeps a reference to its host.
ScrollView::ScrollView(const ScrollView& other)
    : Behaviour(other), _arrangement(other._arrangement), _cellPaddingHorizontal(other._cellPaddingHorizontal),
      _cellPaddingVertical(other._cellPaddingVertical), _infinite(other._infinite),
      _boundsCalculationMode(other._boundsCalculationMode), onPreLayout(other.onPreLayout), _motion(*this) {}

ScrollView::~ScrollView() = default;

// Keeps the first component that implements the interface. It is stored as a Behaviour reference,
// and centerOnChild casts it back at each use.
void ScrollView::Start() {
    for (const auto& component : gameObject()->components())
        if (dynamic_cast<ICenterOnChild*>(component.get()) != nullptr) {
            _centerOnChild = engine::Ref<engine::Behaviour>(dynamic_cast<engine::Behaviour*>(component.get()));
            break;
        }
}

ICenterOnChild* ScrollView::centerOnChild() const {
    return dynamic_cast<ICenterOnChild*>(_centerOnChild.get());
}

// Uses the stored panel reference instead of rootPanel(), so no component lookup is made during
// destruction.
void ScrollView::OnDestroy() {
    _dataChanged.reset();
    if (engine::ui::Panel* panel = _rootPanel.get()) panel->onClipMove.reset();
}

// Looked up at first use and kept; a failed lookup is tried again at the next call.
engine::ui::Panel* ScrollView::rootPanel() {
    if (!_rootPanel) _rootPanel = engine::Ref<engine::ui::Panel>(GetComponent<engine::ui::Panel>());
    return _rootPanel.get();
}

engine::ui::ScrollView* ScrollView::uiScrollView() {
    if (!_uiScrollView) _uiScrollView = engine::Ref<engine::ui::ScrollView>(GetComponent<engine::ui::ScrollView>());
    return _uiScrollView.get();
}

// Without a panel the view has no extent, so a fill towards the end stops as soon as the last cell
// ends at 0 or beyond.
ScrollView::Clip ScrollView::ClipRegion() {
    const engine::ui::Panel* panel = rootPanel();
    if (!panel) return {0.0f, 0.0f, 0.0f, 0.0f};
    const engine::Vector4 r = panel->baseClipRegion();
    return {r.x, r.y, r.z, r.w};
}

// A vertical list is scrolled by moving the panel up, so its y is the distance; a horizontal one
// reads the clip offset. Both are 0 after ResetPanelPosition, which makes the result comparable
// with the cells' edges.
float ScrollView::ScrollDistance() {
    if (vertical()) return transform()->localPosition().y;
    const engine::ui::Panel* panel = rootPanel();
    return panel ? panel->clipOffset().x : 0.0f;
}

int32_t ScrollView::Count() const {
    return _adapter ? _adapter->GetDataEntryCount() : 0;
}

// Offers the adapter a free cell of the entry's model type, or null when there is none, and
// returns what it gives back. The adapter and the recycler must be set. The cell isn't live yet:
// the caller has to place or recycle it, and must end its loop on null.
ScrollView::ContainerPtr ScrollView::GetCell(int32_t index, bool isMeasurePass) {
    ContainerPtr cell =
        _adapter->GetContainer(_recycler->RequestContainer(_adapter->GetModelType(index)), index, isMeasurePass);
    // An adapter that gives no cell would be asked for the same entry for ever.
    if (!cell)
        SDebug::LogError("[ScrollView] the adapter gave no cell for entry " + std::to_string(index) +
                             "; the list stops filling there",
                         this);
    return cell;
}

// The flag makes OnClipMove return early if these steps raise it; otherwise cells would be
// recycled and added halfway through the reset. The depth is kept.
void ScrollView::ResetPanelPosition() {
    _movingPanel = true;
    engine::Transform* t = transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({0.0f, 0.0f, p.z});
    if (engine::ui::Panel* panel = rootPanel()) panel->SetClipOffset({0.0f, 0.0f});
    _movingPanel = false;
}

// Starts the list over, even with the same adapter. The old cells are destroyed first, then the
// new recycler is made and given the cells prepared ahead, and the fill comes after that so it can
// use them.
void ScrollView::SetAdapter(std::shared_ptr<AbstractListAdapter> adapter) {
    if (_recycler) _recycler->Clear();
    const bool changed = adapter != _adapter;
    _adapter = std::move(adapter);
    // The subscription belongs to one adapter: setting the same one again keeps it, and a
    // different one replaces it.
    if (changed) _dataChangedDelegatesAdded = false;
    if (_adapter && !_dataChangedDelegatesAdded) {
        engine::Ref<ScrollView> self(this);
        _dataChanged =
            _adapter->onNotifyDataSetChanged.Subscribe(refparts::WhileAlive<&ScrollView::OnDataSetChanged>(*this));
        // The panel holds this callback, so it goes through a reference that is tested at each
        // call instead of a bare pointer to the view.
        if (engine::ui::Panel* panel = rootPanel())
            panel->onClipMove = [self](engine::ui::Panel&) {
                if (ScrollView* view = self.get()) view->OnClipMove();
            };
        _dataChangedDelegatesAdded = true;
    }
    _recycler = std::make_unique<Recycler>();
    // Free cells of the new list; made for another adapter, they go as its cells would.
    const bool ahead = !_cellsAhead.empty() && _aheadFor.lock() == _adapter;
    for (const ContainerPtr& cell : _cellsAhead)
        if (ahead)
            _recycler->RecycleContainer(cell);
        else if (engine::GameObject* instance = cell->prefabInstance.get())
            engine::Destroy(instance);
    _cellsAhead.clear();
    _aheadFor.reset();
    if (engine::ui::ScrollView* scroll = uiScrollView())
        scroll->movement = vertical() ? engine::ui::Movement::Vertical : engine::ui::Movement::Horizontal;
    FillFromIndex(0, 0.0f, ContainerPivot::Top);
    // After the fill, which changes the bounds.
    if (engine::ui::ScrollView* scroll = uiScrollView()) scroll->UpdateScrollbars(false);
}

// Works only until an adapter is set. `count` is the total wanted, whatever the cells' model
// types: with 3 made, a call for 5 makes 2 more. Cells made for another adapter are destroyed
// first.
void ScrollView::MakeCellsAhead(const std::shared_ptr<AbstractListAdapter>& adapter, int32_t modelType, int32_t count) {
    if (!adapter || _adapter) return;
    if (_aheadFor.lock() != adapter) {
        for (const ContainerPtr& cell : _cellsAhead)
            if (engine::GameObject* instance = cell->prefabInstance.get()) engine::Destroy(instance);
        _cellsAhead.clear();
        _aheadFor = adapter;
    }
    while (static_cast<int32_t>(_cellsAhead.size()) < count) {
        ContainerPtr cell = adapter->MakeContainer(modelType, transform());
        if (!cell) break;
        // RecycleContainer files a cell by its model type, so the type is set before SetAdapter
        // hands the cell over.
        cell->SetModelType(modelType);
        _cellsAhead.push_back(std::move(cell));
    }
}

// An index outside the list goes to the nearest entry: with 10 entries, 12 becomes 9 and -3
// becomes 0. The upper limit is applied first, so an empty list gives 0, which FillFromIndex then
// turns down. The offset counts only with the pivot None.
void ScrollView::SetSelection(int32_t positionIndex, ContainerPivot containerPivot, float offset) {
    if (!_adapter) {
        SDebug::LogError(gameObject()->name() + " : Set the adapter first.", gameObject());
        return;
    }
    const int32_t count = Count();
    int32_t index = positionIndex;
    if (index > count - 1) index = count - 1;
    if (index < 0) index = 0;
    FillFromIndex(index, offset, containerPivot);
    // Stops a drag's leftover momentum from carrying the view away from the chosen entry.
    if (engine::ui::ScrollView* scroll = uiScrollView()) scroll->SetCurrentMomentum(engine::Vector3::zero());
}

// Lays the view out around entry i. The cells get their edges and coordinates first, and one pass
// at the end moves them, so a cell that the snaps place again is moved once. An empty list or an
// index outside it returns before anything is changed, which leaves the cells in view as they are.
void ScrollView::FillFromIndex(int32_t i, float topOffset, ContainerPivot containerPivot) {
    const int32_t count = Count();
    if (!_adapter || !_recycler || count == 0 || i < 0 || i > count - 1) return;
    ResetForFill(i);
    const Clip c = ClipRegion();
    if (ContainerPtr cell = GetCell(i)) {
        PlaceFillCell(cell, i, PivotPlacement(*cell, containerPivot, topOffset, c), c, count);
        FillTowardEnd(count);
        FillTowardStart(count);
        SnapLastEntryToBottom(c, count);
        // After the bottom snap, so a short list is top-aligned.
        SnapFirstEntryToTop(c, count);
        FinishFill();
    }
    // Listeners run when the coordinates are settled but not yet applied to the cells.
    onPreLayout.Invoke();
    _recycler->SetActiveContainerPositions();
}

// The spring is stopped first, or it would go on pulling the panel after the reset. Both indices
// must be set before the bounds are worked out, since the measured mode counts the entries before
// _firstContainerDataIndex.
void ScrollView::ResetForFill(int32_t i) {
    if (engine::ui::ScrollView* scroll = uiScrollView()) scroll->DisableSpring();
    // The cells in view go to the free lists: the fill takes them back for its entries.
    _recycler->RecycleActiveContainers();
    ResetPanelPosition();
    _firstContainerDataIndex = i;
    _lastContainerDataIndex = i;
    CalculateVirtualRelativeWidgetBounds(_boundsCalculationMode);
}

// Works out where the pivot entry goes: `offset` is the distance from the view's start to the
// cell's start, x and y the place in the panel. The cell is measured first, as all of it rests on
// its size. In a vertical view 600 high, a cell of 100 gets offset 250 for Center and 500 for
// Bottom; with cy 0 and bounds centred on 0, Top gives y = 300 - 50 = 250 and Bottom -250.
ScrollView::Placement ScrollView::PivotPlacement(Container& cell, ContainerPivot containerPivot, float topOffset,
                                                 const Clip& c) {
    cell.isMeasured = false;
    cell.Measure(true);
    const float w = cell.width, h = cell.height;
    const float ccx = cell.bounds.center().x, ccy = cell.bounds.center().y;
    Placement p;
    p.centreX = ccx;
    switch (containerPivot) {
    case ContainerPivot::Top:
        p.y = c.cy + c.ch / 2 - h / 2 - ccy;
        p.x = c.cx - c.cw / 2 + w / 2 + ccx;
        break;
    case ContainerPivot::None:
        p.offset = topOffset;
        p.y = c.cy + c.ch / 2 - h / 2 - ccy - topOffset;
        p.x = c.cx - c.cw / 2 + w / 2 + ccx + topOffset;
        break;
    case ContainerPivot::Center:
        p.offset = vertical() ? (c.ch - h) / 2 : (c.cw - w) / 2;
        break;
    case ContainerPivot::Bottom:
        p.offset = vertical() ? c.ch - h : c.cw - w;
        p.y = c.cy - c.ch / 2 + h / 2 - ccy;
        p.x = c.cx + c.cw / 2 - w / 2 + ccx;
        break;
    }
    return p;
}

// Makes the pivot entry the one live cell, from which the fills in both directions take their
// positions. Its far edge includes the padding, so the next cell's near edge equals it. Across the
// list the cell is centred on the clip.
void ScrollView::PlaceFillCell(const ContainerPtr& cell, int32_t i, Placement p, const Clip& c, int32_t count) {
    const float a = p.offset;
    const float w = cell->width, h = cell->height;
    if (vertical()) {
        p.x = c.cx;
        cell->top = a;
        cell->bottom = a + h + padV();
        cell->left = 0.0f;
        cell->right = w;
    } else {
        p.y = c.cy;
        cell->top = 0.0f;
        cell->bottom = h;
        cell->left = a;
        cell->right = a + w + padH();
    }
    cell->coordinates = {p.x, p.y};
    cell->SetModelType(_adapter->GetModelType(i));
    cell->SetParent(transform());
    // The box starts on the view's start edge, so it moves by the same offset as the cell; further
    // along a vertical list means a smaller y.
    _bounds.ShiftAlong(vertical(), vertical() ? -a : a + p.centreX);

    _firstContainerDataIndex = i - 1;
    _lastContainerDataIndex = i + 1;
    cell->positionIndex = i;
    // An endless list joins its ends: with 5 entries, placing entry 4 makes 0 the next one, and
    // placing entry 0 makes 4 the one before.
    if (infinite()) {
        if (_firstContainerDataIndex < 0) _firstContainerDataIndex = count - 1;
        if (_lastContainerDataIndex == count) _lastContainerDataIndex = 0;
    }
    _recycler->AddToEndOfActiveContainers(cell);
}

// Closes a gap below the last entry by laying the view out again from that entry upwards. In a
// view of 600 with the last cell ending at 450, the content and the box go down by 150. The fill
// has placed a cell by now, so LastContainer is there to read.
void ScrollView::SnapLastEntryToBottom(const Clip& c, int32_t count) {
    // The list ends inside the view: its last entry goes on the bottom edge.
    if (!(vertical() && !infinite() && _lastContainerDataIndex == count && _recycler->LastContainer()->bottom < c.ch))
        return;
    // Read before recycling, because the same cell may come back for another entry with new
    // coordinates.
    const float y0 = _recycler->LastContainer()->coordinates.y;
    _recycler->RecycleActiveContainers();
    _firstContainerDataIndex = count - 1;
    _lastContainerDataIndex = count - 1;
    ContainerPtr last = GetCell(count - 1);
    // Without a cell the live list stays empty, which the later steps of the fill test for.
    if (!last) return;
    last->isMeasured = false;
    last->Measure(true);
    const float yy = c.cy - c.ch / 2 + last->height / 2 - last->bounds.center().y;
    last->coordinates = {c.cx, yy};
    last->bottom = c.ch;
    last->top = c.ch - last->height;
    last->positionIndex = count - 1;
    last->SetModelType(_adapter->GetModelType(count - 1));
    last->SetParent(transform());
    _recycler->AddToEndOfActiveContainers(last);
    // Nothing follows the last entry, so the remaining room is filled towards the start.
    _firstContainerDataIndex = count - 2;
    _lastContainerDataIndex = count;
    FillTowardStart(count);
    _bounds.ShiftAlong(true, -(y0 - yy));
}

// Closes a gap above entry 0, which the bottom snap leaves when the whole list is shorter than the
// view. Three cells of 100 without padding in a view of 600 then span 300 to 600; they are laid
// out again from 0 to 300 and the box goes up by 300.
void ScrollView::SnapFirstEntryToTop(const Clip& c, int32_t count) {
    // The list starts inside the view: its first entry goes on the top edge.
    if (!(vertical() && !infinite() && _recycler->HasActiveContainers() && _firstContainerDataIndex < 0 &&
          _recycler->FirstContainer()->top > 0))
        return;
    const float y0 = _recycler->FirstContainer()->coordinates.y;
    _recycler->RecycleActiveContainers();
    _firstContainerDataIndex = 0;
    _lastContainerDataIndex = 0;
    ContainerPtr first = GetCell(0);
    if (!first) return;
    first->isMeasured = false;
    first->Measure(true);
    const float yy = c.cy + c.ch / 2 - first->height / 2 - first->bounds.center().y;
    first->coordinates = {c.cx, yy};
    first->top = 0.0f;
    first->bottom = first->height;
    first->positionIndex = 0;
    first->SetModelType(_adapter->GetModelType(0));
    first->SetParent(transform());
    _recycler->AddToEndOfActiveContainers(first);
    _firstContainerDataIndex = -1;
    _lastContainerDataIndex = 1;
    FillTowardEnd(count);
    _bounds.ShiftAlong(true, -(y0 - yy));
}

// Notes how far the list has been reached on both sides, so that scrolling lengthens the box for
// new entries and not for those passed before.
void ScrollView::FinishFill() {
    _currentMaxListCount = _lastContainerDataIndex;
    _currentMinListCount = _firstContainerDataIndex;
    if (_boundsCalculationMode != BoundsCalculationMode::Incremental || !_recycler->HasActiveContainers()) return;
    CalculateVirtualRelativeWidgetBounds(BoundsCalculationMode::Incremental);
    const Container* first = _recycler->FirstContainer();
    // SetFromLive puts the box at the view's start, but the first cell may begin ahead of it: with
    // a top of -40 the box moves up by 40.
    _bounds.ShiftAlong(vertical(), vertical() ? -first->top : first->left);
}

// Adds cells until the last one reaches the view's end. With a view of 600 and steps of 110 from
// 0, the cells end at 110, 220 and so on to 660, which makes six. In an endless list the index
// wraps to 0, so a list shorter than the view repeats its entries.
void ScrollView::FillTowardEnd(int32_t count) {
    const float extent = vertical() ? ClipRegion().ch : ClipRegion().cw;
    while (_lastContainerDataIndex < count && _recycler->HasActiveContainers()) {
        const Container* last = _recycler->LastContainer();
        if (!((vertical() ? last->bottom : last->right) < extent)) break;
        ContainerPtr cell = GetCell(_lastContainerDataIndex);
        if (!cell) break;
        AppendContainer(_lastContainerDataIndex, cell, false);
        if (infinite() && _lastContainerDataIndex == count) _lastContainerDataIndex = 0;
    }
}

// Adds cells until the first one starts at 0 or ahead of it. From a cell at 250 with steps of 110
// the tops become 140, 30 and -80, so three are added.
void ScrollView::FillTowardStart(int32_t count) {
    while (_firstContainerDataIndex >= 0 && _recycler->HasActiveContainers()) {
        const Container* first = _recycler->FirstContainer();
        if (!((vertical() ? first->top : first->left) > 0.0f)) break;
        ContainerPtr cell = GetCell(_firstContainerDataIndex);
        if (!cell) break;
        PrependContainer(_firstContainerDataIndex, cell, false);
        if (infinite() && _firstContainerDataIndex < 0) _firstContainerDataIndex = count - 1;
    }
}

// Sets the cell against the last live one, which must be read before the new cell joins the list.
// With the last at y 250 and 100 high, padV 10, a new height of 60 and bounds centred on 0, y is
// 250 - 10 - 80 = 160. A fill passes setPosition false and moves the cells later; scrolling passes
// true. Wrapping the index is left to the caller.
void ScrollView::AppendContainer(int32_t position, const ContainerPtr& cell, bool setPosition) {
    cell->positionIndex = position;
    cell->SetModelType(_adapter->GetModelType(position));
    cell->SetParent(transform());
    cell->Measure(true);
    const float w = cell->width, h = cell->height;
    const float ccx = cell->bounds.center().x, ccy = cell->bounds.center().y;
    if (const Container* last = _recycler->LastContainer()) {
        _nextAppendPosition = {last->coordinates.x + padH() + (w + last->width) / 2 + last->bounds.center().x - ccx,
                               last->coordinates.y - padV() - (h + last->height) / 2 + last->bounds.center().y - ccy};
        cell->top = last->bottom;
        cell->bottom = last->bottom + h + padV();
        cell->left = last->right;
        cell->right = last->right + w + padH();
    }
    const Clip c = ClipRegion();
    cell->coordinates =
        vertical() ? engine::Vector2{c.cx, _nextAppendPosition.y} : engine::Vector2{_nextAppendPosition.x, c.cy};
    _recycler->AddToEndOfActiveContainers(cell);
    ++_lastContainerDataIndex;
    if (setPosition) cell->SetPosition();
}

// The mirror of AppendContainer, with the new cell's own padding between it and the first one:
// before a top of 0, a cell of 100 with padV 10 gets top -110 and bottom 0. Without a live cell it
// returns with the index unchanged, so the loops that call it check for one beforehand.
void ScrollView::PrependContainer(int32_t position, const ContainerPtr& cell, bool setPosition) {
    const Container* first = _recycler->FirstContainer();
    if (!first) return;
    cell->positionIndex = position;
    cell->SetModelType(_adapter->GetModelType(position));
    cell->SetParent(transform());
    cell->Measure(true);
    const float w = cell->width, h = cell->height;
    const float ccx = cell->bounds.center().x, ccy = cell->bounds.center().y;
    _nextPrependPosition = {first->coordinates.x - padH() - (first->width + w) / 2 - ccx + first->bounds.center().x,
                            first->coordinates.y + padV() + (first->height + h) / 2 - ccy + first->bounds.center().y};
    cell->bottom = first->top;
    cell->top = first->top - h - padV();
    cell->right = first->left;
    cell->left = first->left - w - padH();
    const Clip c = ClipRegion();
    cell->coordinates =
        vertical() ? engine::Vector2{c.cx, _nextPrependPosition.y} : engine::Vector2{_nextPrependPosition.x, c.cy};
    _recycler->AddToBeginningOfActiveContainers(cell);
    --_firstContainerDataIndex;
    if (setPosition) cell->SetPosition();
}

// The view's far edge is the scroll distance plus its extent. With ch 600 and padV 10, a last
// bottom of 660 calls for another cell once the distance passes 70.
bool ScrollView::ShouldAppendContainer(const Container& last) {
    const float s = ScrollDistance();
    const Clip c = ClipRegion();
    return vertical() ? s + c.ch - padV() > last.bottom : s + c.cw > last.right;
}

// In a vertical list the entry before ends padV ahead of the first cell's top, padding left out.
// With a top of 110 and padV 10 it is called for when the distance falls below 100.
bool ScrollView::ShouldPrependContainer(const Container& first) {
    const float s = ScrollDistance();
    return vertical() ? s + padV() < first.top : s < first.left;
}

// A vertical cell's bottom includes its padding, so at distance 200 with padV 10 a bottom of 205
// is out: the cell itself ends at 195. At the far side the limit lies beyond the one for adding:
// with the view's end at 600 and bounds centred on 0, a cell is added with its top under 590 and
// dropped past 610, so small moves don't add and drop it in turn.
bool ScrollView::ShouldRecycleContainer(const Container& cell) {
    const float s = ScrollDistance();
    const Clip c = ClipRegion();
    if (vertical()) return cell.bottom < s + padV() || s + c.ch - cell.bounds.center().y + padV() < cell.top;
    return s > cell.right || s + c.cw - cell.bounds.center().x < cell.left;
}

// Runs both passes whatever the direction of the move; the one with nothing to do ends at its
// tests.
void ScrollView::OnClipMove() {
    if (!_adapter || !_recycler || _movingPanel) return;
    const int32_t count = Count();
    HandleScrollUp(count);
    HandleScrollDown(count);
    // The endless box is three views long, so centring it on the clip offset keeps a view's length
    // free on either side and the end is not reached.
    if (infinite()) {
        const engine::ui::Panel* panel = rootPanel();
        const engine::Vector2 offset = panel ? panel->clipOffset() : engine::Vector2{0.0f, 0.0f};
        _bounds.CentreAlong(vertical(), vertical() ? offset.y : offset.x);
    }
}

// Drops cells that left at the start, then adds entries at the end. One cell is kept however far
// the panel jumped, because AppendContainer and PrependContainer take their positions from a live
// neighbour.
void ScrollView::HandleScrollUp(int32_t count) {
    if (!_recycler->HasActiveContainers()) return;
    while (_recycler->FirstContainer() != _recycler->LastContainer() &&
           ShouldRecycleContainer(*_recycler->FirstContainer())) {
        // Read before recycling: the dropped entry is now the next one to add at the start.
        _firstContainerDataIndex = _recycler->FirstContainer()->positionIndex;
        _recycler->RecycleContainer(_recycler->activeContainers.front());
        _nextPrependPosition = _recycler->FirstContainer()->coordinates;
    }
    while (_lastContainerDataIndex < count && ShouldAppendContainer(*_recycler->LastContainer())) {
        ContainerPtr cell = GetCell(_lastContainerDataIndex);
        if (!cell) break;
        AppendContainer(_lastContainerDataIndex, cell, true);
        // True when this entry is reached for the first time since the fill. The index has already
        // moved on, so with 10 entries, adding entry 9 makes it 10; no entry follows and GrowAtEnd
        // leaves the padding out.
        if (_lastContainerDataIndex > _currentMaxListCount) {
            if (_boundsCalculationMode == BoundsCalculationMode::Incremental)
                _bounds.GrowAtEnd(*cell, _lastContainerDataIndex <= count - 1, shape());
            _currentMaxListCount = _lastContainerDataIndex;
        }
    }
    // Wrapped after the loop, so one pass adds nothing beyond the last entry and the next clip
    // move goes on from 0.
    if (infinite() && _lastContainerDataIndex == count) _lastContainerDataIndex = 0;
}

// The same work from the other end: cells past the view's end are dropped, the last dropped entry
// becomes the next to append, and entries are added at the start. The box grows when the index
// falls below the lowest one reached since the fill.
void ScrollView::HandleScrollDown(int32_t count) {
    if (!_recycler->HasActiveContainers()) return;
    while (_recycler->LastContainer() != _recycler->FirstContainer() &&
           ShouldRecycleContainer(*_recycler->LastContainer())) {
        _lastContainerDataIndex = _recycler->LastContainer()->positionIndex;
        _recycler->RecycleContainer(_recycler->activeContainers.back());
        _nextAppendPosition = _recycler->LastContainer()->coordinates;
    }
    while (_firstContainerDataIndex >= 0 && ShouldPrependContainer(*_recycler->FirstContainer())) {
        ContainerPtr cell = GetCell(_firstContainerDataIndex);
        if (!cell) break;
        PrependContainer(_firstContainerDataIndex, cell, true);
        if (_firstContainerDataIndex < _currentMinListCount) {
            if (_boundsCalculationMode == BoundsCalculationMode::Incremental) _bounds.GrowAtStart(*cell, shape());
            _currentMinListCount = _firstContainerDataIndex;
        }
    }
    if (infinite() && _firstContainerDataIndex < 0) _firstContainerDataIndex = count - 1;
}

// In the measured mode this goes through the whole list at each fill, so its cost grows with the
// entry count. The incremental mode takes the live cells alone, and an endless list needs no
// measuring.
void ScrollView::CalculateVirtualRelativeWidgetBounds(BoundsCalculationMode mode) {
    const Clip c = ClipRegion();
    if (mode == BoundsCalculationMode::Incremental) {
        _bounds.SetFromLive(_recycler->activeContainers, c, shape());
        return;
    }
    if (infinite()) {
        _bounds.SetEndless(c, vertical());
        return;
    }
    const int32_t count = Count();
    // The index may be -1 or the count, when no entry is left on that side; `before` then stays 0.
    // With entry 3 at the view's start and steps of 110 it comes to 330.
    const bool firstInList = _firstContainerDataIndex >= 0 && _firstContainerDataIndex < count;
    float total = 0.0f, before = 0.0f, depth = 0.0f;
    for (int32_t k = 0; k < count; ++k) {
        ContainerPtr cell = GetCell(k, true);
        if (!cell) break;
        cell->SetModelType(_adapter->GetModelType(k));
        cell->Measure(true);
        cell->SetParent(transform());
        const float step = vertical() ? cell->height + padV() : cell->width + padH();
        total += step;
        if (firstInList && k < _firstContainerDataIndex) before += step;
        depth += cell->bounds.size().z;
        // Given back straight away, so the next entry of the same model type can be measured in
        // the same cell. The type has to be set by now, as it picks the free list.
        _recycler->RecycleContainer(cell);
    }
    _bounds.SetWhole(c, shape(), total, before, depth);
}

// FillFromIndex leaves the old cells in place when the count is 0, so an emptied list has to go
// through ClearList.
void ScrollView::OnDataSetChanged(int32_t selection) {
    if (Count() > 0)
        SetSelection(selection, ContainerPivot::Top, 0.0f);
    else
        ClearList();
    if (engine::ui::ScrollView* scroll = uiScrollView()) scroll->UpdateScrollbars(false);
    ResetPanelPosition();
}

// Destroys the cells but keeps the adapter and its subscription, so the next change notice can
// fill the list again.
void ScrollView::ClearList() {
    if (engine::ui::ScrollView* scroll = uiScrollView()) scroll->DisableSpring();
    _firstContainerDataIndex = 0;
    _lastContainerDataIndex = 0;
    _nextAppendPosition = {0.0f, 0.0f};
    _nextPrependPosition = {0.0f, 0.0f};
    ResetPanelPosition();
    if (_recycler) _recycler->Clear();
}

void ScrollView::SmoothScrollToItem(engine::Transform* target, ContainerPivot containerPivot,
                                    std::function<void()> onFinished) {
    _motion.SmoothScrollToItem(target, containerPivot, std::move(onFinished));
}

// The indices are passed as they stand now. For an entry outside the list, or before an adapter is
// set, nothing moves and onFinished is not called.
void ScrollView::SmoothScrollToIndex(int32_t dataIndex, ContainerPivot containerPivot,
                                     std::function<void()> onFinished) {
    if (!_adapter || !_recycler) return;
    const int32_t count = Count();
    if (dataIndex < 0 || dataIndex >= count) {
        SDebug::LogError("[ScrollView] no entry " + std::to_string(dataIndex) + " to scroll to in a list of " +
                             std::to_string(count),
                         this);
        return;
    }
    _motion.SmoothScrollToIndex(dataIndex, containerPivot,
                                {*_recycler, count, _firstContainerDataIndex, _lastContainerDataIndex},
                                std::move(onFinished));
}

// The borrowed cell doesn't join the live list and goes back to the free ones before the return.
// The step includes the padding, like the distance between the edges of neighbouring cells.
std::optional<float> ScrollView::MeasureStep(int32_t index) {
    ContainerPtr cell = GetCell(index);
    if (!cell) return std::nullopt;
    cell->SetModelType(_adapter->GetModelType(index));
    cell->Measure(true);
    cell->SetParent(transform());
    const float step = vertical() ? cell->height + padV() : cell->width + padH();
    _recycler->RecycleContainer(cell);
    return step;
}

// Passes the pointer by reference, so the routine reads whichever recycler the view holds when it
// first runs; the view must still exist at that moment.
engine::Routine ScrollView::AnimateSwapPositions(int32_t dataPosition1, int32_t dataPosition2, float time,
                                                 std::function<void()> onComplete) {
    return ListMotion::AnimateSwapPositions(_recycler, dataPosition1, dataPosition2, time, std::move(onComplete));
}

void ScrollView::Recenter() {
    if (ICenterOnChild* center = centerOnChild()) center->Recenter();
}

// Sends the panel back to the origin, where a fill leaves it, by reusing its spring; without a
// spring component nothing happens.
void ScrollView::CancelLoading() {
    if (auto* spring = GetComponent<engine::ui::SpringPanel>()) {
        spring->target = engine::Vector3::zero();
        spring->SetEnabled(true);
    }
}

// Null before an adapter is set or when no cell is live. The recycler keeps ownership and may give
// the cell to another entry later, so the pointer is not for keeping.
Container* ScrollView::GetFirstVisibleContainerOnScreen() const {
    return _recycler ? _recycler->FirstContainer() : nullptr;
}

} // namespace UI::TScrollView
