/*
 * Shows, lights, turns and fades two gauges in answer to power-up use, the end of a flight, a
 * revive offer and the return from a pause. A use stores its gear first, then goes through
 * ChangeSpeedometerState, which sets the looks at once and leaves the alpha to a routine; the
 * needle and the lit gear have routines of their own. Hiding runs the other way round: the fade
 * comes first, and the stored state, needle and gears are reset when it ends. The flight flag and
 * the hide timer's flag together decide when both gauges leave, so the later of the two ends hides
 * them.
 */
#include "ui/ingame/hud/IngameGauges.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "progression/stats/GameStats.h"
#include "ui/framework/colors/GlobalColors.h"

#include <cmath>
#include <numbers>

namespace {

using State = IngameGauges::SpeedometerState;
using Type = IngameGauges::PowerUpType;
using Tessal::Common::Utility::CoroutineUtil;

constexpr std::string_view kHeadstartNeedle = "AnimateHeadstartIndicator";
constexpr std::string_view kScoreboosterNeedle = "AnimateScoreboosterIndicator";
// The timer's calls are invoked on the owner by these two names and recognised by the same names
// in OnMessage.
constexpr std::string_view kTimePeriodCall = "SetScoreboosterTimePeriodIsActive";
constexpr std::string_view kDeactivateCall = "DeactivateScoreboosterSpeedometer";

void SetNeedle(engine::Transform* needle, float angle) {
    if (needle) needle->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
}

// The gauges live as long as their owner: a gone owner leaves them alone.
engine::Routine FadePanel(engine::Ref<engine::Behaviour> owner, IngameGauges* gauges,
                          engine::Ref<engine::ui::Panel> panel, float from, float to, State next, Type type) {
    // At 3 per second the fade takes about a third of a second. Each step yields, the last one
    // too, so the hide below comes one yield after the final alpha.
    float t = 0;
    do {
        t += IngameGauges::ANIMATE_SPEEDOMETER_PANEL_ALPHA_SPEED_FACTOR * engine::Time::deltaTime();
        if (engine::ui::Panel* p = panel.get()) p->SetAlpha(engine::Mathf::Lerp(from, to, t));
        co_yield {};
    } while (t < 1);
    // Only a fade to hidden goes on to reset the gauge. The hide stops the routines in the gauge's
    // list, this one among them, so it stays the last thing done here.
    if (!owner.get() || next != State::hidden) co_return;
    if (type == Type::headstart)
        gauges->HideTurboHeadstartSpeedoMeter();
    else
        gauges->HideScoreboosterSpeedoMeter();
}

// Waits 0.2 s, then blends the widget's colour from start to end.
engine::Routine FadeColor(engine::Ref<engine::ui::Widget> widget, engine::Color start, engine::Color end, float speed) {
    co_yield engine::WaitForSeconds{IngameGauges::kColorFadeDelay};
    float t = 0;
    do {
        // The speed of 100 used for gear backgrounds passes 1 in a single step at 60 fps (100 / 60
        // = 1.67), so they change in one jump; the glow's 1.5 takes about 0.67 s.
        t += speed * engine::Time::deltaTime();
        if (engine::ui::Widget* w = widget.get()) w->SetColor(engine::Color::Lerp(start, end, t));
        co_yield {};
    } while (t < 1);
}

engine::Routine GrowGlow(engine::Ref<engine::ui::Sprite> glow) {
    // Growth has no delay: it lasts about 0.67 s, while the glow's colour fade sets in 0.2 s
    // later. Halfway, the size is 50.5 by 58, rounded up to 51 by 58.
    float t = 0;
    do {
        t += IngameGauges::ANIMATE_OUT_SPEEDOMETER_GLOW_SPEED_FACTOR * engine::Time::deltaTime();
        if (engine::ui::Sprite* g = glow.get())
            g->SetDimensions(engine::Mathf::CeilToInt(engine::Mathf::Lerp(IngameGauges::GEAR_GLOW_INITIAL_WIDTH,
                                                                          IngameGauges::GEAR_GLOW_FINAL_WIDTH, t)),
                             engine::Mathf::CeilToInt(engine::Mathf::Lerp(IngameGauges::GEAR_GLOW_INITIAL_HEIGHT,
                                                                          IngameGauges::GEAR_GLOW_FINAL_HEIGHT, t)));
        co_yield {};
    } while (t < 1);
}

engine::Color ActiveBackground(Type type) {
    return type == Type::headstart ? GlobalColors::ACTIVE_HEADSTART_GEAR_BACKGROUND_COLOR
                                   : GlobalColors::ACTIVE_SCOREBOOSTER_GEAR_BACKGROUND_COLOR;
}

engine::Color ActiveCount(Type type) {
    return type == Type::headstart ? GlobalColors::ACTIVE_HEADSTART_GEAR_COUNT_COLOR
                                   : GlobalColors::ACTIVE_SCOREBOOSTER_GEAR_COUNT_COLOR;
}

} // namespace

