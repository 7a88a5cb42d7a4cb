#pragma once
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "startup/config/OnlineSettingsData.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LoadLevel {

// The loading scene: has the needed asset bundles cached within a real-time budget
// per frame, waits for the cloud save's start-up and any app refresh, loads the
// game scene additively, balances the object pools at a raised budget, then reports
// start-up as finished. Progress runs over three steps; the bar never moves back
// while more than one step is left.
class LoadLevelCtrl : public engine::Behaviour {
public:
    static constexpr float CACHING_TIME_BUDGET = 0.1f; // seconds of real time per frame
    static constexpr const char* GAME_SCENE_NAME = "Merge";
    static constexpr int32_t LOADING_BALANCING_BUDGET_MS = 50;
    static constexpr int32_t NORMAL_BALANCING_BUDGET_MS = 5;
    static const std::array<const char*, 35> _standardTipArray;

    // Set in the loading scene.
    engine::Ref<engine::ui::Label> _titleTipLabel;
    engine::Ref<engine::ui::Label> _tipLabel;
    engine::Ref<engine::ui::Label> _userNameLabel;
    engine::Ref<engine::ui::Label> _loadingLabel;
    engine::Ref<engine::ui::ProgressBar> _slider;
    // A renderer whose material's main texture is the splash picture.
    engine::Ref<engine::GameObject> _splashObject;
    // Its top anchor moves down by a bottom screen inset.
    engine::Ref<engine::ui::Widget> _background;
    engine::Ref<engine::ui::Root> _uiRoot;

    static bool startupFinished() { return s_startupFinished; }
    static void ResetForTests() { s_startupFinished = false; }
    // Tests of what waits for the hand-over, without a loading scene.
    static void SetStartupFinishedForTests(bool finished) { s_startupFinished = finished; }
    // Real time in seconds; the wall clock unless a test sets its own.
    static inline std::function<double()> realTime;

    float GetProgress() const;
    void SetCurrentProgress(float progress, float maxDeltaProgress);
    void MarkProgress();
    float loadSteps() const { return _loadSteps; }
    // Frames in which caching took its whole budget, and the longest caching frame (seconds).
    int32_t budgetedFrames() const { return _budgetedFrames; }
    double longestCachingFrame() const { return _longestCachingFrame; }
    const std::string& loadingText() const { return _loadingText; }
    const std::string& titleTipText() const { return _titleTipText; }
    const std::string& tipText() const { return _tipText; }
    const std::string& userNameText() const { return _userNameText; }
    bool userNameShown() const { return _userNameShown; }

    // A player's tip from the backend settings when they offer one and allow it,
    // else a built-in one.
    void SetLabels();
    void SetUserTip(const std::string& loadScreenTitle, const std::vector<Info::UserTip>& userTips);
    void SetDefaultTip();
    // The tips, the user name and the bar in the palette's colours.
    void SetColors();
    void LoadBar();
    // Drops the splash texture and destroys the splash picture.
    void UnloadAssets();

    void Awake() override;
    void Start() override;
    void Update() override;
    float barValue() const { return _barValue; }

private:
    engine::Routine Load();
    engine::Routine Progress();
    static double Now();
    // A bottom screen inset moves the background down; a notched Android phone stays upright.
    void AdjustToScreenInsets();
    void ShowUserName(bool shown);
    void ShowTips();

    std::shared_ptr<engine::AsyncOperation> _asyncMerge;
    std::string _loadingText;
    std::string _titleTipText;
    std::string _tipText;
    std::string _userNameText;
    bool _userNameShown = false;
    float _markedProgress = 0;
    float _currentProgress = 0;
    float _loadSteps = 3;
    float _barValue = 0;
    float _sliderSteps = 0;
    bool _sliderStepsIsSet = false;
    int32_t _budgetedFrames = 0;
    double _longestCachingFrame = 0;
    static inline bool s_startupFinished = false;
};

} // namespace LoadLevel
