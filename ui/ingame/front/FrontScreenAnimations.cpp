// The front screen's intro: each button's visibility rule and its one slide-in per
// screen instance, the quick video button's flash, and cutting the intro short.
#include "ads/rewardedvideo/QuickVideoButtonHelper.h"
#include "ads/rewardedvideo/VideoAdPrizeManager.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/query/Readiness.h"
#include "events/OvEventsManagerController.h"
#include "foundation/extensions/Easings.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "storage/save/OnboardingSave.h"
#include "storage/save/UserSave.h"
#include "store/FirstPurchaseBonusManager.h"
#include "store/PromotionManager.h"
#include "store/WelcomePackManager.h"
#include "ui/framework/hooks/FrontScreenServices.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/ingame/front/FrontScreen.h"

#include <algorithm>

namespace {

using Button = FrontScreen::AnimatingButton;

// The enum value doubles as the slot in _buttonRoutines, so each value must stay below that
// container's size.
size_t Index(Button button) {
    return static_cast<size_t>(button);
}

bool Contains(const std::vector<Button>& list, Button button) {
    return std::find(list.begin(), list.end(), button) != list.end();
}

void AddOnce(std::vector<Button>& list, Button button) {
    if (!Contains(list, button)) list.push_back(button);
}

void Remove(std::vector<Button>& list, Button button) {
    list.erase(std::remove(list.begin(), list.end(), button), list.end());
}

bool TutorialCompleted() {
    return OnboardingSave::isTutorialCompleted();
}

// Without an events controller there is no active event, and none is created just to ask.
bool HasActiveEvent() {
    const OvEventsManagerController* events = OvEventsManagerController::existing();
    return events && events->GetActiveEventManager(OvEventType::None);
}

} // namespace

// Null means the button has no object, either because its reference is empty or because, like
// BoardBundleButton, it has none here. Callers must check the result before using it.
engine::GameObject* FrontScreen::ButtonObject(AnimatingButton button) const {
    switch (button) {
    case AnimatingButton::MyTourButton:
        return _myTourButton.get();
    case AnimatingButton::BottomMenuButtons:
        return _bottomParent.get();
    case AnimatingButton::EventButton:
        return _showEventsPopupButton.get();
    case AnimatingButton::QuickVideoButton:
        return _quickVideoButton.get();
    case AnimatingButton::OfferwallButton:
        return _offerWallButton.get();
    case AnimatingButton::BoardBundleButton:
        return nullptr;
    case AnimatingButton::FirstPurchaseBonusButton:
        return m_offers.firstPurchaseBonus().get();
    case AnimatingButton::PromotionButton:
        return m_offers.promotion().get();
    case AnimatingButton::WelcomePackButton:
        return m_offers.welcomePack().get();
    case AnimatingButton::TokenMysteryBoxButton:
        return m_offers.tokenMysteryBox().get();
    }
    return nullptr;
}

void FrontScreen::SetButtonActive(AnimatingButton button, bool active) {
    if (engine::GameObject* object = ButtonObject(button)) object->SetActive(active);
}

void FrontScreen::AlignColumn(UI::Generic::Layout::Layout* layout, bool once) {
    if (layout) layout->Align(once);
}

void FrontScreen::AlignColumns() {
    AlignColumn(_topLeftLayout.get(), false);
    AlignColumn(_topRightLayout.get(), false);
}

// The tour button goes first because starting its slide sets _animationsAllowed, which the later
// calls test. In another order those buttons would miss their slide in this pass and wait for the
// next call.
void FrontScreen::AnimateButtons() {
    // An object already marked for destruction must not be given new routines.
    if (!gameObject() || gameObject()->IsDestroyRequested()) return;
    AnimateMyTourButton();
    AnimateBottomButtons();
    AnimateEventButton();
    AnimateQuickVideoButton();
    AnimateFirstPurchaseBonusButton();
    AnimateWelcomePackButton();
    AnimatePromotionButton();
    AnimateOfferwallButton();
    AnimateTokenMysteryBoxButton();
}

// This rule does not test _animationsAllowed, since its own slide is what raises the flag. Once
// the slide has completed, visibility is left alone until the completed list is cleared.
void FrontScreen::AnimateMyTourButton() {
    if (HasCompletedAnimation(AnimatingButton::MyTourButton)) return;
    const bool visible = TutorialCompleted();
    SetButtonActive(AnimatingButton::MyTourButton, visible);
    if (visible) StartAnimation(AnimatingButton::MyTourButton);
}

