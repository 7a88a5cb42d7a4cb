/*
 * Holds the tournament countries and the territories that count as part of one of them, and
 * answers lookups by two-letter code. The constant tables are turned into a list and a map on
 * first use and are not changed afterwards, so references and pointers into the list stay valid.
 * GetMotherCountryForCountryID finds the mother code in the map and then goes through
 * GetCountryForID, so both lookups end at the same list entries.
 */
#include "tournament/countries/CountryData.h"

#include "foundation/extensions/StringExtensions.h"

#include <array>
#include <utility>

using Tessal::Common::Extensions::StringExtensions;

namespace {

// Codes must be lower-case letters: the search compares them with a lowered id, and MakeCountry
// derives the name key from them. The declared size of a table must match its rows. A row too many
// does not compile, while one too few leaves a last entry with null texts, from which no string
// can be built.
struct Row {
    const char* code;
    // The sprite's name, written with hyphens where the country's name has spaces.
    const char* flag;
};

// Alphabetical by English name: the order of the list and of the choice popup.
constexpr std::array<Row, 155> kCountries = {{
    {"af", "Afghanistan"},
    {"al", "Albania"},
    {"dz", "Algeria"},
    {"ao", "Angola"},
    {"ag", "Antigua-and-Barbuda"},
    {"ar", "Argentina"},
    {"am", "Armenia"},
    {"au", "Australia"},
    {"at", "Austria"},
    {"az", "Azerbaijan"},
    {"bs", "Bahamas"},
    {"bh", "Bahrain"},
    {"bd", "Bangladesh"},
    {"bb", "Barbados"},
    {"by", "Belarus"},
    {"be", "Belgium"},
    {"bz", "Belize"},
    {"bj", "Benin"},
    {"bo", "Bolivia"},
    {"ba", "Bosnia-and-Herzegovina"},
    {"br", "Brazil"},
    {"bn", "Brunei"},
    {"bg", "Bulgaria"},
    {"bf", "Burkina-Faso"},
    {"kh", "Cambodia"},
    {"ca", "Canada"},
    {"cf", "Central-African-Republic"},
    {"cl", "Chile"},
    {"cn", "China"},
    {"co", "Colombia"},
    {"cr", "Costa-Rica"},
    {"ci", "Cote-d'Ivoire"},
    {"hr", "Croatia"},
    {"cu", "Cuba"},
    {"cy", "Cyprus"},
    {"cz", "Czech-Republic"},
    {"dk", "Denmark"},
    {"do", "Dominican-Republic"},
    {"ec", "Ecuador"},
    {"eg", "Egypt"},
    {"sv", "El-Salvador"},
    {"er", "Eritrea"},
    {"ee", "Estonia"},
    {"et", "Ethiopia"},
    {"fj", "Fiji"},
    {"fi", "Finland"},
    {"fr", "France"},
    {"ge", "Georgia"},
    {"de", "Germany"},
    {"gh", "Ghana"},
    {"gr", "Greece"},
    {"gt", "Guatemala"},
    {"gy", "Guyana"},
    {"ht", "Haiti"},
    {"hn", "Honduras"},
    {"hk", "Hong-Kong"},
    {"hu", "Hungary"},
    {"is", "Iceland"},
    {"in", "India"},
    {"id", "Indonesia"},
    {"ir", "Iran"},
    {"iq", "Iraq"},
    {"ie", "Ireland"},
    {"il", "Israel"},
    {"it", "Italy"},
    {"jm", "Jamaica"},
    {"jp", "Japan"},
    {"jo", "Jordan"},
    {"kz", "Kazakhstan"},
    {"ke", "Kenya"},
    {"ki", "Kiribati"},
    {"kw", "Kuwait"},
    {"kg", "Kyrgyzstan"},
    {"la", "Laos"},
    {"lv", "Latvia"},
    {"lb", "Lebanon"},
    {"ly", "Libya"},
    {"li", "Liechtenstein"},
    {"lt", "Lithuania"},
    {"lu", "Luxembourg"},
    {"mk", "Macedonia"},
    {"my", "Malaysia"},
    {"mv", "Maldives"},
    {"ml", "Mali"},
    {"mt", "Malta"},
    {"mr", "Mauritania"},
    {"mu", "Mauritius"},
    {"mx", "Mexico"},
    {"md", "Moldova"},
    {"mn", "Mongolia"},
    {"me", "Montenegro"},
    {"ma", "Morocco"},
    {"mz", "Mozambique"},
    {"mm", "Myanmar"},
    {"na", "Namibia"},
    {"nr", "Nauru"},
    {"np", "Nepal"},
    {"nl", "Netherlands"},
    {"nz", "New-Zealand"},
    {"ni", "Nicaragua"},
    {"ng", "Nigeria"},
    {"kp", "North-Korea"},
    {"no", "Norway"},
    {"om", "Oman"},
    {"pk", "Pakistan"},
    {"ps", "Palestine"},
    {"pa", "Panama"},
    {"py", "Paraguay"},
    {"pe", "Peru"},
    {"ph", "Philippines"},
    {"pl", "Poland"},
    {"pt", "Portugal"},
    {"qa", "Qatar"},
    {"ro", "Romania"},
    {"ru", "Russia"},
    {"kn", "Saint-Kitts-and-Nevis"},
    {"lc", "Saint-Lucia"},
    {"vc", "Saint-Vincent-and-the-Grenadines"},
    {"sa", "Saudi-Arabia"},
    {"sn", "Senegal"},
    {"rs", "Serbia"},
    {"sg", "Singapore"},
    {"sk", "Slovakia"},
    {"si", "Slovenia"},
    {"za", "South-Africa"},
    {"kr", "South-Korea"},
    {"ss", "South-Sudan"},
    {"es", "Spain"},
    {"lk", "Sri-Lanka"},
    {"sd", "Sudan"},
    {"sr", "Suriname"},
    {"se", "Sweden"},
    {"ch", "Switzerland"},
    {"sy", "Syria"},
    {"tw", "Taiwan"},
    {"tj", "Tajikistan"},
    {"tz", "Tanzania"},
    {"th", "Thailand"},
    {"tt", "Trinidad-and-Tobago"},
    {"tn", "Tunisia"},
    {"tr", "Turkey"},
    {"tm", "Turkmenistan"},
    {"tv", "Tuvalu"},
    {"ug", "Uganda"},
    {"ua", "Ukraine"},
    {"ae", "United-Arab-Emirates"},
    {"gb", "United-Kingdom"},
    {"us", "United-States"},
    {"uy", "Uruguay"},
    {"uz", "Uzbekistan"},
    {"ve", "Venezuela"},
    {"vn", "Vietnam"},
    {"ye", "Yemen"},
    {"zm", "Zambia"},
    {"zw", "Zimbabwe"},
}};

// Territories and micro-states join their mother country's tournament.
constexpr std::array<std::pair<const char*, const char*>, 35> kMotherCountries = {{
    {"as", "us"}, {"gu", "us"}, {"mp", "us"}, {"pr", "us"}, {"vi", "us"}, {"ai", "gb"}, {"bm", "gb"},
    {"ky", "gb"}, {"fk", "gb"}, {"gi", "gb"}, {"ms", "gb"}, {"sh", "gb"}, {"tc", "gb"}, {"vg", "gb"},
    {"aw", "nl"}, {"an", "nl"}, {"sx", "nl"}, {"ck", "nz"}, {"nu", "nz"}, {"tk", "nz"}, {"fo", "dk"},
    {"gl", "dk"}, {"gf", "fr"}, {"pf", "fr"}, {"gp", "fr"}, {"mq", "fr"}, {"yt", "fr"}, {"mc", "fr"},
    {"nc", "fr"}, {"re", "fr"}, {"pm", "fr"}, {"wf", "fr"}, {"va", "it"}, {"sm", "it"}, {"mo", "cn"},
}};

// Builds the display name key from the code, so the table need not repeat it: "dk" gives
// "COUNTRY_NAME_DK". The letter arithmetic holds for 'a' to 'z' only; 'd' is 100, and 100 - 97 +
// 65 is 68, which is 'D'.
Country MakeCountry(const Row& row) {
    std::string code = row.code;
    std::string key = "COUNTRY_NAME_";
    for (char c : code)
        key += static_cast<char>(c - 'a' + 'A');
    // The code is moved last, after the loop above has read it.
    return Country(std::move(key), row.flag, std::move(code));
}

} // namespace

