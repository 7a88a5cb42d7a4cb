/*
 * Reads the event value, builds localized lines and applies online replacements for the weekday
 * managers. A value travels from EventValueText through ReadValue to ReadCharacter or ReadBoard,
 * and the id found there leads to a name key and then to text. Built-in lines must be set before
 * the Replace methods run, because those overwrite them or leave them standing. The tester switch
 * changes the source of the value and turns these replacements off. The valueless managers at the
 * end answer from their fixed texts instead and log requests for a value or ribbon.
 */
#include "events/managers/WeekdayEventManager.h"

#include "engine/loop/Debug.h"
#include "events/EventManagerUtils.h"
#include "events/OvEventsManagerController.h"
#include "events/hooks/EventTester.h"
#include "foundation/utilities/text/Utils.h"
#include "localization/Localized.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "startup/records/Globals.h"
#include "ui/framework/helpers/LocalizedFormat.h"

std::string WeekdayEventManager::EventValueText() {
    if (Globals::DEBUG_USE_EVENT_TESTER) return EventTester::GetEventValue();
    return OnlineSettingsLookup::GetValue(OvEventsManagerController::ONLINE_SETTING_EVENT_VALUE, "");
}

// The template is defined here, so its instantiations belong in this file; a further enumeration
// needs a reader beside ReadCharacter and ReadBoard. On failure it returns the zero value, which
// may equal a real member, so callers must test found.
template <typename E>
E WeekdayEventManager::ReadValue(bool& found, std::string_view typeName) {
    found = false;
    std::string text = EventValueText();
    // An empty value means none was set and is not logged, unlike a name that is not in the table.
    if (text.empty()) return E{};
    const auto& values = EventManagerUtils::GetCachedEventValueDict<E>();
    auto it = values.find(text);
    if (it == values.end()) {
        LogError("The current event does not contain a value '" + text +
                 "' of the specified type: " + std::string(typeName) + ", stack trace: " + Utils::stackTrace());
        return E{};
    }
    found = true;
    return it->second;
}

Characters::CharacterId WeekdayEventManager::ReadCharacter(bool& found) const {
    return ReadValue<Characters::CharacterId>(found, "CharacterId");
}

Info::Boards::BoardId WeekdayEventManager::ReadBoard(bool& found) const {
    return ReadValue<Info::Boards::BoardId>(found, "BoardId");
}

// The type name is appended directly, so the message must end with its own separator, as in
// "specified type: " followed by "BoardId".
void WeekdayEventManager::LogNoValue(std::string_view message, std::string_view typeName) {
    LogError(std::string(message) + std::string(typeName));
}

std::string WeekdayEventManager::Text(std::string_view key) {
    return Localization::Localized(key);
}

// The name is localized first and then placed into the localized pattern, so nameKey must be a key
// and not finished text.
std::string WeekdayEventManager::TextWithName(std::string_view key, std::string_view nameKey) {
    std::string name = Text(nameKey);
    return LocalizedFormat::Format(Text(key), name);
}

std::string WeekdayEventManager::CharacterNameKey(Characters::CharacterId id) {
    const auto& data = Characters::characterData();
    auto it = data.find(id);
    // An id missing from the table gives an empty key; find is used so that the lookup adds no
    // entry.
    return it == data.end() ? std::string() : it->second.name;
}

std::string WeekdayEventManager::BoardNameKey(Info::Boards::BoardId id) {
    const auto& data = Info::Boards::boardData();
    auto it = data.find(id);
    return it == data.end() ? std::string() : it->second.name;
}

void WeekdayEventManager::ReplaceOnline(std::string& first, const char* firstKey, std::string& second,
                                        const char* secondKey) {
    // Under the tester switch both lines keep the text they came in with.
    if (Globals::DEBUG_USE_EVENT_TESTER) return;
    first = Strings::GetLocalizedOnlineSettings(firstKey, first);
    second = Strings::GetLocalizedOnlineSettings(secondKey, second);
}

void WeekdayEventManager::ReplaceTitleOnline(std::string& first, std::string& second) {
    ReplaceOnline(first, OvEventsManagerController::ONLINE_SETTING_TITLE_FIRST, second,
                  OvEventsManagerController::ONLINE_SETTING_TITLE_SECOND);
}

