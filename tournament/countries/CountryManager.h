#pragma once
#include "tournament/countries/CountryData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The device's default tournament country, from its locale.
class CountryManager {
public:
    static CountryManager& instance();

    // Upper case: the locale's country, else its mother country, else "US" ("DK" in the editor).
    std::string GetDefaultCountryCodeFromDevice() const;
    std::string GetDefaultCountryCodeForLocale(std::string_view deviceLocale) const;
    // The lower-case country of "en-US" or "en_US"; empty for anything but two parts.
    static std::string GetCountryCodeFromLocale(std::string_view deviceLocale);
    const std::vector<Country>& GetListOfCountries() const { return CountryData::GetListOfCountries(); }
    // The country of the current tournament, else the chosen one; the empty country
    // without a manager or for an unknown code (no mother-country step here).
    Country GetCurrentTournamentCountry() const;
    // Its place in the list; 0 when it has none.
    int32_t GetCurrentCountryIndex() const;

    static void LogError(std::string_view message);
};
