/*
 * Turns locale names into canonical cultures and lets a culture parse dates, name months and
 * change letter case. GetCultureInfo checks a name and throws if it does not fit; the language and
 * the canonical name it stores are what the later table searches go by. TryParseDateTime gets
 * order, separator and designators from ConventionsOf and then moves a Reader over the text from
 * left to right. Month names depend on the language alone, and the case mapping does not consult
 * the culture at all. The current culture is a single slot for the whole process, invariant until
 * set.
 */
#include "platform/CultureInfo.h"

#include "foundation/extensions/StringExtensions.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

using Tessal::Common::Extensions::StringExtensions;

namespace {

// ISO 639-1, sorted.
constexpr std::array<std::string_view, 184> kLanguages = {
    "aa", "ab", "ae", "af", "ak", "am", "an", "ar", "as", "av", "ay", "az", "ba", "be", "bg", "bh", "bi", "bm", "bn",
    "bo", "br", "bs", "ca", "ce", "ch", "co", "cr", "cs", "cu", "cv", "cy", "da", "de", "dv", "dz", "ee", "el", "en",
    "eo", "es", "et", "eu", "fa", "ff", "fi", "fj", "fo", "fr", "fy", "ga", "gd", "gl", "gn", "gu", "gv", "ha", "he",
    "hi", "ho", "hr", "ht", "hu", "hy", "hz", "ia", "id", "ie", "ig", "ii", "ik", "io", "is", "it", "iu", "ja", "jv",
    "ka", "kg", "ki", "kj", "kk", "kl", "km", "kn", "ko", "kr", "ks", "ku", "kv", "kw", "ky", "la", "lb", "lg", "li",
    "ln", "lo", "lt", "lu", "lv", "mg", "mh", "mi", "mk", "ml", "mn", "mr", "ms", "mt", "my", "na", "nb", "nd", "ne",
    "ng", "nl", "nn", "no", "nr", "nv", "ny", "oc", "oj", "om", "or", "os", "pa", "pi", "pl", "ps", "pt", "qu", "rm",
    "rn", "ro", "ru", "rw", "sa", "sc", "sd", "se", "sg", "si", "sk", "sl", "sm", "sn", "so", "sq", "sr", "ss", "st",
    "su", "sv", "sw", "ta", "te", "tg", "th", "ti", "tk", "tl", "tn", "to", "tr", "ts", "tt", "tw", "ty", "ug", "uk",
    "ur", "uz", "ve", "vi", "vo", "wa", "wo", "xh", "yi", "yo", "za", "zh", "zu"};

// An empty part fails, although std::all_of alone would accept it.
bool AllOf(std::string_view part, bool (*test)(char)) {
    return !part.empty() && std::all_of(part.begin(), part.end(), test);
}

} // namespace

// As an ArgumentException it is caught by Strings::cultureInfo, which then falls back to the
// invariant culture.
CultureNotFoundException::CultureNotFoundException(std::string_view name)
    : ArgumentException("Culture is not supported. " + std::string(name) + " is an invalid culture identifier.",
                        "name") {}

// Its name is empty and its language "iv" is in none of the tables, so it gets the invariant month
// names, and GetCultureInfo("iv") throws.
const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant("", "iv");
    return invariant;
}

// Accepts a language, an optional script and an optional region, joined by '-' or '_' in any
// letter case: "PT_br" becomes "pt-BR" and "zh-hant-tw" becomes "zh-Hant-TW". Only the language is
// checked against a table; script and region need just the right length and kind of characters.
CultureInfo CultureInfo::GetCultureInfo(std::string_view name) {
    if (name.empty()) return InvariantCulture();
    std::vector<std::string_view> parts = StringExtensions::SplitAny(name, "-_");
    // The length test also guards the two character reads below.
    if (parts.size() > 3 || parts[0].size() != 2 || !AllOf(parts[0], StringExtensions::IsLetter))
        throw CultureNotFoundException(name);
    std::string language{StringExtensions::ToLowerInvariant(parts[0][0]),
                         StringExtensions::ToLowerInvariant(parts[0][1])};
    // The binary search needs the table sorted: a code inserted out of order may not be found, or
    // may hide others. The array's size is written out and has to grow with it.
    if (!std::binary_search(kLanguages.begin(), kLanguages.end(), std::string_view(language)))
        throw CultureNotFoundException(name);

    std::string canonical = language;
    size_t next = 1;
    // Length alone tells a script (four letters) from a region (two letters or three digits).
    // `next` moves only when a script is taken, so the region is looked for at index 1 or 2.
    if (next < parts.size() && parts[next].size() == 4 && AllOf(parts[next], StringExtensions::IsLetter)) {
        std::string_view script = parts[next++];
        canonical += '-';
        canonical += StringExtensions::ToUpperInvariant(script[0]);
        for (char c : script.substr(1))
            canonical += StringExtensions::ToLowerInvariant(c);
    }
    if (next < parts.size()) {
        // Three digits are allowed for area codes such as the one in "es-419".
        std::string_view region = parts[next++];
        bool letters = region.size() == 2 && AllOf(region, StringExtensions::IsLetter);
        bool digits = region.size() == 3 && AllOf(region, StringExtensions::IsDigit);
        if (!letters && !digits) throw CultureNotFoundException(name);
        canonical += '-';
        for (char c : region)
            canonical += StringExtensions::ToUpperInvariant(c);
    }
    // A part is left over when the second one was already a region: "en-US-GB" stops with `next`
    // at 2 of 3 and is refused.
    if (next != parts.size()) throw CultureNotFoundException(name);
    return CultureInfo(std::move(canonical), std::move(language));
}

