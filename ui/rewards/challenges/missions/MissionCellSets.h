#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "progression/missions/MissionsManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The mission cells of a view of the current missions (the missions page, the pause
// screen): two slots, one with the shown set and one that the next set slides into
// while the finished set slides out of the other, each with its missions' records and
// cells. The owner sets it up once with its cell template, its two layouts and how
// its cells are made, and runs the slides on its own routines. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
namespace UI::Pages::MissionsPageInternal {
class MissionCell;
}

namespace challenges {

class MissionCellSets {
public:
    using MissionCell = UI::Pages::MissionsPageInternal::MissionCell;
    static constexpr int32_t MISSION_COUNT_IN_SET = 3;
    static constexpr float CELL_IN_START_X = -350.0f;
    static constexpr float CELL_OUT_END_X = 350.0f;

    // What every cell of the owner gets besides its mission.
    struct CellSetup {
        int32_t headerHeight = 0;
        int32_t cellHeight = 0;
        MissionCellPayload::Source source = MissionCellPayload::Source::ChallengesScreen;
        std::function<void(int32_t)> onMissionCellAnimationComplete;
    };

    void Configure(engine::GameObject* cellTemplate,
                   const std::array<engine::Ref<UI::Generic::Layout::Layout>, 2>& layouts, CellSetup setup);
    // Configures for `owner`, whose OnMissionCellAnimationComplete hears the cells while
    // it lives, and makes the first cells of the current missions.
    template <class Owner>
    void StartFor(Owner& owner, engine::GameObject* cellTemplate,
                  const std::array<engine::Ref<UI::Generic::Layout::Layout>, 2>& layouts, CellSetup setup) {
        engine::Ref<Owner> self(&owner);
        setup.onMissionCellAnimationComplete = [self](int32_t count) {
            if (Owner* o = self.get()) o->OnMissionCellAnimationComplete(count);
        };
        Configure(cellTemplate, layouts, std::move(setup));
        RefreshMissionInfos();
        CreateNewMissionCells();
    }
    void SetCellHeight(int32_t height) { _setup.cellHeight = height; }

    int32_t GetCurrentSetIndex() const { return _currentSet % 2; }
    int32_t GetOtherSetIndex() const { return (_currentSet + 1) % 2; }
    const std::vector<engine::Ref<MissionCell>>& currentCells() const { return _missionCells[GetCurrentSetIndex()]; }
    const std::vector<engine::Ref<MissionCell>>& otherCells() const { return _missionCells[GetOtherSetIndex()]; }
    int32_t CompletedInCurrentSet() const;

    // The current slot takes the set's missions, the other the next set's.
    void RefreshMissionInfos();
    // A fresh set of cells in the current slot's layout.
    void CreateNewMissionCells();
    // The current cells take their records again (a cell made this showing keeps its own).
    void RefreshCurrentCells();
    // The shown cells at rest, the other slot's gone.
    void SettleCurrentCells();
    void DestroyOtherMissionCells();
    // The next set's cells slide in from the left one after another as the shown set's
    // slide out to the right on `runner`'s routines; the leaving cells go when the last
    // of them arrives.
    void AnimateNewMissionSet(engine::Behaviour& runner, float delay, float duration);

private:
    engine::Ref<engine::GameObject> _cellTemplate;
    std::array<engine::Ref<UI::Generic::Layout::Layout>, 2> _layouts;
    CellSetup _setup;
    int32_t _currentSet = 0;
    std::array<std::array<MissionInfo, MISSION_COUNT_IN_SET>, 2> _missionInfos{};
    std::array<std::vector<engine::Ref<MissionCell>>, 2> _missionCells;
};

} // namespace challenges
