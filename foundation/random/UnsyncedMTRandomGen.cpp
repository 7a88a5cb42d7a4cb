/*
 * Calls the derived class's report before each draw, so the log entry precedes the value being
 * handed out.
 */
#include "foundation/random/UnsyncedMTRandomGen.h"

#include "foundation/logging/SDebug.h"

namespace VARNOK::Common::Utilities {

uint32_t UnsyncedDraws::NextUint() {
    ReportDraw();
    return _gen.NextUint();
}

void UnsyncedMTRandomGen::ReportDraw() {
    SDebug::LogError("Retrieving Random value from unsynced random generator. Client game state diverged");
}

} // namespace VARNOK::Common::Utilities
