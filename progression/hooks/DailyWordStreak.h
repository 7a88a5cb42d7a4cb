#pragma once
#include <cstdint>

#include "foundation/Event.h"
#include "foundation/HookSlot.h"

// The daily word challenge's streak, as the streak award reads it: the number of
// daily words completed in a row (0 once the streak is broken), and a notice when
// it changes. Installed by the word hunt (events/), which raises the
// notice; until then the streak reads 0.
class IDailyWordStreak {
public:
    virtual ~IDailyWordStreak() = default;
    virtual int32_t GetWordHuntDaysInARow(bool& todayCompleted) const = 0;
};

class DailyWordStreak : public HookSlot<IDailyWordStreak> {
public:
    static inline Event<> OnDailyWordInRowChanged;

    static int32_t GetWordHuntDaysInARow(bool& todayCompleted) {
        todayCompleted = false;
        return Call<&IDailyWordStreak::GetWordHuntDaysInARow>(todayCompleted);
    }
};
