// The front screen's intro: each button's visibility rule, the start of its slide
// (FrontButtonSlides) and cutting the intro short.
#include "ads/rewardedvideo/QuickVideoButtonHelper.h"
#include "ads/rewardedvideo/VideoAdPrizeManager.h"
#include "engine/scene/GameObject.h"
#include "events/OvEventsManagerController.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "store/offers/WelcomePackManager.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/hooks/FrontScreenServices.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/front/FrontScreen.h"

namespace {

bool TutorialCompleted() {
    return OnboardingSave::isTutorialCompleted();
}

// No controller counts as no event: existing() can return null, and the check stops there instead
// of dereferencing it.
bool HasActiveEvent() {
    const OvEventsManagerController* events = OvEventsManagerController::existing();
    return events && events->GetActiveEventManager(OvEventType::None);
}

} // namespace

// Callers must expect null: an offer slot can be empty, BoardBundleButton has no object here, and
// a value outside the cases falls through to the last return. SetButtonActive makes that check for
// the Animate methods.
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

// Hiding a button resets its slide, while a visible one starts unless it has already completed.
// Repeated passes through AnimateButtons therefore do not replay a finished slide.
void FrontScreen::StartOrResetAnimation(AnimatingButton button, bool visible) {
    if (!visible) {
        ResetAnimation(button);
    } else if (!HasCompletedAnimation(button)) {
        StartAnimation(button);
    }
}

