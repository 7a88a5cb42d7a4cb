#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/missions/MissionsManager.h"
#include "ui/framework/controller/IResumeGate.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/rewards/challenges/missions/MissionCellSets.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// "PauseUI", the screen over a paused run: showing it pauses the run; it shows the
// three current missions with their set progress (a mission completing here bounces
// a dot, the set's last one slides the new set in, all on real time since the run
// stands at time scale 0), and above them either the daily word's streak box or,
// once today's word is found and a tournament is known, the tournament's week and
// time left. Resume goes back to "IngameUI" (the HUD's countdown resumes the run),
// refused while the resume button still waits after the background; home asks to
// cancel the run. While it shows, the run's death neither offers the revive nor ends
// the run. The daily word section's countdown to the word's expiry restarts at every
// showing and return from the background and stands still while the screen is
// hidden. The tournament section stands four 3D medals over its guide under the
// menus' pause anchor, gone whenever the section is not shown or the screen hides.
// Main thread only.
namespace UI::Generic {
class TimerHelper;
namespace Layout {
class Layout;
}
} // namespace UI::Generic
namespace UI::Pages::MissionsPageInternal {
class MissionCell;
}
namespace UI::Screens::PauseScreenInternal {
class DailyChallengeRewardHelper;
}
class MissionSetProgress;
class ResumeButtonHelper;

class PauseScreen : public UIScreen, public IResumeGate {
public:
    using MissionCell = UI::Pages::MissionsPageInternal::MissionCell;
    static constexpr int32_t NUMBER_OF_MISSIONS_IN_SET = challenges::MissionCellSets::MISSION_COUNT_IN_SET;
    static constexpr int32_t HEADER_HEIGHT = 50;
    static constexpr float MODEL_SCALE = 0.75f;
    // Diamond, gold, silver and bronze, in that order.
    static constexpr int32_t NUMBER_OF_MEDALS = 4;
    struct MedalPlacement {
        engine::Vector3 offset;
        engine::Vector3 rotation; // Euler degrees
        float scale;
    };
    static constexpr std::array<MedalPlacement, NUMBER_OF_MEDALS> kMedalPlacements{{
        {{-50.0f * MODEL_SCALE, 30.0f * MODEL_SCALE, 0.0f}, {0.0f, -180.0f, -15.0f}, 13.8f * MODEL_SCALE},
        {{2.0f * MODEL_SCALE, 32.0f * MODEL_SCALE, 12.0f * MODEL_SCALE}, {0.0f, 180.0f, 13.0f}, 11.0f * MODEL_SCALE},
        {{44.0f * MODEL_SCALE, 20.0f * MODEL_SCALE, 24.0f * MODEL_SCALE}, {0.0f, 180.0f, 22.0f}, 9.5f * MODEL_SCALE},
        {{72.0f * MODEL_SCALE, -5.0f * MODEL_SCALE, 36.0f * MODEL_SCALE}, {0.0f, 180.0f, 35.0f}, 7.6f * MODEL_SCALE},
    }};
    // The medals stand this far into the 3D camera's view.
    static constexpr float MEDAL_DEPTH = 3.0f;

