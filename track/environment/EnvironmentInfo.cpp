/*
 * Looks up the row that describes an environment kind and reports bad lookups and oversized mid
 * piece counts.
 */
#include "track/environment/EnvironmentInfo.h"

#include "foundation/logging/SDebug.h"

const EnvironmentInfo& EnvironmentInfo::GetByKind(const EnvironmentKind& kind) {
    const EnvironmentInfo* found = nullptr;
    // All leaves out the None row, so asking for kind None also logs the error before getting that
    // row.
    for (const EnvironmentInfo* row : All)
        if (row->Kind == kind) found = row;
    if (found) return *found;
    SDebug::LogError("Could not find EnvironmentInfo for EnvironmentKind " + kind.ToString());
    return None;
}

void EnvironmentInfo::LogMidPieceCountTooLarge(const EnvironmentKind& kind, int32_t count) {
    SDebug::LogErrorFormat("[EnvironmentInfo] Kind {0} : Max mid piece count {1} larger than allowed {2}",
                           kind.ToString(), count, DefaultMaxMidPieceCount);
}