// References are kept, not copies, so the owner, the buttons and both gauges must outlive this
// object.
IngameGauges::IngameGauges(engine::Behaviour& owner, const IngameGaugeHost& buttons, Speedometer& headstart,
                           Speedometer& scoreBooster)
    : _owner(owner), _buttons(buttons), _headstart(headstart), _scoreBooster(scoreBooster) {}

// Sets the stored angles to 74 and -74 without turning the needles themselves; the first turn
// starts from these values.
void IngameGauges::Init() {
    _currentHeadstartIndicatorZRotation = static_cast<float>(_turboHeadstartGearZRotations[0]);
    _currentScoreBoosterIndicatorZRotation = static_cast<float>(_scoreBoosterGearZRotations[0]);
    // A use starts at most a fade and three gear routines per gauge: no allocation in a run.
    _headstart.routines.reserve(16);
    _scoreBooster.routines.reserve(16);
}

// Returns false for a name other than the timer's two, so the caller can tell that the message was
// not handled here.
bool IngameGauges::OnMessage(std::string_view method) {
    if (method == kTimePeriodCall) {
        SetScoreboosterTimePeriodIsActive();
        return true;
    }
    if (method == kDeactivateCall) {
        DeactivateScoreboosterSpeedometer();
        return true;
    }
    return false;
}

bool IngameGauges::OwnerActive() const {
    return _owner.gameObject()->activeInHierarchy();
}

float IngameGaugeLook::GetCorrespondingAlphaValue(SpeedometerState state) {
    switch (state) {
    case SpeedometerState::inactive:
        return INACTIVE_SPEEDOMETER_ALPHA;
    case SpeedometerState::active:
        return ACTIVE_SPEEDOMETER_ALPHA;
    case SpeedometerState::hidden:
        break;
    }
    return HIDDEN_SPEEDOMETER_ALPHA;
}

void IngameGauges::RunForGauge(Speedometer& gauge, engine::Routine routine) {
    // Finished routines leave the list first; otherwise it would grow with each use until the
    // gauge hides, and could pass the reserved 16.
    std::erase_if(gauge.routines, [](engine::RoutineHandle handle) { return !engine::Routines::IsRunning(handle); });
    gauge.routines.push_back(CoroutineUtil::StartCoroutine(std::move(routine)));
}

void IngameGauges::StopGaugeRoutines(Speedometer& gauge) {
    for (engine::RoutineHandle handle : gauge.routines)
        CoroutineUtil::StopCoroutine(handle);
    gauge.routines.clear();
}

// For a visible state, the stored state and the looks change at once. For hidden they stay until
// the fade has ended, so StateOf can still give active or inactive during a fade-out. currentState
// is a copy, so overwriting the stored state first does not move the start of the fade: hidden to
// inactive runs from 0 to 0.35.
void IngameGauges::ChangeSpeedometerState(SpeedometerState currentState, SpeedometerState nextState, PowerUpType type) {
    if (nextState != SpeedometerState::hidden) ToggleSpeedoMeterActive(nextState, type);
    Speedometer& gauge = Gauge(type);
    RunForGauge(gauge, FadePanel(engine::Ref<engine::Behaviour>(&_owner), this, gauge.panel,
                                 GetCorrespondingAlphaValue(currentState), GetCorrespondingAlphaValue(nextState),
                                 nextState, type));
}

