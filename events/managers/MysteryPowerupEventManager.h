#pragma once
#include <memory>

#include "events/managers/WeekdayEventManager.h"

// The mystery power-up event: its pickups appear in runs while it is on.
// It has no event value and no ribbon.
class MysteryPowerupEventManager : public ValuelessEventManager {
public:
    static std::unique_ptr<MysteryPowerupEventManager> Create(OvEventType eventType, int64_t eventID);

private:
    explicit MysteryPowerupEventManager(int64_t eventID);
};
