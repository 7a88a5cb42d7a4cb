#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "events/hunt/WeeklyHuntData.h"
#include "ui/menus/models/PrizePositionData.h"
#include "ui/rewards/challenges/Page.h"
#include "ui/rewards/challenges/PageTop.h"
#include "ui/rewards/challenges/RewardSwing.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The weekly hunt page of the challenges screen: the header with the time left of
// the running period, one tab per period with its status, the shown period's goal,
// progress bar, completed or missed mark and its prize (a question mark before the
// period while it is not yet won, the period's wrapped present while its prize is
// hidden until won, the prize character in the menus' model screen), the 3D models
// standing under the menus' anchors and swinging slowly on real time. When the
// countdown ends the page moves on to the next period. Main thread only.
namespace UI::Generic {
class TimerHelper;
}

namespace UI::Pages::WeeklyHuntPageInternal {

class WeekCell : public engine::Behaviour {
public:
    using PrizePeriodId = WeeklyHuntData::PrizePeriodId;
    struct WeekCellPayload {
        std::function<void(PrizePeriodId)> clicked;
        PrizePeriodId periodId = PrizePeriodId::None;
        std::string label = "N/A";
    };

    // ---- template values
    engine::Ref<engine::ui::Sprite> _cellBG;
    engine::Ref<engine::ui::Sprite> _dottedLine;
    engine::Ref<engine::ui::Label> _weekLabel;
    engine::Ref<engine::ui::Label> _statusLabel;
    engine::Ref<engine::ui::BoxCollider> _collider;
    float _inactiveBottomAnchorOffset = 3.0f;
    float _activeBottomAnchorOffset = -14.0f;

    static WeekCell* Create(engine::GameObject& parent, float x);
    void Init(WeekCellPayload payload);
    void SetCellActive(bool active);
    void UpdateStatus();
    void OnClicked();
    PrizePeriodId periodId() const { return _setUp.periodId; }

protected:
    ENGINE_REFERENCES(WeekCell, _cellBG, _dottedLine, _weekLabel, _statusLabel, _collider);

private:
    // The click and the period are the set-up's; a copy takes the template values only.
    struct SetUp {
        std::function<void(PrizePeriodId)> clicked;
        PrizePeriodId periodId = PrizePeriodId::None;
    };
    engine::FreshInCopies<SetUp> _setUp;
};

} // namespace UI::Pages::WeeklyHuntPageInternal

namespace UI::Pages {

class WeeklyHuntPage : public Page {
public:
    using PrizePeriodId = WeeklyHuntData::PrizePeriodId;
    using WeekCell = WeeklyHuntPageInternal::WeekCell;
    enum class RewardDisplay : int32_t { None = 0, QuestionMark = 1, Present = 2, Prize = 3, Character = 4 };
    static constexpr int32_t DEFAULT_CHECKMARK_SIZE = 40;
    static constexpr int32_t MAX_CHECKMARK_SIZE = 100;
    static constexpr int32_t MIN_CHECKMARK_SIZE = 34;
    static constexpr float DEFAULT_ASPECT = 1.5f;
    // The menus' 3D layers: the clipped one for a present, the plain one otherwise.
    static constexpr int32_t PRESENT_LAYER = 29;
    static constexpr int32_t PRIZE_LAYER = 31;

    // ---- template values
    std::vector<engine::Ref<WeekCell>> _weekCellTabs;
    engine::Ref<engine::GameObject> _topPrefab;
    engine::Ref<engine::GameObject> _timerPrefab;
    engine::Ref<engine::GameObject> _iconPrefab;
    engine::Ref<engine::GameObject> _questionmarkReward;
    // Periods one, two and three: blue, green, red.
    std::array<engine::Ref<engine::GameObject>, 3> _presents;
    engine::Ref<engine::ui::Label> _activeWeekGoalLabel;
    engine::Ref<engine::ui::Label> _rewardHeader;
    engine::Ref<engine::ui::Label> _prizeLabel;
    engine::Ref<engine::ui::Label> _activeProgressText;
    engine::Ref<engine::ui::Sprite> _completedSprite;
    engine::Ref<engine::ui::Sprite> _missedUiSprite;
    engine::Ref<engine::ui::ProgressBar> _activeProgressSlider;
    engine::Ref<engine::ui::Sprite> _activeProgressBg;
    engine::Ref<engine::ui::Sprite> _activeProgressFg;
    engine::Ref<engine::ui::Sprite> _activeWeekBgElement;
    engine::Ref<engine::ui::Sprite> _rewardBgElement;
    engine::Ref<engine::ui::Sprite> _glow;
    std::vector<engine::Ref<engine::ui::Sprite>> _beams;
    engine::Ref<engine::ui::Widget> _rewardObjectGuide;

    static engine::GameObject* CreateTemplate();

    void Init(engine::ui::Widget& pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    void GainFocus() override { SetObjectVisibility(true); }
    void LoseFocus() override { SetObjectVisibility(false); }
    FooterButton::FooterPayload GetButtonPayload() const override;
    void Update() override;
    void OnDestroy() override;
    void TabClicked(PrizePeriodId tabId);
    void RefreshPage();

    // Period four, or three when the last period is hidden, outside the periods.
    static PrizePeriodId PeriodToShow(PrizePeriodId active, bool hideLastPeriod);
    static float BarValue(int32_t collected, int32_t toCollect);
    static int32_t MarkSize(float screenWidth, float screenHeight);
    PrizePeriodId currentPeriod() const { return _shown.currentPeriod; }
    RewardDisplay rewardDisplay() const { return _shown.rewardDisplay; }
    engine::GameObject* rewardObject() const;
    PageTop* top() const { return _shown.top.get(); }
    UI::Generic::TimerHelper* timer() const;

protected:
    ENGINE_REFERENCES(WeeklyHuntPage, _weekCellTabs, _topPrefab, _timerPrefab, _iconPrefab, _questionmarkReward,
                      _presents, _activeWeekGoalLabel, _rewardHeader, _prizeLabel, _activeProgressText,
                      _completedSprite, _missedUiSprite, _activeProgressSlider, _activeProgressBg, _activeProgressFg,
                      _activeWeekBgElement, _rewardBgElement, _glow, _beams, _rewardObjectGuide);

private:
    void RefreshTimerState();
    void SetupRewardObject();
    void PlaceRewardObject(std::optional<Menus::PrizePositionData::TransformValues> offsets, bool present);
    void SetupDynamicColors();
    void UpdateTabs();
    void SetupDynamicTexts();
    void SetupDynamicSprites();
    void RefreshProgressBar(int32_t current, int32_t total);
    void SetObjectVisibility(bool visible);
    void DestroyRewardObject();

    // The made top, timer, period and prize are the page's; a copy takes the template values only.
    struct Shown {
        engine::Ref<PageTop> top;
        engine::Ref<UI::Generic::TimerHelper> timer;
        engine::Subscription timerEnded;
        PrizePeriodId currentPeriod = PrizePeriodId::None;
        RewardDisplay rewardDisplay = RewardDisplay::None;
        Characters::CharacterId rewardCharacter{};
        engine::Ref<engine::GameObject> rewardObject;
        // The rest the prize swings about: the last placed model's turn.
        engine::Vector3 rewardBaseRotation{};
        challenges::RewardSwing swing;
    };
    engine::FreshInCopies<Shown> _shown;
};

} // namespace UI::Pages
