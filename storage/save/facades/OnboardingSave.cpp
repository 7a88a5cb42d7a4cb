/*
 * Passes each flag, counter and date straight between the caller and one field of the active save:
 * getters read through cloud() or local(), setters assign through editCloud() or editLocal().
 * Values are stored as given, without a range check or an event, so a screen that depends on one
 * has to read it again. Getter and setter of a pair must name the same record and field, or a
 * written value would not be read back. Only the sticker queries at the end combine fields,
 * through one shared helper.
 */
#include "storage/save/facades/OnboardingSave.h"

#include "storage/save/facades/DataManagerRecords.h"

bool OnboardingSave::isTutorialCompleted() {
    return cloud().isTutorialCompleted;
}

void OnboardingSave::SetIsTutorialCompleted(bool value) {
    editCloud().isTutorialCompleted = value;
}

bool OnboardingSave::allowSellHeadstartDuringRun() {
    return cloud().allowSellHeadstartDuringRun;
}

void OnboardingSave::SetAllowSellHeadstartDuringRun(bool value) {
    editCloud().allowSellHeadstartDuringRun = value;
}

bool OnboardingSave::allowSellScoreboosterDuringRun() {
    return cloud().allowSellScoreboosterDuringRun;
}

void OnboardingSave::SetAllowSellScoreboosterDuringRun(bool value) {
    editCloud().allowSellScoreboosterDuringRun = value;
}

bool OnboardingSave::hasCollectedFromFriends() {
    return cloud().hasCollectedFromFriends;
}

void OnboardingSave::SetHasCollectedFromFriends(bool value) {
    editCloud().hasCollectedFromFriends = value;
}

bool OnboardingSave::hasShownCollectPopup() {
    return cloud().hasShownCollectPopup;
}

void OnboardingSave::SetHasShownCollectPopup(bool value) {
    editCloud().hasShownCollectPopup = value;
}

bool OnboardingSave::hasShownFacebookPopup() {
    return cloud().hasShownFacebookPopup;
}

void OnboardingSave::SetHasShownFacebookPopup(bool value) {
    editCloud().hasShownFacebookPopup = value;
}

bool OnboardingSave::hasShownHoverboardPopup() {
    return cloud().hasShownHoverboardPopup;
}

void OnboardingSave::SetHasShownHoverboardPopup(bool value) {
    editCloud().hasShownHoverboardPopup = value;
}

bool OnboardingSave::hasShownMissionIntroPopup() {
    return cloud().hasShownMissionIntroPopup;
}

void OnboardingSave::SetHasShownMissionIntroPopup(bool value) {
    editCloud().hasShownMissionIntroPopup = value;
}

bool OnboardingSave::hasShownEndGameMissionPopup() {
    return cloud().hasShownEndGameMissionPopup;
}

void OnboardingSave::SetHasShownEndGameMissionPopup(bool value) {
    editCloud().hasShownEndGameMissionPopup = value;
}

// Independent of hasShownCollectPopup: neither setter touches the other's field, so both flags can
// be true at once and a caller that shows the popup has to update each one itself. The other popup
// pairs work the same way.
bool OnboardingSave::shouldShowCollectPopup() {
    return cloud().shouldShowCollectPopup;
}

void OnboardingSave::SetShouldShowCollectPopup(bool value) {
    editCloud().shouldShowCollectPopup = value;
}

bool OnboardingSave::shouldShowFacebookPopup() {
    return cloud().shouldShowFacebookPopup;
}

void OnboardingSave::SetShouldShowFacebookPopup(bool value) {
    editCloud().shouldShowFacebookPopup = value;
}

bool OnboardingSave::shouldShowHoverboardPopup() {
    return cloud().shouldShowHoverboardPopup;
}

void OnboardingSave::SetShouldShowHoverboardPopup(bool value) {
    editCloud().shouldShowHoverboardPopup = value;
}

bool OnboardingSave::shouldShowMissionIntroPopup() {
    return cloud().shouldShowMissionIntroductionPopup;
}

void OnboardingSave::SetShouldShowMissionIntroPopup(bool value) {
    editCloud().shouldShowMissionIntroductionPopup = value;
}

bool OnboardingSave::shouldShowEndGameMissionPopup() {
    return cloud().shouldShowEndGameMissionPopup;
}

void OnboardingSave::SetShouldShowEndGameMissionPopup(bool value) {
    editCloud().shouldShowEndGameMissionPopup = value;
}

// Lives in the local record, unlike the session counters below, so replacing the cloud record
// alone does not change it.
int32_t OnboardingSave::numberOfRunsSinceLastGuideline() {
    return local().numberOfRunsSinceLastGuideline;
}

void OnboardingSave::SetNumberOfRunsSinceLastGuideline(int32_t value) {
    editLocal().numberOfRunsSinceLastGuideline = value;
}

int32_t OnboardingSave::currentSessionCount() {
    return cloud().currentSessionCount;
}

// Assigns rather than adds: to count a session, the caller reads the value, adds one and writes it
// back, for example 4 read and 5 written.
void OnboardingSave::SetCurrentSessionCount(int32_t value) {
    editCloud().currentSessionCount = value;
}

int32_t OnboardingSave::firstNonTutorialRunSession() {
    return cloud().firstNotInTutorialRunSession;
}

void OnboardingSave::SetFirstNonTutorialRunSession(int32_t value) {
    editCloud().firstNotInTutorialRunSession = value;
}

int32_t OnboardingSave::currentHoverboardTutorialStep() {
    return cloud().currentHoverboardTutorialStep;
}

void OnboardingSave::SetCurrentHoverboardTutorialStep(int32_t value) {
    editCloud().currentHoverboardTutorialStep = value;
}

int32_t OnboardingSave::numberOfHoverboardsUsed() {
    return cloud().numberOfHoverboardsUsed;
}

void OnboardingSave::SetNumberOfHoverboardsUsed(int32_t value) {
    editCloud().numberOfHoverboardsUsed = value;
}

int32_t OnboardingSave::lastShownZurEraIntroPopupVersionNumber() {
    return cloud().lastShownZurEraIntroPopupVersionNumber;
}

void OnboardingSave::SetLastShownZurEraIntroPopupVersionNumber(int32_t value) {
    editCloud().lastShownZurEraIntroPopupVersionNumber = value;
}

DateTime OnboardingSave::lastShownCloudSaveIntroduction() {
    return local().lastShownCloudSaveIntroduction;
}

void OnboardingSave::SetLastShownCloudSaveIntroduction(DateTime value) {
    editLocal().lastShownCloudSaveIntroduction = value;
}

// Gives the same answer as the hoverboard query below; both keep their own name so that callers
// need not know that the condition is shared.
bool OnboardingSave::ShouldShowStickersForCharacterThemes() {
    return AnyGuidelinePopupShown();
}

bool OnboardingSave::ShouldShowStickersForHoverboards() {
    return AnyGuidelinePopupShown();
}

// Looks at the shown flags, not at the ones that say a popup is due. The end-of-game mission popup
// does not count: if it is the only one shown, the result is false. Nothing is cached, so clearing
// the four flags turns the stickers off again.
bool OnboardingSave::AnyGuidelinePopupShown() {
    return hasShownHoverboardPopup() || hasShownCollectPopup() || hasShownFacebookPopup() ||
           hasShownMissionIntroPopup();
}
