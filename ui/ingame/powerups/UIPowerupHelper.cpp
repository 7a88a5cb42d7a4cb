/*
 * Turns one active power-up record into what a HUD slot shows. SetPowerupSlot does the work in one
 * pass: it picks background and icon, sets the bar's ratio and the board count, steps the
 * multiplier label's pulse, then chooses the running or the cool-down look. What must outlast a
 * call sits in _shown: the measured bar width, the pulse's clock and colours, and the type last
 * filled in. The pulsed label belongs to the HUD and not to the slot, so hiding or disabling a
 * slot has to give its colour back.
 */
#include "ui/ingame/powerups/UIPowerupHelper.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/MysteryPowerup.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/FlyingState.h"
#include "platform/DeviceInfo.h"
#include "progression/PlayerUpgrades.h"
#include "progression/records/ActivePowerup.h"
#include "progression/records/Upgrades.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/ingame/hud/IngameScreen.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

namespace {

using VARNOK::Orvane::StateSystem::GameStateMachine;

// Without a Hoverboard instance the answer is false, so the board is shown as an owned one with
// its amount.
bool IsLentBoard(UpgradeType type) {
    const Hoverboard* board = Hoverboard::Instance();
    return type == UpgradeType::hoverboard && board && board->IsARewardFromMysteryPowerup();
}

// A type without a row or an in-game icon name gives an empty name, which the caller still sets,
// so the previous power-up's icon name does not stay on a reused slot.
std::string_view IconName(UpgradeType type) {
    if (IsLentBoard(type)) return MysteryPowerup::GetRandomBoardIconName();
    const auto& rows = Upgrades::upgrades();
    const auto row = rows.find(type);
    if (row == rows.end() || !row->second.iconNameIngame) return {};
    return *row->second.iconNameIngame;
}

// Switches the object only on a change, since the fill asks for the same state frame after frame.
// A null widget is skipped.
void SetShown(engine::ui::Widget* widget, bool shown) {
    if (widget && widget->gameObject()->activeSelf() != shown) widget->gameObject()->SetActive(shown);
}

} // namespace

ENGINE_REMAP_REFERENCES(UIPowerupHelper, engine::Behaviour)

IngameScreen* UIPowerupHelper::Hud() {
    // Looked up again for as long as the reference is empty. The result can still be null, so
    // callers check it.
    if (!_shown.ingameScreen) _shown.ingameScreen = IngameScreen::instance();
    return _shown.ingameScreen.get();
}

void UIPowerupHelper::OnEnable() {
    // Measured again by the first fill.
    _shown.steps = 0;
}

// Restores the label whatever type was shown, where HidePowerupSlot does so for the double
// multiplier alone.
void UIPowerupHelper::OnDisable() {
    ReturnToNormal();
}

void UIPowerupHelper::MeasureSlider() {
    // Without a foreground, or with one of width 0, the steps stay 0. Every fill then measures
    // again and does not reach the bar's SetValue.
    const engine::ui::Widget* bar = foreground.get();
    _shown.steps = bar ? static_cast<float>(bar->width()) : 0.0f;
}

void UIPowerupHelper::ReserveRoom() {
    if (engine::ui::Sprite* image = icon.get()) image->ReserveNameRoom();
    if (engine::ui::Label* label = amountLabel.get()) label->ReserveRoom();
}