// Waits for the tour button's slide to have started; before that the bottom menu's active state is
// left as it is.
void FrontScreen::AnimateBottomButtons() {
    if (HasCompletedAnimation(AnimatingButton::BottomMenuButtons) || !_animationsAllowed) return;
    const bool visible = TutorialCompleted();
    SetButtonActive(AnimatingButton::BottomMenuButtons, visible);
    if (visible) StartAnimation(AnimatingButton::BottomMenuButtons);
}

// Can be called repeatedly: with the event still active and the slide done, it only refreshes
// visibility and the column.
void FrontScreen::AnimateEventButton() {
    if (!_animationsAllowed || !TutorialCompleted()) return;
    const bool visible = HasActiveEvent();
    SetButtonActive(AnimatingButton::EventButton, visible);
    AlignColumn(_topLeftLayout.get(), false);
    if (!visible) {
        // Forgetting the completed slide lets the button slide in again when the next event
        // becomes active.
        ResetAnimation(AnimatingButton::EventButton);
    } else if (!HasCompletedAnimation(AnimatingButton::EventButton)) {
        StartAnimation(AnimatingButton::EventButton);
    }
}

void FrontScreen::AnimateQuickVideoButton() {
    if (!_animationsAllowed || !TutorialCompleted()) return;
    const bool visible = FrontScreenAds::IsHomeVideoCached();
    // Logged on each pass that gets this far, with or without a cached video, so calling the
    // method more often also raises the number of logged attempts.
    FrontScreenAds::LogAttemptToShowHomeVideoButton(visible);
    SetButtonActive(AnimatingButton::QuickVideoButton, visible);
    // The prize is set before the slide starts, so the button comes in already showing it.
    if (engine::GameObject* button = _quickVideoButton.get(); visible && button)
        if (auto* helper = button->GetComponent<QuickVideoButtonHelper>())
            helper->SetPrize(VideoAdPrizeManager::instance().GetVideoAdPrize());
    AlignColumn(_topRightLayout.get(), false);
    // A button that loses its video is hidden and forgets its slide; when a video is cached again,
    // it slides in anew.
    if (!visible) {
        ResetAnimation(AnimatingButton::QuickVideoButton);
    } else if (!HasCompletedAnimation(AnimatingButton::QuickVideoButton)) {
        StartAnimation(AnimatingButton::QuickVideoButton);
    }
}

void FrontScreen::AnimateFirstPurchaseBonusButton() {
    if (!m_offers.firstPurchaseBonus()) return;
    // The flag is part of the visibility here, not an early return: with the bonus active and the
    // tutorial done but _animationsAllowed still false, the button is actively hidden. No reset
    // follows, so a button that hides and comes back does not slide a second time until the
    // completed list is cleared.
    const bool visible = UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive() && TutorialCompleted() &&
                         _animationsAllowed;
    SetButtonActive(AnimatingButton::FirstPurchaseBonusButton, visible);
    AlignColumn(_topRightLayout.get(), false);
    if (visible && !HasCompletedAnimation(AnimatingButton::FirstPurchaseBonusButton))
        StartAnimation(AnimatingButton::FirstPurchaseBonusButton);
}

void FrontScreen::AnimateWelcomePackButton() {
    const bool visible = UI::WelcomePackManager::IsWelcomePackActive() && TutorialCompleted() && _animationsAllowed;
    SetButtonActive(AnimatingButton::WelcomePackButton, visible);
    AlignColumn(_topRightLayout.get(), false);
    // The reference is tested because SetButtonActive tolerates a missing object but the slide
    // does not finish without one: AnimateButtonHorizontal would return before CompleteAnimation
    // and leave the button listed as animating.
    if (visible && m_offers.welcomePack() && !HasCompletedAnimation(AnimatingButton::WelcomePackButton))
        StartAnimation(AnimatingButton::WelcomePackButton);
}

void FrontScreen::AnimatePromotionButton() {
    if (!m_offers.promotion() || !TutorialCompleted() || !_animationsAllowed) return;
    // The welcome pack takes precedence: with both offers active, the promotion's button is
    // hidden.
    const bool visible = UI::Screens::PromotionManager::Instance().IsCurrentPromotionActive() &&
                         !UI::WelcomePackManager::IsWelcomePackActive();
    SetButtonActive(AnimatingButton::PromotionButton, visible);
    AlignColumn(_topRightLayout.get(), true);
    if (visible && !HasCompletedAnimation(AnimatingButton::PromotionButton))
        StartAnimation(AnimatingButton::PromotionButton);
}

