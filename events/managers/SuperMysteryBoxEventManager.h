#pragma once
#include <memory>

#include "events/managers/WeekdayEventManager.h"

// The super mystery box event: its pickups appear in runs while it is on.
// It has no event value and no ribbon.
class SuperMysteryBoxEventManager : public ValuelessEventManager {
public:
    static std::unique_ptr<SuperMysteryBoxEventManager> Create(OvEventType eventType, int64_t eventID);

private:
    explicit SuperMysteryBoxEventManager(int64_t eventID);
};
