/*
 * Keeps two slots of mission records and cells, and picks the current one by whether a counter is
 * even or odd. RefreshMissionInfos fills both slots from the missions manager,
 * CreateNewMissionCells builds cells from the current slot's records, and AnimateNewMissionSet
 * advances the counter so that the slot holding the next set becomes the shown one. The set-up and
 * a refresh of the records have to come before cells are made, because the cells take whatever the
 * slot holds then.
 */
#include "ui/rewards/challenges/missions/MissionCellSets.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/challenges/missions/CellSlide.h"
#include "ui/rewards/challenges/missions/MissionCell.h"

namespace challenges {

namespace {

void SetLocalX(engine::Transform* t, float x) {
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

void DestroyCells(const std::vector<engine::Ref<MissionCellSets::MissionCell>>& cells) {
    for (const engine::Ref<MissionCellSets::MissionCell>& cell : cells)
        if (MissionCellSets::MissionCell* c = cell.get()) engine::Destroy(c->gameObject());
}

} // namespace

void MissionCellSets::Configure(engine::GameObject* cellTemplate,
                                const std::array<engine::Ref<UI::Generic::Layout::Layout>, 2>& layouts,
                                CellSetup setup) {
    _cellTemplate = cellTemplate;
    _layouts = layouts;
    _setup = std::move(setup);
}

// Counts from the records of the last RefreshMissionInfos, so a mission finished since then is not
// included until the next refresh.
int32_t MissionCellSets::CompletedInCurrentSet() const {
    int32_t complete = 0;
    for (const MissionInfo& info : _missionInfos[GetCurrentSetIndex()])
        complete += info.complete ? 1 : 0;
    return complete;
}

void MissionCellSets::RefreshMissionInfos() {
    MissionsManager& missions = MissionsManager::Instance();
    _missionInfos[GetCurrentSetIndex()] = missions.GetMissionInfo();
    _missionInfos[GetOtherSetIndex()] = missions.GetNextMissionInfos();
}

void MissionCellSets::CreateNewMissionCells() {
    const int32_t current = GetCurrentSetIndex();
    // This drops the handles only; it does not destroy the cells. With no layout or template the
    // slot stays empty.
    _missionCells[current] = {};
    UI::Generic::Layout::Layout* layout = _layouts[static_cast<size_t>(current)].get();
    if (!layout || !_cellTemplate) return;
    for (int32_t n = 0; n < MISSION_COUNT_IN_SET; ++n) {
        engine::GameObject* object = engine::Instantiate(_cellTemplate.get(), layout->transform());
        object->SetActive(true);
        MissionCell* cell = object->GetComponent<MissionCell>();
        MissionCellPayload payload;
        payload.headerHeight = _setup.headerHeight;
        payload.cellHeight = _setup.cellHeight;
        payload.missionIndex = n;
        payload.missionInfo = _missionInfos[static_cast<size_t>(current)][static_cast<size_t>(n)];
        payload.source = _setup.source;
        payload.onMissionCellAnimationComplete = _setup.onMissionCellAnimationComplete;
        cell->Init(std::move(payload));
        _missionCells[current].push_back(cell);
    }
    // Again next frame, once the new cells' widgets have their sizes.
    layout->Align(false);
}

void MissionCellSets::RefreshCurrentCells() {
    const size_t current = static_cast<size_t>(GetCurrentSetIndex());
    const std::vector<engine::Ref<MissionCell>>& cells = _missionCells[current];
    // Stops at the shorter list, as the slot has no cells when the layout was missing.
    for (size_t n = 0; n < cells.size() && n < _missionInfos[current].size(); ++n)
        if (MissionCell* cell = cells[n].get()) cell->RefreshIfNotNewlyCreated(_missionInfos[current][n]);
}

// A slide that was cut off can leave cells between their start and 0 with the old set still
// present; this brings both slots to the state after a full slide.
void MissionCellSets::SettleCurrentCells() {
    for (const engine::Ref<MissionCell>& cell : currentCells())
        if (MissionCell* c = cell.get()) SetLocalX(c->transform(), 0.0f);
    DestroyOtherMissionCells();
}

void MissionCellSets::DestroyOtherMissionCells() {
    DestroyCells(otherCells());
}

void MissionCellSets::AnimateNewMissionSet(engine::Behaviour& runner, float delay, float duration) {
    // The flip comes first: when the counter goes from 0 to 1, slot 1 becomes current and slot 0
    // the leaving one. Cells created before the flip would replace the handles of the set that has
    // to slide out.
    ++_currentSet;
    CreateNewMissionCells();
    const std::vector<engine::Ref<MissionCell>> fresh = currentCells();
    const std::vector<engine::Ref<MissionCell>> old = otherCells();
    for (size_t i = 0; i < fresh.size(); ++i) {
        MissionCell* cell = fresh[i].get();
        if (!cell) continue;
        // Placed at the start at once because the slides are staggered: with a delay of 0.1 the
        // third cell waits 0.2 seconds and would otherwise be seen in its final place.
        SetLocalX(cell->transform(), CELL_IN_START_X);
        runner.StartCoroutine(
            SlideCell(cell->transform(), delay * static_cast<float>(i), duration, CELL_IN_START_X, 0.0f, nullptr));
    }
    for (size_t i = 0; i < old.size(); ++i) {
        MissionCell* cell = old[i].get();
        if (!cell) continue;
        // The leaving cells themselves, by handle: a later set change may have reused their slot by then.
        std::function<void()> arrived;
        // The last cell has the longest delay and the same duration as the rest, so the others
        // have arrived by then.
        if (i + 1 == old.size()) arrived = [old] { DestroyCells(old); };
        runner.StartCoroutine(SlideCell(cell->transform(), delay * static_cast<float>(i), duration, 0.0f,
                                        CELL_OUT_END_X, std::move(arrived)));
    }
}

} // namespace challenges
