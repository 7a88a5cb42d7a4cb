#include "events/managers/ExpiredLimitedBoardEventManager.h"

#include "progression/collection/BoardManager.h"

std::unique_ptr<ExpiredLimitedBoardEventManager> ExpiredLimitedBoardEventManager::Create(OvEventType eventType,
                                                                                         int64_t eventID) {
    std::unique_ptr<ExpiredLimitedBoardEventManager> manager(new ExpiredLimitedBoardEventManager(eventID));
    manager->_eventType = eventType;
    return manager;
}

bool ExpiredLimitedBoardEventManager::ShouldEventBeAvailable() const {
    bool found = false;
    Info::Boards::BoardId item = ReadBoard(found);
    return found && !Data::Managers::BoardManager::IsBoardOwned(item);
}

bool ExpiredLimitedBoardEventManager::IsEventActive() const {
    return _eventID > 0 && ShouldEventBeAvailable();
}

void ExpiredLimitedBoardEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    firstLine = Text("EVENTS_POPUP_WEDNESDAY_EVENT_TITLE_LINE_1");
    secondLine = Text("EVENTS_POPUP_WEDNESDAY_EVENT_TITLE_LINE_2");
    ReplaceTitleOnline(firstLine, secondLine);
}

void ExpiredLimitedBoardEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle.clear();
    secondTitle.clear();
    bool found = false;
    Info::Boards::BoardId item = ReadBoard(found);
    if (found) {
        firstTitle = TextWithName("EVENTS_POPUP_DESCRIPTION_TITLE_COMEBACK", BoardNameKey(item));
        secondTitle = TextWithName("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_LIMITED_BOARD", BoardNameKey(item));
    } else {
        LogError("ExpiredLimitedBoardEventManager - GetPopupDescription: The Board type does not exist.");
    }
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}

void ExpiredLimitedBoardEventManager::GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                                           std::string& thirdLine) const {
    firstLine.clear();
    secondLine.clear();
    thirdLine.clear();
    if (_eventID <= 0 || !ShouldEventBeAvailable()) return;
    bool found = false;
    Info::Boards::BoardId item = ReadBoard(found);
    if (found) {
        firstLine = Text("EVENT_RIBBON_TEXT_WILD");
        secondLine = Text("EVENT_RIBBON_TEXT_WEDNESDAY");
        thirdLine = TextWithName("EVENT_RIBBON_TEXT_COMEBACK", BoardNameKey(item));
    }
    ReplaceRibbonOnline(firstLine, secondLine, thirdLine);
}
