#pragma once
#include <string>

// What the country restriction asks of subsystems above start-up: the device's
// default country code (the tournament's country table) and whether the daily limit
// of video ads is reached (the ad system). They install themselves here; until
// then the country is the device locale's own region (upper case, "US" without
// one) and no limit is reached.
class ICountryServices {
public:
    virtual ~ICountryServices() = default;
    virtual std::string GetDefaultCountryCodeFromDevice() = 0;
    virtual bool IsDailyVideoLimitReached() = 0;
};

class CountryServices {
public:
    static ICountryServices* instance() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetInstance(ICountryServices* services) { Slot() = services; }

private:
    static ICountryServices*& Slot() {
        static ICountryServices* installed = nullptr;
        return installed;
    }
};
