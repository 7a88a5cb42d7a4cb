#pragma once
#include <cstdint>

#include "foundation/utilities/time/DateTime.h"
#include "storage/save/facades/DataManager.h"

// The player's progress through the first-time experience: the tutorial, the
// first-time popups shown and due, the hoverboard tutorial, the session and run
// counters that time them, and the permission to sell consumables during a run.
// Plain access to the cloud record, except two fields of the local record that
// stay with the device.
class OnboardingSave : public DataManager<OnboardingSave> {
public:
    static bool isTutorialCompleted() { return cloud().isTutorialCompleted; }
    static void SetIsTutorialCompleted(bool value) { editCloud().isTutorialCompleted = value; }
    static bool allowSellHeadstartDuringRun() { return cloud().allowSellHeadstartDuringRun; }
    static void SetAllowSellHeadstartDuringRun(bool value) { editCloud().allowSellHeadstartDuringRun = value; }
    static bool allowSellScoreboosterDuringRun() { return cloud().allowSellScoreboosterDuringRun; }
    static void SetAllowSellScoreboosterDuringRun(bool value) { editCloud().allowSellScoreboosterDuringRun = value; }
    static bool hasCollectedFromFriends() { return cloud().hasCollectedFromFriends; }
    static void SetHasCollectedFromFriends(bool value) { editCloud().hasCollectedFromFriends = value; }
    static bool hasShownCollectPopup() { return cloud().hasShownCollectPopup; }
    static void SetHasShownCollectPopup(bool value) { editCloud().hasShownCollectPopup = value; }
    static bool hasShownFacebookPopup() { return cloud().hasShownFacebookPopup; }
    static void SetHasShownFacebookPopup(bool value) { editCloud().hasShownFacebookPopup = value; }
    static bool hasShownHoverboardPopup() { return cloud().hasShownHoverboardPopup; }
    static void SetHasShownHoverboardPopup(bool value) { editCloud().hasShownHoverboardPopup = value; }
    static bool hasShownMissionIntroPopup() { return cloud().hasShownMissionIntroPopup; }
    static void SetHasShownMissionIntroPopup(bool value) { editCloud().hasShownMissionIntroPopup = value; }
    static bool hasShownEndGameMissionPopup() { return cloud().hasShownEndGameMissionPopup; }
    static void SetHasShownEndGameMissionPopup(bool value) { editCloud().hasShownEndGameMissionPopup = value; }
    static bool shouldShowCollectPopup() { return cloud().shouldShowCollectPopup; }
    static void SetShouldShowCollectPopup(bool value) { editCloud().shouldShowCollectPopup = value; }
    static bool shouldShowFacebookPopup() { return cloud().shouldShowFacebookPopup; }
    static void SetShouldShowFacebookPopup(bool value) { editCloud().shouldShowFacebookPopup = value; }
    static bool shouldShowHoverboardPopup() { return cloud().shouldShowHoverboardPopup; }
    static void SetShouldShowHoverboardPopup(bool value) { editCloud().shouldShowHoverboardPopup = value; }
    // The record's field is named shouldShowMissionIntroductionPopup.
    static bool shouldShowMissionIntroPopup() { return cloud().shouldShowMissionIntroductionPopup; }
    static void SetShouldShowMissionIntroPopup(bool value) { editCloud().shouldShowMissionIntroductionPopup = value; }
    static bool shouldShowEndGameMissionPopup() { return cloud().shouldShowEndGameMissionPopup; }
    static void SetShouldShowEndGameMissionPopup(bool value) { editCloud().shouldShowEndGameMissionPopup = value; }
    static int32_t numberOfRunsSinceLastGuideline() { return local().numberOfRunsSinceLastGuideline; }
    static void SetNumberOfRunsSinceLastGuideline(int32_t value) { editLocal().numberOfRunsSinceLastGuideline = value; }
    static int32_t currentSessionCount() { return cloud().currentSessionCount; }
    static void SetCurrentSessionCount(int32_t value) { editCloud().currentSessionCount = value; }
    // The record's field is named firstNotInTutorialRunSession.
    static int32_t firstNonTutorialRunSession() { return cloud().firstNotInTutorialRunSession; }
    static void SetFirstNonTutorialRunSession(int32_t value) { editCloud().firstNotInTutorialRunSession = value; }
    static int32_t currentHoverboardTutorialStep() { return cloud().currentHoverboardTutorialStep; }
    static void SetCurrentHoverboardTutorialStep(int32_t value) { editCloud().currentHoverboardTutorialStep = value; }
    static int32_t numberOfHoverboardsUsed() { return cloud().numberOfHoverboardsUsed; }
    static void SetNumberOfHoverboardsUsed(int32_t value) { editCloud().numberOfHoverboardsUsed = value; }
    static int32_t lastShownZurEraIntroPopupVersionNumber() { return cloud().lastShownZurEraIntroPopupVersionNumber; }
    static void SetLastShownZurEraIntroPopupVersionNumber(int32_t value) {
        editCloud().lastShownZurEraIntroPopupVersionNumber = value;
    }
    static DateTime lastShownCloudSaveIntroduction() { return local().lastShownCloudSaveIntroduction; }
    static void SetLastShownCloudSaveIntroduction(DateTime value) {
        editLocal().lastShownCloudSaveIntroduction = value;
    }

    // Both true once any first-time popup of the guideline button was shown.
    static bool ShouldShowStickersForCharacterThemes() { return AnyGuidelinePopupShown(); }
    static bool ShouldShowStickersForHoverboards() { return AnyGuidelinePopupShown(); }

private:
    static bool AnyGuidelinePopupShown() {
        return hasShownHoverboardPopup() || hasShownCollectPopup() || hasShownFacebookPopup() ||
               hasShownMissionIntroPopup();
    }
};
