/*
 * Tells the shared base class how to read, check and name a character. Unlike the board kind, it
 * also supplies an error for a ribbon whose character cannot be read.
 */
#include "events/managers/ExpiredLimitedCharacterEventManager.h"

#include "progression/collection/CharacterManager.h"

ExpiredLimitedCharacterEventManager::ExpiredLimitedCharacterEventManager(int64_t eventID)
    : ExpiredLimitedItemEventManager(
          OvEventType::ExpiredLimitedCharacter, eventID,
          {"EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_LIMITED_CHAR",
           "ExpiredLimitedCharacterEventManager - GetPopupDescription: The Character type does not exist.",
           "ExpiredLimitedCharacterEventManager - GetRibbonDescription: The Character type in the "
           "ExpiredLimitedCharacter Event does not exist."}) {}

std::unique_ptr<ExpiredLimitedCharacterEventManager> ExpiredLimitedCharacterEventManager::Create(OvEventType eventType,
                                                                                                 int64_t eventID) {
    return Made(new ExpiredLimitedCharacterEventManager(eventID), eventType);
}

// When no character is named this returns false, the same as for one not owned; callers must look
// at found to tell the two apart.
bool ExpiredLimitedCharacterEventManager::IsItemOwned(bool& found) const {
    const Characters::CharacterId character = ReadCharacter(found);
    return found && CharacterManager::IsCharacterOwned(character);
}

std::string ExpiredLimitedCharacterEventManager::ItemNameKey(bool& found) const {
    // ReadCharacter logs an unknown name itself, so the base class's own message comes in addition
    // to that one.
    const Characters::CharacterId character = ReadCharacter(found);
    return found ? CharacterNameKey(character) : std::string();
}
