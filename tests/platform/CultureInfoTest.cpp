/*
 * Checks culture lookup, date reading, month names and case mapping, mostly through tables of
 * cases run in a loop. A culture is fetched by name and then asked to parse, lower or title-case,
 * so most cases need no setup. The current culture is the exception: it is shared by the whole
 * process, and no fixture resets it. The two tests that set it put the invariant culture back
 * before they end. One of them also installs the hook through which the legacy save text reads its
 * dates in that culture.
 */
#include "platform/CultureInfo.h"

#include "platform/DeviceCultureDates.h"
#include "storage/save/migration/LegacyText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Lookup ignores case and takes an underscore for a hyphen, but the name it reports has one fixed
// form: language in lower case, script capitalised, region in upper case. So "PT_br" is reported
// as "pt-BR" and "zh-hant-tw" as "zh-Hant-TW". The empty name is valid and gives the invariant
// culture, whose language is "iv".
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

// Both well-formed names that are not known ("xx-YY") and malformed ones ("en-", "en US") must
// throw; neither may fall back to the invariant culture or to the language alone.
TEST(CultureInfo, UnknownNamesFailWithTheArgumentError) {
    for (const char* name : {"xx", "xx-YY", "english", "e", "en-", "-US", "en-USA", "en-US-x", "en US", "en-1"}) {
        EXPECT_THROW(CultureInfo::GetCultureInfo(name), CultureNotFoundException) << name;
    }
}

TEST(CultureInfo, TheCurrentCultureIsInvariantUntilSet) {
    // Holds only while no earlier test in the same process has left a culture set, so a new test
    // that calls SetCurrentCulture must restore the invariant one.
    EXPECT_TRUE(CultureInfo::CurrentCulture().IsInvariant());
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("da-DK"));
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "da-DK");
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    EXPECT_TRUE(CultureInfo::CurrentCulture().IsInvariant());
}

TEST(CultureInfo, DatesAreReadInTheCulturesOwnOrderSeparatorAndDesignators) {
    struct Case {
        const char* culture;
        const char* text;
        std::optional<DateTime> expected; // none: refused
    };
    // With a designator the hour runs on a 12-hour clock: 10 PM is 22 and 12 am is 0, while 13:00
    // PM is refused, as is a designator without a time. Two-digit years fall in two centuries: 12
    // is read as 2012 and 99 as 1999. The separator must be the culture's own, so de-DE refuses
    // 23/12/2012, though da-DK takes both colons and dots in the time. 29.02 passes in 2016 and
    // fails in 2015, which has no leap day.
    const Case cases[] = {
        {"en-US", "12/23/2012 10:00:00 PM", DateTime(2012, 12, 23, 22, 0, 0)},
        {"en-US", "3/1/2016 9:05 AM", DateTime(2016, 3, 1, 9, 5, 0)},
        {"en-US", "1/2/2012 12:00:00 am", DateTime(2012, 1, 2, 0, 0, 0)},
        {"en-US", " 12/23/2012 ", DateTime(2012, 12, 23)},
        {"en-US", "1/2/12", DateTime(2012, 1, 2)},
        {"en-US", "1/2/99", DateTime(1999, 1, 2)},
        {"en-US", "23/12/2012 22:00:00", std::nullopt}, // no month 23
        {"en-US", "1/2/2012 13:00 PM", std::nullopt},
        {"en-US", "1/2/2012 PM", std::nullopt},
        {"en-GB", "23/12/2012 22:00:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"de-DE", "23.12.2012 22:00:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"de-DE", "23/12/2012", std::nullopt},
        {"de-DE", "29.02.2015", std::nullopt},
        {"de-DE", "29.02.2016", DateTime(2016, 2, 29)},
        {"de-DE", "23.12.2012 24:00", std::nullopt},
        {"de-DE", "23.12.2012 22:61", std::nullopt},
        {"de-DE", "23.12.2012 22:00 Uhr", std::nullopt},
        {"da-DK", "23-12-2012 22:00:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"da-DK", "23-12-2012 22.00.00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"da-DK", "2012-12-23 22:00:00", std::nullopt},
        {"fr-FR", "23/12/2012 22:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"fr-CA", "2012-12-23 22:00:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"ja-JP", "2012/12/23 22:00:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"ko-KR", "2012-12-23 오후 10:00:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"hu-HU", "2012. 12. 23. 22:00:00", DateTime(2012, 12, 23, 22, 0, 0)},
        {"nl-NL", "3-1-2016 9:05:07", DateTime(2016, 1, 3, 9, 5, 7)},
        {"", "2016-03-01T10:00:00Z", DateTime(2016, 3, 1, 10, 0, 0, DateTimeKind::Utc)},
        {"", "03/01/2016 10:00:00", DateTime(2016, 3, 1, 10, 0, 0)},
        {"pt-BR", "", std::nullopt},
        {"pt-BR", "yesterday", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " '" + c.text + "'");
        // A starting value that no case expects. A refused text must leave the output as it was,
        // so a parser that cleared or half filled it before giving up would fail here.
        const DateTime untouched(5);
        DateTime value = untouched;
        const bool read = CultureInfo::GetCultureInfo(c.culture).TryParseDateTime(c.text, value);
        EXPECT_EQ(read, c.expected.has_value());
        EXPECT_EQ(value, c.expected.value_or(untouched));
        // Kind is compared on its own, so the check does not depend on whether equality looks at
        // it: the text ending in Z must come back as Utc.
        EXPECT_EQ(value.Kind(), c.expected ? c.expected->Kind() : untouched.Kind());
    }
}

