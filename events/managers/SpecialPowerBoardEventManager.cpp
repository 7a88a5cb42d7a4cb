/*
 * Offers a board for as long as the player does not own it, reading the event value again for each
 * check, description and ribbon. The texts are built from the board's name and then handed to the
 * online replacement.
 */
#include "events/managers/SpecialPowerBoardEventManager.h"

#include "progression/collection/BoardManager.h"

std::unique_ptr<SpecialPowerBoardEventManager> SpecialPowerBoardEventManager::Create(OvEventType eventType,
                                                                                     int64_t eventID) {
    return Made(new SpecialPowerBoardEventManager(eventID), eventType);
}

bool SpecialPowerBoardEventManager::IsEventActive() const {
    bool found = false;
    Info::Boards::BoardId board = ReadBoard(found);
    // All three conditions must hold. Ownership comes last, so it is asked only for a board that
    // was really named, not for the zero value returned otherwise.
    return found && _eventID > 0 && !Data::Managers::BoardManager::IsBoardOwned(board);
}

void SpecialPowerBoardEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    WednesdayPopupTitle(firstLine, secondLine);
}

void SpecialPowerBoardEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle.clear();
    secondTitle.clear();
    bool found = false;
    Info::Boards::BoardId board = ReadBoard(found);
    if (found) {
        firstTitle = TextWithName("EVENTS_POPUP_DESCRIPTION_TITLE_POWER_BOARD", BoardNameKey(board));
        secondTitle = TextWithName("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_POWER_BOARD", BoardNameKey(board));
    } else {
        LogError("SpecialPowerBoardEventManager - GetPopupDescription: The Board type does not exist.");
    }
    // Runs without a board too, so online settings can still supply the description when the
    // built-in lines are empty.
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}

void SpecialPowerBoardEventManager::GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                                         std::string& thirdLine) const {
    firstLine.clear();
    secondLine.clear();
    thirdLine.clear();
    bool found = false;
    Info::Boards::BoardId board = ReadBoard(found);
    // Neither the id nor ownership is checked here, so the ribbon text is also built for an owned
    // board. A missing board adds no log of its own.
    if (found) {
        WednesdayRibbonLines(firstLine, secondLine, thirdLine, "EVENT_RIBBON_TEXT_TIME", BoardNameKey(board));
    }
    ReplaceRibbonOnline(firstLine, secondLine, thirdLine);
}
