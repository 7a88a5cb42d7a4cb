/*
 * Builds and drives a scrolling row of hoverboard previews. Build asks the preview factory for
 * each board's model and adds an overlay and a grid cell; with both templates set, one number
 * stands for the same board in _scrollBoards, _boardHelpers and _boardIndices. From then on the
 * clipping panel's position decides scale, overlay distance and which entries are active. A
 * rebuild that keeps the turns goes RememberTurns, Destroy, Build, RestoreTurns, since the kept
 * turns outlive Destroy while the lists do not.
 */
#include "ui/menus/boards/BoardStrip.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Panel.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/helpers/OverlayIndex.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/boards/HoverboardOverlayHelper.h"

#include <boost/describe/enum_to_string.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace UI::Screens {

using namespace BoardScreenInternal;
using Menus::HoverboardModelPreviewFactory;

namespace {

constexpr float kRadiansToDegrees = 57.2957795f;

// "{0:000}{1}": the cell number in three digits, then the name.
std::string CellName(int32_t index, std::string_view name) {
    // Pads with zeros to three digits and lets longer numbers run on: 7 gives 007, 1234 gives
    // 1234. Sixteen bytes hold any int32_t with its sign and terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", index);
    return std::string(digits) + std::string(name);
}

// The centred cell by the nearest integer, ties to the even cell.
int32_t NearestCell(float x, float cellWidth) {
    // With cells 200 wide, x = 500 gives 2.5 and so cell 2, while x = 700 gives 3.5 and so cell 4,
    // under the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(x / cellWidth));
}

// Detaching comes before engine::Destroy so that the parent's childCount drops at once; the loop
// over the grid in BoardStrip::Destroy counts on that to end. An object already gone is skipped.
void TearDown(engine::GameObject* object) {
    if (!engine::IsAlive(object)) return;
    object->SetActive(false);
    object->transform()->SetParent(nullptr, false);
    engine::Destroy(object);
}

} // namespace

// Appends to the lists while i starts at 0, so the strip has to be empty, as Destroy leaves it,
// and the cell width set, because the models are placed by it. A missing factory, anchor, overlay
// parent or grid stops the loop before anything is made.
void BoardStrip::Build(const BoardList& boards) {
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    engine::GameObject* anchor = _widgets.scrollAnchor.get();
    engine::GameObject* overlays = _widgets.overlayParent.get();
    engine::ui::Grid* grid = _widgets.scrollGrid.get();
    int32_t i = 0;
    for (const auto& [id, record] : boards) {
        if (!factory || !anchor || !overlays || !grid) break;
        engine::GameObject* root = factory->GetHoverboardModelPreview(record->boardModelName, id);
        if (!root) continue; // no model, overlay or cell; the next board takes this cell
        root->SetName(CellName(i, record->name));
        BoardState state;
        state.boardId = id;
        state.boardRoot = engine::Ref<engine::GameObject>(root);
        engine::Transform* rootTransform = root->transform();
        // The factory hangs the board under a plain wrapper, so the wrapper takes position and
        // scale while its first child is what SpinBoard and EaseBoardsBack turn.
        state.boardTransform = engine::Ref<engine::Transform>(
            rootTransform->childCount() > 0 ? rootTransform->GetChild(0) : rootTransform);
        state.defaultRotation = factory->GetHoverboardDefaultRotation(record->boardModelName);
        _scrollBoards.push_back(state);
        rootTransform->SetParent(anchor->transform(), false);
        rootTransform->SetLocalPosition({static_cast<float>(i) * _cellWidth, 0, 50});
        rootTransform->SetLocalScale({DEFAULT_SCALE_FACTOR, DEFAULT_SCALE_FACTOR, DEFAULT_SCALE_FACTOR});
        rootTransform->SetLocalEulerAngles({53, 183, 360});
        if (engine::GameObject* overlayTemplate = _widgets.scroll2DElements.get()) {
            engine::GameObject* overlay = engine::Instantiate(overlayTemplate, overlays->transform(), false);
            overlay->SetName(CellName(i, record->name));
            overlay->SetActive(true);
            auto* helper = overlay->GetComponent<HoverboardOverlayHelper>();
            if (!helper) helper = overlay->AddComponent<HoverboardOverlayHelper>();
            _boardHelpers.push_back(engine::Ref<HoverboardOverlayHelper>(helper));
            helper->Init(i, id, rootTransform);
        }
        if (engine::GameObject* cellTemplate = _widgets.dummyObject.get()) {
            engine::GameObject* cell = engine::Instantiate(cellTemplate, grid->transform(), false);
            cell->SetActive(true);
            auto* index = cell->GetComponent<OverlayIndex>();
            if (!index) index = cell->AddComponent<OverlayIndex>();
            index->SetIndex(i);
            _boardIndices.push_back(engine::Ref<OverlayIndex>(index));
            cell->SetName(CellName(i, boost::describe::enum_to_string(id, "")));
        }
        ++i;
    }
    if (anchor) Utility::SetLayerRecursively(anchor->transform(), BOARD_MODEL_LAYER);
    if (overlays) Utility::SetLayerRecursively(overlays->transform(), BOARD_OVERLAY_LAYER);
    if (grid) grid->Reposition();
}

