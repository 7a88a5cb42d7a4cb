// Linked into every test program but those of the engine, the storage and the save, which test
// durability: the others write saves and preferences by the thousand, and a flush to
// the device for each would be most of their time.
#include "engine/resources/DeviceFlush.h"

namespace {

const bool kNoDeviceFlush = [] {
    engine::SetDeviceFlush(false);
    return true;
}();

} // namespace
