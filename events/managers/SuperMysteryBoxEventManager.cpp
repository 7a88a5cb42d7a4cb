#include "events/managers/SuperMysteryBoxEventManager.h"

SuperMysteryBoxEventManager::SuperMysteryBoxEventManager(int64_t eventID)
    : ValuelessEventManager(OvEventType::SuperMysteryBox, eventID,
                            "The Super Mystery Box Event does not contain a value of the specified type: ",
                            "The Super Mystery Box Event does not contain information for a ribbon description") {}

std::unique_ptr<SuperMysteryBoxEventManager> SuperMysteryBoxEventManager::Create(OvEventType eventType,
                                                                                 int64_t eventID) {
    std::unique_ptr<SuperMysteryBoxEventManager> manager(new SuperMysteryBoxEventManager(eventID));
    manager->_eventType = eventType;
    return manager;
}

void SuperMysteryBoxEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    firstLine = Text("EVENTS_POPUP_FRIDAY_EVENT_TITLE_LINE_1");
    secondLine = Text("EVENTS_POPUP_FRIDAY_EVENT_TITLE_LINE_2");
    ReplaceTitleOnline(firstLine, secondLine);
}

void SuperMysteryBoxEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle = Text("EVENTS_POPUP_DESCRIPTION_TITLE_SMB");
    secondTitle = Text("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_SMB");
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}
