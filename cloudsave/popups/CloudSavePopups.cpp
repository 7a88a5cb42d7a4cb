/*
 * Registers and removes the templates of ten popups by calling each class's own static function.
 * The two lists are kept by hand, so a popup added to one must be added to the other, or its
 * template is left registered or removed without having been registered.
 */
#include "cloudsave/popups/CloudSavePopups.h"

#include "cloudsave/popups/CloudSaveAdvancedComparisonPopup.h"
#include "cloudsave/popups/CloudSaveCelebrationPopup.h"
#include "cloudsave/popups/CloudSaveComparisonPopup.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "cloudsave/popups/CloudSaveDisabledStatusPopup.h"
#include "cloudsave/popups/CloudSaveIntroductionPopup.h"
#include "cloudsave/popups/CloudSavePromotionPopup.h"
#include "cloudsave/popups/CloudSaveReminderPopup.h"
#include "cloudsave/popups/CloudSaveStatusPopup.h"

namespace Cloud::UI::CloudSavePopups {

// Keeps no record of earlier calls: calling it twice runs all ten registrations twice.
void RegisterTemplates() {
    CloudSaveComparisonPopup::RegisterTemplate();
    CloudSaveConfirmationPopup::RegisterTemplate();
    CloudSaveStatusPopup::RegisterTemplate();
    CloudSaveDisabledStatusPopup::RegisterTemplate();
    CloudSaveIntroductionPopup::RegisterTemplate();
    CloudSaveReminderPopup::RegisterTemplate();
    ConnectGameCenterPopup::RegisterTemplate();
    CloudSavePromotionPopup::RegisterTemplate();
    CloudSaveCelebrationPopup::RegisterTemplate();
    CloudSaveAdvancedComparisonPopup::RegisterTemplate();
}

// Runs in the same order as the registration, not in reverse, and does not check whether the
// templates were registered before.
void UnregisterTemplates() {
    CloudSaveComparisonPopup::UnregisterTemplate();
    CloudSaveConfirmationPopup::UnregisterTemplate();
    CloudSaveStatusPopup::UnregisterTemplate();
    CloudSaveDisabledStatusPopup::UnregisterTemplate();
    CloudSaveIntroductionPopup::UnregisterTemplate();
    CloudSaveReminderPopup::UnregisterTemplate();
    ConnectGameCenterPopup::UnregisterTemplate();
    CloudSavePromotionPopup::UnregisterTemplate();
    CloudSaveCelebrationPopup::UnregisterTemplate();
    CloudSaveAdvancedComparisonPopup::UnregisterTemplate();
}

} // namespace Cloud::UI::CloudSavePopups
