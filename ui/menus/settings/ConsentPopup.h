#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIScreen.h"

#include <string>
#include <string_view>

// "ConsentPopup": asks a player of age in an age-restricted country for data
// consent. The allow button can be tapped only while the box is ticked; allowing
// is the only way out (no top bar, the back key does nothing). Six buttons switch
// the legal texts' language without touching the game's language or the box.
// Every showing starts unticked. Main thread only.
namespace UI::Generic {
class ButtonText;
}
class UIButtonOverlayOff;

class ConsentPopup : public UIScreen {
public:
    static constexpr float kTickFadeSeconds = 0.15f;
    static constexpr const char* kGivenEvent = "Consent given";
    static constexpr const char* kPrivacyPolicyEvent = "Consent Privacy Policy link opened";

    // ---- template values
    engine::Ref<engine::ui::Label> _consentLongDetails;
    engine::Ref<engine::ui::Label> _consentAffirmation;
    engine::Ref<engine::ui::Label> _okLabel;
    engine::Ref<UIButtonOverlayOff> _okButton;
    engine::Ref<engine::ui::Label> _acceptLabel;
    engine::Ref<engine::ui::Sprite> _acceptButtonFill;
    engine::Ref<engine::ui::Sprite> _acceptButtonOverlay;
    engine::Ref<engine::ui::Sprite> _checkMarkSprite;

    ConsentPopup() = default;

    void Init() override;
    void Show() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override {}

    void CheckboxClicked();
    void AllowClicked();
    void PrivacyPolicyClicked(const engine::ui::Label& label);
    void English() { SetLanguage("en-US"); }
    void French() { SetLanguage("fr-FR"); }
    void Italian() { SetLanguage("it-IT"); }
    void German() { SetLanguage("de-DE"); }
    void Spanish() { SetLanguage("es-ES"); }
    void Portuguese() { SetLanguage("pt-BR"); }
    void SetLanguage(std::string_view locale);
    void RefreshLabels();

    bool isAcceptChecked() const { return _found._isAcceptChecked; }
    // The long text with the privacy-policy link marked up around the words the
    // legal text places it on; a text whose placeholders do not parse is shown
    // as written, without a link.
    static std::string LinkedDetails(std::string_view details, std::string_view url);

protected:
    ENGINE_REFERENCES(ConsentPopup, _consentLongDetails, _consentAffirmation, _okLabel, _okButton, _acceptLabel,
                      _acceptButtonFill, _acceptButtonOverlay, _checkMarkSprite);

private:
    void FadeTick(float alpha);
    void RefreshOkText();

    // What it found and whether the tick is set; a copy starts unticked.
    struct Found {
        engine::Ref<UI::Generic::ButtonText> _okButtonText;
        engine::Ref<engine::ui::TweenAlpha> _tickFade;
        bool _isAcceptChecked = false;
    };
    engine::FreshInCopies<Found> _found;
};