void IngameGauges::ToggleSpeedoMeterActive(SpeedometerState state, PowerUpType type) {
    // Gauge and StateOf treat every type but headstart as the score booster, so _notset has to
    // stop here.
    if (type != PowerUpType::headstart && type != PowerUpType::scorebooster) return;
    const SpeedometerState shown = state == SpeedometerState::active ? state : SpeedometerState::inactive;
    const bool active = shown == SpeedometerState::active;
    Speedometer& gauge = Gauge(type);
    // Hiding switched the root off, so it has to come back on before a fade-in can be seen.
    if (engine::GameObject* root = gauge.root.get()) root->SetActive(true);
    if (engine::Transform* needle = gauge.indicator.get()) needle->gameObject()->SetActive(active);
    if (engine::ui::Widget* base = gauge.base.get())
        base->SetColor(active ? ActiveCount(type) : engine::Color(GlobalColors::INACTIVE_GEAR_BACKGROUND_COLOR));
    for (const engine::Ref<engine::ui::Label>& label : gauge.gearLabels)
        if (engine::ui::Label* l = label.get()) l->SetEnabled(active);
    StateOf(type) = shown;
}

void IngameGauges::HideTurboHeadstartSpeedoMeter() {
    // A turn still running would move the needle of the hidden gauge on.
    engine::ui::Messages::StopCoroutine(_owner, kHeadstartNeedle);
    HideAtOnce(_headstart);
    // Unlike the score booster's gear, this one is cleared with its gauge.
    _currentHeadstartGear = 0;
    _currentHeadstartIndicatorZRotation = static_cast<float>(_turboHeadstartGearZRotations[0]);
    Rest(_headstart, _currentHeadstartIndicatorZRotation);
    _currentHeadstartState = SpeedometerState::hidden;
    _jetpackIsActive = false;
}

// The hide timer is left running; if it fires while the headstart gauge is hidden too, its
// deactivate call changes nothing.
void IngameGauges::HideScoreboosterSpeedoMeter() {
    engine::ui::Messages::StopCoroutine(_owner, kScoreboosterNeedle);
    HideAtOnce(_scoreBooster);
    // The gear stays for a revive; the menu clears it.
    _currentScoreBoosterIndicatorZRotation = static_cast<float>(_scoreBoosterGearZRotations[0]);
    Rest(_scoreBooster, _currentScoreBoosterIndicatorZRotation);
    _currentScoreboosterState = SpeedometerState::hidden;
}

void IngameGauges::HideAtOnce(Speedometer& gauge) {
    StopGaugeRoutines(gauge);
    if (engine::GameObject* root = gauge.root.get()) root->SetActive(false);
    // The next fade-in starts from the hidden state's alpha, 0, so the panel is left at that
    // value.
    if (engine::ui::Panel* panel = gauge.panel.get()) panel->SetAlpha(0);
}

// The gauge's routines must be stopped before this: a colour or glow routine still running would
// write over the resting looks.
void IngameGauges::Rest(Speedometer& gauge, float angle) {
    SetNeedle(gauge.indicator.get(), angle);
    DeactivateGears(gauge);
    ResetGlow(gauge);
}

void IngameGauges::HideSpeedometersAtOnce() {
    HideTurboHeadstartSpeedoMeter();
    HideScoreboosterSpeedoMeter();
}

// Changes colours and effect only; whether the counts are enabled is up to
// ToggleSpeedoMeterActive.
void IngameGauges::DeactivateGears(Speedometer& gauge) {
    for (const engine::Ref<engine::ui::Sprite>& background : gauge.gearBackgrounds)
        if (engine::ui::Sprite* b = background.get()) b->SetColor(GlobalColors::INACTIVE_GEAR_BACKGROUND_COLOR);
    for (const engine::Ref<engine::ui::Label>& label : gauge.gearLabels)
        if (engine::ui::Label* l = label.get()) {
            l->SetColor(GlobalColors::INACTIVE_GEAR_COUNT_COLOR);
            l->SetEffectStyle(engine::ui::LabelEffect::Shadow);
        }
}

