/*
 * Chooses between a one-time flash and the button's ordinary animation. FlashIfNecessary starts
 * FlashScale as a coroutine on the owner; that waits, shows the overlay, pulses the button's scale
 * and finishes through Reset, which hands over to the ordinary animation. The flashing flag is
 * raised before the routine starts and lowered in Reset.
 */
#include "ui/menus/front/FrontVideoButtonFlash.h"

#include "ads/rewardedvideo/QuickVideoButtonHelper.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/hooks/FrontScreenServices.h"

void FrontVideoButtonFlash::FlashIfNecessary() {
    if (!_hasFlashedVideoButtonInSessionOnce && FrontScreenAds::IsVideoForKeysAvailable()) {
        // Set before the routine runs, so a later call takes the other branch even if this flash
        // was cut short.
        _hasFlashedVideoButtonInSessionOnce = true;
        _videoButtonIsFlashing = true;
        _owner.StartCoroutine(FlashScale());
    } else if (QuickVideoButtonHelper* helper = Helper()) {
        helper->PlayAnimation();
    }
}

QuickVideoButtonHelper* FrontVideoButtonFlash::Helper() const {
    engine::GameObject* button = _button.get();
    return button ? button->GetComponent<QuickVideoButtonHelper>() : nullptr;
}

engine::Routine FrontVideoButtonFlash::FlashScale() {
    co_yield engine::WaitForSeconds{0.6f};
    if (QuickVideoButtonHelper* helper = Helper()) {
        // The flash only fades; it shows while its overlay is active.
        if (engine::ui::Widget* overlay = helper->_flashOverlay.get()) overlay->gameObject()->SetActive(true);
        helper->FlashOverlay();
    }
    struct Step {
        float duration;
        float from;
        float to;
    };
    // Real time: the flash is a look, not a game event.
    for (const Step step : {Step{0.2f, 1.0f, 1.2f}, Step{0.3f, 1.2f, 1.0f}}) {
        for (float t = 0.0f; t < step.duration; t += engine::Time::unscaledDeltaTime()) {
            // Looked up again after each yield, since the button may have gone between frames.
            engine::GameObject* button = _button.get();
            if (!button) co_return;
            // In the first step t = 0.1 gives 1.1. As t stays below the duration, the end value
            // itself is not written here; Reset sets the exact 1.0.
            const float s = engine::Mathf::Lerp(step.from, step.to, t / step.duration);
            button->transform()->SetLocalScale({s, s, 0.0f});
            co_yield {};
        }
    }
    Reset();
}

void FrontVideoButtonFlash::Reset() {
    QuickVideoButtonHelper* helper = Helper();
    if (helper) helper->DisableFlashOverlay();
    if (engine::GameObject* button = _button.get()) button->transform()->SetLocalScale({1.0f, 1.0f, 0.0f});
    _videoButtonIsFlashing = false;
    if (helper) helper->PlayAnimation();
}
