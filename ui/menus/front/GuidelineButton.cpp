/*
 * Drives the info marker of a front-screen button from saved onboarding flags. OnEnable hides the
 * sprites and decides afresh whether the marker is due; EnableInfoIcon then picks the state of the
 * pulse, which Update advances and which calls back to set scale and overlay alpha. _showIcon is
 * raised when the marker comes up and lowered by a tap, and OnClick reads it to choose between the
 * introduction and the normal destination. Serving an introduction writes its flags, so that it is
 * not due again.
 */
#include "ui/menus/front/GuidelineButton.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/hooks/ChallengesPage.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

constexpr const char* kClickedEvent = "FrontScreenButtonWithFooterClicked";
constexpr const char* kScreenNameParameter = "Screen Name";

bool SocialIncentivesAllowed() {
    return !Info::AgeRestriction::isRestricted() && !Info::CountryRestriction::isFacebookIncentivesDisallowed();
}

// Compares for inequality, so a saved version above the current one counts as unseen too. During
// maintenance the introduction is held back and stays due for later.
bool ZurEraIntroductionDue() {
    return OnboardingSave::lastShownZurEraIntroPopupVersionNumber() != GuidelineButton::ZUR_ERA_INTRO_VERSION &&
           !ZurEra::ZurEraMaintenance::IsActive();
}

void Push(std::string_view screen) {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushScreen(screen);
}

void Queue(std::string_view popup) {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->QueuePopup(popup);
}

// The event is logged even when there is no controller and the push was dropped.
void PushAndLog(const std::string& screen) {
    Push(screen);
    Flurry::LogEventWithAParameter(kClickedEvent, kScreenNameParameter, screen);
}

} // namespace

// Hoverboard gives "HoverboardhasScaled"; a value without a described name falls back to "NotSet".
// The result is a stored preference key, so renaming an enumerator makes its scale-in play again
// on existing installations.
std::string GuidelineButton::ScaledKey(GuidelineButtonType type) {
    return std::string(boost::describe::enum_to_string(type, "NotSet")) + "hasScaled";
}

ENGINE_REMAP_REFERENCES(GuidelineButton, engine::Behaviour)

bool GuidelineButton::ShouldInfoIconShow() const {
    switch (guidelineButtonType) {
    case GuidelineButtonType::Hoverboard:
        return OnboardingSave::shouldShowHoverboardPopup() && !OnboardingSave::hasShownHoverboardPopup();
    case GuidelineButtonType::FacebookOrCollect:
        // One marker serves three introductions and any one of them is enough. The tournament one
        // is held back on a fresh install but ignores the social restrictions, which apply to the
        // other two.
        return (ZurEraIntroductionDue() && !UserSave::isFreshInstall()) ||
               (OnboardingSave::shouldShowFacebookPopup() && !OnboardingSave::hasShownFacebookPopup() &&
                SocialIncentivesAllowed()) ||
               (OnboardingSave::shouldShowCollectPopup() && !OnboardingSave::hasShownCollectPopup() &&
                SocialIncentivesAllowed());
    case GuidelineButtonType::Mission1:
        return OnboardingSave::shouldShowMissionIntroPopup() && !OnboardingSave::hasShownMissionIntroPopup();
    case GuidelineButtonType::NotSet:
        LogNotSet();
        return false;
    case GuidelineButtonType::PlayerMenuIntroduction:
    case GuidelineButtonType::ShopMenuIntroduction:
        return false;
    }
    // Reached only by a value that matches no enumerator; the switch has no default.
    return false;
}

void GuidelineButton::LogNotSet() const {
    engine::Debug::LogError("A guideline button wiggler is not set properly. (" + gameObject()->name() + ")");
}

void GuidelineButton::Awake() {
    ShowObjects(false);
}

void GuidelineButton::OnEnable() {
    // The alphas are reset on the first enabling only; a later one leaves the overlay as the pulse
    // last set it.
    if (!_hasInited) {
        InitAnimation();
        _hasInited = true;
    }
    // Hidden first, because DetermineVisibility only ever shows the sprites; a marker no longer
    // due would otherwise stay on screen.
    ShowObjects(false);
    DetermineVisibility();
}

