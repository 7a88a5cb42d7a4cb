/*
 * Queues the rating popup after certain completed runs. QueueIfDue tests the run count first and
 * asks ShouldQueueRatingPopup for the remaining rules just when the count fits.
 */
#include "ui/ingame/gameover/GameOverRatingPrompt.h"

#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/config/OnlineSettings.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

bool GameOverRatingPrompt::ShouldQueueRatingPopup() {
    if (PreferencesSave::neverAskForRating()) return false;
    // Having rated an older version does not count, so the popup can come back after an update.
    if (UserSave::lastVersionRated() == Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion())
        return false;
    if (ConfiguredGlobals::RatingURL().empty()) return false;
    return Info::OnlineSettings::instance().GetValue(RATING_POPUP_ENABLED_ONLINESETTINGS_KEY,
                                                     RATING_POPUP_ENABLED_DEFAULT_VALUE);
}

// With a limit of 10 the popup is due after runs 10, 20 and 30. The limit is tested before the
// remainder, which keeps a zero from dividing, and a count of 0 is refused although its remainder
// is 0.
void GameOverRatingPrompt::QueueIfDue() {
    const int32_t completed = PlayerSave::completedRunCount();
    const int32_t limit = Info::OnlineSettings::instance().GetValue(RATING_POPUP_RUN_LIMIT_ONLINESETTINGS_KEY,
                                                                    RATING_POPUP_RUN_LIMIT_DEFAULT_VALUE);
    // A limit below 1 never asks.
    if (limit >= 1 && completed >= 1 && completed % limit == 0 && ShouldQueueRatingPopup()) {
        if (UIScreenController* controller = UIScreenController::Instance())
            controller->QueuePopup(UIScreens::RATING_POPUP);
    }
}
