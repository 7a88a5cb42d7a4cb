#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "storage/Exceptions.h"

#include <array>
#include <string>
#include <string_view>

// A culture by name, as the platform's culture lookup knows it: an ISO 639-1
// language, optionally a four-letter script and a region (two letters or three
// digits), written with '-' or '_' in any case ("de", "pt-BR", "zh_hant_tw"); the
// name is kept in its canonical form ("de", "pt-BR", "zh-Hant-TW"). The invariant
// culture has the empty name.
//
// The process's current culture is the language the desktop reports in place of a
// phone; it is the invariant culture until the app sets it. Main thread only.
class CultureNotFoundException : public Tessal::Common::Utility::ArgumentException {
public:
    explicit CultureNotFoundException(std::string_view name);
};

class CultureInfo {
public:
    static const CultureInfo& InvariantCulture();
    // Throws CultureNotFoundException for a name the lookup does not know.
    static CultureInfo GetCultureInfo(std::string_view name);

    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(CultureInfo culture);

    const std::string& Name() const { return m_name; }
    // "iv" for the invariant culture, as the usual runtimes answer.
    const std::string& TwoLetterISOLanguageName() const { return m_language; }
    bool IsInvariant() const { return m_name.empty(); }

    // Reads a date and time as this culture writes them: its short date (day, month
    // and year in the culture's order and with its separator, the year in four digits
    // or two), then, optionally, the time of day with or without seconds, its parts
    // separated by ':' or '.', and a morning or afternoon designator before or after
    // it (AM/PM, or the culture's own). White space around is allowed. The value has
    // no zone (unspecified kind); false for anything else, with the result untouched.
    // The invariant culture reads the invariant forms (DateTime::TryParse), which
    // keep the kind the text names.
    bool TryParseDateTime(std::string_view text, DateTime& result) const;

    // The abbreviated month names as the culture's calendar writes them, January
    // first, with the empty thirteenth entry of a twelve-month calendar. Known for
    // English, French, Italian, German, Spanish and Portuguese (the languages the
    // legal texts come in); any other culture answers the invariant names.
    const std::array<std::string_view, 13>& AbbreviatedMonthNames() const;
    // Case mapping of ASCII and the Latin-1 letters (UTF-8); other text is kept.
    std::string ToLower(std::string_view text) const;
    // Each word's first letter upper case, the rest lower case; a word is a run of letters.
    std::string ToTitleCase(std::string_view text) const;

    friend bool operator==(const CultureInfo& a, const CultureInfo& b) { return a.m_name == b.m_name; }

private:
    CultureInfo(std::string name, std::string language) : m_name(std::move(name)), m_language(std::move(language)) {}
    static CultureInfo& CurrentSlot();

    std::string m_name;
    std::string m_language;
};