void IngameGauges::ResetGlow(Speedometer& gauge) {
    for (const engine::Ref<engine::ui::Sprite>& glow : gauge.gearsGlow)
        if (engine::ui::Sprite* g = glow.get()) {
            g->SetDimensions(GEAR_GLOW_INITIAL_WIDTH, GEAR_GLOW_INITIAL_HEIGHT);
            g->SetColor(GlobalColors::INITIAL_GEAR_GLOW_COLOR);
        }
}

void IngameGauges::AnimateGearAndGlow(PowerUpType type, int32_t currentGear) {
    // Gears count from 1 and the arrays from 0, so gear 2 lights index 1, while gear 0 or 4 lights
    // nothing.
    if (currentGear < 1 || currentGear > 3) return;
    const auto index = static_cast<size_t>(currentGear - 1);
    Speedometer& gauge = Gauge(type);
    engine::ui::Sprite* glow = gauge.gearsGlow[index].get();
    // The glow begins in the FINAL colour and fades to the INITIAL one as it grows, ending in the
    // colour that ResetGlow gives it.
    if (glow) glow->SetColor(GlobalColors::FINAL_GEAR_GLOW_COLOR);
    if (engine::ui::Sprite* background = gauge.gearBackgrounds[index].get()) {
        // White shows during the 0.2 s delay, before the routine brings in the active colour.
        background->SetColor(engine::Color::white());
        RunForGauge(gauge, FadeColor(engine::Ref<engine::ui::Widget>(background), engine::Color::white(),
                                     ActiveBackground(type), ANIMATE_IN_SPEEDOMETER_GLOW_SPEED_FACTOR));
    }
    if (engine::ui::Label* count = gauge.gearLabels[index].get()) {
        count->SetColor(ActiveCount(type));
        count->SetEffectStyle(engine::ui::LabelEffect::None);
    }
    if (!glow) return;
    RunForGauge(gauge, FadeColor(engine::Ref<engine::ui::Widget>(glow), GlobalColors::FINAL_GEAR_GLOW_COLOR,
                                 GlobalColors::INITIAL_GEAR_GLOW_COLOR, ANIMATE_OUT_SPEEDOMETER_GLOW_SPEED_FACTOR));
    RunForGauge(gauge, GrowGlow(engine::Ref<engine::ui::Sprite>(glow)));
}

// Lights every gear up to the current one without glow or fade, for a gauge whose gears went dark
// when it hid. Gear 2 sets indices 0 and 1; gear 0 sets none.
void IngameGauges::SetActiveGears(PowerUpType type, int32_t currentGear) {
    Speedometer& gauge = Gauge(type);
    for (int32_t gear = 1; gear <= std::min(currentGear, 3); ++gear) {
        const auto index = static_cast<size_t>(gear - 1);
        if (engine::ui::Sprite* background = gauge.gearBackgrounds[index].get())
            background->SetColor(ActiveBackground(type));
        if (engine::ui::Label* count = gauge.gearLabels[index].get()) {
            count->SetColor(ActiveCount(type));
            count->SetEffectStyle(engine::ui::LabelEffect::None);
        }
    }
}

void IngameGauges::SetScoreboosterIndicator(int32_t gear) {
    // Gear 2 gives -41, and a gear above 3 stays at -12. The stored angle changes along with the
    // needle, so a later turn starts from here.
    _currentScoreBoosterIndicatorZRotation =
        static_cast<float>(_scoreBoosterGearZRotations[static_cast<size_t>(std::clamp(gear, 0, 3))]);
    SetNeedle(_scoreBooster.indicator.get(), _currentScoreBoosterIndicatorZRotation);
}

void IngameGauges::AnimateHeadstartIndicator() {
    // Two turns at once would both write the same angle, so the old one ends first. With the owner
    // inactive no new turn starts and the stored angle stays as it is.
    engine::ui::Messages::StopCoroutine(_owner, kHeadstartNeedle);
    if (OwnerActive())
        engine::ui::Messages::StartCoroutine(_owner, kHeadstartNeedle, TurnIndicator(PowerUpType::headstart));
}