    // ---- template values
    // Follows the safe area.
    engine::Ref<engine::ui::Widget> _guideWidget;
    engine::Ref<engine::GameObject> _dailyChallenge;
    engine::Ref<engine::ui::Label> _dailyChallengeMainTitle;
    engine::Ref<engine::ui::Label> _dailyChallengeSubTitle;
    engine::Ref<engine::GameObject> _slotForDailyChallengeItemLoad;
    engine::Ref<UI::Screens::PauseScreenInternal::DailyChallengeRewardHelper> _dailyChallengeRewardHelper;
    engine::Ref<engine::GameObject> _timerPrefab;
    engine::Ref<engine::GameObject> _zurEra;
    engine::Ref<engine::ui::Label> _zurEraMainTitle;
    engine::Ref<engine::ui::Label> _zurEraSubTitle;
    engine::Ref<engine::ui::Label> _zurEraWeekLabel;
    engine::Ref<engine::ui::Label> _zurEraDaysLeftLabel;
    engine::Ref<engine::ui::Sprite> _countryFlag;
    engine::Ref<UI::Generic::Layout::Layout> _zurEraLayot;
    engine::Ref<engine::ui::Sprite> _zurEraMedalGuideSprite;
    std::array<engine::Ref<engine::GameObject>, NUMBER_OF_MEDALS> _medalPrefabs;
    engine::Ref<engine::ui::Label> _missionsMainTitle;
    engine::Ref<engine::ui::Label> _missionSubTitle;
    engine::Ref<engine::GameObject> _slotForMissionItemLoad;
    engine::Ref<engine::GameObject> _missionCellPrefab;
    engine::Ref<engine::GameObject> _missionSetProgressPrefab;
    std::array<engine::Ref<UI::Generic::Layout::Layout>, 2> _missionCellLayouts;
    engine::Ref<ResumeButtonHelper> _resumeButtonHelper;
    engine::Ref<engine::ui::Label> _homeButtonLabel;
    engine::Ref<engine::ui::Label> _settingsButtonLabel;
    engine::Ref<engine::ui::Label> _resumeButtonLabel;
    float _cellAnimationDuration = 1.0f;
    float _cellAnimationDelay = 0.1f;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);
    // Up from Show to Hide; the run's death state waits while it is.
    static bool pauseScreenIsShown() { return _pauseScreenIsShown; }
    static void ResetForTests() { _pauseScreenIsShown = false; }

    void Init() override;
    void Show() override;
    void Hide() override;
    std::string GetFlurryName() const override { return "PauseUI"; }
    void BackButtonPressed() override { ResumeClicked(); }
    bool IsWaiting() const override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void ResumeClicked();
    void HomeButtonClicked();
    void OnMissionCellAnimationComplete(int32_t completedMissionsCount);

    // "ZURERA_STATE_NEXT_SOON" when over, the short time under a day, else the days.
    static std::string FormatZurEraTimeLeft(TimeSpan timeLeft);
    int32_t GetCurrentSetIndex() const { return _shown.sets.GetCurrentSetIndex(); }
    int32_t GetOtherSetIndex() const { return _shown.sets.GetOtherSetIndex(); }
    float GetTotalMissionCellAnimationTime() const { return 2.0f * _cellAnimationDelay + _cellAnimationDuration; }
    const std::vector<engine::Ref<MissionCell>>& currentCells() const { return _shown.sets.currentCells(); }
    const std::vector<engine::Ref<MissionCell>>& otherCells() const { return _shown.sets.otherCells(); }
    MissionSetProgress* missionSetProgress() const;
    UI::Generic::TimerHelper* timer() const;
    int32_t missionCellHeight() const { return _shown.cellHeight; }
    bool zurEraReady() const { return _shown.eraReady; }
    // Diamond, gold, silver, bronze; empty while none stands.
    engine::GameObject* medal(size_t index) const;

protected:
    ENGINE_REFERENCES(PauseScreen, _guideWidget, _dailyChallenge, _dailyChallengeMainTitle, _dailyChallengeSubTitle,
                      _slotForDailyChallengeItemLoad, _dailyChallengeRewardHelper, _timerPrefab, _zurEra,
                      _zurEraMainTitle, _zurEraSubTitle, _zurEraWeekLabel, _zurEraDaysLeftLabel, _countryFlag,
                      _zurEraLayot, _zurEraMedalGuideSprite, _medalPrefabs, _missionsMainTitle, _missionSubTitle,
                      _slotForMissionItemLoad, _missionCellPrefab, _missionSetProgressPrefab, _missionCellLayouts,
                      _resumeButtonHelper, _homeButtonLabel, _settingsButtonLabel, _resumeButtonLabel);

private:
    void RefreshDailyChallenge();
    void RefreshZurEra();
    void Add3DModels();
    void Destroy3DMedals();
    void RefreshSubtitle();
    engine::Routine MissionCompleteAnimation(int32_t completedMissionsCount);

    static inline bool _pauseScreenIsShown = false;
    // The timer, medals, set progress and sets it made; a copy takes the template values only.
    struct Shown {
        engine::Ref<UI::Generic::TimerHelper> timer;
        bool eraReady = false;
        std::array<engine::Ref<engine::GameObject>, NUMBER_OF_MEDALS> zurEraMedals;
        engine::Ref<MissionSetProgress> setProgress;
        int32_t cellHeight = 0;
        challenges::MissionCellSets sets;
    };
    engine::FreshInCopies<Shown> _shown;
};
