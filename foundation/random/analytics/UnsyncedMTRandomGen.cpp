/*
 * Reports a draw as an error in the Analytics log; it keeps no state and returns no value.
 */
#include "foundation/random/analytics/UnsyncedMTRandomGen.h"

#include "foundation/logging/Log.h"

namespace VARNOK::Components::Analytics {

void UnsyncedMTRandomGen::ReportDraw() {
    Log::Analytics().LogErrorFormat(
        "Retrieving Random value from unsynced random generator. Client game state diverged");
}

} // namespace VARNOK::Components::Analytics
