/*
 * Hands ValuelessEventManager the error texts and popup keys of the mystery power-up event; the
 * base class gives all the answers.
 */
#include "events/managers/MysteryPowerupEventManager.h"

// The base class keeps these pointers, not copies of the characters, so they must be literals or
// last equally long.
MysteryPowerupEventManager::MysteryPowerupEventManager(int64_t eventID)
    : ValuelessEventManager(
          OvEventType::MysteryPowerup, eventID,
          {"The Mystery Powerup Event does not contain a value of the specified type: ",
           "The Mystery Powerup Event does not contain information for a ribbon description",
           {"EVENTS_POPUP_MONDAY_EVENT_TITLE_LINE_1", "EVENTS_POPUP_MONDAY_EVENT_TITLE_LINE_2"},
           {"MYSTERY_POWERUP_POPUP_DESCRIPTION_TITLE", "MYSTERY_POWERUP_POPUP_DESCRIPTION_SECOND_TITLE"}}) {}

std::unique_ptr<MysteryPowerupEventManager> MysteryPowerupEventManager::Create(OvEventType eventType, int64_t eventID) {
    return Made(new MysteryPowerupEventManager(eventID), eventType);
}
