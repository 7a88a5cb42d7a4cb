/*
 * Estimates an entry's size: 54 fixed bytes with 8-byte pointers, plus two per text character
 * unless duplicate.
 */
#include "foundation/logging/LogEntry.h"

float LogEntry::GetMemoryUsage() const {
    float size = static_cast<float>(3 * sizeof(void*) + 30);
    if (!WasDuplicate) size += static_cast<float>(2 * (Condition.size() + Stacktrace.size()));
    return size;
}