const std::vector<Country>& CountryData::GetListOfCountries() {
    // A static local is initialised once, even when several threads make the first call together.
    // The order of the table becomes the index that CountryManager::GetCurrentCountryIndex
    // returns: "af" is 0, "al" is 1 and "dk" is 36. A row put in the middle shifts the index of
    // those after it, so an index should not be stored in place of a code.
    static const std::vector<Country> countries = [] {
        std::vector<Country> list;
        list.reserve(kCountries.size());
        for (const Row& row : kCountries)
            list.push_back(MakeCountry(row));
        return list;
    }();
    return countries;
}

// The result points into the shared list, so the caller must not delete it and may keep it while
// the process runs. "DK" and "dk" give the same entry. A territory such as "pr" is not in this
// list and gives null; its mother country has to be asked for separately.
const Country* CountryData::GetCountryForID(std::string_view id) {
    if (id.empty()) return nullptr;
    const std::string lower = StringExtensions::ToLowerInvariant(id);
    // A plain walk through at most 155 entries, since the list is ordered by name and not by code.
    for (const Country& country : GetListOfCountries())
        if (country.countryCode == lower) return &country;
    return nullptr;
}

std::optional<Country> CountryData::GetMotherCountryForCountryID(std::string_view countryID) {
    // The transparent comparison std::less<> lets find take the string_view directly, without
    // building a string for each lookup.
    static const std::map<std::string, std::string, std::less<>> motherCountries = [] {
        std::map<std::string, std::string, std::less<>> map;
        for (const auto& [territory, mother] : kMotherCountries)
            map.emplace(territory, mother);
        return map;
    }();
    // The id is compared as it stands, unlike in GetCountryForID: "pr" is found, "PR" is not.
    // Callers lower it first, as GetCountryCodeFromLocale does.
    auto found = motherCountries.find(countryID);
    if (found == motherCountries.end()) return std::nullopt;
    // The second step turns the mother's code into a full country: "gl" gives "dk", which gives a
    // copy of Denmark's entry.
    if (const Country* mother = GetCountryForID(found->second)) return *mother;
    // Reached only if a mother code has no row in the country table. A new territory therefore
    // needs a mother country that is listed there.
    return std::nullopt;
}
