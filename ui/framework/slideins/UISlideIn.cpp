/*
 * Moves a banner on and off the screen with a spring and two countdowns. SlideIn aims the spring
 * at the shown position and arms the first countdown; Update runs it down in real time, calls
 * SlideOut, then runs the second down to ReadyForNewMessage, which frees the controller for the
 * next banner. SlideIn sets the length of both countdowns, so SlideOut relies on it having run.
 */
#include "ui/framework/slideins/UISlideIn.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Widget.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/controller/access/ScreenControllerAccess.h"

void UISlideIn::SetupSlideIn(const ::SlideIn& slideIn) {
    (void)slideIn;
}

void UISlideIn::Awake() {
    transform()->SetLocalPosition(posOff);
    // Its spring, at rest until the first message: showing one adds nothing mid-run.
    if (!GetComponent<engine::ui::SpringPosition>())
        gameObject()->AddComponent<engine::ui::SpringPosition>()->SetEnabled(false);
}

ENGINE_REMAP_REFERENCES(UISlideIn, engine::Behaviour)

void UISlideIn::Activate() {
    gameObject()->SetActive(true);
}

engine::Vector3 UISlideIn::OnPosition() const {
    if (Utilities::SafeArea::IsRestricted())
        return {0.0f, -static_cast<float>(Utilities::SafeArea::OFFSET_TOP()), 0.0f};
    return posOn;
}

void UISlideIn::SlideIn(std::function<void()> callback) {
    Activate();
    if (engine::ui::Widget* background = _darkBackground.get()) background->ResetAndUpdateAnchors();
    onDidShowCallback = std::move(callback);
    engine::ui::SpringPosition* spring =
        engine::ui::SpringPosition::Begin(*gameObject(), OnPosition(), kSpringStrength);
    spring->ignoreTimeScale = true;
    _slideOutTimer = kSlideOutSeconds;
    _readyForNextTimer = kReadyForNextSeconds;
    _triggerReadyForNext = false;
    // A banner shown again within 0.5 s drops the pending routine, so the new callback runs once
    // and after its own full wait.
    if (_didShow) StopCoroutine(_didShow);
    _didShow = StartCoroutine(DidShow());
    _triggerSlideOut = true;
    _showing = true;
}

engine::Routine UISlideIn::DidShow() {
    co_yield engine::WaitForSecondsRealtime{kDidShowSeconds};
    _didShow = {};
    if (onDidShowCallback) onDidShowCallback();
}

void UISlideIn::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (_triggerSlideOut) {
        _slideOutTimer -= dt;
        if (_slideOutTimer <= 0.0f) {
            _triggerSlideOut = false;
            SlideOut();
        }
    }
    // SlideOut arms this in the same frame, so that frame's dt already counts: a dt of 0.02 s
    // leaves 0.98 s of the 1 s.
    if (_triggerReadyForNext) {
        _readyForNextTimer -= dt;
        if (_readyForNextTimer <= 0.0f) {
            _triggerReadyForNext = false;
            ReadyForNewMessage();
        }
    }
}

void UISlideIn::SlideOut() {
    engine::ui::SpringPosition* spring = engine::ui::SpringPosition::Begin(*gameObject(), posOff, kSpringStrength);
    spring->ignoreTimeScale = true;
    _triggerReadyForNext = true;
}

void UISlideIn::ReadyForNewMessage() {
    // State is reset before the controller is told, since it may show this same instance at once;
    // switching off afterwards would hide that new message.
    _showing = false;
    gameObject()->SetActive(false);
    ScreenControllerAccess::ReadyForNextSlide();
}

engine::Routine UISlideIn::PreloadSlideIn() {
    // Runs on the controller: the banner may be destroyed meanwhile.
    engine::Ref<UISlideIn> self(this);
    gameObject()->SetActive(true);
    co_yield {};
    co_yield {};
    // Looked up again after the two frames: it is null when the banner was destroyed meanwhile.
    UISlideIn* banner = self.get();
    if (banner && !banner->_showing) banner->gameObject()->SetActive(false);
}
