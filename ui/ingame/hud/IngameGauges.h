#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The HUD's two gauges, the headstart's and the score booster's: their looks and
// values (IngameGaugeLook, which the HUD shows as its own) and the part that runs
// them (IngameGauges), owned and called by the HUD. Main thread only.

struct IngameGaugeLook {
    enum class SpeedometerState : int32_t { inactive = 0, active = 1, hidden = 2 };
    enum class PowerUpType : int32_t { _notset = 0, headstart = 1, scorebooster = 2 };

    static constexpr float ANIMATE_TO_NEXT_GEAR_SPEED_FACTOR = 1.2f;
    static constexpr float ANIMATE_SPEEDOMETER_PANEL_ALPHA_SPEED_FACTOR = 3.0f;
    static constexpr float ANIMATE_IN_SPEEDOMETER_GLOW_SPEED_FACTOR = 100.0f;
    static constexpr float ANIMATE_OUT_SPEEDOMETER_GLOW_SPEED_FACTOR = 1.5f;
    static constexpr float INACTIVE_SPEEDOMETER_ALPHA = 0.35f;
    static constexpr float ACTIVE_SPEEDOMETER_ALPHA = 1.0f;
    static constexpr float HIDDEN_SPEEDOMETER_ALPHA = 0.0f;
    static constexpr int32_t GEAR_GLOW_INITIAL_WIDTH = 40;
    static constexpr int32_t GEAR_GLOW_FINAL_WIDTH = 61;
    static constexpr int32_t GEAR_GLOW_INITIAL_HEIGHT = 46;
    static constexpr int32_t GEAR_GLOW_FINAL_HEIGHT = 70;
    static constexpr int32_t SCORE_ADJUST_GEAR_1_AMOUNT = 1000;
    static constexpr int32_t SCORE_ADJUST_GEAR_2_AMOUNT = 400;
    static constexpr int32_t SCORE_ADJUST_GEAR_3_AMOUNT = 250;
    static constexpr float SCOREBOOSTER_TIMEPERIOD_THIRD_TIER = 3.0f;
    // The colour routines wait this long before they start.
    static constexpr float kColorFadeDelay = 0.2f;
    static constexpr std::array<int32_t, 4> _turboHeadstartGearZRotations{74, 69, 41, 12};
    static constexpr std::array<int32_t, 4> _scoreBoosterGearZRotations{-74, -69, -41, -12};

    // The gauge of one power-up: gear backgrounds, counts and glows, index 0 gear 1.
    struct Speedometer {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Transform> indicator;
        engine::Ref<engine::ui::Widget> base;
        engine::Ref<engine::ui::Panel> panel;
        std::array<engine::Ref<engine::ui::Sprite>, 3> gearBackgrounds;
        std::array<engine::Ref<engine::ui::Label>, 3> gearLabels;
        std::array<engine::Ref<engine::ui::Sprite>, 3> gearsGlow;
        // Its fades, glows and colour changes on the shared runner, stopped when it hides.
        std::vector<engine::RoutineHandle> routines;
    };

    static float GetCorrespondingAlphaValue(SpeedometerState state);
};

// Its references, remapped in a copy of the HUD.
BOOST_DESCRIBE_STRUCT(IngameGaugeLook::Speedometer, (),
                      (root, indicator, base, panel, gearBackgrounds, gearLabels, gearsGlow))

// What the gauges ask of the HUD's slide-in power-up buttons.
class IngameGaugeHost {
public:
    // A slide-in power-up button is up.
    virtual bool PowerupButtonUp() const = 0;
    // How long the buttons stay up.
    virtual float PowerupButtonsHideDelay() const = 0;

protected:
    ~IngameGaugeHost() = default;
};

