#pragma once
#include <cstdint>
#include <string>

#include "events/records/OvEventType.h"
#include "foundation/HookSlot.h"

// The tester's overrides of the live event, read instead of the online settings
// while the event-tester switch is set. Installed by the developer tools; until
// then every override reads unset (no id, no times, type and category None).
class IEventTester {
public:
    virtual ~IEventTester() = default;
    virtual int64_t GetEventID() const = 0;
    virtual int64_t GetEventStartTime() const = 0;
    virtual int64_t GetEventEndTime() const = 0;
    virtual OvEventType GetEventType() const = 0;
    virtual std::string GetEventValue() const = 0;
    virtual OvEventCategory GetEventCategory() const = 0;
};

class EventTester : public HookSlot<IEventTester> {
public:
    static int64_t GetEventID() { return Call<&IEventTester::GetEventID>(); }
    static int64_t GetEventStartTime() { return Call<&IEventTester::GetEventStartTime>(); }
    static int64_t GetEventEndTime() { return Call<&IEventTester::GetEventEndTime>(); }
    static OvEventType GetEventType() { return CallOr<&IEventTester::GetEventType>(OvEventType::None); }
    static std::string GetEventValue() { return Call<&IEventTester::GetEventValue>(); }
    static OvEventCategory GetEventCategory() { return CallOr<&IEventTester::GetEventCategory>(OvEventCategory::None); }
};
