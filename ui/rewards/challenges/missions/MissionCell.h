#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "progression/missions/MissionsManager.h"
#include "store/purchase/PurchaseHandler.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the current mission set, on the missions page and on the pause screen:
// the mission's text with the goal and what is left highlighted, a progress bar with
// its number, a coin skip and a video skip, and the completed look (check mark,
// glows, "completed" text). While it is visible it animates the progress the
// missions report; a skip or a reached goal plays the completion sequence on real
// time and then calls the owner back with the set's number of completed missions
// (0 when the set just finished). Its widgets are set on the template
// (CreateTemplate). Main thread only.

namespace UI::Pages::MissionsPageInternal {

class MissionCell : public engine::Behaviour, public IBuyButton {
public:
    using PayloadSource = MissionCellPayload::Source;

    static constexpr int32_t MIN_BG_HEIGHT = 80;
    static constexpr int32_t MIN_BG_HEIGHT_FOR_CHALLENGES_SCREEN = 109;
    static constexpr int32_t BG_TRIGGER_HEIGHT = 88;
    static constexpr int32_t MIN_HEADER_HEIGHT = 45;
    static constexpr int32_t MAX_HEADER_HEIGHT = 50;
    static constexpr float PROGRESS_HALF_SECONDS = 0.5f;
    static constexpr float COMPLETE_BAR_WAIT = 1.0f;
    static constexpr float COMPLETE_PANEL_WAIT = 0.8f;

    // ---- template values
    std::vector<engine::Ref<engine::GameObject>> _hideWhenPopupsActive;
    engine::Ref<engine::ui::Sprite> _headerSprite;
    engine::Ref<engine::ui::Label> _missionText;
    engine::Ref<engine::ui::Label> _missionSkipText;
    engine::Ref<engine::ui::Label> _skipCost;
    engine::Ref<engine::ui::Label> _videoLabel;
    engine::Ref<engine::ui::Label> _missionProgress;
    engine::Ref<engine::ui::ProgressBar> _progressSlider;
    engine::Ref<engine::GameObject> _progressComplete;
    engine::Ref<engine::ui::Sprite> _progressFlashSprite;
    engine::Ref<engine::ui::Label> _completedLabel;
    engine::Ref<engine::ui::Sprite> _checkmarkSprite;
    std::vector<engine::Ref<engine::ui::Sprite>> _completedGlows;
    engine::Ref<engine::GameObject> _skipWithKeysButton;
    engine::Ref<engine::GameObject> _skipWithVideoButton;
    engine::Ref<engine::ui::Sprite> _backgroundSprite;
    engine::Ref<engine::GameObject> _inProgressDisplay;
    engine::Ref<engine::GameObject> _completedDisplay;
    // The video button's television, made once into its container and fitted to it.
    engine::Ref<engine::GameObject> _animatedTVIconPrefab;
    engine::Ref<engine::ui::Widget> _animatedTVIconContainer;

    ~MissionCell() override;

    // A cell template (an asset) with its widgets and the skip buttons' taps wired.
    static engine::GameObject* CreateTemplate();

    void Init(MissionCellPayload payload);
    void Refresh();
    void Refresh(const MissionInfo& info);
    // The owner's first refresh right after Init does not repeat Init's work.
    void RefreshIfNotNewlyCreated(const MissionInfo& info);
    int32_t CalculateHeaderHeight() const;
    bool CanShowBottomPanel() const { return _cell.payload.cellHeight > MIN_BG_HEIGHT; }
    bool IsBottomBoxActive() const;

    void OnBuyClicked();
    void OnSkipWithVideoClicked();
    void OnPurchaseSuccessful() override;
    void OnPurchaseFailure() override;

    bool hasSkippedMission() const { return _cell.hasSkippedMission; }
    bool isVideoPlaying() const { return _cell.isVideoPlaying; }
    const MissionCellPayload& payload() const { return _cell.payload; }
    int32_t currentProgress() const { return _cell.currentProgress; }
    // What the bar shows, 0..1.
    static float BarValue(float progress, int32_t goal);
    // "{0}" the goal, "{1}" what is left, each in the palette's highlight colour.
    static std::string MissionText(const MissionInfo& info);
    engine::GameObject* tvIcon() const;

    void OnDisable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(MissionCell, _hideWhenPopupsActive, _headerSprite, _missionText, _missionSkipText, _skipCost,
                      _videoLabel, _missionProgress, _progressSlider, _progressComplete, _progressFlashSprite,
                      _completedLabel, _checkmarkSprite, _completedGlows, _skipWithKeysButton, _skipWithVideoButton,
                      _backgroundSprite, _inProgressDisplay, _completedDisplay, _animatedTVIconPrefab,
                      _animatedTVIconContainer);

private:
    void HookEvents();
    void UnhookEvents();
    void AlignCompletedText();
    void CreateTVIcon();
    void RefreshState();
    void UpdateText();
    void UpdateProgress();
    void ResetAnimations();
    void ShowSkipButton();
    void EnableSkipButtons(bool enabled);
    void OnMissionProgress(int32_t missionIndex, float completionFactor);
    void OnVideoEnded();
    void ShowWhenPopupsInactive(bool show);
    void AnimateSkip();
    void TrackSuccessfulSkipFlurry(bool skippedWithVideo);
    int32_t CompletedMissionsInSet() const;
    int32_t goal() const { return _cell.payload.missionInfo.mission.goal; }

    engine::Routine AnimateProgressBarCoroutine(int32_t finalProgress);
    engine::Routine AnimateBottomPanelCoroutine();
    engine::Routine CompleteAnimationInternal(int32_t completedMissionsCount);
    engine::Routine AnimateBackgroundProgress(int32_t finalProgress);
    engine::Routine HideCompletedTextNextFrame();

    // The payload, progress and television are the cell's; a copy takes the template values only.
    struct Shown {
        bool hasSkippedMission = false;
        bool isVideoPlaying = false;
        MissionCellPayload payload;
        int32_t currentProgress = 0;
        engine::Ref<engine::GameObject> tvIcon;
        bool isNewlyCreated = false;
        engine::Subscriptions connections;
    };
    engine::FreshInCopies<Shown> _cell;
};

} // namespace UI::Pages::MissionsPageInternal
