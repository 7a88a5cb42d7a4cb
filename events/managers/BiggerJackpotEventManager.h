#pragma once
#include <memory>

#include "events/managers/WeekdayEventManager.h"

// The bigger-jackpot event: mystery boxes offer the mega jackpot while it is on.
// It has no event value and no ribbon.
class BiggerJackpotEventManager : public ValuelessEventManager {
public:
    static std::unique_ptr<BiggerJackpotEventManager> Create(OvEventType eventType, int64_t eventID);

private:
    explicit BiggerJackpotEventManager(int64_t eventID);
};
