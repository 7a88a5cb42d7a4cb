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
    static int64_t GetEventID() { return instance() ? instance()->GetEventID() : 0; }
    static int64_t GetEventStartTime() { return instance() ? instance()->GetEventStartTime() : 0; }
    static int64_t GetEventEndTime() { return instance() ? instance()->GetEventEndTime() : 0; }
    static OvEventType GetEventType() { return instance() ? instance()->GetEventType() : OvEventType::None; }
    static std::string GetEventValue() { return instance() ? instance()->GetEventValue() : std::string(); }
    static OvEventCategory GetEventCategory() {
        return instance() ? instance()->GetEventCategory() : OvEventCategory::None;
    }
};
