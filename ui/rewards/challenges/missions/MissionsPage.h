#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/missions/MissionsManager.h"
#include "ui/rewards/challenges/Page.h"
#include "ui/rewards/challenges/PageTop.h"
#include "ui/rewards/challenges/missions/MissionCellSets.h"

#include <array>
#include <cstdint>
#include <vector>

// The missions page of the challenges screen: the header with the number of
// completed sets and the multiplier ("x" and that number, at most 30), the set
// progress in the header's slot and one cell per mission of the set. The set's last
// completed mission plays the set-completion sequence on real time: the last dot
// and the reward bounce, the multiplier goes up while in the storyline, the finished
// set's cells slide out to the right as the new set's slide in from the left. Past
// the storyline each set earns a super box that the celebration pays out once the
// sequence is over, or as soon as the page is left during it. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
namespace UI::Pages::MissionsPageInternal {
class MissionCell;
}
class MissionSetProgress;

class MissionsPage : public Page {
public:
    using MissionCell = UI::Pages::MissionsPageInternal::MissionCell;
    static constexpr int32_t PAGE_INDEX = 1;
    static constexpr int32_t MAX_MULTIPLIER = 30;
    static constexpr int32_t MISSION_COUNT_IN_SET = challenges::MissionCellSets::MISSION_COUNT_IN_SET;

    // ---- template values
    engine::Ref<engine::GameObject> _topPrefab;
    engine::Ref<engine::GameObject> _missionCellPrefab;
    std::array<engine::Ref<UI::Generic::Layout::Layout>, 2> _missionCellLayouts;
    engine::Ref<engine::GameObject> _missionSetProgressPrefab;
    float _cellAnimationDuration = 1.0f;
    float _cellAnimationDelay = 0.1f;

    // A page template (an asset) with its header, cell and set-progress templates.
    static engine::GameObject* CreateTemplate();

    void Init(engine::ui::Widget& pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    FooterButton::FooterPayload GetButtonPayload() const override;
    void OnMissionCellAnimationComplete(int32_t completedMissionsCount);
    float GetTotalMissionCellAnimationTime() const { return 2.0f * _cellAnimationDelay + _cellAnimationDuration; }
    // ceil((page height − 2 × padding − header height) / 3).
    static int32_t CalculateCellHeight(float pageHeight, int32_t padding, float topHeight);
    static std::string MultiplierText(int32_t completedSets);

    int32_t GetCurrentSetIndex() const { return _made.sets.GetCurrentSetIndex(); }
    int32_t GetOtherSetIndex() const { return _made.sets.GetOtherSetIndex(); }
    const std::vector<engine::Ref<MissionCell>>& currentCells() const { return _made.sets.currentCells(); }
    MissionSetProgress* missionSetProgress() const;
    PageTop* top() const { return _made.top.get(); }
    int32_t cellHeight() const { return _made.cellHeight; }
    bool missionCompleteAnimationInProgress() const { return _made.completeAnimationRunning; }

protected:
    ENGINE_REFERENCES(MissionsPage, _topPrefab, _missionCellPrefab, _missionCellLayouts, _missionSetProgressPrefab);

private:
    void RefreshPageTitles(bool useEffect);
    void DisplayCelebrationPopupIfNeeded();
    engine::Routine MissionCompleteAnimation(int32_t completedMissionsCount);

    // The top, set progress and cells it made; a copy takes the template values only.
    struct Made {
        engine::Ref<PageTop> top;
        engine::Ref<MissionSetProgress> setProgress;
        int32_t cellHeight = 0;
        challenges::MissionCellSets sets;
        bool completeAnimationRunning = false;
        PageTop::EventsPageTopPayload topPayload;
    };
    engine::FreshInCopies<Made> _made;
};