void FrontScreen::AnimateOfferwallButton() {
    // Where the offer wall is not allowed, the button keeps whatever active state it had; it is
    // neither shown nor hidden here.
    if (!_animationsAllowed || !TutorialCompleted() || !FrontScreenOfferWall::IsOfferWallAllowed()) return;
    const bool visible = FrontScreenOfferWall::IsOfferWallAvailable();
    SetButtonActive(AnimatingButton::OfferwallButton, visible);
    AlignColumn(_topRightLayout.get(), false);
    if (!visible) {
        ResetAnimation(AnimatingButton::OfferwallButton);
    } else if (!HasCompletedAnimation(AnimatingButton::OfferwallButton)) {
        StartAnimation(AnimatingButton::OfferwallButton);
    }
}

void FrontScreen::AnimateTokenMysteryBoxButton() {
    if (!m_offers.tokenMysteryBox()) return;
    // Unlike the other offers, visibility does not depend on _animationsAllowed; just the slide
    // does. The button can therefore be active before the intro has been released.
    const bool visible = !UserSave::hasUserRecievedFreeTokenMysteryBox() && TutorialCompleted() &&
                         PlayerMysteryBox::AreTokensAvailable();
    SetButtonActive(AnimatingButton::TokenMysteryBoxButton, visible);
    if (visible && _animationsAllowed && !HasCompletedAnimation(AnimatingButton::TokenMysteryBoxButton))
        StartAnimation(AnimatingButton::TokenMysteryBoxButton);
}

void FrontScreen::StartAnimation(AnimatingButton button) {
    // A hidden screen runs no routine: a slide recorded now would never end, and the
    // button would never slide again.
    if (!gameObject()->activeInHierarchy()) return;
    // Callers test the completed list, which stays without the button until its slide ends. This
    // check covers the time between, so a repeated AnimateButtons call does not start a second
    // routine on the same transform.
    if (Contains(_isButtonAnimatingNow, button)) return;
    _isButtonAnimatingNow.push_back(button);
    engine::Routine routine;
    switch (button) {
    case AnimatingButton::MyTourButton:
        // Releases the buttons whose rules wait for the intro; it must happen when this slide
        // starts, not when it ends, for them to join the same pass.
        _animationsAllowed = true;
        routine = AnimateButtonVertical(button, _safeAreaTopOffset + TOP_SLIDEIN_BUTTON_START_OFFSET);
        break;
    case AnimatingButton::BottomMenuButtons:
        routine = AnimateButtonVertical(button, _safeAreaBottomOffset + BOTTOM_SLIDEIN_BUTTON_START_OFFSET);
        break;
    case AnimatingButton::EventButton:
        routine = AnimateButtonHorizontal(button, LEFT_SLIDEIN_BUTTON_START_OFFSET);
        break;
    case AnimatingButton::BoardBundleButton:
        // No routine will run to take this entry out again, so it is removed at once.
        Remove(_isButtonAnimatingNow, button);
        return;
    // The remaining buttons, the quick video and the offers, come in from the right.
    default:
        routine = AnimateButtonHorizontal(button, RIGHT_SLIDEIN_BUTTON_START_OFFSET);
        break;
    }
    // The handle is kept in the button's own slot; a later slide of the same button replaces it.
    _buttonRoutines[Index(button)] = StartCoroutine(std::move(routine));
}

// Slides a button to x = 0 and marks it completed afterwards. A missing object ends the routine
// without completing.
engine::Routine FrontScreen::AnimateButtonHorizontal(AnimatingButton button, float offset) {
    engine::GameObject* object = ButtonObject(button);
    if (!object) co_return;
    object->SetActive(true);
    // The button is activated first so that the columns are aligned with it in place. The position
    // is read after that, which keeps the height set by the column while x is replaced by the
    // start offset.
    AlignColumns();
    engine::Ref<engine::Transform> transform(object->transform());
    engine::Vector3 p = object->transform()->localPosition();
    p.x = offset;
    object->transform()->SetLocalPosition(p);
    engine::Routine slide = AnimateSlideInButton(transform, offset, 0.0f, true);
    // Waits for the whole slide, so the button counts as completed only once it has stopped
    // moving.
    co_await std::move(slide);
    CompleteAnimation(button);
}

