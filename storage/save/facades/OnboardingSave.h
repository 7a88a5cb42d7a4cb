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
    static bool isTutorialCompleted();
    static void SetIsTutorialCompleted(bool value);
    static bool allowSellHeadstartDuringRun();
    static void SetAllowSellHeadstartDuringRun(bool value);
    static bool allowSellScoreboosterDuringRun();
    static void SetAllowSellScoreboosterDuringRun(bool value);
    static bool hasCollectedFromFriends();
    static void SetHasCollectedFromFriends(bool value);
    static bool hasShownCollectPopup();
    static void SetHasShownCollectPopup(bool value);
    static bool hasShownFacebookPopup();
    static void SetHasShownFacebookPopup(bool value);
    static bool hasShownHoverboardPopup();
    static void SetHasShownHoverboardPopup(bool value);
    static bool hasShownMissionIntroPopup();
    static void SetHasShownMissionIntroPopup(bool value);
    static bool hasShownEndGameMissionPopup();
    static void SetHasShownEndGameMissionPopup(bool value);
    static bool shouldShowCollectPopup();
    static void SetShouldShowCollectPopup(bool value);
    static bool shouldShowFacebookPopup();
    static void SetShouldShowFacebookPopup(bool value);
    static bool shouldShowHoverboardPopup();
    static void SetShouldShowHoverboardPopup(bool value);
    // The record's field is named shouldShowMissionIntroductionPopup.
    static bool shouldShowMissionIntroPopup();
    static void SetShouldShowMissionIntroPopup(bool value);
    static bool shouldShowEndGameMissionPopup();
    static void SetShouldShowEndGameMissionPopup(bool value);
    static int32_t numberOfRunsSinceLastGuideline();
    static void SetNumberOfRunsSinceLastGuideline(int32_t value);
    static int32_t currentSessionCount();
    static void SetCurrentSessionCount(int32_t value);
    // The record's field is named firstNotInTutorialRunSession.
    static int32_t firstNonTutorialRunSession();
    static void SetFirstNonTutorialRunSession(int32_t value);
    static int32_t currentHoverboardTutorialStep();
    static void SetCurrentHoverboardTutorialStep(int32_t value);
    static int32_t numberOfHoverboardsUsed();
    static void SetNumberOfHoverboardsUsed(int32_t value);
    static int32_t lastShownZurEraIntroPopupVersionNumber();
    static void SetLastShownZurEraIntroPopupVersionNumber(int32_t value);
    static DateTime lastShownCloudSaveIntroduction();
    static void SetLastShownCloudSaveIntroduction(DateTime value);

    // Both true once any first-time popup of the guideline button was shown.
    static bool ShouldShowStickersForCharacterThemes();
    static bool ShouldShowStickersForHoverboards();

private:
    static bool AnyGuidelinePopupShown();
};
