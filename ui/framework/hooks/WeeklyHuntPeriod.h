#pragma once
#include "foundation/HookSlot.h"
#include "foundation/utilities/time/DateTime.h"

// What the menus' badges read of the weekly hunt: whether it still runs and when
// its active period ends. Installed at start-up by the composition root
// (LiveEventSlots over the weekly hunt, events/); until then no hunt runs.
class IWeeklyHuntPeriod {
public:
    virtual ~IWeeklyHuntPeriod() = default;
    virtual bool IsHuntStillActive() const = 0;
    virtual DateTime GetEndTimeForActivePeriod() const = 0;
};

class WeeklyHuntPeriod : public HookSlot<IWeeklyHuntPeriod> {
public:
    static bool IsHuntStillActive() { return Call<&IWeeklyHuntPeriod::IsHuntStillActive>(); }
    static DateTime GetEndTimeForActivePeriod() {
        return CallOr<&IWeeklyHuntPeriod::GetEndTimeForActivePeriod>(DateTime::MinValue());
    }
};
