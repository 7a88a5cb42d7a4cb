#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/core/Messages.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/ingame/hud/IngameGauges.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "IngameUI", the screen of every run. Its frame step is what makes the run's
// statistics compute the score, so the score grows only while it shows. It shows
// the score in a six-digit box that widens for more digits, the multiplier ("x"
// and a number) counting up towards the target while a bonus runs, the run's coins
// blinking purple while double coins runs, the weekly hunt counter, the pause and
// debug buttons; it holds the slide-in power-up buttons, the power-up bars and the
// friend marker as children, places the hoverboard hint and counts the run's
// revives. The two gauges of the headstart and the score booster are its own too
// (IngameGauges, a part it owns and calls). The score label is written only when the score changed
// and the boxes resized only when the length changed. Main thread only.

class SlideinPowerupHelper;
class WeeklyHuntIconPositioning;

class IngameScreen : public UIScreen,
                     public engine::ui::IMessageReceiver,
                     public IngameGaugeLook,
                     private IngameGaugeHost {
public:
    static constexpr engine::Color SCOREBOOSTER_ACTIVE_COLOR{0.7490196f, 0.9137255f, 0.99215686f, 1.0f};
    static constexpr engine::Color SCOREBOOSTER_ELECTRICBLUE{0.0f, 0.6117647f, 1.0f, 1.0f};
    static constexpr engine::Color SCOREBOOSTER_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color MULTIPLIER_LABEL_ORIGINAL_COLOR{1.0f, 0.85882354f, 0.0f, 1.0f};

    static constexpr int32_t DIGITS_THAT_FIT_WITHOUT_CHANGEING_THE_BOX_SIZE = 6;
    static constexpr int32_t DIST_PR_DIGIT = 11;
    // The score box grows by at most this many digits.
    static constexpr int32_t kMaxExtraDigits = 28;
    static constexpr std::string_view ONLINESETTINGS_ALLOW_POWERUPS_ON_REVIVE_KEY = "consumables_allow_on_revive";
    static constexpr bool ONLINESETTINGS_ALLOW_POWERUPS_ON_REVIVE_DEFAULT = true;

    // What the HUD shows of the weekly hunt: whether it still runs, whether one of
    // its periods is active, and the active period's counts.
    struct HuntCount {
        bool huntStillActive = false;
        bool anyPeriodActive = false;
        int32_t itemsCollected = 0;
        int32_t itemsToCollect = 0;
    };

    // ---- template values
    engine::Ref<engine::ui::Label> scoreLabel;
    engine::Ref<engine::ui::Sprite> scoreBG;
    engine::Ref<engine::ui::Label> multiplierLabel;
    // The multiplier label's anchors, re-applied when the box is resized.
    engine::Ref<engine::ui::Widget> multiplierLabelAnchor;
    engine::Ref<engine::Transform> _multiplier;
    engine::Ref<engine::ui::Sprite> multiplierBG;
    engine::Ref<engine::ui::Label> coinLabel;
    engine::Ref<engine::ui::Sprite> coinBG;
    engine::Ref<SlideinPowerupHelper> slideinPowerupHelper;
    // Anchored to the screen's top or bottom edge: moved in by the safe area.
    std::vector<engine::Ref<engine::ui::Widget>> _widgetFrames;
    engine::Ref<engine::GameObject> _weeklyHuntCounter;
    engine::Ref<engine::ui::Label> _huntAmountLabel;
    engine::Ref<engine::ui::Sprite> _huntLabelBg;
    engine::Ref<engine::Transform> _huntIcon;
    // Places the counter's background; run before the first measuring.
    engine::Ref<WeeklyHuntIconPositioning> _huntBgPositioning;
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::GameObject> debugPauseButton;
    engine::Ref<engine::GameObject> _hoverboardClickAnimationPrefab;
    engine::Ref<engine::Transform> _hoverboardClickAnimationAnchor;

    Speedometer _turboHeadstart;
    Speedometer _scoreBooster;

    IngameScreen() = default;
    IngameScreen(const IngameScreen& other);
    ~IngameScreen() override;

    // The HUD; none before it is made and once it is destroyed.
    static IngameScreen* instance() { return _instance.get(); }
    static bool allowPowerupsOnRevive();

    int32_t reviveCount() const { return _reviveCount; }
    void SetPauseButtonVisibility(bool isActive);
    void ResetMultiplierLabelColour();
    void SetMultiplierLabel();
    void PauseClicked();
    void ToggleDebugPauseTimescale();
    void ResetScoreboosterGear() { m_gauges.ResetScoreboosterGear(); }
    void UpdateHuntLabel();

    // ---- the gauges
    SpeedometerState headstartState() const { return m_gauges.headstartStateNow(); }
    SpeedometerState scoreboosterState() const { return m_gauges.scoreboosterStateNow(); }
    int32_t headstartGear() const { return m_gauges.headstartGearNow(); }
    int32_t scoreboosterGear() const { return m_gauges.scoreboosterGearNow(); }
    float headstartIndicatorZRotation() const { return m_gauges.headstartNeedleAngle(); }
    float scoreboosterIndicatorZRotation() const { return m_gauges.scoreboosterNeedleAngle(); }
    bool scoreboosterTimePeriodIsActive() const { return m_gauges.hideTimerRunning(); }
    void OnHeadstartActivated(int32_t headstartTier) { m_gauges.OnHeadstartActivated(headstartTier); }
    void OnScoreboosterActivated(int32_t scoreboosterTier) { m_gauges.OnScoreboosterActivated(scoreboosterTier); }
    void OnHeadstartDeactivated() { m_gauges.OnHeadstartDeactivated(); }
    void ReenableActiveScoreboosters() { m_gauges.ReenableActiveScoreboosters(); }
    void RestartHidingScoreboosterSpeedometer(float hideTime) {
        m_gauges.RestartHidingScoreboosterSpeedometer(hideTime);
    }
    void HideTurboHeadstartSpeedoMeter() { m_gauges.HideTurboHeadstartSpeedoMeter(); }
    void HideScoreboosterSpeedoMeter() { m_gauges.HideScoreboosterSpeedoMeter(); }

    // ---- the screen contract
    void Init() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override { PauseClicked(); }

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // The gauges' timed calls by name.
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;

    // The screen's template under its registry name.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(IngameScreen, scoreLabel, scoreBG, multiplierLabel, multiplierLabelAnchor, _multiplier,
                      multiplierBG, coinLabel, coinBG, slideinPowerupHelper, _widgetFrames, _weeklyHuntCounter,
                      _huntAmountLabel, _huntLabelBg, _huntIcon, _huntBgPositioning, pauseButton, debugPauseButton,
                      _hoverboardClickAnimationPrefab, _hoverboardClickAnimationAnchor, _turboHeadstart, _scoreBooster);

