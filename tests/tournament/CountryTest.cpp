/*
 * Checks how a locale string becomes a country and how the country table and the territories
 * beside it answer lookups. A locale is first cut down to a region code, which is then matched to
 * a listed country, to the mother country of a territory, or to US as the fallback. The tests need
 * no fixture, since they read shared tables without changing them.
 */
#include "tournament/countries/CountryManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Surrounding white space is dropped and both "-" and "_" separate the region. Three parts, as in
// "zh_Hant_TW", give no region and so US. "fr_GP" gives "gp", a territory that leads to FR, while
// the unknown "qq" falls back to US.
TEST(CountryTest, DefaultCountryFromLocale) {
    struct Case {
        const char* locale;
        const char* fromLocale;
        const char* country;
    };
    for (Case c :
         {Case{"en-US", "us", "US"}, Case{"de_AT", "at", "AT"}, Case{"fr_GP", "gp", "FR"},
          Case{"en_US_POSIX", "", "US"}, Case{"en", "", "US"}, Case{"", "", "US"}, Case{"  sv-SE \n", "se", "SE"},
          Case{"en_", "", "US"}, Case{"zh_Hant_TW", "", "US"}, Case{"en_FO", "fo", "DK"}, Case{"xx_QQ", "qq", "US"}}) {
        EXPECT_EQ(CountryManager::GetCountryCodeFromLocale(c.locale), c.fromLocale) << c.locale;
        EXPECT_EQ(CountryManager::instance().GetDefaultCountryCodeForLocale(c.locale), c.country) << c.locale;
    }
}

// The country lookup ignores case, but the territory lookup takes lower case: "gu" leads to the
// United States and "GU" to nothing.
TEST(CountryTest, LookupsByCode) {
    const Country* dk = CountryData::GetCountryForID("DK");
    ASSERT_NE(dk, nullptr);
    EXPECT_EQ(dk, CountryData::GetCountryForID("dk"));
    EXPECT_EQ(*dk, Country("COUNTRY_NAME_DK", "Denmark", "dk"));
    EXPECT_EQ(CountryData::GetCountryForID(""), nullptr);
    EXPECT_EQ(CountryData::GetCountryForID("GU"), nullptr);
    ASSERT_TRUE(CountryData::GetMotherCountryForCountryID("gu"));
    EXPECT_EQ(*CountryData::GetMotherCountryForCountryID("gu"), Country("COUNTRY_NAME_US", "United-States", "us"));
    EXPECT_FALSE(CountryData::GetMotherCountryForCountryID("GU"));
    EXPECT_FALSE(CountryData::GetMotherCountryForCountryID("dk"));
    EXPECT_EQ(CountryData::GetMotherCountryForCountryID("mo")->countryCode, "cn");
    EXPECT_EQ(CountryData::GetCountryForID("ci")->flag, "Cote-d'Ivoire");
}

TEST(CountryTest, TableIsWholeAndTerritoriesAreOutsideIt) {
    const auto& list = CountryData::GetListOfCountries();
    ASSERT_EQ(list.size(), 155u);
    EXPECT_EQ(&list, &CountryManager::instance().GetListOfCountries());
    EXPECT_EQ(list.front().countryCode, "af");
    EXPECT_EQ(list.back(), Country("COUNTRY_NAME_ZW", "Zimbabwe", "zw"));
    std::set<std::string> codes;
    for (const Country& country : list) {
        EXPECT_TRUE(codes.insert(country.countryCode).second) << country.countryCode;
        EXPECT_EQ(country.countryCode.size(), 2u);
    }
    int territories = 0;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            // Tries all 26 * 26 = 676 pairs of letters, so a territory that is also listed as a
            // country cannot slip through.
            const std::string code{a, b};
            if (!CountryData::GetMotherCountryForCountryID(code)) continue;
            ++territories;
            EXPECT_EQ(codes.count(code), 0u) << code;
        }
    EXPECT_EQ(territories, 35);
}

} // namespace