// Can run more than once on the same screen, since each step works out its own visibility and
// checks for a completed slide. The guard stops at a missing object or one already due for
// destruction.
void FrontScreen::AnimateButtons() {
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

void FrontScreen::AnimateMyTourButton() {
    // After completion the visibility is no longer worked out. Unlike the bottom row, this button
    // does not wait for m_slides.allowed(), so StartAnimation can be called while slides are held
    // back.
    if (HasCompletedAnimation(AnimatingButton::MyTourButton)) return;
    const bool visible = TutorialCompleted();
    SetButtonActive(AnimatingButton::MyTourButton, visible);
    if (visible) StartAnimation(AnimatingButton::MyTourButton);
}

void FrontScreen::AnimateBottomButtons() {
    if (HasCompletedAnimation(AnimatingButton::BottomMenuButtons) || !m_slides.allowed()) return;
    const bool visible = TutorialCompleted();
    SetButtonActive(AnimatingButton::BottomMenuButtons, visible);
    if (visible) StartAnimation(AnimatingButton::BottomMenuButtons);
}

void FrontScreen::AnimateEventButton() {
    // Returning here leaves the button's active state as it was; it does not hide it. Past this
    // point the event alone decides between showing and hiding.
    if (!m_slides.allowed() || !TutorialCompleted()) return;
    const bool visible = HasActiveEvent();
    SetButtonActive(AnimatingButton::EventButton, visible);
    // Aligned after the active state has changed, so the column is laid out for the new set of
    // buttons before the slide starts.
    AlignColumn(_topLeftLayout.get(), false);
    StartOrResetAnimation(AnimatingButton::EventButton, visible);
}

void FrontScreen::AnimateQuickVideoButton() {
    if (!m_slides.allowed() || !TutorialCompleted()) return;
    const bool visible = FrontScreenAds::IsHomeVideoCached();
    // Logged on each pass that gets this far, whether or not a video is cached, so extra calls to
    // AnimateButtons add log entries.
    FrontScreenAds::LogAttemptToShowHomeVideoButton(visible);
    SetButtonActive(AnimatingButton::QuickVideoButton, visible);
    if (engine::GameObject* button = _quickVideoButton.get(); visible && button)
        if (auto* helper = button->GetComponent<QuickVideoButtonHelper>())
            helper->SetPrize(VideoAdPrizeManager::instance().GetVideoAdPrize());
    AlignColumn(_topRightLayout.get(), false);
    StartOrResetAnimation(AnimatingButton::QuickVideoButton, visible);
}

void FrontScreen::AnimateFirstPurchaseBonusButton() {
    if (!m_offers.firstPurchaseBonus()) return;
    // The tutorial and slide conditions are part of the visibility, not an early return, so the
    // button is switched off when either fails. With the bonus active and the tutorial done but
    // slides not allowed, visible is false and the button stays hidden until a later pass.
    const bool visible = UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive() && TutorialCompleted() &&
                         m_slides.allowed();
    SetButtonActive(AnimatingButton::FirstPurchaseBonusButton, visible);
    AlignColumn(_topRightLayout.get(), false);
    if (visible && !HasCompletedAnimation(AnimatingButton::FirstPurchaseBonusButton))
        StartAnimation(AnimatingButton::FirstPurchaseBonusButton);
}

void FrontScreen::AnimateWelcomePackButton() {
    const bool visible = UI::WelcomePackManager::IsWelcomePackActive() && TutorialCompleted() && m_slides.allowed();
    SetButtonActive(AnimatingButton::WelcomePackButton, visible);
    AlignColumn(_topRightLayout.get(), false);
    // The pack's button may not exist. SetButtonActive copes with that, but StartAnimation is
    // given just the enum value, so the check has to be made here.
    if (visible && m_offers.welcomePack() && !HasCompletedAnimation(AnimatingButton::WelcomePackButton))
        StartAnimation(AnimatingButton::WelcomePackButton);
}

void FrontScreen::AnimatePromotionButton() {
    if (!m_offers.promotion() || !TutorialCompleted() || !m_slides.allowed()) return;
    // The welcome pack takes precedence: with both offers running, visible is false and the
    // promotion's button is hidden.
    const bool visible = UI::Screens::PromotionManager::Instance().IsCurrentPromotionActive() &&
                         !UI::WelcomePackManager::IsWelcomePackActive();
    SetButtonActive(AnimatingButton::PromotionButton, visible);
    AlignColumn(_topRightLayout.get(), true);
    if (visible && !HasCompletedAnimation(AnimatingButton::PromotionButton))
        StartAnimation(AnimatingButton::PromotionButton);
}

void FrontScreen::AnimateOfferwallButton() {
    // A disallowed offerwall leaves the button untouched, whereas an allowed but unavailable one
    // hides it and resets its slide.
    if (!m_slides.allowed() || !TutorialCompleted() || !FrontScreenOfferWall::IsOfferWallAllowed()) return;
    const bool visible = FrontScreenOfferWall::IsOfferWallAvailable();
    SetButtonActive(AnimatingButton::OfferwallButton, visible);
    AlignColumn(_topRightLayout.get(), false);
    StartOrResetAnimation(AnimatingButton::OfferwallButton, visible);
}

void FrontScreen::AnimateTokenMysteryBoxButton() {
    if (!m_offers.tokenMysteryBox()) return;
    const bool visible = !UserSave::hasUserRecievedFreeTokenMysteryBox() && TutorialCompleted() &&
                         PlayerMysteryBox::AreTokensAvailable();
    SetButtonActive(AnimatingButton::TokenMysteryBoxButton, visible);
    // Slides are gated here and not in visible, so the box can be active before its slide may
    // start.
    if (visible && m_slides.allowed() && !HasCompletedAnimation(AnimatingButton::TokenMysteryBoxButton))
        StartAnimation(AnimatingButton::TokenMysteryBoxButton);
}

void FrontScreen::StartAnimation(AnimatingButton button) {
    m_slides.Start(button);
}

void FrontScreen::CompleteAnimation(AnimatingButton button) {
    if (button == AnimatingButton::QuickVideoButton) m_videoFlash.FlashIfNecessary();
    m_slides.MarkCompleted(button);
}

void FrontScreen::ResetAnimation(AnimatingButton button) {
    m_slides.Reset(button);
}

bool FrontScreen::HasCompletedAnimation(AnimatingButton button) const {
    return m_slides.HasCompleted(button);
}

bool FrontScreen::IsAnimating(AnimatingButton button) const {
    return m_slides.Sliding(button);
}

void FrontScreen::RetriggerSlideinAnimations() {
    // Has to come first: AnimateButtons would otherwise skip the buttons whose slide has
    // completed.
    m_slides.ForgetCompleted();
    AnimateButtons();
}

void FrontScreen::InterruptCurrentButtonAnimations() {
    m_slides.SkipAll();
    EnableStartButton();
    // Read before ClearAnimating, which drops the state this flag is taken from.
    _wasAnimationInterrupted = m_slides.AnyAnimating();
    m_slides.ClearAnimating();
    if (m_videoFlash.isFlashing()) m_videoFlash.Reset();
}