void IngameGauges::AnimateScoreboosterIndicator() {
    engine::ui::Messages::StopCoroutine(_owner, kScoreboosterNeedle);
    if (OwnerActive())
        engine::ui::Messages::StartCoroutine(_owner, kScoreboosterNeedle, TurnIndicator(PowerUpType::scorebooster));
}

engine::Routine IngameGauges::TurnIndicator(PowerUpType type) {
    const bool headstart = type == PowerUpType::headstart;
    // A reference to the stored angle, written at each step: a turn that is cut off leaves the
    // angle where it stopped, and the next one goes on from there. The gear is read just below, so
    // callers set it before they start a turn.
    float& angle = headstart ? _currentHeadstartIndicatorZRotation : _currentScoreBoosterIndicatorZRotation;
    const int32_t gear = std::clamp(headstart ? _currentHeadstartGear : _currentScoreBoosterGear, 0, 3);
    const float start = angle;
    const auto end = static_cast<float>(
        (headstart ? _turboHeadstartGearZRotations : _scoreBoosterGearZRotations)[static_cast<size_t>(gear)]);
    float t = 0;
    while (t < 1) {
        t += ANIMATE_TO_NEXT_GEAR_SPEED_FACTOR * engine::Time::deltaTime();
        // The sine makes the turn quick at first and slow at the end, over about 0.83 s. From 41
        // to 12, half the time already gives 41 - 29 * 0.707 = 20.5. Without the min, a last step
        // with t above 1 would pass the sine's peak and end short of the gear's angle.
        angle = engine::Mathf::Lerp(start, end, std::sin(std::min(t, 1.0f) * std::numbers::pi_v<float> / 2));
        SetNeedle(Gauge(type).indicator.get(), angle);
        co_yield {};
    }
}

// ---- what the buttons and the run tell

void IngameGauges::OnHeadstartActivated(int32_t headstartTier) {
    _jetpackIsActive = true;
    _currentHeadstartGear = headstartTier;
    ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::active, PowerUpType::headstart);
    AnimateHeadstartIndicator();
    AnimateGearAndGlow(PowerUpType::headstart, _currentHeadstartGear);
    static constexpr std::array<int32_t, 3> kScoreAdjustments{SCORE_ADJUST_GEAR_1_AMOUNT, SCORE_ADJUST_GEAR_2_AMOUNT,
                                                              SCORE_ADJUST_GEAR_3_AMOUNT};
    // Tier 1 adds 1000, tier 2 adds 400 and tier 3 adds 250; another tier would index outside the
    // table, so it adds nothing.
    if (headstartTier >= 1 && headstartTier <= 3)
        GameStats::Instance().IncreaseAmountNeededToAdjustScoreBy(
            kScoreAdjustments[static_cast<size_t>(headstartTier - 1)]);
    // A hidden score booster gauge is brought up beside this one. A gear above 0 was kept from an
    // earlier use, so the gauge returns lit; at 0 it shows dimmed.
    if (_currentScoreboosterState == SpeedometerState::hidden) {
        if (_currentScoreBoosterGear > 0)
            ReenableActiveScoreboosters();
        else
            ChangeSpeedometerState(SpeedometerState::hidden, SpeedometerState::inactive, PowerUpType::scorebooster);
    }
}

void IngameGauges::OnHeadstartDeactivated() {
    _jetpackIsActive = false;
    // While the score booster's time runs, its timer does the hiding. If the flight ends at 2 s
    // and the timer at 3 s, both gauges stay up until 3 s, when the headstart is still active but
    // the flight flag is false.
    if (_scoreboosterTimePeriodIsActive) return;
    ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::hidden, PowerUpType::headstart);
    ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::hidden, PowerUpType::scorebooster);
}

