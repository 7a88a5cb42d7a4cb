#pragma once
#include <cstdint>

#include "foundation/Event.h"

// The daily word challenge's streak, as the streak award reads it: the number of
// daily words completed in a row (0 once the streak is broken), and a notice when
// it changes. The word hunt sits above progression; it installs itself here and
// raises the notice. Until then the streak reads 0.
class DailyWordStreak {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual int32_t GetWordHuntDaysInARow(bool& todayCompleted) const = 0;
    };

    static inline Event<> OnDailyWordInRowChanged;

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static int32_t GetWordHuntDaysInARow(bool& todayCompleted) {
        todayCompleted = false;
        return source() ? source()->GetWordHuntDaysInARow(todayCompleted) : 0;
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
