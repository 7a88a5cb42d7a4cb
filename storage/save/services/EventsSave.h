#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "events/records/CharacterNameEventData.h"
#include "events/records/WeeklyHuntProgressData.h"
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
    static std::string weeklyHuntProgressVersion();
    static void SetWeeklyHuntProgressVersion(std::string value);
    static const std::shared_ptr<WeeklyHuntProgressData>& weeklyHuntProgressData();
    static void SetWeeklyHuntProgressData(std::shared_ptr<WeeklyHuntProgressData> value);
    // Entry i is hunt period i + 1.
    static std::deque<bool>& hasLoggedWeeklyHuntPeriod();
    static void SetHasLoggedWeeklyHuntPeriod(std::deque<bool> value);
    static std::deque<bool>& requiredAlternativeHuntPrize();
    static void SetRequiredAlternativeHuntPrize(std::deque<bool> value);
    static bool doesWeeklyHuntContainAlternativePrizes();
    static void SetDoesWeeklyHuntContainAlternativePrizes(bool value);

    // Daily word. The mask converts to and from the stored integer bit for bit.
    static std::string wordHuntDailyWord();
    static void SetWordHuntDailyWord(std::string value);
    static IntMask wordHuntUnlockedMask();
    static void SetWordHuntUnlockedMask(IntMask value);
    static bool wordHuntPayedOut();
    static void SetWordHuntPayedOut(bool value);
    static DateTime wordHuntExpireTime();
    static void SetWordHuntExpireTime(DateTime value);
    static int32_t wordHuntWordsInRow();
    static void SetWordHuntWordsInRow(int32_t value);
    static int32_t wordHuntLastPayoutDayOfYear();
    static void SetWordHuntLastPayoutDayOfYear(int32_t value);
    // Negative once expired; not clamped.
    static TimeSpan wordHuntTimeLeft();
    static TimeSpan dailyWordDeviceTimeLeft();

    // Character-name event and special events.
    static const std::shared_ptr<CharacterNameEventData>& characterNameEventData();
    static void SetCharacterNameEventData(std::shared_ptr<CharacterNameEventData> value);
    static int64_t lastEventID();
    static void SetLastEventID(int64_t value);
    static std::string lastEventItemID();
    static void SetLastEventItemID(std::string value);
    static bool shouldRestoreItemAfterEvent();
    static void SetShouldRestoreItemAfterEvent(bool value);
    // Unix seconds: the end time of the event whose board was last tried.
    static int64_t lastTimeAnEventHasBeenTried();
    static void SetLastTimeAnEventHasBeenTried(int64_t value);
    // Unix seconds on the device clock.
    static int64_t lastTimeAnEventWasStarted();
    static void SetLastTimeAnEventWasStarted(int64_t value);
    // Despite the name: the id of the last event whose popup was shown unasked.
    static int64_t lastTimeEventPopupWasForceShown();
    static void SetLastTimeEventPopupWasForceShown(int64_t value);
};
