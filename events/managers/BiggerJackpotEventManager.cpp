#include "events/managers/BiggerJackpotEventManager.h"

BiggerJackpotEventManager::BiggerJackpotEventManager(int64_t eventID)
    : ValuelessEventManager(OvEventType::BiggerJackpot, eventID,
                            "The BiggerJackpot Event does not contain a value of the specified type: ",
                            "The Bigger Jackpot Event does not contain information for a ribbon description") {}

std::unique_ptr<BiggerJackpotEventManager> BiggerJackpotEventManager::Create(OvEventType eventType, int64_t eventID) {
    std::unique_ptr<BiggerJackpotEventManager> manager(new BiggerJackpotEventManager(eventID));
    manager->_eventType = eventType;
    return manager;
}

void BiggerJackpotEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    firstLine = Text("EVENTS_POPUP_TUESDAY_EVENT_TITLE_LINE_1");
    secondLine = Text("EVENTS_POPUP_TUESDAY_EVENT_TITLE_LINE_2");
    ReplaceTitleOnline(firstLine, secondLine);
}

void BiggerJackpotEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle = Text("EVENTS_POPUP_DESCRIPTION_TITLE_JACKPOT");
    secondTitle = std::string();
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}
