/*
 * Decides availability and builds the texts for a returning item, using IsItemOwned and
 * ItemNameKey from the derived class. Both read the event value anew, so a purchase shows in the
 * next answer.
 */
#include "events/managers/ExpiredLimitedItemEventManager.h"

bool ExpiredLimitedItemEventManager::ShouldEventBeAvailable() const {
    bool found = false;
    const bool owned = IsItemOwned(found);
    // Testing owned alone is not enough, as it is also false when no item is named.
    return found && !owned;
}

bool ExpiredLimitedItemEventManager::IsEventActive() const {
    // The id is tested first, so without a valid id the value is neither read nor logged.
    return _eventID > 0 && ShouldEventBeAvailable();
}

void ExpiredLimitedItemEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    WednesdayPopupTitle(firstLine, secondLine);
}

void ExpiredLimitedItemEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle.clear();
    secondTitle.clear();
    bool found = false;
    const std::string nameKey = ItemNameKey(found);
    if (found) {
        firstTitle = TextWithName("EVENTS_POPUP_DESCRIPTION_TITLE_COMEBACK", nameKey);
        secondTitle = TextWithName(m_texts.secondDescriptionKey, nameKey);
    } else {
        LogError(m_texts.descriptionMissingError);
    }
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}

void ExpiredLimitedItemEventManager::GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                                          std::string& thirdLine) const {
    firstLine.clear();
    secondLine.clear();
    thirdLine.clear();
    // An unavailable event returns here with three empty lines, before any online ribbon text can
    // fill them. The popup methods make no such check.
    if (_eventID <= 0 || !ShouldEventBeAvailable()) return;
    bool found = false;
    const std::string nameKey = ItemNameKey(found);
    if (found) {
        WednesdayRibbonLines(firstLine, secondLine, thirdLine, "EVENT_RIBBON_TEXT_COMEBACK", nameKey);
    } else if (m_texts.ribbonMissingError) {
        LogError(m_texts.ribbonMissingError);
    }
    ReplaceRibbonOnline(firstLine, secondLine, thirdLine);
}
