/*
 * Answers for the character day by looking up the character named in the event value, both for the
 * activity check and for the popup lines. Nothing is kept between calls, so the two popup methods
 * and the check each read the value again. Popup lines start as built-in texts and may then be
 * replaced by online settings, while the ribbon is fixed.
 */
#include "events/managers/CharacterDayEventManager.h"

#include "events/OvEventsManagerController.h"
#include "localization/Strings.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "startup/records/Globals.h"

#include <algorithm>
#include <cctype>

std::unique_ptr<CharacterDayEventManager> CharacterDayEventManager::Create(OvEventType eventType, int64_t eventID) {
    return Made(new CharacterDayEventManager(eventID), eventType);
}

bool CharacterDayEventManager::IsEventActive() const {
    bool found = false;
    Characters::CharacterId character = ReadCharacter(found);
    // The value has already been read here, so an unknown name is logged even when the id is zero
    // or negative.
    if (!found || _eventID <= 0) return false;
    if (character != Characters::CharacterId::facebookRewardCharacter01) return true;
    // Either restriction is enough to close the incentives. The reward character then counts only
    // if owned; with incentives open, ownership is not asked.
    bool incentivesClosed =
        IncentiveRestrictions::isRestricted() || IncentiveRestrictions::isFacebookIncentivesDisallowed();
    return !incentivesClosed || CharacterManager::IsCharacterOwned(character);
}

void CharacterDayEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    firstLine.clear();
    secondLine.clear();
    bool found = false;
    Characters::CharacterId character = ReadCharacter(found);
    if (found) {
        firstLine = Text(CharacterNameKey(character));
        // The lambda takes unsigned char because std::toupper is undefined for negative values,
        // which bytes of non-ASCII text can have as plain char. Only the built-in name is
        // upper-cased, not an online replacement.
        std::transform(firstLine.begin(), firstLine.end(), firstLine.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        secondLine = Text("EVENTS_POPUP_THURSDAY_EVENT_TITLE_LINE_2");
        if (Globals::DEBUG_USE_EVENT_TESTER) return;
    } else {
        LogError("The CharacterDay Event does not contain a valid character type!");
    }
    // Without a character the online lines apply even under the tester switch.
    firstLine = Strings::GetLocalizedOnlineSettings(OvEventsManagerController::ONLINE_SETTING_TITLE_FIRST, firstLine);
    secondLine =
        Strings::GetLocalizedOnlineSettings(OvEventsManagerController::ONLINE_SETTING_TITLE_SECOND, secondLine);
}

void CharacterDayEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle.clear();
    secondTitle.clear();
    bool found = false;
    Characters::CharacterId character = ReadCharacter(found);
    if (found) {
        firstTitle = Text("EVENTS_POPUP_DESCRIPTION_TITLE_CHARACTER_DAY");
        secondTitle = TextWithName("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_CHARACTER_DAY", CharacterNameKey(character));
    } else {
        LogError("CharacterDayEventManager - GetPopupDescription: The Character type in the Character Day Event does "
                 "not exist.");
    }
    // Unlike the title, this does nothing under the tester switch, so without a character both
    // lines then stay empty.
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}

void CharacterDayEventManager::GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                                    std::string& thirdLine) const {
    // No value is read and no online text applied, so the ribbon is the same for every character.
    firstLine = Text("MULTIPLIER_RIBBON_SCORE");
    secondLine = Text("MULTIPLIER_RIBBON_MULTIPLIER");
    thirdLine.clear();
}
