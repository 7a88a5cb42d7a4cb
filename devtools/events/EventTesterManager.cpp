/*
 * Keeps a made-up event schedule as text settings and turns them back into numbers and enum values
 * when they are read. UpdateInfo checks the popup's choices, writes them all and then tells the
 * subscribers; the getters go through Find, so a missing or unreadable entry gives 0, None or an
 * empty string instead of an error.
 */
#include "devtools/events/EventTesterManager.h"

#include "devtools/common/EnumNames.h"
#include "foundation/LazyInstance.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"

#include <memory>

namespace DevTools {

namespace {

using Made = LazyInstance<EventTesterManager>;

} // namespace

EventTesterManager& EventTesterManager::Instance() {
    return Made::Get([] { return new EventTesterManager(); });
}

bool EventTesterManager::isInitialized() {
    // Looks without creating, so asking does not bring the manager into being.
    return Made::Existing() != nullptr;
}

// No category is written here, so GetEventCategory gives None until one is stored.
EventTesterManager::EventTesterManager() {
    UpdateTimeLimit(24);
    UpdateSettingValue(EVENT_VALUE, std::string("Slick"));
    UpdateSettingValue(EVENT_TYPE, MemberName(OvEventType::None));
}

void EventTesterManager::UpdateTimeLimit(int32_t hoursFromNow) {
    using Tessal::Common::Utility::TimeUtility;
    const int64_t now = TimeUtility::ToUnixTime(Tessal::CDateTime::Now());
    // Widened before multiplying, as an int32_t product would overflow above 596523 hours. With
    // now at 1700000000, 24 hours add 86400 and both the end and the id become "1700086400".
    const std::string end = std::to_string(now + static_cast<int64_t>(hoursFromNow) * 3600);
    UpdateSettingValue(EVENT_START, std::to_string(now));
    UpdateSettingValue(EVENT_END, end);
    UpdateSettingValue(EVENT_ID, end);
}

void EventTesterManager::UpdateSettingValue(std::string_view key, std::optional<std::string> value) {
    _settings.insert_or_assign(std::string(key), std::move(value));
}

// The pointer leads into the map's own entry, so use it before that setting is written again.
const std::string* EventTesterManager::Find(std::string_view key) const {
    auto found = _settings.find(key);
    if (found == _settings.end() || !found->second) return nullptr;
    return &*found->second;
}

// Only the tester writes these keys, always as decimal numbers.
int64_t EventTesterManager::ReadTime(std::string_view key) const {
    const std::string* text = Find(key);
    if (!text) return 0;
    return ParseWholeNumber<int64_t>(*text).value_or(0);
}

int64_t EventTesterManager::GetEventStartTime() const {
    return ReadTime(EVENT_START);
}
int64_t EventTesterManager::GetEventEndTime() const {
    return ReadTime(EVENT_END);
}
int64_t EventTesterManager::GetEventID() const {
    return ReadTime(EVENT_ID);
}

OvEventType EventTesterManager::GetEventType() const {
    const std::string* text = Find(EVENT_TYPE);
    if (!text) return OvEventType::None;
    return ParseMember<OvEventType>(*text, true).value_or(OvEventType::None);
}

std::string EventTesterManager::GetEventValue() const {
    const std::string* text = Find(EVENT_VALUE);
    return text ? *text : std::string();
}

OvEventCategory EventTesterManager::GetEventCategory() const {
    const std::string* text = Find(EVENT_CATEGORY);
    if (!text) return OvEventCategory::None;
    return ParseMember<OvEventCategory>(*text, false).value_or(OvEventCategory::None);
}

std::string EventTesterManager::ValueFor(OvEventType type, const std::string& charType, const std::string& boardType) {
    // Types outside these cases carry an empty value, and CharacterName ignores both choices. With
    // character "A" and board "B", CharacterDay gives "A" and SpecialPowerBoard gives "B".
    switch (type) {
    case OvEventType::SpecialPowerBoard:
    case OvEventType::ExpiredLimitedBoard:
        return boardType;
    case OvEventType::ExpiredLimitedCharacter:
    case OvEventType::CharacterDay:
        return charType;
    case OvEventType::CharacterName:
        return CHARACTER_NAME_VALUE;
    default:
        return std::string();
    }
}

bool EventTesterManager::UpdateInfo(const std::string& eventType, const std::string& charType,
                                    const std::string& boardType, const std::string& eventCategory,
                                    const std::string& hoursLeft) {
    // Everything is parsed before the first write, so a refused selection leaves the old schedule
    // whole. Type and category are parsed with the same case rules as in GetEventType and
    // GetEventCategory, so what is accepted here can be read back there.
    const std::optional<int32_t> hours = ParseWholeNumber<int32_t>(hoursLeft);
    const std::optional<OvEventType> type = ParseMember<OvEventType>(eventType, true);
    const bool categoryKnown = ParseMember<OvEventCategory>(eventCategory, false).has_value();
    if (!hours || !type || !categoryKnown) return false;
    UpdateTimeLimit(*hours);
    UpdateSettingValue(EVENT_TYPE, eventType);
    UpdateSettingValue(EVENT_VALUE, ValueFor(*type, charType, boardType));
    UpdateSettingValue(EVENT_CATEGORY, eventCategory);
    // Raised last, so that a listener reading the schedule finds all the settings already
    // replaced.
    if (OnEventTesterInfoChanged.HasSubscribers()) OnEventTesterInfoChanged.Invoke();
    return true;
}

} // namespace DevTools