private:
    void SetScoreLabel(int32_t newScore);
    void ResizeScoreBox(int32_t newDigits);
    void ResizeMultiplierBox();
    void MultiplierAnimationStep();
    void CoinBlinkStep();
    void OnCoinsChanged();
    void OnGameStarted();
    void OnMenuScreenShown();
    void OnGameRevived();
    void OnGameReviveOffer();
    void SubscribeWhileShown();
    // The social manager's picture downloads and the tournament's refreshing.
    static void PauseBackgroundDownloads(bool paused);
    bool BonusIsRunning() const;
    // ---- what the gauges ask of the slide-in buttons
    bool PowerupButtonUp() const override;
    float PowerupButtonsHideDelay() const override;

    static inline engine::Ref<IngameScreen> _instance;

    int32_t _score = -1;
    int32_t _digits = 0;
    int32_t _lastKnowDigits = 0;
    engine::Vector3 _originalScoreLabelPosition{};
    engine::Vector3 _originalMultiplierPosition{};
    int32_t _originalWidthForScoreBG = 0;
    float _lerpFactor = 0;
    bool _doLastIteration = false;
    bool _isMultiplierLabelUpdated = false;
    int32_t _lastKnownMultiDigits = 0;
    float _lerpFactorCoins = 0;
    bool _hasCalculatedHuntLabelOffsets = false;
    float _huntLabelFrontOffset = 0;
    float _huntLabelBackOffset = 0;
    int32_t _reviveCount = 0;
    bool _inited = false;

    // After the gauges' template values it refers to.
    IngameGauges m_gauges{*this, *this, _turboHeadstart, _scoreBooster};

    Connection _multiplierChanged;
    Connection _coinsChanged;
    Connection _gameStarted;
    Connection _menuShown;
    Connection _gameRevived;
    Connection _pauseChanged;
    Connection _headstartActivated;
    Connection _scoreBoostActivated;
    Connection _headstartDeactivated;
    Connection _reviveOffer;
    // From the HUD's enabling to its hiding.
    Connection _huntItemCount;
};
