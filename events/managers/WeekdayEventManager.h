#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "events/IEventManager.h"

// What the seven weekday managers share: the type and id they were made with, the
// event value read against an enumeration by exact member name, and the texts in
// the current language with the per-language online replacements. They keep no
// progress. Every answer is read anew, so buying the event item ends an
// availability-bound event at once.
class WeekdayEventManager : public IEventManager {
public:
    OvEventType GetEventType() const override { return _eventType; }
    int64_t GetEventID() const override { return _eventID; }
    void SaveProgress() override {}

protected:
    WeekdayEventManager(OvEventType ownType, int64_t eventID) : _eventType(ownType), _eventID(eventID) {}
    // The event value read as a character or as a board (the managers without a value
    // answer otherwise).
    Characters::CharacterId GetCharacterEventValue(bool& found) const override { return ReadCharacter(found); }
    Info::Boards::BoardId GetBoardEventValue(bool& found) const override { return ReadBoard(found); }
    // A made manager answering to `eventType` (a test may make one apart from its own type).
    template <typename M>
    static std::unique_ptr<M> Made(M* manager, OvEventType eventType) {
        std::unique_ptr<M> made(manager);
        made->_eventType = eventType;
        return made;
    }

    // The "event_value" text (the tester's while its switch is set).
    static std::string EventValueText();
    // The value read as an enumeration; logs a name that is not a member.
    template <typename E>
    static E ReadValue(bool& found, std::string_view typeName);
    Characters::CharacterId ReadCharacter(bool& found) const;
    Info::Boards::BoardId ReadBoard(bool& found) const;
    // For the managers without a value.
    static void LogNoValue(std::string_view message, std::string_view typeName);

    static std::string Text(std::string_view key);
    static std::string TextWithName(std::string_view key, std::string_view nameKey);
    static std::string CharacterNameKey(Characters::CharacterId id);
    static std::string BoardNameKey(Info::Boards::BoardId id);
    // The online replacement of two popup lines, unless the tester switch is set.
    static void ReplaceOnline(std::string& first, const char* firstKey, std::string& second, const char* secondKey);
    static void ReplaceTitleOnline(std::string& first, std::string& second);
    // The Wednesday events' popup title, with its online replacement.
    static void WednesdayPopupTitle(std::string& first, std::string& second);
    // The Wednesday events' ribbon: two fixed lines and the named item's third.
    static void WednesdayRibbonLines(std::string& first, std::string& second, std::string& third,
                                     std::string_view thirdKey, std::string_view nameKey);
    static void ReplaceDescriptionOnline(std::string& first, std::string& second);
    // "event_ribbon_text" replaces the lines it has parts for, unless the tester switch is set.
    static void ReplaceRibbonOnline(std::string& first, std::string& second, std::string& third);
    static void LogError(std::string_view message);

    OvEventType _eventType;
    int64_t _eventID;
};

// What tells the managers without an event value apart: the errors logged when a
// value or a ribbon is asked for, and the popup's two title and two description keys
// (a description without a second line has no key for it).
struct ValuelessEventTexts {
    const char* noValueError;
    const char* noRibbonError;
    const char* titleKeys[2];
    const char* descriptionKeys[2];
};

// The common answers of a manager without an event value.
class ValuelessEventManager : public WeekdayEventManager {
public:
    bool IsEventActive() const override { return _eventID > 0; }
    void GetPopupTitle(std::string& firstLine, std::string& secondLine) const override;
    void GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const override;

protected:
    ValuelessEventManager(OvEventType ownType, int64_t eventID, const ValuelessEventTexts& texts)
        : WeekdayEventManager(ownType, eventID), m_texts(texts) {}

    Characters::CharacterId GetCharacterEventValue(bool& found) const override;
    Info::Boards::BoardId GetBoardEventValue(bool& found) const override;
    std::vector<int32_t> GetIntArrayEventValue(bool& found) const override;
    void GetRibbonDescription(std::string& firstLine, std::string& secondLine, std::string& thirdLine) const override;

private:
    ValuelessEventTexts m_texts;
};
