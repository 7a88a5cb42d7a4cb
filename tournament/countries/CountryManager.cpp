/*
 * Works out which tournament country a device belongs to and which one is current. The device's
 * path goes from the locale to a country code, then to a listed country, its mother country or the
 * fallback. The current country comes from the tournament manager on each call and is not cached.
 */
#include "tournament/countries/CountryManager.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "platform/deviceutility/DeviceUtility.h"

#include "tournament/ZurEraRoot.h"

#include <cctype>

namespace {

// A tournament's own country wins over the manager's chosen one, so a choice that differs from the
// tournament under way does not show here.
std::optional<std::string> CurrentCode() {
    ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    if (!manager) return std::nullopt;
    if (const ITournament* tournament = manager->tournament()) return tournament->country();
    return manager->country();
}

} // namespace

CountryManager& CountryManager::instance() {
    static CountryManager manager;
    return manager;
}

std::string CountryManager::GetDefaultCountryCodeFromDevice() const {
    if (engine::Application::isEditor()) return "DK";
    return GetDefaultCountryCodeForLocale(Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetLocale());
}

// "da-DK" gives "DK". "es-PR" gives "pr", which is not a listed country but has the mother country
// "us", so the result is "US". An empty code matches neither lookup and falls through to "US".
std::string CountryManager::GetDefaultCountryCodeForLocale(std::string_view deviceLocale) const {
    const std::string code = GetCountryCodeFromLocale(deviceLocale);
    std::string found;
    if (const Country* country = CountryData::GetCountryForID(code))
        found = country->countryCode;
    else if (std::optional<Country> mother = CountryData::GetMotherCountryForCountryID(code))
        found = mother->countryCode;
    else
        return "US";
    for (char& c : found)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return found;
}

std::string CountryManager::GetCountryCodeFromLocale(std::string_view deviceLocale) {
    size_t begin = 0;
    size_t end = deviceLocale.size();
    // The unsigned char casts here and below are needed because the character functions are
    // undefined for negative values.
    while (begin < end && std::isspace(static_cast<unsigned char>(deviceLocale[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(deviceLocale[end - 1])))
        --end;
    std::string locale;
    for (char c : deviceLocale.substr(begin, end - begin))
        locale += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t first = locale.find('_');
    if (first == std::string::npos) return {};
    // A second separator means a script or variant part: "zh-Hans-CN" becomes "zh_hans_cn" and
    // gives an empty code.
    if (locale.find('_', first + 1) != std::string::npos) return {};
    return locale.substr(first + 1);
}

void CountryManager::LogError(std::string_view message) {
    engine::Debug::LogError("[CountryManager] " + std::string(message));
}

Country CountryManager::GetCurrentTournamentCountry() const {
    const std::optional<std::string> code = CurrentCode();
    if (!code) return Country();
    const Country* country = CountryData::GetCountryForID(*code);
    return country ? *country : Country();
}

int32_t CountryManager::GetCurrentCountryIndex() const {
    std::optional<std::string> code = CurrentCode();
    if (!code) return 0;
    // List codes are lower case, while the device's default is upper case, so the copy is lowered
    // before comparing.
    for (char& c : *code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::vector<Country>& list = GetListOfCountries();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].countryCode == *code) return static_cast<int32_t>(i);
    // The same value is also the place of the first country in the list.
    return 0;
}