// The same text changes its meaning with the current culture: 02-03-2016 is 2 March in da-DK, day
// first, and is refused in en-US, which does not take hyphens here. One installed hook serves
// every case, so it has to look up the current culture at each read.
TEST(DeviceCultureDates, TheSavesLegacyDatesAreReadInTheCurrentCulture) {
    DeviceCultureDates dates;
    SaveDeviceCulture::Install(&dates);
    struct Case {
        const char* culture;
        const char* text;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"da-DK", "02-03-2016 10:00:00", DateTime(2016, 3, 2, 10, 0, 0)},
        {"en-US", "02-03-2016 10:00:00", std::nullopt},
        {"en-US", "3/2/2016 10:00:00 AM", DateTime(2016, 3, 2, 10, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(c.culture));
        DateTime value;
        EXPECT_EQ(Data::Migration::LegacyText::TryParseDeviceDateTime(c.text, value), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(value, *c.expected);
        }
    }
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    // The hook is a local object, so it is taken out before it goes out of scope.
    SaveDeviceCulture::Remove(&dates);
}

} // namespace

namespace {

// The wheel of a month picker: each legal language's short names lowered and
// title-cased, as the age gate shows them.
TEST(CultureInfo, TheLegalLanguagesNameTheirMonthsShortAndTitleCased) {
    struct Case {
        const char* culture;
        const char* january;
        const char* march;
        const char* december;
    };
    // The "Déc." literal is split because a hex escape takes in every hex digit after it, and the
    // letter c is one. nl-NL expects the same names as the invariant culture, "Mar" included, not
    // Dutch ones.
    const Case cases[] = {
        {"en-US", "Jan", "Mar", "Dec"},
        {"fr-FR", "Janv.", "Mars",
         "D\xC3\xA9"
         "c."},
        {"it-IT", "Gen", "Mar", "Dic"},
        {"de-DE", "Jan.", "M\xC3\xA4rz", "Dez."},
        {"es-ES", "Ene.", "Mar.", "Dic."},
        {"pt-BR", "Jan.", "Mar.", "Dez."},
        {"", "Jan", "Mar", "Dec"},
        {"nl-NL", "Jan", "Mar", "Dec"},
    };
    for (const Case& c : cases) {
        const CultureInfo culture = CultureInfo::GetCultureInfo(c.culture);
        const auto& names = culture.AbbreviatedMonthNames();
        int named = 0;
        for (std::string_view name : names)
            named += name.empty() ? 0 : 1;
        EXPECT_EQ(named, 12) << c.culture;
        // The list has a thirteenth entry, which stays empty, so a loop over all of it must expect
        // a blank after December.
        EXPECT_TRUE(names[12].empty()) << c.culture;
        const auto shown = [&](int month) { return culture.ToTitleCase(culture.ToLower(names[month - 1])); };
        EXPECT_EQ(shown(1), c.january) << c.culture;
        EXPECT_EQ(shown(3), c.march) << c.culture;
        EXPECT_EQ(shown(12), c.december) << c.culture;
    }
}

TEST(CultureInfo, CaseMappingCoversLatinLettersAndWordStarts) {
    const CultureInfo culture = CultureInfo::GetCultureInfo("de-DE");
    struct Case {
        const char* text;
        const char* lower;
        const char* title;
    };
    // Text is UTF-8, so the mapping has to work on whole letters: Ä (C3 84) lowers to ä (C3 A4).
    // The sign × (C3 97) sits among the capital letters but is none; shifting it like them would
    // give ÷ (C3 B7). It also ends a word, as the dot and hyphen do, so the b after it is
    // capitalised.
    const Case cases[] = {
        {"JUNI", "juni", "Juni"},
        {"\xC3\x84PFEL", "\xC3\xA4pfel", "\xC3\x84pfel"},
        {"stra\xC3\x9F"
         "e",
         "stra\xC3\x9F"
         "e",
         "Stra\xC3\x9F"
         "e"},
        {"sept.-okt. 2005", "sept.-okt. 2005", "Sept.-Okt. 2005"},
        {"a\xC3\x97"
         "b",
         "a\xC3\x97"
         "b",
         "A\xC3\x97"
         "B"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(culture.ToLower(c.text), c.lower) << c.text;
        EXPECT_EQ(culture.ToTitleCase(c.text), c.title) << c.text;
    }
}

} // namespace
