/*
 * Draws the consent screen from one flag, the tick, and turns a tap on the allow button into
 * registered consent. Show clears the flag and sets the widgets that depend on it, CheckboxClicked
 * flips it and moves those same widgets along, and RefreshLabels reads it to choose the accept
 * text. Init has to run before either, because it finds the button text that their last step
 * refreshes. Widgets are held by references that may be empty, and a missing one is skipped while
 * the others are still updated.
 */
#include "ui/menus/settings/ConsentPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "localization/LegalTextData.h"
#include "localization/Strings.h"
#include "startup/LegalKeys.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/hooks/RemoteConfigAnalytics.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/widgets/buttons/ButtonText.h"

#include <stdexcept>

ENGINE_REMAP_REFERENCES(ConsentPopup, UIScreen)

std::string ConsentPopup::LinkedDetails(std::string_view details, std::string_view url) {
    const std::string open = "[u][c][2572A8][url=" + std::string(url) + "]";
    try {
        // The opening markup fills the first placeholder and the closing markup the second. The
        // closing tags run in the reverse order of the opening ones, so they nest.
        return Tessal::Common::Extensions::StringExtensions::Populate(details, open, std::string("[/url][-][/c][/u]"));
    } catch (const std::invalid_argument&) {
        SDebug::LogError("[ConsentPopup] The consent text's placeholders do not parse: shown without its link");
        return std::string(details);
    }
}

void ConsentPopup::Init() {
    RefreshLabels();
    if (engine::ui::Label* ok = _okLabel.get()) _found._okButtonText = ok->GetComponent<UI::Generic::ButtonText>();
}

void ConsentPopup::RefreshLabels() {
    if (engine::ui::Label* affirmation = _consentAffirmation.get())
        affirmation->SetText(Strings::GetLegal(LegalKeys::ConsentAffirmation));
    if (engine::ui::Label* details = _consentLongDetails.get())
        details->SetText(
            LinkedDetails(Strings::GetLegal(LegalKeys::ConsentDetails), ConfiguredGlobals::GetPrivacyPolicyUrl()));
    if (engine::ui::Label* ok = _okLabel.get()) ok->SetText(Strings::GetLegal(LegalKeys::ConsentOK));
    // Chosen by the flag and not reset to the unticked text, because SetLanguage comes through
    // here while the box may already be ticked.
    if (engine::ui::Label* accept = _acceptLabel.get())
        accept->SetText(Strings::GetLegal(_found._isAcceptChecked ? LegalKeys::ConsentAcceptChecked
                                                                  : LegalKeys::ConsentAcceptUnchecked));
}

void ConsentPopup::SetLanguage(std::string_view locale) {
    // The locale changes first, since RefreshLabels looks every text up again and would otherwise
    // fetch the previous language.
    Tessal::Common::LocalizationManager::LegalTextData::instance().SetLocale(locale);
    RefreshLabels();
}

void ConsentPopup::RefreshOkText() {
    if (UI::Generic::ButtonText* text = _found._okButtonText.get()) text->Refresh();
}

void ConsentPopup::Show() {
    _found._isAcceptChecked = false;
    if (UIButtonOverlayOff* ok = _okButton.get()) ok->GoToNotAvailableState();
    // Set directly and not through FadeTick, so a new showing doesn't open with the old tick
    // fading out.
    if (engine::ui::Sprite* tick = _checkMarkSprite.get()) tick->SetAlpha(0.0f);
    if (engine::ui::Label* accept = _acceptLabel.get())
        accept->SetText(Strings::GetLegal(LegalKeys::ConsentAcceptUnchecked));
    if (engine::ui::Sprite* fill = _acceptButtonFill.get()) fill->SetColor(GlobalColors::PRIMARY_ACTION_COLOR);
    if (engine::ui::Sprite* overlay = _acceptButtonOverlay.get()) overlay->SetEnabled(true);
    RefreshOkText();
}

void ConsentPopup::FadeTick(float alpha) {
    // The tween is kept so that AllowClicked can end it early.
    if (engine::ui::Sprite* tick = _checkMarkSprite.get())
        _found._tickFade = engine::ui::TweenAlpha::Begin(*tick->gameObject(), kTickFadeSeconds, alpha);
}

void ConsentPopup::CheckboxClicked() {
    // Flipped before anything else, as every line below reads the new value. From unticked, one
    // tap makes the flag true: the OK button goes to normal, the tick fades towards 1, and the
    // box's own button takes the unavailable colour and loses its overlay. The two buttons
    // therefore always look opposite, and the next tap reverses it all.
    _found._isAcceptChecked = !_found._isAcceptChecked;
    UIButtonOverlayOff* ok = _okButton.get();
    if (ok) _found._isAcceptChecked ? ok->GoToNormalState() : ok->GoToNotAvailableState();
    if (engine::ui::Label* accept = _acceptLabel.get())
        accept->SetText(Strings::GetLegal(_found._isAcceptChecked ? LegalKeys::ConsentAcceptChecked
                                                                  : LegalKeys::ConsentAcceptUnchecked));
    if (engine::ui::Sprite* fill = _acceptButtonFill.get())
        fill->SetColor(_found._isAcceptChecked ? GlobalColors::PRIMARY_ACTION_COLOR_UNAVAILABLE
                                               : GlobalColors::PRIMARY_ACTION_COLOR);
    FadeTick(_found._isAcceptChecked ? 1.0f : 0.0f);
    if (engine::ui::Sprite* overlay = _acceptButtonOverlay.get()) overlay->SetEnabled(!_found._isAcceptChecked);
    RefreshOkText();
}

void ConsentPopup::AllowClicked() {
    // A tap within 0.15 seconds of ticking finds the fade still running. Ending it here keeps it
    // from writing the tick's alpha after the popup has closed.
    if (engine::ui::TweenAlpha* fade = _found._tickFade.get()) engine::Destroy(fade);
    _found._tickFade = {};
    // Registered before the two events are logged, so consent is already on record when they go
    // out; closing comes last.
    Info::AgeRestriction::RegisterConsent(true);
    Flurry::LogEvent(kGivenEvent);
    RemoteConfigAnalytics::LogEvent(IRemoteConfigAnalytics::EventType::ConsentGiven, false, {});
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
}

void ConsentPopup::PrivacyPolicyClicked(const engine::ui::Label& label) {
    const engine::ui::EventCamera* camera = engine::ui::EventCamera::FindForLayer(label.gameObject()->layer());
    if (!camera) return;
    // The touch is in screen coordinates and the label is asked in world ones, so it is converted
    // by the camera that handles the label's layer.
    const std::string url = label.GetUrlAtPosition(camera->ScreenToWorld(engine::ui::EventSystem::lastTouchPosition()));
    const std::string policy = ConfiguredGlobals::GetPrivacyPolicyUrl();
    // An empty result is refused on its own, because it would equal an empty configured address.
    // The label carries the address it was given at the last RefreshLabels, so a tap counts only
    // while that still matches the configured one.
    if (url.empty() || url != policy) return;
    Flurry::LogEvent(kPrivacyPolicyEvent);
    RemoteConfigAnalytics::LogEvent(IRemoteConfigAnalytics::EventType::ConsentPrivacyPolicyOpened, false, {});
    engine::Application::OpenURL(policy);
}