// Turns are world rotations keyed by board, so they find their model again even if its number
// changes in the rebuild.
void BoardStrip::RememberTurns() {
    for (const BoardState& state : _scrollBoards)
        if (engine::Transform* t = state.boardTransform.get()) _previousBoardQuaternions[state.boardId] = t->rotation();
}

void BoardStrip::RestoreTurns() {
    for (BoardState& state : _scrollBoards) {
        auto kept = _previousBoardQuaternions.find(state.boardId);
        if (kept != _previousBoardQuaternions.end())
            if (engine::Transform* t = state.boardTransform.get()) t->SetRotation(kept->second);
    }
}

void BoardStrip::Destroy() {
    for (const BoardState& state : _scrollBoards)
        TearDown(state.boardRoot.get());
    _scrollBoards.clear();
    for (const engine::Ref<HoverboardOverlayHelper>& helper : _boardHelpers)
        if (HoverboardOverlayHelper* h = helper.get()) TearDown(h->gameObject());
    _boardHelpers.clear();
    for (const engine::Ref<OverlayIndex>& cell : _boardIndices)
        if (OverlayIndex* c = cell.get()) TearDown(c->gameObject());
    _boardIndices.clear();
    if (engine::ui::Grid* grid = _widgets.scrollGrid.get()) {
        engine::Transform* t = grid->transform();
        while (t->childCount() > 0)
            TearDown(t->GetChild(t->childCount() - 1)->gameObject());
    }
    if (engine::GameObject* anchor = _widgets.scrollAnchor.get()) {
        const engine::Vector3 p = anchor->transform()->localPosition();
        anchor->transform()->SetLocalPosition({0, p.y, p.z});
    }
    if (engine::GameObject* panel = _widgets.clippingPanel.get()) {
        // ScrollX reads this panel, so zero here is the start of the scroll. The cached scroll
        // positions are not touched, so the first ScaleScrollModels after a rebuild needs
        // forceUpdate to be sure of scaling the new models.
        panel->transform()->SetLocalPosition({});
        if (auto* clip = panel->GetComponent<engine::ui::Panel>()) clip->SetClipOffset({0, 0});
        if (auto* spring = panel->GetComponent<engine::ui::SpringPanel>()) engine::DestroyImmediate(spring);
    }
}

OverlayIndex* BoardStrip::CellOf(BoardId board) const {
    // By the board itself: a board the factory skipped has no cell, and the cells
    // after it are numbered without it.
    for (size_t i = 0; i < _scrollBoards.size() && i < _boardIndices.size(); ++i)
        if (_scrollBoards[i].boardId == board) return _boardIndices[i].get();
    return nullptr;
}

std::optional<size_t> BoardStrip::CellIndexOf(const UI::CenterOnChild* centerer) const {
    engine::GameObject* selected = centerer ? centerer->selectedObject() : nullptr;
    OverlayIndex* cell = selected ? selected->GetComponent<OverlayIndex>() : nullptr;
    if (!cell || cell->index() < 0) return std::nullopt;
    return static_cast<size_t>(cell->index());
}

std::optional<size_t> BoardStrip::CentredIndex(const UI::CenterOnChild* centerer) const {
    const std::optional<size_t> index = CellIndexOf(centerer);
    if (!index || *index >= Count()) return std::nullopt;
    return index;
}

// The index is not checked here; it has to come from CentredIndex or otherwise be below the
// overlay count.
Info::Boards::BoardId BoardStrip::BoardAt(size_t index, BoardId fallback) const {
    HoverboardOverlayHelper* helper = _boardHelpers[index].get();
    return helper ? helper->GetBoardType() : fallback;
}

void BoardStrip::MarkSelected(size_t index) {
    for (size_t i = 0; i < Count(); ++i)
        if (HoverboardOverlayHelper* helper = _boardHelpers[i].get()) {
            if (i == index)
                helper->SelectedInMenu();
            else
                helper->RefreshSelected(false);
        }
}

void BoardStrip::SpinBoard(size_t index, float deltaTime) {
    if (engine::Transform* spun = _scrollBoards[index].boardTransform.get())
        spun->SetRotation(engine::Quaternion::AngleAxis(-deltaTime * kRadiansToDegrees, spun->right()) *
                          spun->rotation());
}

