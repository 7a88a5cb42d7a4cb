#pragma once
#include <string>

#include "events/managers/WeekdayEventManager.h"

// What the returning limited board and the returning limited character share:
// while the event is on, a player who does not own the expired item the event value
// names can have it again. The kinds differ in how the item is read, owned and
// named, and in one popup line and their logs.
class ExpiredLimitedItemEventManager : public WeekdayEventManager {
public:
    bool IsEventActive() const override;
    // The item is named and not owned.
    bool ShouldEventBeAvailable() const;
    void GetPopupTitle(std::string& firstLine, std::string& secondLine) const override;
    void GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const override;
    void GetRibbonDescription(std::string& firstLine, std::string& secondLine, std::string& thirdLine) const override;

protected:
    // The texts of one kind of item.
    struct ItemTexts {
        const char* secondDescriptionKey;
        const char* descriptionMissingError;
        const char* ribbonMissingError; // none: a ribbon without its item logs nothing
    };

    ExpiredLimitedItemEventManager(OvEventType ownType, int64_t eventID, ItemTexts texts)
        : WeekdayEventManager(ownType, eventID), m_texts(texts) {}

    // Whether the player owns the item the value names (found: the value names one).
    virtual bool IsItemOwned(bool& found) const = 0;
    // The catalogue name key of the item the value names; empty when it names none.
    virtual std::string ItemNameKey(bool& found) const = 0;

private:
    ItemTexts m_texts;
};
