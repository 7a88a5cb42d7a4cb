#include "foundation/random/UnsyncedMTRandomGen.h"

#include "foundation/logging/SDebug.h"

namespace VARNOK::Common::Utilities {

uint32_t UnsyncedMTRandomGen::NextUint() {
    SDebug::LogError("Retrieving Random value from unsynced random generator. Client game state diverged");
    return _gen.NextUint();
}

} // namespace VARNOK::Common::Utilities
