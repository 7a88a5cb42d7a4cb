#pragma once
#include "foundation/HookSlot.h"

#include <string>

// What the country restriction asks of the tournament's country table: the
// device's default country code. Installed by the tournament (tournament/, not
// built yet); until then the country is the device locale's own region (upper case, "US" without
// one).
class IDeviceCountry {
public:
    virtual ~IDeviceCountry() = default;
    virtual std::string GetDefaultCountryCodeFromDevice() = 0;
};

using DeviceCountry = HookSlot<IDeviceCountry>;
