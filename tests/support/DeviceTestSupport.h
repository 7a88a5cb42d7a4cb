#pragma once
#include "platform/CultureInfo.h"
#include "platform/deviceutility/DeviceUtility.h"

#include <string>

namespace devicetest {

// The device's locale, as the simulated bridge reads it from the culture: the
// bridge is started again on the named culture.
inline void UseSimulatedLocale(const std::string& name) {
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(name));
    DeviceUtility::ResetForTests();
    DeviceUtility::SetSimulatedDevice(true);
    DeviceUtility::Init();
}

} // namespace devicetest
