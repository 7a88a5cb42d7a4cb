#include "platform/CultureInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CultureInfo, KnownNamesAreKeptInTheirCanonicalForm) {
    struct Case {
        const char* name;
        const char* canonical;
        const char* language;
    };
    const Case cases[] = {
        {"de", "de", "de"},           {"pt-BR", "pt-BR", "pt"},
        {"PT_br", "pt-BR", "pt"},     {"en-us", "en-US", "en"},
        {"es-419", "es-419", "es"},   {"zh-hant-tw", "zh-Hant-TW", "zh"},
        {"sr_Latn", "sr-Latn", "sr"}, {"", "", "iv"},
    };
    for (const Case& c : cases) {
        CultureInfo culture = CultureInfo::GetCultureInfo(c.name);
        EXPECT_EQ(culture.Name(), c.canonical) << c.name;
        EXPECT_EQ(culture.TwoLetterISOLanguageName(), c.language) << c.name;
    }
}

TEST(CultureInfo, UnknownNamesFailWithTheArgumentError) {
    for (const char* name : {"xx", "xx-YY", "english", "e", "en-", "-US", "en-USA", "en-US-x", "en US", "en-1"}) {
        EXPECT_THROW(CultureInfo::GetCultureInfo(name), CultureNotFoundException) << name;
    }
}

TEST(CultureInfo, TheCurrentCultureIsInvariantUntilSet) {
    EXPECT_TRUE(CultureInfo::CurrentCulture().IsInvariant());
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("da-DK"));
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "da-DK");
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    EXPECT_TRUE(CultureInfo::CurrentCulture().IsInvariant());
}

} // namespace
