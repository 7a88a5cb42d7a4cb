#include "foundation/random/analytics/UnsyncedMTRandomGen.h"

#include "foundation/logging/Log.h"

namespace VARNOK::Components::Analytics {

uint32_t UnsyncedMTRandomGen::NextUint() {
    Log::Analytics().LogErrorFormat(
        "Retrieving Random value from unsynced random generator. Client game state diverged");
    return _gen.NextUint();
}

} // namespace VARNOK::Components::Analytics
