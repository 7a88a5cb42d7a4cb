/*
 * Hands ValuelessEventManager the jackpot event's error texts and popup keys; the base class gives
 * all the answers. The null second description key leaves that popup line empty until an online
 * replacement fills it.
 */
#include "events/managers/BiggerJackpotEventManager.h"

BiggerJackpotEventManager::BiggerJackpotEventManager(int64_t eventID)
    : ValuelessEventManager(OvEventType::BiggerJackpot, eventID,
                            {"The BiggerJackpot Event does not contain a value of the specified type: ",
                             "The Bigger Jackpot Event does not contain information for a ribbon description",
                             {"EVENTS_POPUP_TUESDAY_EVENT_TITLE_LINE_1", "EVENTS_POPUP_TUESDAY_EVENT_TITLE_LINE_2"},
                             {"EVENTS_POPUP_DESCRIPTION_TITLE_JACKPOT", nullptr}}) {}

// Made replaces the BiggerJackpot type set in the constructor with eventType.
std::unique_ptr<BiggerJackpotEventManager> BiggerJackpotEventManager::Create(OvEventType eventType, int64_t eventID) {
    return Made(new BiggerJackpotEventManager(eventID), eventType);
}
