/*
 * Turns a tap into one SlideinPowerupClicked call on the helper and colours the button meanwhile.
 * InitSlideinButton has to come first, since without it both Send versions log an error and report
 * no click. Send() reports at once, Send(bool) on the second call of a pair. OnPress goes to the
 * base class, then lights the background or starts its fade back.
 */
#include "ui/ingame/powerups/SlideinPowerupButton.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "game/run/Game.h"
#include "game/run/InputManager.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

namespace {

using VARNOK::Orvane::Game;

// Without a Game the run counts as not paused, so the background still reacts.
bool RunIsPaused() {
    const Game* game = Game::Instance();
    return game && game->IsPaused();
}

} // namespace

ENGINE_REMAP_REFERENCES(SlideinPowerupButton, UIButtonSender)

void SlideinPowerupButton::InitSlideinButton(SlideinPowerupHelper* helper, int32_t powerupNumber) {
    // An even counter means the next Send(bool) is taken as a press.
    _slot.counter = 0;
    _slot.helper = helper;
    _slot.powerupNumber = powerupNumber;
}

bool SlideinPowerupButton::CheckInitialized() const {
    if (initialized()) return true;
    SDebug::LogError(gameObject()->name() + " was used without being initialized");
    return false;
}

void SlideinPowerupButton::Send() {
    // The runner's input leaves this tap alone.
    using VARNOK::Orvane::Inputs::InputManager;
    if (InputManager::IsInstantiated()) InputManager::Instance()->SetWasButtonClicked(true);
    if (!CheckInitialized()) return;
    _slot.helper->SlideinPowerupClicked(_slot.powerupNumber);
}

// The counter, not isPressed, decides on the click: the press finds 0 and only raises it to 1, the
// release finds 1, reports the click and leaves 2. Calls must therefore come in press and release
// pairs; a lone one shifts the taps after it.
void SlideinPowerupButton::Send(bool isPressed) {
    if (!CheckInitialized()) return;
    SetModelColor(isPressed);
    if (engine::ui::Sprite* background = _background.get())
        background->SetColor(engine::Color32{0, 0, 0, static_cast<uint8_t>(isPressed ? 220 : 128)});
    // A press and its release make one tap.
    if (_slot.counter % 2 == 1) _slot.helper->SlideinPowerupClicked(_slot.powerupNumber);
    ++_slot.counter;
}

void SlideinPowerupButton::OnPress(bool isPressed) {
    UIButtonSender::OnPress(isPressed);
    if (isPressed)
        OnPressButton();
    else
        OnReleaseButton();
}

void SlideinPowerupButton::SetModelColor(bool pressed) {
    engine::GameObject* model = _headstartModel.get();
    engine::Renderer* renderer = model ? model->GetComponent<engine::Renderer>() : nullptr;
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    const uint8_t shade = pressed ? 100 : 255;
    material->SetColor("_Color", engine::Color32{shade, shade, shade, 0});
}

engine::Color32 SlideinPowerupButton::BackgroundColor(bool active) const {
    const bool headstart = buttonType == SlideInButtonType::headstart;
    if (active)
        return headstart ? GlobalColors::ACTIVE_HEADSTART_BUTTON_BACKGROUND_COLOR
                         : GlobalColors::ACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR;
    return headstart ? GlobalColors::INACTIVE_HEADSTART_BUTTON_BACKGROUND_COLOR
                     : GlobalColors::INACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR;
}

void SlideinPowerupButton::ShowBackground(bool active) {
    // Stopped before the colour is set, or the running fade would paint over it on its next frame.
    if (_slot.fade) StopCoroutine(_slot.fade);
    _slot.fade = {};
    if (engine::ui::Sprite* background = _background.get()) background->SetColor(BackgroundColor(active));
}

void SlideinPowerupButton::OnPressButton() {
    if (RunIsPaused()) return;
    ShowBackground(true);
}

void SlideinPowerupButton::OnReleaseButton() {
    if (RunIsPaused()) return;
    if (_slot.fade) StopCoroutine(_slot.fade);
    // An inactive object gets no fade, only an empty handle.
    _slot.fade = gameObject()->activeInHierarchy() ? StartCoroutine(FadeOut()) : engine::RoutineHandle{};
}

engine::Routine SlideinPowerupButton::FadeOut() {
    const engine::Color active = BackgroundColor(true);
    const engine::Color inactive = BackgroundColor(false);
    float t = 0;
    while (t < 1) {
        // t grows by the factor times the frame's seconds, so a full fade lasts about 1 /
        // FADE_OUT_ANIMATION_SPEED_FACTOR seconds at any frame rate.
        t += FADE_OUT_ANIMATION_SPEED_FACTOR * engine::Time::deltaTime();
        if (engine::ui::Sprite* background = _background.get())
            background->SetColor(engine::Color::Lerp(active, inactive, t));
        co_yield {};
    }
    _slot.fade = {};
}

void SlideinPowerupButton::ResetPowerupButtonColorToInitial() {
    ShowBackground(false);
}

void SlideinPowerupButton::OnDisable() {
    // Cleared first, so ShowBackground finds no fade to stop and just sets the inactive colour.
    _slot.fade = {};
    ResetPowerupButtonColorToInitial();
}
