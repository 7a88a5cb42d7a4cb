/*
 * Decides when the front screen queues a cloud-save popup or slide-in. Each check reads the
 * current cloud-save state and the saved dates, returns early when a condition fails, and
 * otherwise queues its prompt on the screen controller. The conflict checks share a flag that
 * limits CheckForConflict to one report until a resume elsewhere clears it.
 */
#include "ui/menus/front/FrontCloudSavePrompts.h"

#include "engine/loop/Application.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/FrontScreenServices.h"
#include "ui/framework/screens/UIScreens.h"

namespace {

using CloudState = CloudSaveStatus::State;

UIScreenController* Controller() {
    return UIScreenController::Instance();
}

void Queue(std::string_view popup) {
    if (UIScreenController* controller = Controller()) controller->QueuePopup(popup);
}

// True while less than a full day has passed since the given time: for Monday 10:00, Tuesday 09:00
// is true and Tuesday 10:00 is false. Callers return on true.
bool EarlierByADay(DateTime now, DateTime since) {
    // A never-set date is the minimum and passes.
    return now.Ticks() < since.Ticks() + TimeSpan::TicksPerDay;
}

} // namespace

void FrontCloudSavePrompts::CheckForConflict() {
    if (CloudSaveStatus::state() != CloudState::Conflict || _hasShownConflictStateThisSession) return;
    _hasShownConflictStateThisSession = true;
    ReportConflict();
}

void FrontCloudSavePrompts::ReportConflict() {
    if (FrontScreenCloudSave::recommendsTheirs()) {
        Queue(UIScreens::CLOUDSAVE_PROMOTION_POPUP);
        return;
    }
    SlideIn slideIn;
    slideIn.type = SlideInType::CloudSave;
    slideIn.cloudSaveState = CloudSaveStatus::state();
    if (UIScreenController* controller = Controller()) controller->QueueSlideIn(slideIn);
}

// On the front screen a lasting conflict is reported again, whatever the flag says. On another
// screen nothing is queued; clearing the flag lets the next CheckForConflict report it.
void FrontCloudSavePrompts::HandleConflictsAfterAppResume() {
    if (CloudSaveStatus::state() != CloudState::Conflict) return;
    UIScreenController* controller = Controller();
    if (!controller || controller->GetTopScreenName() != UIScreens::FRONT_SCREEN) {
        _hasShownConflictStateThisSession = false;
        return;
    }
    ReportConflict();
}

void FrontCloudSavePrompts::CheckForIntroduction(bool firstTimeShown) {
    const CloudState state = CloudSaveStatus::state();
    if (state == CloudState::OptedOut || !FrontScreenCloudSave::isAvailable()) return;
    // The introduction needs at least four completed runs and an inactive state.
    if (PlayerSave::completedRunCount() <= 3 || firstTimeShown || state != CloudState::Inactive) return;
    if (UserSave::cloudSaveEnabled()) return;
    if (EarlierByADay(Tessal::CDateTime::UtcNow(), OnboardingSave::lastShownCloudSaveIntroduction())) return;
    Queue(UIScreens::CLOUDSAVE_INTRODUCTION_POPUP);
}

void FrontCloudSavePrompts::CheckForReminder(bool firstTimeShown) {
    const CloudState state = CloudSaveStatus::state();
    if (state == CloudState::Active || state == CloudState::Inactive) return;
    const DateTime synced = UserSave::latestSuccessfulCloudSaveSyncTime();
    // The minimum date means no sync has ever succeeded, so there is nothing to remind of.
    if (synced.Ticks() == DateTime::MinValue().Ticks()) return;
    // Counting from the start of today delays the reminder to a midnight: after a sync on Monday
    // at 15:00, Tuesday is only 9 hours on, so Wednesday is the first day that passes.
    const DateTime today = Tessal::CDateTime::Today();
    if (EarlierByADay(today, synced) || firstTimeShown) return;
    if (EarlierByADay(today, UserSave::lastCloudSaveReminderShownTime())) return;
    Queue(UIScreens::CLOUDSAVE_REMINDER_POPUP);
}

void FrontCloudSavePrompts::CheckForWelcomeSlideIn(bool firstTimeShown) {
    if (!firstTimeShown || engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) return;
    if (!FrontScreenCloudSave::isAvailable() || !UserSave::cloudSaveEnabled()) return;
    if (CloudSaveStatus::state() != CloudState::Active) return;
    // The lambda captures nothing because the closure is destroyed at the end of this statement
    // while the routine runs on; captured values would dangle after the first yield.
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine([]() -> engine::Routine {
        while (Info::AgeRestriction::waitForAgeRestriction())
            co_yield {};
        SlideIn slideIn;
        slideIn.type = SlideInType::CloudSave;
        // Read afresh, as the state may have changed during the wait.
        slideIn.cloudSaveState = CloudSaveStatus::state();
        if (UIScreenController* controller = Controller()) controller->QueueSlideIn(slideIn);
    }());
}
