#include "events/managers/ExpiredLimitedCharacterEventManager.h"

#include "progression/collection/CharacterManager.h"

std::unique_ptr<ExpiredLimitedCharacterEventManager> ExpiredLimitedCharacterEventManager::Create(OvEventType eventType,
                                                                                                 int64_t eventID) {
    std::unique_ptr<ExpiredLimitedCharacterEventManager> manager(new ExpiredLimitedCharacterEventManager(eventID));
    manager->_eventType = eventType;
    return manager;
}

bool ExpiredLimitedCharacterEventManager::ShouldEventBeAvailable() const {
    bool found = false;
    Characters::CharacterId item = ReadCharacter(found);
    return found && !CharacterManager::IsCharacterOwned(item);
}

bool ExpiredLimitedCharacterEventManager::IsEventActive() const {
    return _eventID > 0 && ShouldEventBeAvailable();
}

void ExpiredLimitedCharacterEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    firstLine = Text("EVENTS_POPUP_WEDNESDAY_EVENT_TITLE_LINE_1");
    secondLine = Text("EVENTS_POPUP_WEDNESDAY_EVENT_TITLE_LINE_2");
    ReplaceTitleOnline(firstLine, secondLine);
}

void ExpiredLimitedCharacterEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle.clear();
    secondTitle.clear();
    bool found = false;
    Characters::CharacterId item = ReadCharacter(found);
    if (found) {
        firstTitle = TextWithName("EVENTS_POPUP_DESCRIPTION_TITLE_COMEBACK", CharacterNameKey(item));
        secondTitle = TextWithName("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_LIMITED_CHAR", CharacterNameKey(item));
    } else {
        LogError("ExpiredLimitedCharacterEventManager - GetPopupDescription: The Character type does not exist.");
    }
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}

void ExpiredLimitedCharacterEventManager::GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                                               std::string& thirdLine) const {
    firstLine.clear();
    secondLine.clear();
    thirdLine.clear();
    if (_eventID <= 0 || !ShouldEventBeAvailable()) return;
    bool found = false;
    Characters::CharacterId item = ReadCharacter(found);
    if (found) {
        firstLine = Text("EVENT_RIBBON_TEXT_WILD");
        secondLine = Text("EVENT_RIBBON_TEXT_WEDNESDAY");
        thirdLine = TextWithName("EVENT_RIBBON_TEXT_COMEBACK", CharacterNameKey(item));
    } else
        LogError("ExpiredLimitedCharacterEventManager - GetRibbonDescription: The Character type in the "
                 "ExpiredLimitedCharacter Event does not exist.");
    ReplaceRibbonOnline(firstLine, secondLine, thirdLine);
}
