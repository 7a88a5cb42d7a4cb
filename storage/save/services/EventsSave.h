#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "foundation/random/containers/IntMask.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "storage/save/facades/DataManager.h"

// The live events' saved state in the cloud record: the weekly hunt, the daily
// word, the character-name event and the scheduler's markers. Two values live only
// while the app runs; they do not follow an account switch.
class EventsSave : public DataManager<EventsSave> {
public:
    // Set by the daily word when its reward is a mystery box; read and cleared by
    // the celebration that opens the box.
    static inline bool willShowSMBAfterDailyChallenge = false;
    // The daily word's expiry on the device clock (UTC); the zero date until set.
    static inline DateTime wordHuntExpireDeviceTime;

    // Weekly hunt.
    static std::string weeklyHuntProgressVersion() { return cloud().weeklyHuntProgressVersion; }
    static void SetWeeklyHuntProgressVersion(std::string value) {
        editCloud().weeklyHuntProgressVersion = std::move(value);
    }
    static const std::shared_ptr<WeeklyHuntProgressData>& weeklyHuntProgressData() {
        return editCloud().weeklyHuntProgressData;
    }
    static void SetWeeklyHuntProgressData(std::shared_ptr<WeeklyHuntProgressData> value) {
        editCloud().weeklyHuntProgressData = std::move(value);
    }
    // Entry i is hunt period i + 1.
    static std::deque<bool>& hasLoggedWeeklyHuntPeriod() { return editCloud().hasLoggedWeeklyHuntPeriod; }
    static void SetHasLoggedWeeklyHuntPeriod(std::deque<bool> value) {
        editCloud().hasLoggedWeeklyHuntPeriod = std::move(value);
    }
    static std::deque<bool>& requiredAlternativeHuntPrize() { return editCloud().requiredAlternativeHuntPrize; }
    static void SetRequiredAlternativeHuntPrize(std::deque<bool> value) {
        editCloud().requiredAlternativeHuntPrize = std::move(value);
    }
    static bool doesWeeklyHuntContainAlternativePrizes() { return cloud().doesWeeklyHuntContainAlternativePrizes; }
    static void SetDoesWeeklyHuntContainAlternativePrizes(bool value) {
        editCloud().doesWeeklyHuntContainAlternativePrizes = value;
    }

    // Daily word. The mask converts to and from the stored integer bit for bit.
    static std::string wordHuntDailyWord() { return cloud().wordHuntDailyWord; }
    static void SetWordHuntDailyWord(std::string value) { editCloud().wordHuntDailyWord = std::move(value); }
    static IntMask wordHuntUnlockedMask() { return IntMask(cloud().wordHuntUnlockedMask); }
    static void SetWordHuntUnlockedMask(IntMask value) { editCloud().wordHuntUnlockedMask = value; }
    static bool wordHuntPayedOut() { return cloud().wordHuntPayedOut; }
    static void SetWordHuntPayedOut(bool value) { editCloud().wordHuntPayedOut = value; }
    static DateTime wordHuntExpireTime() { return cloud().wordHuntExpireTime; }
    static void SetWordHuntExpireTime(DateTime value) { editCloud().wordHuntExpireTime = value; }
    static int32_t wordHuntWordsInRow() { return cloud().wordHuntWordsInRow; }
    static void SetWordHuntWordsInRow(int32_t value) { editCloud().wordHuntWordsInRow = value; }
    static int32_t wordHuntLastPayoutDayOfYear() { return cloud().wordHuntLastPayoutDayOfYear; }
    static void SetWordHuntLastPayoutDayOfYear(int32_t value) { editCloud().wordHuntLastPayoutDayOfYear = value; }
    // Negative once expired; not clamped.
    static TimeSpan wordHuntTimeLeft() { return wordHuntExpireTime() - Tessal::CDateTime::UtcNow(); }
    static TimeSpan dailyWordDeviceTimeLeft() { return wordHuntExpireDeviceTime - Tessal::CDateTime::UtcNow(); }

    // Character-name event and special events.
    static const std::shared_ptr<CharacterNameEventData>& characterNameEventData() {
        return editCloud().characterNameEventData;
    }
    static void SetCharacterNameEventData(std::shared_ptr<CharacterNameEventData> value) {
        editCloud().characterNameEventData = std::move(value);
    }
    static int64_t lastEventID() { return cloud().lastEventID; }
    static void SetLastEventID(int64_t value) { editCloud().lastEventID = value; }
    static std::string lastEventItemID() { return cloud().lastEventItemID; }
    static void SetLastEventItemID(std::string value) { editCloud().lastEventItemID = std::move(value); }
    static bool shouldRestoreItemAfterEvent() { return cloud().shouldRestoreItemAfterEvent; }
    static void SetShouldRestoreItemAfterEvent(bool value) { editCloud().shouldRestoreItemAfterEvent = value; }
    // Unix seconds: the end time of the event whose board was last tried.
    static int64_t lastTimeAnEventHasBeenTried() { return cloud().lastTimeAnEventHasBeenTried; }
    static void SetLastTimeAnEventHasBeenTried(int64_t value) { editCloud().lastTimeAnEventHasBeenTried = value; }
    // Unix seconds on the device clock.
    static int64_t lastTimeAnEventWasStarted() { return cloud().lastTimeAnEventWasStarted; }
    static void SetLastTimeAnEventWasStarted(int64_t value) { editCloud().lastTimeAnEventWasStarted = value; }
    // Despite the name: the id of the last event whose popup was shown unasked.
    static int64_t lastTimeEventPopupWasForceShown() { return cloud().lastTimeEventPopupWasForceShown; }
    static void SetLastTimeEventPopupWasForceShown(int64_t value) {
        editCloud().lastTimeEventPopupWasForceShown = value;
    }
};