namespace {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The start values serve languages without a row in the tables, such as French or Italian. Empty
// `am` and `pm` mean that only AM and PM are known.
struct DateConventions {
    DateOrder order = DateOrder::DayMonthYear;
    char separator = '/';
    // The culture's own morning and afternoon designators beside AM and PM.
    std::string_view am, pm;
};

struct LanguageDates {
    std::string_view language;
    DateOrder order;
    char separator;
};

// The short-date form of the languages whose form is not day/month/year with '/'.
constexpr LanguageDates kLanguageDates[] = {
    {"en", DateOrder::MonthDayYear, '/'}, {"ja", DateOrder::YearMonthDay, '/'}, {"zh", DateOrder::YearMonthDay, '/'},
    {"ko", DateOrder::YearMonthDay, '-'}, {"hu", DateOrder::YearMonthDay, '.'}, {"lt", DateOrder::YearMonthDay, '-'},
    {"sv", DateOrder::YearMonthDay, '-'}, {"mn", DateOrder::YearMonthDay, '.'}, {"af", DateOrder::YearMonthDay, '/'},
    {"da", DateOrder::DayMonthYear, '-'}, {"nl", DateOrder::DayMonthYear, '-'}, {"hi", DateOrder::DayMonthYear, '-'},
    {"bn", DateOrder::DayMonthYear, '-'}, {"gu", DateOrder::DayMonthYear, '-'}, {"mr", DateOrder::DayMonthYear, '-'},
    {"pa", DateOrder::DayMonthYear, '-'}, {"ta", DateOrder::DayMonthYear, '-'}, {"te", DateOrder::DayMonthYear, '-'},
    {"kn", DateOrder::DayMonthYear, '-'}, {"de", DateOrder::DayMonthYear, '.'}, {"ru", DateOrder::DayMonthYear, '.'},
    {"pl", DateOrder::DayMonthYear, '.'}, {"tr", DateOrder::DayMonthYear, '.'}, {"cs", DateOrder::DayMonthYear, '.'},
    {"sk", DateOrder::DayMonthYear, '.'}, {"uk", DateOrder::DayMonthYear, '.'}, {"fi", DateOrder::DayMonthYear, '.'},
    {"nb", DateOrder::DayMonthYear, '.'}, {"no", DateOrder::DayMonthYear, '.'}, {"nn", DateOrder::DayMonthYear, '.'},
    {"ro", DateOrder::DayMonthYear, '.'}, {"hr", DateOrder::DayMonthYear, '.'}, {"sl", DateOrder::DayMonthYear, '.'},
    {"bg", DateOrder::DayMonthYear, '.'}, {"sr", DateOrder::DayMonthYear, '.'}, {"et", DateOrder::DayMonthYear, '.'},
    {"lv", DateOrder::DayMonthYear, '.'}, {"kk", DateOrder::DayMonthYear, '.'}, {"be", DateOrder::DayMonthYear, '.'},
    {"az", DateOrder::DayMonthYear, '.'}, {"hy", DateOrder::DayMonthYear, '.'}, {"ka", DateOrder::DayMonthYear, '.'},
    {"mk", DateOrder::DayMonthYear, '.'}, {"is", DateOrder::DayMonthYear, '.'}, {"lb", DateOrder::DayMonthYear, '.'},
};

// `culture` must be a two-letter language, a hyphen and the region, because ConventionsOf cuts it
// at fixed positions. A script in it would keep the row from matching.
struct RegionDates {
    std::string_view culture;
    DateOrder order;
    char separator;
};

// Regions that write their language's dates otherwise.
constexpr RegionDates kRegionDates[] = {
    {"en-GB", DateOrder::DayMonthYear, '/'}, {"en-AU", DateOrder::DayMonthYear, '/'},
    {"en-NZ", DateOrder::DayMonthYear, '/'}, {"en-IE", DateOrder::DayMonthYear, '/'},
    {"en-IN", DateOrder::DayMonthYear, '-'}, {"en-SG", DateOrder::DayMonthYear, '/'},
    {"en-ZA", DateOrder::YearMonthDay, '/'}, {"en-CA", DateOrder::YearMonthDay, '-'},
    {"fr-CA", DateOrder::YearMonthDay, '-'}, {"fr-CH", DateOrder::DayMonthYear, '.'},
    {"nl-BE", DateOrder::DayMonthYear, '/'}, {"es-US", DateOrder::MonthDayYear, '/'},
};

// Works in layers: start values, then the language's row, then the region's row on top. "en-GB"
// first gets month/day/year from "en" and then day/month/year from its own row; "en-US" has no
// region row and keeps the first.
DateConventions ConventionsOf(const std::string& name, const std::string& language) {
    DateConventions conventions;
    if (name.empty()) {
        conventions.order = DateOrder::MonthDayYear;
        return conventions;
    }
    for (const LanguageDates& row : kLanguageDates)
        if (row.language == language) conventions.order = row.order, conventions.separator = row.separator;
    // Takes what follows the last hyphen, which skips a script: "en-Latn-GB" gives "GB" and finds
    // the "en-GB" row. A name without a hyphen gives an empty region, which matches no row.
    const std::string_view region =
        std::string_view(name).substr(name.rfind('-') == std::string::npos ? name.size() : name.rfind('-') + 1);
    for (const RegionDates& row : kRegionDates)
        if (row.culture.substr(0, 2) == language && row.culture.substr(3) == region)
            conventions.order = row.order, conventions.separator = row.separator;
    if (language == "ko") conventions.am = "오전", conventions.pm = "오후";
    if (language == "ja") conventions.am = "午前", conventions.pm = "午後";
    if (language == "zh") conventions.am = "上午", conventions.pm = "下午";
    return conventions;
}

// A cursor that only moves forward over text it does not own. Take and Designator leave the
// position alone when they find nothing, but Number may already have passed some digits when it
// fails, so its callers give up at that point.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}
    bool AtEnd() const { return m_at == m_text.size(); }
    void SkipSpaces() {
        while (!AtEnd() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
    }
    bool Take(char c) {
        if (AtEnd() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    // Up to `most` digits, at least `least`.
    bool Number(int least, int most, int32_t& value, int& digits) {
        // `digits` reports the length as well as the value, because "12" and "0012" are different
        // years to the caller. With `most` at 4 or less, as used here, the value cannot overflow.
        value = 0;
        digits = 0;
        while (!AtEnd() && digits < most && StringExtensions::IsDigit(m_text[m_at])) {
            value = value * 10 + (m_text[m_at++] - '0');
            ++digits;
        }
        // A further digit is a failure, not the start of the next field: "12345" with `most` 4 is
        // refused instead of read as 1234.
        return digits >= least && (AtEnd() || !StringExtensions::IsDigit(m_text[m_at]));
    }
    // A designator in any letter case (ASCII ones); 1 morning, 2 afternoon, 0 none.
    int Designator(const DateConventions& conventions) {
        const std::string_view rest = m_text.substr(m_at);
        auto starts = [&](std::string_view word) {
            // Without the test for an empty word, a culture that has no designators of its own
            // would match its empty `am` anywhere and report morning.
            if (word.empty() || rest.size() < word.size()) return false;
            for (size_t i = 0; i < word.size(); ++i)
                if (StringExtensions::ToLowerInvariant(rest[i]) != StringExtensions::ToLowerInvariant(word[i]))
                    return false;
            return true;
        };
        for (auto [word, which] : {std::pair{std::string_view("AM"), 1}, std::pair{std::string_view("PM"), 2},
                                   std::pair{conventions.am, 1}, std::pair{conventions.pm, 2}})
            if (starts(word)) {
                m_at += word.size();
                return which;
            }
        return 0;
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace

// Reads three numbers in the culture's order, then an optional time with an optional designator
// before or after it. For "en-US", "3/5/2012 1:30 PM" is 5 March 2012, 13:30:00. `result` is
// written only on success.
bool CultureInfo::TryParseDateTime(std::string_view text, DateTime& result) const {
    if (IsInvariant()) {
        DateTime parsed;
        if (!DateTime::TryParse(text, parsed, DateTimeStyles::AllowWhiteSpaces | DateTimeStyles::RoundtripKind))
            return false;
        result = parsed;
        return true;
    }
    const DateConventions conventions = ConventionsOf(m_name, m_language);
    Reader reader(text);
    reader.SkipSpaces();
    int32_t parts[3] = {};
    int digits[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The separator must follow the number directly, while spaces may come after it: with
            // '.', "23. 12. 2012" is read and "23 .12.2012" is not.
            if (!reader.Take(conventions.separator)) return false;
            reader.SkipSpaces();
        }
        // Each field may take four digits here, since which one is the year is settled only
        // further down.
        if (!reader.Number(1, 4, parts[i], digits[i])) return false;
    }
    reader.Take(conventions.separator); // "2012. 12. 23." ends in one
    // Starts as month/day/year; the two lines below change it for the other orders.
    int yearAt = 2, monthAt = 0, dayAt = 1;
    if (conventions.order == DateOrder::DayMonthYear) dayAt = 0, monthAt = 1;
    if (conventions.order == DateOrder::YearMonthDay) yearAt = 0, monthAt = 1, dayAt = 2;
    // The year needs exactly two or four digits, day and month at most two, so "5/123/2012" is
    // refused.
    for (int i = 0; i < 3; ++i)
        if (i == yearAt ? digits[i] != 4 && digits[i] != 2 : digits[i] > 2) return false;
    int32_t year = parts[yearAt];
    // "29" becomes 2029 and "30" becomes 1930. The test is on the digit count, so a year written
    // "0029" stays 29.
    if (digits[yearAt] == 2) year += year <= 29 ? 2000 : 1900;
    const int32_t month = parts[monthAt];
    const int32_t day = parts[dayAt];
    // The month is checked before DaysInMonth gets it; the order of these tests matters. 29
    // February passes only in a leap year.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) return false;

    // A date without a time means midnight.
    int32_t hour = 0, minute = 0, second = 0;
    reader.SkipSpaces();
    // Some texts put the designator before the time, as in "오후 1:30". The second search below runs
    // only if none was found here, so a designator on both sides leaves text over and fails.
    int designator = reader.Designator(conventions);
    reader.SkipSpaces();
    if (!reader.AtEnd()) {
        int hourDigits = 0, minuteDigits = 0, secondDigits = 0;
        if (!reader.Number(1, 2, hour, hourDigits)) return false;
        // Whichever separator stands after the hour must also stand before the seconds: "13.30.15"
        // is read, "13:30.15" is not. Minutes are required, so a lone "13" fails.
        const char separator = reader.Take(':') ? ':' : reader.Take('.') ? '.' : '\0';
        if (separator == '\0' || !reader.Number(2, 2, minute, minuteDigits)) return false;
        // Seconds are optional, but once the separator is taken two digits must follow.
        if (reader.Take(separator) && !reader.Number(2, 2, second, secondDigits)) return false;
        reader.SkipSpaces();
        if (designator == 0) designator = reader.Designator(conventions);
        reader.SkipSpaces();
        if (!reader.AtEnd()) return false;
        if (minute > 59 || second > 59) return false;
        if (designator != 0) {
            // With a designator the hour counts from 1 to 12, so "13:00 PM" is refused; without
            // one, 0 to 23 is allowed.
            if (hour < 1 || hour > 12) return false;
            // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12
            // PM gives 12 and 1 PM gives 13.
            hour = hour % 12 + (designator == 2 ? 12 : 0);
        } else if (hour > 23) {
            return false;
        }
    } else if (designator != 0) {
        return false; // a designator needs a time
    }
    result = DateTime(year, month, day, hour, minute, second);
    return true;
}

// Starts as a copy of the invariant culture, so setting another one does not touch the shared
// invariant object. The slot is not per thread and has no lock.
CultureInfo& CultureInfo::CurrentSlot() {
    static CultureInfo current = InvariantCulture();
    return current;
}

// Refers to the slot itself: a reference that is kept shows the new culture after
// SetCurrentCulture. Copy it to hold on to the old one.
const CultureInfo& CultureInfo::CurrentCulture() {
    return CurrentSlot();
}

void CultureInfo::SetCurrentCulture(CultureInfo culture) {
    CurrentSlot() = std::move(culture);
}

namespace {

using MonthNames = std::array<std::string_view, 13>;

// Month 1 is at index 0; the thirteenth name is empty in every row.
struct LanguageMonths {
    std::string_view language;
    MonthNames names;
};

// Serves the "en" row and also every language that has no row in kMonths.
constexpr MonthNames kInvariantMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                         "Aug", "Sep", "Oct", "Nov", "Dec", ""};

// The French December is split into two literals because a hex escape takes in all hex digits that
// follow: "\xA9c" would be read as one escape. Split a new name likewise where an escape is
// followed by 0-9 or a letter from a to f.
constexpr LanguageMonths kMonths[] = {
    {"de", {"Jan.", "Feb.", "M\xC3\xA4rz", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez.", ""}},
    {"en", kInvariantMonths},
    {"es", {"ene.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "ago.", "sept.", "oct.", "nov.", "dic.", ""}},
    {"fr",
     {"janv.", "f\xC3\xA9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\xC3\xBBt", "sept.", "oct.", "nov.",
      "d\xC3\xA9"
      "c.",
      ""}},
    {"it", {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic", ""}},
    {"pt", {"jan.", "fev.", "mar.", "abr.", "mai.", "jun.", "jul.", "ago.", "set.", "out.", "nov.", "dez.", ""}},
};

// A Latin-1 letter in UTF-8 is 0xC3 and a second byte of 0x80-0xBF, but for the
// multiplication and division signs (0x97, 0xB7). 0x80-0x9E are upper case, 0xA0-0xBE
// their lower case; sharp s (0x9F) and y with diaeresis (0xBF) stay as they are.
bool IsLatinLetter(unsigned char second) {
    return second >= 0x80 && second <= 0xBF && second != 0x97 && second != 0xB7;
}
// For "é", 0xA9 becomes 0x89, which is "É". The division sign 0xB7 lies inside this range, so
// callers must ask IsLatinLetter first; the same goes for 0x97 in LatinLower.
unsigned char LatinUpper(unsigned char second) {
    return second >= 0xA0 && second <= 0xBE ? static_cast<unsigned char>(second - 0x20) : second;
}
unsigned char LatinLower(unsigned char second) {
    return second >= 0x80 && second <= 0x9E ? static_cast<unsigned char>(second + 0x20) : second;
}

// Maps the text, told at each letter whether it starts a word.
template <class Map>
std::string MapLetters(std::string_view text, Map map) {
    std::string out;
    // Each letter keeps its number of bytes, so the result is exactly as long as the text.
    out.reserve(text.size());
    bool inWord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // 0 stands for the end of the text and fails IsLatinLetter, so a lone 0xC3 at the end is
        // not taken for a letter.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (static_cast<unsigned char>(c) == 0xC3 && IsLatinLetter(next)) {
            out += c;
            out += static_cast<char>(map(!inWord) ? LatinUpper(next) : LatinLower(next));
            // The second byte is already written; without this step the loop would visit it again
            // as a character of its own.
            ++i;
            inWord = true;
        } else if (StringExtensions::IsLetter(c)) {
            out += map(!inWord) ? StringExtensions::ToUpperInvariant(c) : StringExtensions::ToLowerInvariant(c);
            inWord = true;
        } else {
            // Anything that passes neither letter test is copied as it is and ends the word, so
            // the letter after an apostrophe or a digit starts a new one: "o'neil" in title case
            // becomes "O'Neil".
            out += c;
            inWord = false;
        }
    }
    return out;
}

} // namespace

// Compares the language only, so "pt-BR" and "pt-PT" share their names. The reference points to a
// constant table and outlives the culture.
const std::array<std::string_view, 13>& CultureInfo::AbbreviatedMonthNames() const {
    for (const LanguageMonths& entry : kMonths)
        if (entry.language == m_language) return entry.names;
    return kInvariantMonths;
}

// Answers false at each letter, word start or not, so MapLetters lowers them all.
std::string CultureInfo::ToLower(std::string_view text) const {
    return MapLetters(text, [](bool) { return false; });
}

// Raises the first letter of each word and lowers the rest, even in words written all in capitals:
// "ÉTÉ à PARIS" becomes "Été À Paris".
std::string CultureInfo::ToTitleCase(std::string_view text) const {
    return MapLetters(text, [](bool wordStart) { return wordStart; });
}
