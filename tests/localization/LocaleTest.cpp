/*
 * Checks how locale codes are read, normalised, compared and named, and how the list of supported
 * locales is built from its JSON asset. The two halves meet in the native name: a parsed locale
 * takes it from the enabled entries of LocaleData. Tests that need another list write it before
 * the first use of LocaleData::instance(), because the data is held until it is reset.
 */
#include "localization/Locale.h"

#include "LocalizationFixture.h"
#include "localization/LocaleData.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

using Tessal::Common::LocalizationManager::Locale;
using Tessal::Common::LocalizationManager::LocaleData;

class LocaleTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // Portuguese is listed with its region only and German without one, so the name lookups
        // below can tell a full code from a bare language.
        WriteLocales(Entry("en", "", "English") + "," + Entry("de", "", "Deutsch") + "," +
                     Entry("pt", "BR", "Português (Brasil)"));
    }
};

TEST_F(LocaleTest, ParsingTable) {
    struct Case {
        const char* input;
        bool valid;
        Locale::LocaleType type;
        const char* language;
        const char* region;
        const char* combined;
    };
    using T = Locale::LocaleType;
    // Either separator is accepted and the case is normalised: "EN-us" becomes "en-US". A trailing
    // separator leaves just the language, but a missing language or a third part makes the whole
    // code invalid. In the invalid rows the type and the texts are placeholders, as the loop moves
    // on before comparing them.
    const Case cases[] = {
        {"en", true, T::Language, "en", "", "en"},
        {"EN-us", true, T::LanguageAndRegion, "en", "US", "en-US"},
        {"pt_BR", true, T::LanguageAndRegion, "pt", "BR", "pt-BR"},
        {"pt-br", true, T::LanguageAndRegion, "pt", "BR", "pt-BR"},
        {"en-", true, T::Language, "en", "", "en"},
        {"zh-Hant-TW", false, T::Language, "", "", ""},
        {"en_US-x", false, T::Language, "", "", ""},
        {"-US", false, T::Language, "", "", ""},
        {"_", false, T::Language, "", "", ""},
        {"", false, T::Language, "", "", ""},
    };
    for (const Case& c : cases) {
        std::optional<Locale> locale = Locale::Parse(c.input);
        ASSERT_EQ(locale.has_value(), c.valid) << c.input;
        std::optional<Locale> tried;
        EXPECT_EQ(Locale::TryParse(std::string_view(c.input), tried), c.valid) << c.input;
        EXPECT_EQ(tried.has_value(), c.valid) << c.input;
        if (!locale) continue;
        EXPECT_EQ(locale->localeType, c.type) << c.input;
        EXPECT_EQ(locale->language, c.language) << c.input;
        EXPECT_EQ(locale->region, c.region) << c.input;
        EXPECT_EQ(locale->combined, c.combined) << c.input;
        EXPECT_TRUE(locale->extraRegions.empty()) << c.input;
    }
    // Starts with a value on purpose: a failed TryParse must clear the output and not leave the
    // old locale in it.
    std::optional<Locale> none = Locale::Create("en", "");
    EXPECT_FALSE(Locale::TryParse(std::nullopt, none));
    EXPECT_FALSE(none.has_value());
}

TEST_F(LocaleTest, EqualityAndHashTable) {
    struct Case {
        Locale a, b;
        bool equal;
    };
    // Only language and region count, whatever their case. The third row differs in extra regions
    // and native name and is still equal, so a change that compares those fields would break it.
    const Case cases[] = {
        {Locale::Create("en", "us"), Locale::Create("EN", "US"), true},
        {Locale::Create("en", ""), Locale::Create("en", "US"), false},
        {Locale::Create("pt", "BR", {"PT"}, "one name"), Locale::Create("pt", "br", {}, "another"), true},
        {Locale::Create("es", "MX"), Locale::Create("es", "AR"), false},
        {Locale::Create("de", ""), Locale::Create("fr", ""), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.combined << " " << c.b.combined;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a.combined << " " << c.b.combined;
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode()) << c.a.combined;
        }
        // Pins the exact formula: the language hash times 397, then XOR with the region hash.
        // Unsigned 32-bit arithmetic wraps on overflow, where signed arithmetic would be
        // undefined.
        uint32_t expected = static_cast<uint32_t>(std::hash<std::string>{}(c.a.language)) * 397u ^
                            static_cast<uint32_t>(std::hash<std::string>{}(c.a.region));
        EXPECT_EQ(static_cast<uint32_t>(c.a.GetHashCode()), expected) << c.a.combined;
    }
    // A present locale never equals an absent one.
    EXPECT_NE(std::optional<Locale>(Locale::Create("en", "")), std::optional<Locale>());
}

