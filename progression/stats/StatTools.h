#pragma once
#include <cstdint>

#include "progression/records/Stat.h"

// The player's lifetime statistics, kept in the cloud record of the save. Every
// write reads the stored value first and raises PlayerSave::statChanged only when
// the value changes; nothing here saves to disk.
class StatTools {
public:
    static int32_t GetValue(Stat stat);
    static void SetValue(Stat stat, int32_t value);
    static void IncrementValue(Stat stat);
    // value may be negative.
    static void AddValue(Stat stat, int32_t value);
};
