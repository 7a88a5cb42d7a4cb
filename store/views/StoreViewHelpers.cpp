/*
 * Fills the labels of small store views and passes player input and the sale's end on to other
 * code. Static texts go through Show, which looks up a localization key and skips a missing label.
 * The countdown finds its label in Awake, reads the end time in OnEnable and compares it with the
 * UTC clock in each Update.
 */
#include "store/views/StoreViewHelpers.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Messages.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"

namespace {

using Localization::Localized;

void Show(engine::Ref<engine::ui::Label>& label, const char* key) {
    if (engine::ui::Label* l = label.get()) l->SetText(Localized(key));
}

} // namespace

void RestorePurchaseHelper::Awake() {
    Show(titleLabel, "RESTORE_BUTTON_TITLE");
    Show(descriptionLabel, "RESTORE_BUTTON_DESCRIPTION");
    Show(buttonLabel, "RESTORE_BUTTON_BUTTON_TEXT");
}

void RestorePurchaseHelper::OnButtonClick() {
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->RestoreNonConsumablePurchases(InAppData::GetAllProductIds(), true);
}

// The footers set their texts at every enabling, so a changed localization shows the next time
// they are enabled; the restore view sets its texts once, in Awake.
ENGINE_REMAP_REFERENCES(RestorePurchaseHelper, engine::Behaviour)

void MeFooter::OnEnable() {
    Show(_menuLabel, "FOOTER_MENU_BUTTON_TITLE");
    Show(_charactersLabel, "ME_FOOTER_CHARACTERS");
    Show(_boarsLabel, "ME_FOOTER_BOARDS");
    Show(_awardsLabel, "AWARDS_TITLE");
}

ENGINE_REMAP_REFERENCES(MeFooter, engine::Behaviour)

void ShopFooter::OnEnable() {
    Show(menuButtonLabel, "FOOTER_MENU_BUTTON_TITLE");
    Show(boostsButtonLabel, "FOOTER_BOOSTS_BUTTON_TITLE");
    Show(earnCoinsButtonLabel, "EARN_COINS_BUTTON_LABEL");
    Show(storeButtonLabel, "STORE_TITLE");
    Show(storeCoolDealSingleLineLabel, "COOL_DEAL_SINGLE_LINE");
}

ENGINE_REMAP_REFERENCES(ShopFooter, engine::Behaviour)

void BundleContentSlot::UpdateAmount(const std::string& amount) {
    if (engine::ui::Label* label = amountField.get()) label->SetText(amount);
}

ENGINE_REMAP_REFERENCES(BundleContentSlot, engine::Behaviour)

void UIDiscountTimer::Awake() {
    _timerLabel = gameObject()->GetComponent<engine::ui::Label>();
}

// The end time is read only here, so a change made while the timer is enabled shows after the next
// enabling.
void UIDiscountTimer::OnEnable() {
    endTimeDouble = InApp::InAppManager::GetDiscountEndTime();
    endTime = DateTime::UnixEpoch() + TimeSpan::FromSeconds(endTimeDouble);
}

void UIDiscountTimer::Update() {
    timeLeft = endTime - Tessal::CDateTime::UtcNow();
    // The missing-label return sits inside this branch, so the end of the sale is still announced
    // when there is no label.
    if (timeLeft > TimeSpan()) {
        engine::ui::Label* label = _timerLabel.get();
        if (!label) return;
        const int64_t total = static_cast<int64_t>(std::floor(timeLeft.TotalSeconds()));
        // With 93784 seconds left this gives 1 day, 2 hours, 3 minutes and 4 seconds. Fractions
        // are floored, so the last partial second shows as zero before the message is sent.
        const int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
        using Tessal::Common::Extensions::StringExtensions;
        // Below one day the format gets three values, otherwise four with the days first; the
        // localized texts must match that order.
        if (days < 1)
            label->SetText(StringExtensions::Format(Localized("TIME_LEFT_HOURS"), hours, minutes, seconds));
        else
            label->SetText(
                StringExtensions::Format(Localized(days == 1 ? "TIME_LEFT_DAYS_SINGULAR" : "TIME_LEFT_DAYS_PLURAL"),
                                         days, hours, minutes, seconds));
        return;
    }
    engine::ui::Messages::SendUpwards(*gameObject(), "ForceEndDiscount");
}