// The vertical twin, for the buttons outside the two aligned columns; it changes y, keeps x and
// therefore needs no AlignColumns.
engine::Routine FrontScreen::AnimateButtonVertical(AnimatingButton button, float offset) {
    engine::GameObject* object = ButtonObject(button);
    if (!object) co_return;
    object->SetActive(true);
    engine::Ref<engine::Transform> transform(object->transform());
    engine::Vector3 p = object->transform()->localPosition();
    p.y = offset;
    object->transform()->SetLocalPosition(p);
    engine::Routine slide = AnimateSlideInButton(transform, offset, 0.0f, false);
    co_await std::move(slide);
    CompleteAnimation(button);
    // The tour button's end stands for the end of the intro; other slides may still be running at
    // this point.
    if (button == AnimatingButton::MyTourButton) OnAnimationsComplete();
}

// Game time: the slides stop while the game's time scale is 0.
engine::Routine FrontScreen::AnimateSlideInButton(engine::Ref<engine::Transform> transform, float start, float end,
                                                  bool horizontal) {
    // The position is read again on each step and one axis is written, so a column realigned
    // during a horizontal slide keeps its new y. The caller must have checked the transform, as it
    // is used here without a test.
    auto place = [&](float value) {
        engine::Transform* t = transform.get();
        engine::Vector3 p = t->localPosition();
        (horizontal ? p.x : p.y) = value;
        t->SetLocalPosition(p);
    };
    // Taps wait for the slide: the interface is not ready while it runs.
    engine::ui::Readiness::RunningAnimation running = engine::ui::Readiness::StartAnimation(false);
    float elapsed = 0.0f;
    while (elapsed < SLIDE_DURATION) {
        // The button can be destroyed while the routine is suspended, so the reference is tested
        // again after each yield.
        if (!transform) co_return;
        elapsed += engine::Time::deltaTime();
        // The doubled time brings the easing's input to 1 after half a second, and the clamp keeps
        // the result within 0 to 1. With a start of 400 and an end of 0, an eased value of 0.75
        // places the button at 100.
        const float p = engine::Mathf::Clamp01(Tessal::Common::Utility::Easings::QuadraticEaseOut(elapsed * 2.0f));
        place(engine::Mathf::Lerp(start, end, p));
        co_yield {};
    }
    if (!transform) co_return;
    // Lands exactly on the end value, whatever the last frame's step left over.
    place(end);
}

// Moves the button from the running list to the completed one. AddOnce keeps the entry single,
// because InterruptCurrentButtonAnimations adds to the same list.
void FrontScreen::CompleteAnimation(AnimatingButton button) {
    if (button == AnimatingButton::QuickVideoButton) m_videoFlash.FlashIfNecessary();
    AddOnce(_completedButtonAnimations, button);
    Remove(_isButtonAnimatingNow, button);
}

// Affects the completed list alone; a slide still running stays in the running list.
void FrontScreen::ResetAnimation(AnimatingButton button) {
    Remove(_completedButtonAnimations, button);
}

bool FrontScreen::HasCompletedAnimation(AnimatingButton button) const {
    return Contains(_completedButtonAnimations, button);
}

bool FrontScreen::IsAnimating(AnimatingButton button) const {
    return Contains(_isButtonAnimatingNow, button);
}

// Buttons in the middle of a slide are not restarted, since StartAnimation turns away those still
// in the running list.
void FrontScreen::RetriggerSlideinAnimations() {
    _completedButtonAnimations.clear();
    AnimateButtons();
}

// Puts the button where its slide would have ended, at 0 on the sliding axis, and leaves the other
// axis untouched.
void FrontScreen::SkipAnimationTween(AnimatingButton button) {
    engine::GameObject* object = ButtonObject(button);
    if (!object) {
        LogError("A new button was added, but does not exist in SkipAnimationTween!");
        return;
    }
    engine::Vector3 p = object->transform()->localPosition();
    // Must name the same buttons that StartAnimation sends through AnimateButtonVertical; a
    // vertical one missing here would have its x zeroed and its y left in mid-slide.
    const bool vertical = button == AnimatingButton::MyTourButton || button == AnimatingButton::BottomMenuButtons;
    (vertical ? p.y : p.x) = 0.0f;
    object->transform()->SetLocalPosition(p);
}

// Jumps each sliding button to its end and records it as completed, so later passes do not slide
// it again.
void FrontScreen::InterruptCurrentButtonAnimations() {
    for (const AnimatingButton button : _isButtonAnimatingNow) {
        SkipAnimationTween(button);
        AddOnce(_completedButtonAnimations, button);
    }
    EnableStartButton();
    // Read before the list is cleared, otherwise it would be false each time. With two buttons
    // sliding it becomes true; with none it becomes false.
    _wasAnimationInterrupted = !_isButtonAnimatingNow.empty();
    _isButtonAnimatingNow.clear();
    if (m_videoFlash.isFlashing()) m_videoFlash.Reset();
}
