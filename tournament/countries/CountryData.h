#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One selectable tournament country: the key of its display name
// ("COUNTRY_NAME_DK"), its flag sprite ("United-Kingdom") and its lower-case
// ISO 3166-1 alpha-2 code. The empty country (all texts empty) stands for none.
struct Country {
    std::string displayNameID;
    std::string flag;
    std::string countryCode;

    Country() = default;
    Country(std::string displayNameID, std::string flag, std::string countryCode)
        : displayNameID(std::move(displayNameID)), flag(std::move(flag)), countryCode(std::move(countryCode)) {}
    bool operator==(const Country&) const = default;
};

// The fixed table of the 155 tournament countries and the 35 territories that join
// one of them. Built on first use and shared for the life of the process.
class CountryData {
public:
    static const std::vector<Country>& GetListOfCountries();
    // The shared entry of the code in either case; none for an empty or unknown code.
    static const Country* GetCountryForID(std::string_view id);
    // The mother country of a lower-case territory code; none for anything else.
    static std::optional<Country> GetMotherCountryForCountryID(std::string_view countryID);
};
