/*
 * Asks the player for a store rating and records the answer. Show places the character and fills
 * in the texts, and either button then closes the popup, stores the answer and logs it. Both act
 * only while this popup is the current one, so a second tap after closing is not stored or logged
 * again.
 */
#include "ui/menus/popups/RatingPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/ConfiguredGlobals.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"

#include <string>

namespace {

void SetLocalized(const engine::Ref<engine::ui::Label>& label, std::string_view key) {
    if (engine::ui::Label* l = label.get()) l->SetText(Localization::Localized(key));
}

// The app version is stored with either answer, so declining marks this version as asked about
// too.
void StoreAnswer(bool neverAsk) {
    PreferencesSave::SetNeverAskForRating(neverAsk);
    UserSave::SetLastVersionRated(Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
}

} // namespace

ENGINE_REMAP_REFERENCES(RatingPopup, CharacterPopup)

void RatingPopup::Show() {
    SetCharacter(Characters::CharacterId::rivet, engine::Vector2{32.0f, 0.0f});
    SetLocalized(bigLabel, "POPUP_RATING_BIG_LABEL");
    SetLocalized(pleaseLabel, "POPUP_RATING_PLEASE_LABEL");
    SetLocalized(rateButtonLabel, "POPUP_RATING_RATE_BUTTON_LABEL");
    SetLocalized(cancelButtonLabel, "POPUP_RATING_CANCEL_BUTTON_LABEL");
    SetLocalized(notAgainLabel, "POPUP_RATING_NOTAGAIN_LABEL");
    // Aligned last, because the row's widths depend on the text just set.
    if (UI::Generic::Layout::Layout* layout = _checkMarkLayout.get()) layout->Align(false);
}

bool RatingPopup::IsCurrentPopup() const {
    const UIScreenController* controller = UIScreenController::Instance();
    return controller && controller->GetCurrentPopupName() == UIScreens::RATING_POPUP;
}

void RatingPopup::OkClicked() {
    if (IsCurrentPopup()) {
        CloseThisPopup();
        StoreAnswer(true);
        // The values are joined by semicolons in the order of kRatingParameters: "Ok" for "Result"
        // and "Do not ask again" for "Should ask again".
        Flurry::LogEventWithSeveralParameters(kRatingEvent, kRatingParameters, "Ok;Do not ask again");
    }
    engine::Application::OpenURL(ConfiguredGlobals::RatingURL());
}

void RatingPopup::CancelClicked() {
    if (!IsCurrentPopup()) return;
    const engine::ui::Toggle* toggle = notAgainCheckBox.get();
    // Read before the popup closes, so the answer cannot be affected by the closing. Without a
    // toggle the answer counts as "Ask again".
    const bool neverAsk = toggle && toggle->value();
    CloseThisPopup();
    StoreAnswer(neverAsk);
    Flurry::LogEventWithSeveralParameters(kRatingEvent, kRatingParameters,
                                          neverAsk ? "Cancel;Do not ask again" : "Cancel;Ask again");
}