void IngameGauges::OnScoreboosterActivated(int32_t scoreboosterTier) {
    RestartHidingScoreboosterSpeedometer(_buttons.PowerupButtonUp() ? _buttons.PowerupButtonsHideDelay()
                                                                    : SCOREBOOSTER_TIMEPERIOD_THIRD_TIER);
    _currentScoreBoosterGear = scoreboosterTier;
    ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::active, PowerUpType::scorebooster);
    AnimateScoreboosterIndicator();
    AnimateGearAndGlow(PowerUpType::scorebooster, _currentScoreBoosterGear);
    // The headstart gauge must not stay hidden here: DeactivateScoreboosterSpeedometer fades the
    // pair only if the headstart is inactive, or active with no flight on.
    if (_currentHeadstartState == SpeedometerState::hidden)
        ChangeSpeedometerState(SpeedometerState::hidden, SpeedometerState::inactive, PowerUpType::headstart);
}

void IngameGauges::RestartHidingScoreboosterSpeedometer(float hideTime) {
    // Each call starts the full time anew; a timer left over from an earlier use would hide the
    // gauges too soon.
    engine::ui::Messages::CancelInvoke(_owner, kTimePeriodCall);
    engine::ui::Messages::CancelInvoke(_owner, kDeactivateCall);
    _scoreboosterTimePeriodIsActive = true;
    engine::ui::Messages::Invoke(_owner, kTimePeriodCall, hideTime);
    engine::ui::Messages::Invoke(_owner, kDeactivateCall, hideTime);
}

// Kept apart from the hiding because the flag has to fall even when
// DeactivateScoreboosterSpeedometer does nothing; otherwise OnHeadstartDeactivated would leave the
// hiding to a timer that has already fired.
void IngameGauges::SetScoreboosterTimePeriodIsActive() {
    _scoreboosterTimePeriodIsActive = false;
}

void IngameGauges::DeactivateScoreboosterSpeedometer() {
    if (!OwnerActive()) return;
    // If the flight outlasts the timer, nothing fades here and OnHeadstartDeactivated hides the
    // pair later.
    if (_currentHeadstartState == SpeedometerState::inactive ||
        (_currentHeadstartState == SpeedometerState::active && !_jetpackIsActive)) {
        ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::hidden, PowerUpType::headstart);
        ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::hidden, PowerUpType::scorebooster);
    }
}

// Brings back a gauge whose gear was kept when it hid: gears and needle are set outright instead
// of animated, and the hide timer starts anew.
void IngameGauges::ReenableActiveScoreboosters() {
    if (_currentScoreBoosterGear == 0) return;
    ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::active, PowerUpType::scorebooster);
    SetActiveGears(PowerUpType::scorebooster, _currentScoreBoosterGear);
    SetScoreboosterIndicator(_currentScoreBoosterGear);
    if (_currentHeadstartState == SpeedometerState::hidden)
        ChangeSpeedometerState(SpeedometerState::hidden, SpeedometerState::inactive, PowerUpType::headstart);
    RestartHidingScoreboosterSpeedometer(_buttons.PowerupButtonsHideDelay());
}

// Leaves out a gauge that is already hidden, as it has nothing to fade.
void IngameGauges::HideGaugesOnReviveOffer() {
    if (_currentHeadstartState != SpeedometerState::hidden)
        ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::hidden, PowerUpType::headstart);
    if (_currentScoreboosterState != SpeedometerState::hidden)
        ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::hidden, PowerUpType::scorebooster);
}

// A turn goes on from the stored angle. One that had already arrived runs from its end angle to
// the same angle, so the needle does not move.
void IngameGauges::OnPauseChange(bool pause) {
    if (pause || !OwnerActive()) return;
    for (PowerUpType type : {PowerUpType::headstart, PowerUpType::scorebooster}) {
        if (StateOf(type) != SpeedometerState::active) continue;
        const Speedometer& gauge = Gauge(type);
        const engine::ui::Panel* panel = gauge.panel.get();
        const engine::GameObject* root = gauge.root.get();
        // A gauge that cannot be seen is passed over, and the loop still looks at the other one.
        if (!panel || panel->alpha() <= 0 || !root || !root->activeInHierarchy()) continue;
        if (type == PowerUpType::headstart)
            AnimateHeadstartIndicator();
        else
            AnimateScoreboosterIndicator();
    }
}