void GuidelineButton::InitAnimation() {
    if (engine::ui::Sprite* icon = _infoSprite.get()) icon->SetAlpha(1.0f);
    SetOverlayAlpha(0.0f);
}

// Restarts the scale-in without asking whether the marker is due and without touching the stored
// key. It does not activate the sprites, so a hidden marker stays hidden.
void GuidelineButton::ForceAnimation() {
    InitAnimation();
    // Shrunk at once, so the marker is not drawn at its old size before the next Update.
    SetScale(0.0f);
    SetState(AnimationState::Scaling);
}

void GuidelineButton::DetermineVisibility() {
    const bool due = ShouldInfoIconShow();
    if (due) {
        EnableInfoIcon();
        // Only switched off here; when the marker is not due, the discount object keeps the state
        // it had.
        if (engine::GameObject* discount = _discount.get()) discount->SetActive(false);
    }
    // The badge and the marker exclude each other: exactly one of them is asked for.
    if (engine::GameObject* badge = _breadcrumb.get()) badge->SetActive(!due);
}

void GuidelineButton::EnableInfoIcon() {
    _showIcon = true;
    ShowObjects(true);
    // A click switched the widgets off; a marker due again is drawn again.
    for (engine::ui::Sprite* sprite : {_infoSprite.get(), _infoSpriteOverlay.get()})
        if (sprite) sprite->SetEnabled(true);
    // A pulse already under way is left alone, so enabling the button again neither cuts a
    // scale-in short nor uses up the stored count.
    if (_pulse.state != AnimationState::None) return;
    const std::string key = ScaledKey(guidelineButtonType);
    // The stored number counts the scale-ins. FacebookOrCollect goes from no key to 1, then to 2,
    // and blinks from the third time on; the other types store 1 and blink from the second time
    // on.
    if (!engine::PlayerPrefs::HasKey(key)) {
        SetState(AnimationState::Scaling);
        engine::PlayerPrefs::SetInt(key, 1);
    } else if (guidelineButtonType == GuidelineButtonType::FacebookOrCollect && engine::PlayerPrefs::GetInt(key) == 1) {
        // This marker may scale in a second time in the installation's life.
        SetState(AnimationState::Scaling);
        engine::PlayerPrefs::SetInt(key, 2);
    } else {
        SetState(AnimationState::Blinking);
    }
}

void GuidelineButton::SetState(AnimationState state) {
    _pulse.Enter(state);
}

void GuidelineButton::ShowObjects(bool show) {
    for (engine::ui::Sprite* sprite : {_infoSprite.get(), _infoSpriteOverlay.get()})
        if (sprite) sprite->gameObject()->SetActive(show);
}

void GuidelineButton::SetScale(float k) {
    // Unclamped so that an overshoot can show: k = 1.1 gives a scale of 1.1, where a clamped blend
    // would stop at 1.
    const engine::Vector3 scale = engine::Vector3::LerpUnclamped(_startScale, _endScale, k);
    for (engine::ui::Sprite* sprite : {_infoSprite.get(), _infoSpriteOverlay.get()})
        if (sprite) sprite->transform()->SetLocalScale(scale);
}

void GuidelineButton::SetOverlayAlpha(float alpha) {
    if (engine::ui::Sprite* overlay = _infoSpriteOverlay.get()) overlay->SetAlpha(alpha);
}

// Real time: the marker goes on blinking under a paused game.
void GuidelineButton::Update() {
    _pulse.Step(
        engine::Time::unscaledDeltaTime(), [this](float k) { SetScale(k); }, [this] { SetScale(1.0f); },
        [this](float alpha) { SetOverlayAlpha(alpha); });
}

void GuidelineButton::OnClick() {
    if (_showIcon) {
        // Lowered before the introduction opens, so the next tap goes to the normal destination
        // unless the marker has come up again.
        _showIcon = false;
        for (engine::ui::Sprite* sprite : {_infoSprite.get(), _infoSpriteOverlay.get()})
            if (sprite) sprite->SetEnabled(false);
        SetOverlayAlpha(0.0f);
        // Back to None, the one state in which EnableInfoIcon will choose again; with any other it
        // would return early the next time the marker is due.
        SetState(AnimationState::None);
        ClickWithIcon();
    } else {
        ClickWithoutIcon();
    }
}

