/*
 * Hands ValuelessEventManager the error texts and popup keys of the super mystery box event; the
 * base class gives all the answers.
 */
#include "events/managers/SuperMysteryBoxEventManager.h"

SuperMysteryBoxEventManager::SuperMysteryBoxEventManager(int64_t eventID)
    : ValuelessEventManager(OvEventType::SuperMysteryBox, eventID,
                            {"The Super Mystery Box Event does not contain a value of the specified type: ",
                             "The Super Mystery Box Event does not contain information for a ribbon description",
                             {"EVENTS_POPUP_FRIDAY_EVENT_TITLE_LINE_1", "EVENTS_POPUP_FRIDAY_EVENT_TITLE_LINE_2"},
                             {"EVENTS_POPUP_DESCRIPTION_TITLE_SMB", "EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_SMB"}}) {}

// The constructor is private, so the object is created with new here, where it is accessible;
// std::make_unique could not reach it. Made takes ownership at once.
std::unique_ptr<SuperMysteryBoxEventManager> SuperMysteryBoxEventManager::Create(OvEventType eventType,
                                                                                 int64_t eventID) {
    return Made(new SuperMysteryBoxEventManager(eventID), eventType);
}
