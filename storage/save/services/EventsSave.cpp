/*
 * Keeps the progress of the weekly hunt, the daily word hunt, the character name event and timed
 * events in the cloud record. Small values are copied out and must be written back through their
 * setters, while progress objects and flag lists are handed out by reference for editing in place.
 * Two methods compute a remaining time from an expiry and the current UTC time instead of
 * returning a stored field. Related fields are set one by one, so callers must keep them
 * consistent.
 */
#include "storage/save/services/EventsSave.h"

#include "storage/save/facades/DataManagerRecords.h"

std::string EventsSave::weeklyHuntProgressVersion() {
    return cloud().weeklyHuntProgressVersion;
}

void EventsSave::SetWeeklyHuntProgressVersion(std::string value) {
    editCloud().weeklyHuntProgressVersion = std::move(value);
}

// May return a null pointer, since the setter stores whatever it is given; check before use.
const std::shared_ptr<WeeklyHuntProgressData>& EventsSave::weeklyHuntProgressData() {
    return editCloud().weeklyHuntProgressData;
}

void EventsSave::SetWeeklyHuntProgressData(std::shared_ptr<WeeklyHuntProgressData> value) {
    editCloud().weeklyHuntProgressData = std::move(value);
}

// Callers get the saved list itself and can flip or append entries. A std::deque<bool> holds real
// bool elements, unlike std::vector<bool>. Indexing past its end is undefined, so check the size
// first.
std::deque<bool>& EventsSave::hasLoggedWeeklyHuntPeriod() {
    return editCloud().hasLoggedWeeklyHuntPeriod;
}

void EventsSave::SetHasLoggedWeeklyHuntPeriod(std::deque<bool> value) {
    editCloud().hasLoggedWeeklyHuntPeriod = std::move(value);
}

std::deque<bool>& EventsSave::requiredAlternativeHuntPrize() {
    return editCloud().requiredAlternativeHuntPrize;
}

void EventsSave::SetRequiredAlternativeHuntPrize(std::deque<bool> value) {
    editCloud().requiredAlternativeHuntPrize = std::move(value);
}

bool EventsSave::doesWeeklyHuntContainAlternativePrizes() {
    return cloud().doesWeeklyHuntContainAlternativePrizes;
}

void EventsSave::SetDoesWeeklyHuntContainAlternativePrizes(bool value) {
    editCloud().doesWeeklyHuntContainAlternativePrizes = value;
}

std::string EventsSave::wordHuntDailyWord() {
    return cloud().wordHuntDailyWord;
}

void EventsSave::SetWordHuntDailyWord(std::string value) {
    editCloud().wordHuntDailyWord = std::move(value);
}

// The mask is rebuilt from the stored value on each call. Unlocking a letter therefore takes three
// steps: read the mask, change the copy, and pass it to SetWordHuntUnlockedMask.
IntMask EventsSave::wordHuntUnlockedMask() {
    return IntMask(cloud().wordHuntUnlockedMask);
}

void EventsSave::SetWordHuntUnlockedMask(IntMask value) {
    editCloud().wordHuntUnlockedMask = value;
}

bool EventsSave::wordHuntPayedOut() {
    return cloud().wordHuntPayedOut;
}

void EventsSave::SetWordHuntPayedOut(bool value) {
    editCloud().wordHuntPayedOut = value;
}

DateTime EventsSave::wordHuntExpireTime() {
    return cloud().wordHuntExpireTime;
}

// Changes only the saved expiry. The separate wordHuntExpireDeviceTime, used by
// dailyWordDeviceTimeLeft, is not updated here.
void EventsSave::SetWordHuntExpireTime(DateTime value) {
    editCloud().wordHuntExpireTime = value;
}

int32_t EventsSave::wordHuntWordsInRow() {
    return cloud().wordHuntWordsInRow;
}

void EventsSave::SetWordHuntWordsInRow(int32_t value) {
    editCloud().wordHuntWordsInRow = value;
}

int32_t EventsSave::wordHuntLastPayoutDayOfYear() {
    return cloud().wordHuntLastPayoutDayOfYear;
}

void EventsSave::SetWordHuntLastPayoutDayOfYear(int32_t value) {
    editCloud().wordHuntLastPayoutDayOfYear = value;
}

// Not clamped at zero: with an expiry of 12:00, the result is 30 minutes at 11:30 and minus 10
// minutes at 12:10. The saved expiry must be in UTC, as it is compared with UtcNow.
TimeSpan EventsSave::wordHuntTimeLeft() {
    return wordHuntExpireTime() - Tessal::CDateTime::UtcNow();
}

// Same sum as wordHuntTimeLeft, but from wordHuntExpireDeviceTime instead of the record's expiry,
// so the two results can differ. It also turns negative once that time has passed.
TimeSpan EventsSave::dailyWordDeviceTimeLeft() {
    return wordHuntExpireDeviceTime - Tessal::CDateTime::UtcNow();
}

const std::shared_ptr<CharacterNameEventData>& EventsSave::characterNameEventData() {
    return editCloud().characterNameEventData;
}

void EventsSave::SetCharacterNameEventData(std::shared_ptr<CharacterNameEventData> value) {
    editCloud().characterNameEventData = std::move(value);
}

int64_t EventsSave::lastEventID() {
    return cloud().lastEventID;
}

void EventsSave::SetLastEventID(int64_t value) {
    editCloud().lastEventID = value;
}

std::string EventsSave::lastEventItemID() {
    return cloud().lastEventItemID;
}

void EventsSave::SetLastEventItemID(std::string value) {
    editCloud().lastEventItemID = std::move(value);
}

bool EventsSave::shouldRestoreItemAfterEvent() {
    return cloud().shouldRestoreItemAfterEvent;
}

// Independent of lastEventItemID: clearing this flag leaves the item id in the record, and setting
// it does not check that an id is present.
void EventsSave::SetShouldRestoreItemAfterEvent(bool value) {
    editCloud().shouldRestoreItemAfterEvent = value;
}

int64_t EventsSave::lastTimeAnEventHasBeenTried() {
    return cloud().lastTimeAnEventHasBeenTried;
}

// The event times are plain 64-bit numbers, not DateTime values, so nothing here fixes their unit.
// Writers and readers have to agree on it.
void EventsSave::SetLastTimeAnEventHasBeenTried(int64_t value) {
    editCloud().lastTimeAnEventHasBeenTried = value;
}

int64_t EventsSave::lastTimeAnEventWasStarted() {
    return cloud().lastTimeAnEventWasStarted;
}

void EventsSave::SetLastTimeAnEventWasStarted(int64_t value) {
    editCloud().lastTimeAnEventWasStarted = value;
}

int64_t EventsSave::lastTimeEventPopupWasForceShown() {
    return cloud().lastTimeEventPopupWasForceShown;
}

void EventsSave::SetLastTimeEventPopupWasForceShown(int64_t value) {
    editCloud().lastTimeEventPopupWasForceShown = value;
}