void GuidelineButton::ClickWithIcon() {
    switch (guidelineButtonType) {
    case GuidelineButtonType::FacebookOrCollect:
        // A tap serves at most one introduction, in the order collect, Facebook, tournament. The
        // others keep their flags and can bring the marker back when the button is next enabled.
        if (OnboardingSave::shouldShowCollectPopup()) {
            Push(UIScreens::FRIENDS_SCREEN);
            Queue(UIScreens::TUTORIAL_COLLECT_FROM_FRIENDS);
            // The marker is due while the "should show" flag is set and the "has shown" flag is
            // clear, so these two writes both end it.
            OnboardingSave::SetHasShownCollectPopup(true);
            OnboardingSave::SetShouldShowCollectPopup(false);
        } else if (OnboardingSave::shouldShowFacebookPopup() && SocialIncentivesAllowed()) {
            Push(UIScreens::FRIENDS_SCREEN);
            Queue(UIScreens::TUTORIAL_FACEBOOK_POPUP);
            OnboardingSave::SetHasShownFacebookPopup(true);
            OnboardingSave::SetShouldShowFacebookPopup(false);
        } else if (ZurEraIntroductionDue()) {
            Push(UIScreens::ZURERA_SCREEN);
            Queue(UIScreens::ZURERA_POPUP);
            // Stores 2, which makes ZurEraIntroductionDue false until the constant is changed.
            OnboardingSave::SetLastShownZurEraIntroPopupVersionNumber(ZUR_ERA_INTRO_VERSION);
        }
        return;
    case GuidelineButtonType::Hoverboard:
        Queue(UIScreens::TUTORIAL_HOVERBOARDS);
        OnboardingSave::SetHasShownHoverboardPopup(true);
        OnboardingSave::SetShouldShowHoverboardPopup(false);
        return;
    case GuidelineButtonType::Mission1:
        // Asked again at the tap: if the flag has been cleared since the marker came up, the tap
        // still leads to the challenges screen.
        if (OnboardingSave::shouldShowMissionIntroPopup()) {
            Queue(UIScreens::TUTORIAL_MISSION);
            OnboardingSave::SetHasShownMissionIntroPopup(true);
            OnboardingSave::SetShouldShowMissionIntroPopup(false);
        } else {
            Push(UIScreens::CHALLENGES_SCREEN);
        }
        return;
    case GuidelineButtonType::NotSet:
        LogNotSet();
        return;
    case GuidelineButtonType::PlayerMenuIntroduction:
    case GuidelineButtonType::ShopMenuIntroduction:
        return;
    }
}

// The normal destinations. The hoverboard popup is the one that logs no click event.
void GuidelineButton::ClickWithoutIcon() {
    switch (guidelineButtonType) {
    case GuidelineButtonType::Hoverboard:
        Queue(UIScreens::CONSUMABLES_POPUP);
        return;
    case GuidelineButtonType::FacebookOrCollect:
        // The screen is read at the moment of the tap, and the same name is pushed and logged.
        PushAndLog(UIScreens::friendsMenu_lastScreen);
        return;
    case GuidelineButtonType::Mission1:
        Push(UIScreens::CHALLENGES_SCREEN);
        // Logs the name of the page rather than of the screen, since one screen holds several
        // pages. The name is asked for after the push.
        Flurry::LogEventWithAParameter(kClickedEvent, kScreenNameParameter, ChallengesPage::GetPageName());
        return;
    case GuidelineButtonType::PlayerMenuIntroduction:
        PushAndLog(UIScreens::meMenu_lastScreen);
        return;
    case GuidelineButtonType::ShopMenuIntroduction:
        PushAndLog(UIScreens::shopMenu_lastScreen);
        return;
    case GuidelineButtonType::NotSet:
        return;
    }
}