// Each use of a slide-in button raises its gear (1 to 3): the gauge of the power-up in
// use shows fully, lights the gear with a glow and turns its needle to the gear's
// angle; the other gauge shows dimmed beside it. Both fade away when the headstart
// flight ends or when the score booster's hide timer (game time) fires. Fades, glows
// and gear colours run on the persistent routine runner; the needle turns and the
// hide timer run on the HUD (the owner), so a hidden HUD stops them. A gauge that
// hides stops what still runs for it, so nothing moves on the hidden gauge.
class IngameGauges : public IngameGaugeLook {
public:
    // The two gauges are the HUD's template values; the slide-in buttons tell how long
    // the score booster's gauge stays.
    IngameGauges(engine::Behaviour& owner, const IngameGaugeHost& buttons, Speedometer& headstart,
                 Speedometer& scoreBooster);
    IngameGauges(const IngameGauges&) = delete;
    IngameGauges& operator=(const IngameGauges&) = delete;

    // The needles at gear 0 and room for the routines of a run.
    void Init();

    SpeedometerState headstartStateNow() const { return _currentHeadstartState; }
    SpeedometerState scoreboosterStateNow() const { return _currentScoreboosterState; }
    int32_t headstartGearNow() const { return _currentHeadstartGear; }
    int32_t scoreboosterGearNow() const { return _currentScoreBoosterGear; }
    float headstartNeedleAngle() const { return _currentHeadstartIndicatorZRotation; }
    float scoreboosterNeedleAngle() const { return _currentScoreBoosterIndicatorZRotation; }
    bool hideTimerRunning() const { return _scoreboosterTimePeriodIsActive; }
    void ResetScoreboosterGear() { _currentScoreBoosterGear = 0; }

    void OnHeadstartActivated(int32_t headstartTier);
    void OnScoreboosterActivated(int32_t scoreboosterTier);
    void OnHeadstartDeactivated();
    void ReenableActiveScoreboosters();
    void RestartHidingScoreboosterSpeedometer(float hideTime);
    void HideTurboHeadstartSpeedoMeter();
    void HideScoreboosterSpeedoMeter();
    void HideSpeedometersAtOnce();
    void HideGaugesOnReviveOffer();
    // Back from a pause: the needles of the gauges in use turn on.
    void OnPauseChange(bool pause);
    // The hide timer's two calls, by the names the owner receives.
    bool OnMessage(std::string_view method);

private:
    Speedometer& Gauge(PowerUpType type) { return type == PowerUpType::headstart ? _headstart : _scoreBooster; }
    SpeedometerState& StateOf(PowerUpType type) {
        return type == PowerUpType::headstart ? _currentHeadstartState : _currentScoreboosterState;
    }
    void ChangeSpeedometerState(SpeedometerState currentState, SpeedometerState nextState, PowerUpType type);
    void ToggleSpeedoMeterActive(SpeedometerState state, PowerUpType type);
    void SetScoreboosterTimePeriodIsActive();
    void DeactivateScoreboosterSpeedometer();
    void AnimateGearAndGlow(PowerUpType type, int32_t currentGear);
    void SetActiveGears(PowerUpType type, int32_t currentGear);
    static void DeactivateGears(Speedometer& gauge);
    static void ResetGlow(Speedometer& gauge);
    // The gauge gone at once: its routines stopped, hidden and transparent.
    static void HideAtOnce(Speedometer& gauge);
    // The needle at `angle`, the gears dark and their glow as at the start.
    static void Rest(Speedometer& gauge, float angle);
    void SetScoreboosterIndicator(int32_t gear);
    void AnimateHeadstartIndicator();
    void AnimateScoreboosterIndicator();
    engine::Routine TurnIndicator(PowerUpType type);
    static void RunForGauge(Speedometer& gauge, engine::Routine routine);
    static void StopGaugeRoutines(Speedometer& gauge);
    bool OwnerActive() const;

    engine::Behaviour& _owner;
    const IngameGaugeHost& _buttons;
    Speedometer& _headstart;
    Speedometer& _scoreBooster;

    int32_t _currentHeadstartGear = 0;
    int32_t _currentScoreBoosterGear = 0;
    float _currentHeadstartIndicatorZRotation = 74.0f;
    float _currentScoreBoosterIndicatorZRotation = -74.0f;
    SpeedometerState _currentHeadstartState = SpeedometerState::hidden;
    SpeedometerState _currentScoreboosterState = SpeedometerState::hidden;
    bool _jetpackIsActive = false;
    bool _scoreboosterTimePeriodIsActive = false;
};
