#pragma once
#include "cloudsave/popups/CloudSaveAdvancedComparisonPopup.h"
#include "cloudsave/popups/CloudSaveCelebrationPopup.h"
#include "cloudsave/popups/CloudSaveComparisonPopup.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "cloudsave/popups/CloudSaveDisabledStatusPopup.h"
#include "cloudsave/popups/CloudSaveIntroductionPopup.h"
#include "cloudsave/popups/CloudSavePromotionPopup.h"
#include "cloudsave/popups/CloudSaveReminderPopup.h"
#include "cloudsave/popups/CloudSaveStatusPopup.h"
#include "engine/resources/Resources.h"

namespace Cloud::UI {

// The templates of every cloud-save popup, registered and removed together.
using CloudSavePopups =
    engine::TemplateGroup<CloudSaveComparisonPopup, CloudSaveConfirmationPopup, CloudSaveStatusPopup,
                          CloudSaveDisabledStatusPopup, CloudSaveIntroductionPopup, CloudSaveReminderPopup,
                          ConnectGameCenterPopup, CloudSavePromotionPopup, CloudSaveCelebrationPopup,
                          CloudSaveAdvancedComparisonPopup>;

} // namespace Cloud::UI
