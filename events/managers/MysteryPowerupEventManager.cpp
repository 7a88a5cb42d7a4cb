#include "events/managers/MysteryPowerupEventManager.h"

MysteryPowerupEventManager::MysteryPowerupEventManager(int64_t eventID)
    : ValuelessEventManager(OvEventType::MysteryPowerup, eventID,
                            "The Mystery Powerup Event does not contain a value of the specified type: ",
                            "The Mystery Powerup Event does not contain information for a ribbon description") {}

std::unique_ptr<MysteryPowerupEventManager> MysteryPowerupEventManager::Create(OvEventType eventType, int64_t eventID) {
    std::unique_ptr<MysteryPowerupEventManager> manager(new MysteryPowerupEventManager(eventID));
    manager->_eventType = eventType;
    return manager;
}

void MysteryPowerupEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    firstLine = Text("EVENTS_POPUP_MONDAY_EVENT_TITLE_LINE_1");
    secondLine = Text("EVENTS_POPUP_MONDAY_EVENT_TITLE_LINE_2");
    ReplaceTitleOnline(firstLine, secondLine);
}

void MysteryPowerupEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle = Text("MYSTERY_POWERUP_POPUP_DESCRIPTION_TITLE");
    secondTitle = Text("MYSTERY_POWERUP_POPUP_DESCRIPTION_SECOND_TITLE");
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}