void BoardStrip::EaseBoardsBack(size_t index, float deltaTime) {
    for (size_t i = 0; i < _scrollBoards.size(); ++i) {
        if (i == index) continue;
        engine::Transform* t = _scrollBoards[i].boardTransform.get();
        if (!t) continue;
        engine::Transform* parent = t->parent();
        // defaultRotation is local to the wrapper while SetRotation takes a world rotation, hence
        // the parent's rotation in front. Lerp by deltaTime covers a share of what remains: 0.02
        // closes about two percent per call, so the turn slows down near the rest.
        const engine::Quaternion target =
            (parent ? parent->rotation() : engine::Quaternion::identity()) * _scrollBoards[i].defaultRotation;
        t->SetRotation(engine::Quaternion::Lerp(t->rotation(), target, deltaTime));
    }
}

bool BoardStrip::Lists(const BoardList& boards) const {
    // The size test comes first, so the index below stays within _boardHelpers. An overlay that is
    // gone counts as a difference.
    bool current = _boardHelpers.size() == boards.size();
    for (size_t i = 0; current && i < boards.size(); ++i) {
        HoverboardOverlayHelper* helper = _boardHelpers[i].get();
        current = helper && helper->GetBoardType() == boards[i].first;
    }
    return current;
}

float BoardStrip::ScrollX() const {
    engine::GameObject* panel = _widgets.clippingPanel.get();
    return panel ? std::fabs(panel->transform()->localPosition().x) : 0.0f;
}

// Entries can be null when an overlay is gone; they are kept so that positions still match the
// strip's numbers.
std::vector<HoverboardOverlayHelper*> BoardStrip::overlays() const {
    std::vector<HoverboardOverlayHelper*> list;
    for (const engine::Ref<HoverboardOverlayHelper>& helper : _boardHelpers)
        list.push_back(helper.get());
    return list;
}

void BoardStrip::ScaleScrollModels(bool forceUpdate) {
    const float x = ScrollX();
    if (x == _cachedScrollPosition && !forceUpdate) return;
    if (_cellWidth <= 0) return;
    const int32_t c = NearestCell(x, _cellWidth);
    // The distance is measured from the last scaling and not from the last call, so slow scrolling
    // in small steps still adds up to a rescale.
    const bool rescale = forceUpdate || std::fabs(x - _cachedScaleScrollPosition) > SCALE_SCROLL_TOLERANCE;
    const int32_t count = static_cast<int32_t>(std::min(_scrollBoards.size(), _boardHelpers.size()));
    // The upper end is exclusive: with c = 10 and enough boards, cells 6 to 13 are visited.
    for (int32_t i = std::max(0, c - SCALE_MODEL_COUNT); i < std::min(count, c + SCALE_MODEL_COUNT); ++i) {
        const float d = std::fabs(x - static_cast<float>(i) * _cellWidth) / (1.5f * _cellWidth);
        if (rescale) {
            // A smooth step from focused to default size over one and a half cells. With cells 200
            // wide and x = 200, cell 1 has d = 0 and scale 10, cell 0 has d = 0.667 and scale
            // about 7.78, and cell 3 is clamped to 1 and gets 7.
            const float t = std::clamp(d, 0.0f, 1.0f);
            const float s =
                FOCUSED_SCALE_FACTOR + (DEFAULT_SCALE_FACTOR - FOCUSED_SCALE_FACTOR) * (t * t * (3 - 2 * t));
            if (engine::GameObject* root = _scrollBoards[static_cast<size_t>(i)].boardRoot.get())
                root->transform()->SetLocalScale({s, s, s});
            _cachedScaleScrollPosition = x;
        }
        if (HoverboardOverlayHelper* helper = _boardHelpers[static_cast<size_t>(i)].get())
            helper->SetCurrentDistFromCenter(d);
        // Noted inside the loop, so a call that visits no cell leaves the position open and the
        // next call looks again.
        _cachedScrollPosition = x;
    }
}

void BoardStrip::UpdateBoardEnabledState() {
    if (_cellWidth <= 0) return;
    const int32_t c = NearestCell(ScrollX(), _cellWidth);
    for (size_t i = 0; i < _scrollBoards.size(); ++i) {
        // With c = 6, boards 2 to 10 are on, and their overlays follow the same answer.
        const bool on = std::abs(static_cast<int32_t>(i) - c) <= SCROLL_BOARD_VISIBILITY_COUNT;
        if (engine::GameObject* root = _scrollBoards[i].boardRoot.get(); root && root->activeSelf() != on)
            root->SetActive(on);
        if (i < _boardHelpers.size())
            if (HoverboardOverlayHelper* helper = _boardHelpers[i].get();
                helper && helper->gameObject()->activeSelf() != on)
                helper->gameObject()->SetActive(on);
    }
}

} // namespace UI::Screens