void UIPowerupHelper::SetPowerupSlot(const ActivePowerup& powerup) {
    // Kept for HidePowerupSlot, which has no record to read and decides by this type.
    _shown.type = powerup.type;
    const UpgradeType type = powerup.type;
    const bool lent = IsLentBoard(type);
    const bool mystery = type == UpgradeType::plusMultiplier || type == UpgradeType::doubleJump ||
                         type == UpgradeType::doubleCoinsMysteryPowerup || lent;
    SetShown(iconBGMystery.get(), mystery);
    SetShown(iconBG.get(), !mystery);
    engine::ui::Sprite* visibleBackground = mystery ? iconBGMystery.get() : iconBG.get();

    if (engine::ui::Sprite* image = icon.get()) {
        const std::string_view name = IconName(type);
        // MakePixelPerfect fits the widget to its sprite, so it is needed only when the name
        // changes and must follow SetSpriteName.
        if (image->spriteName() != name) {
            image->SetSpriteName(name);
            image->MakePixelPerfect();
        }
    }

    float ratio = 0;
    const auto* flight =
        GameStateMachine::Instance().TryGetCurrentState<VARNOK::Orvane::StateSystem::States::FlyingState>();
    // In flight these two follow the flight's own progress. Outside the flying state they fall
    // back to the timer like the rest.
    if (flight && (type == UpgradeType::jetpack || type == UpgradeType::headstart2000)) {
        ratio = flight->GetTotalRemainingRatio();
    } else {
        const float duration = PlayerUpgrades::GetUpgradeDuration(type);
        // With 4 left of a duration of 10 the bar gets 0.4. A duration of 0 gives an empty bar
        // instead of a division by zero.
        ratio = duration > 0 ? powerup.timeLeft / duration : 0.0f;
    }
    // The first fill after OnEnable only measures; the ratio reaches the bar from the next fill
    // on.
    if (_shown.steps == 0) {
        MeasureSlider();
    } else if (engine::ui::ProgressBar* bar = slider.get()) {
        bar->SetValue(ratio);
    }

    if (engine::ui::Label* label = amountLabel.get()) {
        const bool owned = type == UpgradeType::hoverboard && !lent;
        if (owned) {
            char text[16];
            const auto [end, ec] =
                std::to_chars(text, text + sizeof text, InventorySave::GetAmount(UpgradeType::hoverboard));
            (void)ec;
            if (label->text() != std::string_view(text, static_cast<size_t>(end - text)))
                label->SetText(std::string_view(text, static_cast<size_t>(end - text)));
            // The flag makes the shift happen once per slot. It survives OnEnable, and without it
            // the label would drift by the offset at each fill.
            if (!_shown.amountLabelRepositioned && DeviceInfo::Instance().isHighres()) {
                engine::Transform* t = label->transform();
                engine::Vector3 position = t->localPosition();
                position.x += AMOUNT_LABEL_HIGH_RES_OFFSET;
                t->SetLocalPosition(position);
                _shown.amountLabelRepositioned = true;
            }
        }
        // Turned off for all but an owned board, because the same slot may have shown the board's
        // amount before.
        if (label->enabled() != owned) label->SetEnabled(owned);
    }

    if (type == UpgradeType::doubleMultiplier) FadingToWhiteToGreenToDarkGreen(_shown.inverse);

    engine::ui::ProgressBar* bar = slider.get();
    // A negative timeLeft is the cool-down. The running branch sets white again so that a grey
    // left by the blink does not stay.
    if (powerup.timeLeft >= 0) {
        if (bar && !bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(true);
        if (engine::ui::Sprite* image = icon.get()) image->SetColor(engine::Color::white());
        if (visibleBackground) visibleBackground->SetColor(engine::Color::white());
    } else {
        if (bar && bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(false);
        // The cosine is mapped to 0..1: timeLeft 0 gives 1 (white), -0.25 gives 0 (grey), -0.5
        // gives 1 again. The blink so starts from white without a jump and repeats every half unit
        // of time.
        const float blink = std::cos(powerup.timeLeft * std::numbers::pi_v<float> * 4.0f) * 0.5f + 0.5f;
        const engine::Color color =
            engine::Color::Lerp(engine::Color(0.5f, 0.5f, 0.5f, 1.0f), engine::Color::white(), blink);
        if (engine::ui::Sprite* image = icon.get()) image->SetColor(color);
        if (visibleBackground) visibleBackground->SetColor(color);
    }
}

// One pass runs lerpTime from 0 to 2: up to 1 towards green, then on to dark green, or to white
// when `inverse` is set. Passes alternate, giving green, dark green, green, white. At 8.2343 per
// second a pass takes about 0.24 seconds.
void UIPowerupHelper::FadingToWhiteToGreenToDarkGreen(bool inverse) {
    IngameScreen* hud = Hud();
    engine::ui::Label* label = hud ? hud->multiplierLabel.get() : nullptr;
    if (!label) return;
    const float t = _shown.lerpTime;
    // This call only turns the direction and leaves the label's colour alone. Clearing the old
    // target makes the next call store the starting colour afresh.
    if (t > 2.0f) {
        _shown.inverse = !_shown.inverse;
        _shown.lerpTime = 0;
        _shown.oldFadeTarget = FadeTarget::none;
        return;
    }
    _shown.currentFadeTarget = t <= 1.0f ? FadeTarget::green : inverse ? FadeTarget::white : FadeTarget::darkgreen;
    // Stored only when the target changes. Taking the label's colour at each step would blend from
    // an already blended colour and bend the fade.
    if (_shown.currentFadeTarget != _shown.oldFadeTarget) _shown.storedColor = label->color();
    // The table has three entries and `none` would index past them; the choice above yields only
    // the first three targets.
    const engine::Color target = _colorTargets[static_cast<size_t>(_shown.currentFadeTarget)];
    // The second half starts again from 0, so a t of 1.25 is a quarter of the way to its target.
    label->SetColor(
        engine::Color::Lerp(_shown.storedColor, target, _shown.currentFadeTarget == FadeTarget::green ? t : t - 1.0f));
    _shown.lerpTime += engine::Time::deltaTime() * COLOR_CHANGE_SPEED;
    _shown.oldFadeTarget = _shown.currentFadeTarget;
}

void UIPowerupHelper::ReturnToNormal() {
    // Starting at 1 and not 0 puts the next pulse at the end of its green half, so the label turns
    // green on the first call. The fade is reset before the HUD is looked for, so it happens
    // without one too.
    _shown.lerpTime = 1;
    _shown.inverse = false;
    _shown.currentFadeTarget = FadeTarget::none;
    _shown.oldFadeTarget = FadeTarget::none;
    IngameScreen* hud = Hud();
    engine::ui::Label* label = hud ? hud->multiplierLabel.get() : nullptr;
    if (!label) return;
    const GameStats& stats = GameStats::Instance();
    // The order is the priority: the plus multiplier's purple wins over the booster and event
    // colour, and the original colour returns only when none of them is active.
    if (stats.plusMultiplierEnabled())
        label->SetColor(GlobalColors::MULTIPLIER_LIGHT_PURPLE);
    else if (stats.ScoreBoosterActivated() || stats.CharacterDayEventActivated())
        label->SetColor(IngameScreen::SCOREBOOSTER_ACTIVE_COLOR);
    else if (label->color() != _shown.originalColor)
        label->SetColor(_shown.originalColor);
}

void UIPowerupHelper::HidePowerupSlot() {
    if (_shown.type == UpgradeType::doubleMultiplier) ReturnToNormal();
}

void UIPowerupHelper::setContainerPosition(float x, float y, float z) {
    if (engine::Transform* t = container.get()) t->SetLocalPosition({x, y, z});
}

// A missing sprite counts as 0, so with both missing the result is -5. Widths of 120 and 40 give
// 155. The plain icon background is measured even while the mystery one shows.
int32_t UIPowerupHelper::getSliderWidth() const {
    const engine::ui::Sprite* background = sliderBG.get();
    const engine::ui::Sprite* iconBackground = iconBG.get();
    return (background ? background->width() : 0) + (iconBackground ? iconBackground->width() : 0) - 5;
}

float UIPowerupHelper::getSliderHeight() const {
    const engine::ui::Sprite* iconBackground = iconBG.get();
    return iconBackground ? static_cast<float>(iconBackground->height()) : 0.0f;
}
