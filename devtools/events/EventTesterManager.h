#pragma once
#include "engine/loop/Event.h"
#include "events/hooks/EventTester.h"
#include "foundation/random/containers/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The tester's own special-event schedule, read by the scheduler and the event
// managers in place of the online settings while Globals::DEBUG_USE_EVENT_TESTER is
// set: a small text map of the settings' keys, for the process only. The event id
// is always the end time, written with it.
namespace DevTools {

class EventTesterManager final : public IEventTester {
public:
    static constexpr const char* EVENT_TYPE = "event_type";
    static constexpr const char* EVENT_VALUE = "event_value";
    static constexpr const char* EVENT_CATEGORY = "event_category";
    static constexpr const char* EVENT_START = "event_start";
    static constexpr const char* EVENT_END = "event_end";
    static constexpr const char* EVENT_ID = "event_id";
    // The two characters of the tester's name event.
    static constexpr const char* CHARACTER_NAME_VALUE = "11;20";

    // Raised after every UpdateInfo.
    static inline engine::Event<> OnEventTesterInfoChanged;

    // Made on first use: a window of 24 hours from now, the value "Slick", type None.
    static EventTesterManager& Instance();
    static bool isInitialized();

    void UpdateTimeLimit(int32_t hoursFromNow);
    // A null value (none) is stored as none and reads as absent.
    void UpdateSettingValue(std::string_view key, std::optional<std::string> value);

    int64_t GetEventStartTime() const override;
    int64_t GetEventEndTime() const override;
    int64_t GetEventID() const override;
    // The stored name in any letter case; None when absent.
    OvEventType GetEventType() const override;
    std::string GetEventValue() const override;
    // The stored name exactly; None when absent.
    OvEventCategory GetEventCategory() const override;

    // Rewrites every key from the popup's selections: the window restarts now and
    // the value is the one the type uses. False, with nothing changed, for an hours
    // text that is no whole number or a type or category that is no member name.
    bool UpdateInfo(const std::string& eventType, const std::string& charType, const std::string& boardType,
                    const std::string& eventCategory, const std::string& hoursLeft);

    // The value an event of this type carries from the popup's choices.
    static std::string ValueFor(OvEventType type, const std::string& charType, const std::string& boardType);

    EventTesterManager();

private:
    const std::string* Find(std::string_view key) const;
    int64_t ReadTime(std::string_view key) const;

    OrderedMap<std::string, std::optional<std::string>> _settings;
};

} // namespace DevTools

namespace DevTools {

// The scheduler's readers of the tester's schedule: each read goes to the shared
// manager, made at the first read rather than at start-up.
class EventTesterReaders final : public IEventTester {
public:
    int64_t GetEventID() const override { return EventTesterManager::Instance().GetEventID(); }
    int64_t GetEventStartTime() const override { return EventTesterManager::Instance().GetEventStartTime(); }
    int64_t GetEventEndTime() const override { return EventTesterManager::Instance().GetEventEndTime(); }
    OvEventType GetEventType() const override { return EventTesterManager::Instance().GetEventType(); }
    std::string GetEventValue() const override { return EventTesterManager::Instance().GetEventValue(); }
    OvEventCategory GetEventCategory() const override { return EventTesterManager::Instance().GetEventCategory(); }
};

} // namespace DevTools