TEST_F(LocaleTest, ExtraRegionsAreKeptAsGiven) {
    Locale locale = Locale::Create("es", "MX", {"AR", "cl"});
    // "cl" stays in lower case, unlike the main region, which parsing turns into upper case.
    EXPECT_EQ(locale.extraRegions, (std::vector<std::string>{"AR", "cl"}));
}

TEST_F(LocaleTest, AParsedLocaleTakesItsNativeNameFromTheSupportedList) {
    struct Case {
        const char* input;
        const char* nativeName;
    };
    // The name is looked up by the whole code. "de-DE" is therefore Unknown although "de" is
    // listed, while "pt_BR" is first normalised to pt-BR and then found.
    const Case cases[] = {{"de", "Deutsch"}, {"pt_BR", "Português (Brasil)"}, {"de-DE", "Unknown"}, {"fr", "Unknown"}};
    for (const Case& c : cases)
        EXPECT_EQ(Locale::Parse(c.input)->nativeName, c.nativeName) << c.input;
    // The list has "Deutsch" for this code, but a name passed to Create is kept even if it is
    // empty.
    EXPECT_EQ(Locale::Create("de", "", {}, "").nativeName, "") << "a given empty name is a name";
}

TEST_F(LocaleTest, OnlyEnabledEntriesAreSupportedAndTheFirstIsTheDefault) {
    // The disabled entry stands first, so the default has to be the first enabled one and not
    // simply the first in the file.
    WriteLocales(Entry("fr", "", "Français", false) + "," + Entry("en", "", "English") + "," +
                 Entry("de", "", "Deutsch"));
    const LocaleData& data = LocaleData::instance();
    ASSERT_EQ(data.supportedLocales.size(), 2u);
    EXPECT_EQ(data.supportedLocales[0].combined, "en");
    EXPECT_EQ(data.supportedLocales[1].combined, "de");
    EXPECT_EQ(data.defaultLocale()->combined, "en");
    EXPECT_EQ(data.nativeNames.count("fr"), 0u);
}

TEST_F(LocaleTest, TwoEntriesOfOneCodeAreBothSupportedAndTheLaterNameWins) {
    // Both entries normalise to "en". The list keeps the two of them, but the name table has one
    // place per code, so the second name replaces the first. The extra regions go into the JSON
    // unquoted, hence the quotes inside the argument.
    WriteLocales(Entry("en", "", "English") + "," + Entry("EN", "", "English (again)", true, "\"GB\""));
    const LocaleData& data = LocaleData::instance();
    ASSERT_EQ(data.supportedLocales.size(), 2u);
    EXPECT_EQ(data.supportedLocales[1].extraRegions, std::vector<std::string>{"GB"});
    EXPECT_EQ(data.supportedLocales[1].nativeName, "English (again)");
    EXPECT_EQ(data.nativeNames.at("en"), "English (again)");
}

TEST_F(LocaleTest, AListWithoutEnabledLocalesIsAClearErrorAndHasNoDefault) {
    struct Case {
        const char* name;
        bool asset;
    };
    for (const Case& c : {Case{"no enabled entry", true}, Case{"no asset", false}}) {
        // Both the parsed data and the loaded asset have to be dropped, or the second case would
        // not notice that the file is gone.
        LocaleData::ResetForTests();
        engine::Resources::UnloadAll();
        if (c.asset)
            WriteLocales(Entry("en", "", "English", false));
        else
            std::filesystem::remove(resources / "Tessal/LocalizationManager/LocaleData.json");
        engine::ScopedLogCapture log;
        const LocaleData& data = LocaleData::instance();
        EXPECT_TRUE(data.supportedLocales.empty()) << c.name;
        EXPECT_FALSE(data.defaultLocale().has_value()) << c.name;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "enables no locale")) << c.name;
        // Parsing does not depend on the list: the code is still valid and only its name is
        // unknown.
        EXPECT_EQ(Locale::Parse("en")->nativeName, "Unknown") << c.name;
    }
}

} // namespace