void WeekdayEventManager::WednesdayPopupTitle(std::string& first, std::string& second) {
    first = Text("EVENTS_POPUP_WEDNESDAY_EVENT_TITLE_LINE_1");
    second = Text("EVENTS_POPUP_WEDNESDAY_EVENT_TITLE_LINE_2");
    ReplaceTitleOnline(first, second);
}

// Sets built-in text only. Callers run ReplaceRibbonOnline afterwards; the other way round, these
// lines would overwrite the online ones.
void WeekdayEventManager::WednesdayRibbonLines(std::string& first, std::string& second, std::string& third,
                                               std::string_view thirdKey, std::string_view nameKey) {
    first = Text("EVENT_RIBBON_TEXT_WILD");
    second = Text("EVENT_RIBBON_TEXT_WEDNESDAY");
    third = TextWithName(thirdKey, nameKey);
}

void WeekdayEventManager::ReplaceDescriptionOnline(std::string& first, std::string& second) {
    ReplaceOnline(first, OvEventsManagerController::ONLINE_SETTING_DESCRIPTION_FIRST, second,
                  OvEventsManagerController::ONLINE_SETTING_DESCRIPTION_SECOND);
}

void WeekdayEventManager::ReplaceRibbonOnline(std::string& first, std::string& second, std::string& third) {
    if (Globals::DEBUG_USE_EVENT_TESTER) return;
    std::string text;
    // An empty text must stop here, since the loop below would take it as one empty part and blank
    // the first line.
    if (!OnlineSettingsLookup::TryGetValue(OvEventsManagerController::ONLINE_SETTING_EVENT_RIBBON_TEXT, text) ||
        text.empty())
        return;
    // A value of fewer than three parts keeps the built-in text of the lines it lacks.
    std::string* lines[] = {&first, &second, &third};
    // With "A;B" the first part ends at 1 and the second starts at 2 and ends at 3, the text's
    // size. That sets begin to 4, past the end, so the third line is kept.
    size_t begin = 0;
    for (std::string* line : lines) {
        // The test is > and not >=, because begin equal to the size means a trailing separator:
        // "A;B;" has an empty third part, which blanks the third line. Parts after the third are
        // ignored.
        if (begin > text.size()) break;
        size_t end = text.find(';', begin);
        if (end == std::string::npos) end = text.size();
        *line = text.substr(begin, end - begin);
        begin = end + 1;
    }
}

void WeekdayEventManager::LogError(std::string_view message) {
    engine::Debug::LogError(std::string(message));
}

void ValuelessEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    // Both title keys must be non-null, since a string_view cannot be made from a null pointer.
    // Only the second description key may be null.
    firstLine = Text(m_texts.titleKeys[0]);
    secondLine = Text(m_texts.titleKeys[1]);
    ReplaceTitleOnline(firstLine, secondLine);
}

void ValuelessEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle = Text(m_texts.descriptionKeys[0]);
    secondTitle = m_texts.descriptionKeys[1] ? Text(m_texts.descriptionKeys[1]) : std::string();
    ReplaceDescriptionOnline(firstTitle, secondTitle);
}

// Overrides the base version that reads the event value, so a configured value is never looked at
// here and the error is logged on each call.
Characters::CharacterId ValuelessEventManager::GetCharacterEventValue(bool& found) const {
    found = false;
    LogNoValue(m_texts.noValueError, "CharacterId");
    return {};
}

Info::Boards::BoardId ValuelessEventManager::GetBoardEventValue(bool& found) const {
    found = false;
    LogNoValue(m_texts.noValueError, "BoardId");
    return {};
}

std::vector<int32_t> ValuelessEventManager::GetIntArrayEventValue(bool& found) const {
    found = false;
    LogNoValue(m_texts.noValueError, "Int32[]");
    return {};
}

// Each call logs the error and leaves all three lines empty; the online ribbon text is not
// consulted.
void ValuelessEventManager::GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                                 std::string& thirdLine) const {
    firstLine.clear();
    secondLine.clear();
    thirdLine.clear();
    LogError(m_texts.noRibbonError);
}
