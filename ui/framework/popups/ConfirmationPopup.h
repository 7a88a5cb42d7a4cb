#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "localization/Locale.h"
#include "ui/framework/popups/ConfirmationPopupVariantObject.h"
#include "ui/framework/screens/UIPopup.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// "ConfirmationPopup": the one two-button popup that asks before a consequential
// step: quitting the app, leaving a run, leaving for the support page or the privacy
// policy, switching the language. The opener sets `variant` (and, for the language,
// `requestedLocale`) and pushes the popup by name; each showing reads the variant
// again, so one instance serves them all, and the variant stays set after closing.
//
// The texts are looked up when the instance is initialised. Each instance builds
// its own table with actions on itself, so a destroyed instance is never acted on;
// the first instance initialised is the registered one until it is destroyed.
// Main thread only.

enum class ConfirmationPopupVariant : int32_t {
    NotSet = 0,
    QuitApplication = 1,
    CancelRun = 2,
    ContactSupport = 3,
    OpenPrivacyPolicy = 4,
    LanguageSelection = 5,
};
BOOST_DESCRIBE_ENUM(ConfirmationPopupVariant, NotSet, QuitApplication, CancelRun, ContactSupport, OpenPrivacyPolicy,
                    LanguageSelection)

class ConfirmationPopup : public UIPopup {
public:
    // The analytics name of the privacy-policy question.
    static constexpr const char* LEGACY_PRIVACY_POLICY_POPUP_NAME = "PrivacyPolicyPopup";

    static inline ConfirmationPopupVariant variant = ConfirmationPopupVariant::NotSet;
    // The language the language question offers.
    static inline std::optional<Tessal::Common::LocalizationManager::Locale> requestedLocale;

    // ---- template values
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _description;
    engine::Ref<engine::ui::Label> _greenButtonText;
    engine::Ref<engine::ui::Label> _redButtonText;

    ConfirmationPopup() = default;

    // The instance initialised last; none once it is destroyed.
    static ConfirmationPopup* instance() { return _instance.get(); }

    void Init() override;
    void Show() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    void ClosePopup() override;

    void GreenClicked();
    void RedClicked();
    // Whether the table holds it; an undefined variant other than NotSet is logged
    // and closes the popup.
    bool IsVariantValid(ConfirmationPopupVariant confirmationPopupVariant);

    void QuitApplication();
    void CancelRun();
    void ChangeLanguage();
    void ContactSupport();
    void OpenPrivacyPolicy();
    // The localized question with the requested language's native name in the
    // palette's royale; empty without a requested language.
    std::string GetLanguageDescriptionText() const;

    // The popup's template under its registry name: the house frame, the labels and
    // the two buttons.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(ConfirmationPopup, _title, _description, _greenButtonText, _redButtonText);

private:
    void BuildVariants();

    static inline engine::Ref<ConfirmationPopup> _instance;
    // The variants Init builds, their actions bound to this popup; a copy builds its own.
    struct Built {
        std::map<ConfirmationPopupVariant, ConfirmationPopupVariantObject> _confirmationPopupVariants;
    };
    engine::FreshInCopies<Built> _built;
};
