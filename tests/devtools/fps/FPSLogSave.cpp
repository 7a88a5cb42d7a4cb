// The save and the device profile for the frame-rate tool's tests, apart from the
// TLS headers of the test server (the two cannot meet in one file).
#include "devtools/fps/FPSLogSave.h"

#include "platform/DeviceInfo.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/DebugSave.h"

#include <gtest/gtest.h>

namespace fpslogtest {

void StartSave() {
    SaveManager::ResetForTests();
    SaveManager::Init();
}

void StopSave() {
    DeviceInfo::ResetForTests();
    SaveManager::WaitForWrites();
    SaveManager::ResetForTests();
}

void SetDeviceLevel(PerformanceLevel level) {
    const bool debug = Globals::DEBUG;
    Globals::DEBUG = true;
    DebugSave::SetOverridePerformanceLevel(static_cast<int32_t>(level));
    DeviceInfo::ResetForTests();
    EXPECT_EQ(DeviceInfo::Instance().performanceLevel(), level);
    DebugSave::SetOverridePerformanceLevel(-1);
    Globals::DEBUG = debug;
}

} // namespace fpslogtest
