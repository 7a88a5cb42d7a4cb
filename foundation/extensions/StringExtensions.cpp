/*
 * Formats numbers and composite texts and supplies trimming, splitting, case and search helpers. A
 * number enters through AppendSigned, AppendUnsigned or AppendFloating, becomes a sign and a
 * Decimal, is rounded there, and is then written in fixed, scientific or custom form as ParseSpec
 * decides. Composite formats go through ParseComposite, which finds the placeholders, hands each
 * index and spec to a callback and pads what that callback appended. Trim and the split functions
 * return views into the caller's text, which must outlive them. Nothing mutable is shared between
 * calls.
 */
#include "foundation/extensions/StringExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace Tessal::Common::Extensions {

namespace {

// Stays below kExactDigits, so that a request for the highest precision still leaves real digits
// behind the rounding place.
constexpr int kMaxPrecision = 60;

// A non-negative decimal 0.d1d2d3... x 10^pointPos, without trailing zero digits;
// count 0 is zero. Fixed storage so that formatting a number allocates nothing.
struct Decimal {
    // Left uninitialised: only the first `count` characters mean anything, which is why reads from
    // outside go through DigitAt.
    char digits[400];
    int count = 0;
    int pointPos = 0;

    void StripTrailingZeros() {
        while (count > 0 && digits[count - 1] == '0')
            --count;
        // Zero gets a single form, with no digits and the point at 0, however it was reached.
        if (count == 0) pointPos = 0;
    }
    bool IsZero() const { return count == 0; }
    // Positions on either side of the stored digits read as zero, so the writers need no special
    // cases. 0.05 is stored as "5" with pointPos -1, and its decimals are positions -1 and 0,
    // giving "05".
    char DigitAt(int position) const { return position >= 0 && position < count ? digits[position] : '0'; }

    // Rounds half away from zero so that at most `decimals` fraction digits remain.
    void RoundAt(int decimals) {
        // The number of stored digits that survive. 9.96 is "996" with pointPos 1; one decimal
        // keeps 2, the dropped 6 rounds up, both nines carry, and "1" with pointPos 2 remains,
        // which is 10.
        int keep = pointPos + decimals;
        if (keep >= count) return;
        // The first dropped place lies before the stored digits and is therefore zero, so the
        // value vanishes: 0.004 to one decimal. With keep at 0 the first digit still decides, and
        // 0.07 becomes 0.1.
        if (keep < 0) {
            count = 0;
            pointPos = 0;
            return;
        }
        bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                // Carry out of the first digit: 999 -> 1000.
                digits[0] = '1';
                count = 1;
                ++pointPos;
            }
        }
        StripTrailingZeros();
    }
};

// All digits stand before the point, so pointPos is their count before the zeros are stripped:
// 1200 becomes "12" with pointPos 4.
void FromUnsigned(Decimal& d, uint64_t value) {
    auto [end, ec] = std::to_chars(d.digits, d.digits + sizeof d.digits, value);
    (void)ec;
    d.count = static_cast<int>(end - d.digits);
    d.pointPos = d.count;
    if (value == 0) d.count = d.pointPos = 0;
    d.StripTrailingZeros();
}

// Reads "d.ddde+XX" (printf or to_chars scientific) into the decimal.
void FromScientific(Decimal& d, const char* text) {
    d.count = 0;
    const char* p = text;
    for (; *p && *p != 'e' && *p != 'E'; ++p) {
        // Only digits are taken, which skips the decimal point; digits beyond the storage are
        // dropped.
        if (*p >= '0' && *p <= '9' && d.count < static_cast<int>(sizeof d.digits)) d.digits[d.count++] = *p;
    }
    int exponent = *p ? std::atoi(p + 1) : 0;
    // Scientific text has one digit before its point and Decimal has none, hence the extra 1:
    // "1.5e+03" becomes "15" with pointPos 4.
    d.pointPos = exponent + 1;
    // Leading zero only for the value zero.
    if (d.count > 0 && d.digits[0] == '0') d.count = 0;
    d.StripTrailingZeros();
}

// to_chars counts the digits after the point, so one less than the significant digits is asked
// for. The value must be finite and not negative, since signs are handled by the callers.
void FromSignificant(Decimal& d, double value, int significantDigits) {
    char buffer[128];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, significantDigits - 1);
    *result.ptr = '\0';
    FromScientific(d, buffer);
}

// A float has to be cast back before printing: 0.1f held as a double would otherwise print the
// long tail of its binary value instead of 0.1.
void FromShortest(Decimal& d, double value, bool single) {
    char buffer[64];
    auto result = single ? std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<float>(value),
                                         std::chars_format::scientific)
                         : std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
    *result.ptr = '\0';
    FromScientific(d, buffer);
}

// Enough significant digits of the binary value that rounding them half away from
// zero gives the standard formats' result; digits past these read as zeros.
constexpr int kExactDigits = 80;

// Rounds the binary value and not its short text. 2.675 is stored slightly below that number, so
// two decimals give 2.67, while 0.125 is an exact half and gives 0.13.
void FromFixed(Decimal& d, double value, int decimals) {
    FromSignificant(d, value, kExactDigits);
    d.RoundAt(decimals);
}

// Pads with zeros on the left up to minInt digits. With minInt 0 and no integer part it writes
// nothing, which lets "#.##" show 0.5 as ".5".
void AppendGrouped(std::string& out, const Decimal& d, int minInt, bool group) {
    int intCount = std::max(d.pointPos, 0);
    int total = std::max(intCount, minInt);
    for (int i = 0; i < total; ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three: 1234567
        // gets them before its digits 2 and 5. Padding zeros count too.
        if (group && i > 0 && (total - i) % 3 == 0) out += ',';
        int index = i - (total - intCount);
        out += index < 0 ? '0' : d.DigitAt(index);
    }
}

void AppendFraction(std::string& out, const Decimal& d, int minDec, int maxDec) {
    int length = minDec;
    // Searches backwards for the last nonzero optional digit. With minDec 0 and maxDec 2, 1.50
    // gives ".5", and 1.00 gives nothing, not even the point.
    for (int j = maxDec - 1; j >= minDec; --j) {
        if (d.DigitAt(d.pointPos + j) != '0') {
            length = j + 1;
            break;
        }
    }
    if (length <= 0) return;
    out += '.';
    for (int j = 0; j < length; ++j)
        out += d.DigitAt(d.pointPos + j);
}

void AppendFixed(std::string& out, bool negative, const Decimal& d, int minInt, int minDec, int maxDec, bool group) {
    // The sign is decided after rounding, so -0.004 with two decimals shows "0.00" without a
    // minus.
    if (negative && !d.IsZero()) out += '-';
    AppendGrouped(out, d, minInt, group);
    AppendFraction(out, d, minDec, maxDec);
}

// The sign is written even for a positive exponent, and minDigits pads without cutting: 5 with
// three digits gives "+005".
void AppendExponent(std::string& out, int exponent, int minDigits) {
    out += exponent < 0 ? '-' : '+';
    char buffer[8];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent));
    (void)ec;
    for (int i = static_cast<int>(end - buffer); i < minDigits; ++i)
        out += '0';
    out.append(buffer, end);
}

// Mantissa d.ddd with `fractionDigits` digits (-1: as many as there are), then the exponent.
void AppendScientific(std::string& out, bool negative, const Decimal& d, int fractionDigits, char letter,
                      int minExponentDigits) {
    if (negative && !d.IsZero()) out += '-';
    out += d.DigitAt(0);
    int fraction = fractionDigits < 0 ? std::max(d.count - 1, 0) : fractionDigits;
    if (fraction > 0) {
        out += '.';
        for (int i = 1; i <= fraction; ++i)
            out += d.DigitAt(i);
    }
    out += letter;
    // The stored point lies before the first digit and the written one after it, so the exponent
    // is one less than pointPos.
    AppendExponent(out, d.IsZero() ? 0 : d.pointPos - 1, minExponentDigits);
}

// General form: fixed while -5 < exponent < precision, else scientific.
void AppendGeneral(std::string& out, bool negative, const Decimal& d, int precision, char letter) {
    int exponent = d.IsZero() ? 0 : d.pointPos - 1;
    // With precision 7, 1234567 has exponent 6 and stays fixed, while 12345678 turns scientific.
    // At the low end 0.0001 stays fixed and 0.00001 becomes "1E-05". The large maxDec passed on
    // does not add zeros, because AppendFraction trims to the last nonzero digit.
    if (exponent >= precision || exponent <= -5)
        AppendScientific(out, negative, d, -1, letter, 2);
    else
        AppendFixed(out, negative, d, 1, 0, kMaxPrecision * 6, false);
}

struct StandardSpec {
    char kind = 0; // 0: none; 'c': custom pattern
    int precision = -1;
};

// One letter with up to two digits is a standard format: "F2" gives 'F' and 2, and a bare "F"
// gives -1, for which each format has its own default. Other texts, such as "00" or "0.#k", count
// as custom patterns.
StandardSpec ParseSpec(std::string_view spec) {
    if (spec.empty()) return {};
    char c = spec[0];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter || spec.size() > 3) return {'c', -1};
    int precision = spec.size() == 1 ? -1 : 0;
    for (char digit : spec.substr(1)) {
        if (digit < '0' || digit > '9') return {'c', -1};
        precision = precision * 10 + (digit - '0');
    }
    return {c, std::min(precision, kMaxPrecision)};
}

// Custom patterns of '0', '#', '.', ',', '%', quoted or escaped literals; up to three
// sections for positive, negative and zero values.
struct CustomSection {
    std::string_view text;
    int intPlaceholders = 0;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool group = false;
    int scale = 0; // powers of ten applied before rounding
};

// Moves i onto the last character of the quoted literal or escape that starts there
// (an open quote runs to the end); false when none starts there.
bool SkipLiteral(std::string_view text, size_t& i) {
    // After a backslash at the very end i equals the text's size, so callers may only go on
    // through a loop that tests the bound again.
    const char c = text[i];
    if (c == '\'' || c == '"') {
        size_t close = text.find(c, i + 1);
        i = close == std::string_view::npos ? text.size() : close;
        return true;
    }
    if (c == '\\') {
        ++i;
        return true;
    }
    return false;
}

// Reads a section once before output, because digit counts, grouping and scale must be known
// before the first digit can be written.
CustomSection AnalyseSection(std::string_view text) {
    CustomSection s;
    s.text = text;
    bool inFraction = false;
    int firstZero = -1;
    int pendingCommas = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (SkipLiteral(text, i)) continue;
        char c = text[i];
        if (c == '0' || c == '#') {
            if (inFraction) {
                ++s.maxDec;
                // A '0' forces all decimals up to its own place, including earlier '#' ones:
                // "0.#0" has minDec 2.
                if (c == '0') s.minDec = s.maxDec;
            } else {
                // Commas followed by another integer placeholder mean grouping, as in "#,##0".
                // Commas directly before the point or at the end of the integer part mean division
                // by 1000 each, so "0,k" shows 12000 as "12k".
                if (pendingCommas > 0) s.group = true;
                pendingCommas = 0;
                if (c == '0' && firstZero < 0) firstZero = s.intPlaceholders;
                ++s.intPlaceholders;
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            s.scale -= 3 * pendingCommas;
            pendingCommas = 0;
        } else if (c == ',' && !inFraction && s.intPlaceholders > 0) {
            ++pendingCommas;
        } else if (c == '%') {
            s.scale += 2;
        }
    }
    if (!inFraction) s.scale -= 3 * pendingCommas;
    // Digits are forced from the first '0' to the point: "#00" has three placeholders, the first
    // zero at place 1, and so minInt 2.
    s.minInt = firstZero < 0 ? 0 : s.intPlaceholders - firstZero;
    return s;
}

// The whole integer part is written at the first integer placeholder and the whole fraction at the
// point; the remaining placeholders write nothing. Other characters are copied where they stand.
void EmitSection(std::string& out, const CustomSection& s, bool negative, const Decimal& d) {
    if (negative && !d.IsZero()) out += '-';
    bool numberWritten = false;
    bool inFraction = false;
    auto writeInteger = [&] {
        if (numberWritten) return;
        numberWritten = true;
        AppendGrouped(out, d, s.minInt, s.group);
    };
    for (size_t i = 0; i < s.text.size(); ++i) {
        char c = s.text[i];
        if (c == '\'' || c == '"') {
            size_t close = s.text.find(c, i + 1);
            size_t stop = close == std::string_view::npos ? s.text.size() : close;
            // The quotes themselves are dropped, and an unclosed quote takes the rest of the
            // section as literal text.
            out.append(s.text.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < s.text.size()) out += s.text[++i];
        } else if (c == '0' || c == '#') {
            if (!inFraction) writeInteger();
        } else if (c == '.' && !inFraction) {
            // A pattern may start with the point, and the integer part still has to come before
            // it.
            writeInteger();
            inFraction = true;
            AppendFraction(out, d, s.minDec, s.maxDec);
        } else if (c == ',' && !inFraction) {
            // grouping or scaling, handled by the analysis
        } else {
            out += c;
        }
    }
    if (s.intPlaceholders > 0 || s.maxDec > 0) writeInteger();
}

// Returns the section with the given index, or an empty view when the pattern has fewer.
// Semicolons inside quotes or after a backslash do not separate.
std::string_view SplitSection(std::string_view pattern, int index) {
    size_t start = 0;
    int current = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (SkipLiteral(pattern, i)) continue;
        char c = pattern[i];
        if (c == ';') {
            if (current == index) return pattern.substr(start, i - start);
            ++current;
            start = i + 1;
        }
    }
    return current == index ? pattern.substr(start) : std::string_view{};
}

// `makeDecimal(scale)` fills a decimal for the value times 10^scale (the caller keeps the sign).
template <class MakeDecimal>
void AppendCustom(std::string& out, bool negative, std::string_view pattern, MakeDecimal&& makeDecimal) {
    std::string_view first = SplitSection(pattern, 0);
    std::string_view second = SplitSection(pattern, 1);
    std::string_view third = SplitSection(pattern, 2);
    // The section is chosen before the decimal is made, because its scale and decimals shape the
    // rounding. A missing or empty second section falls back to the first.
    CustomSection section = AnalyseSection(negative && !second.empty() ? second : first);
    Decimal d;
    makeDecimal(d, section.scale);
    d.RoundAt(section.maxDec);
    // Zero is tested after rounding: -0.4 with "0;(0);none" rounds to zero and shows "none".
    if (d.IsZero() && !third.empty()) {
        EmitSection(out, AnalyseSection(third), false, d);
    } else if (negative && !second.empty()) {
        EmitSection(out, section, false, d); // the negative section writes its own sign
    } else {
        EmitSection(out, section, negative, d);
    }
}

void Shift(Decimal& d, int scale) {
    // Moving the point multiplies by a power of ten without rounding error. Zero is left alone to
    // keep its single form.
    if (!d.IsZero()) d.pointPos += scale;
}

// to_chars writes lower-case digits, so 'X' raises the letters afterwards. 255 with "X4" gives
// "00FF"; a minDigits of -1 adds no padding.
void AppendHex(std::string& out, uint64_t value, bool upper, int minDigits) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    (void)ec;
    for (int i = static_cast<int>(end - buffer); i < minDigits; ++i)
        out += '0';
    for (char* p = buffer; p != end; ++p)
        out += upper && *p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p;
}

// `magnitude` with the sign serves the decimal formats, `bits` serves hexadecimal alone. Whole
// numbers carry no binary error, so their digits are used directly, and the general formats ignore
// a precision.
void AppendInteger(std::string& out, bool negative, uint64_t magnitude, uint64_t bits, std::string_view spec) {
    StandardSpec s = ParseSpec(spec);
    Decimal d;
    FromUnsigned(d, magnitude);
    switch (s.kind) {
    case 0:
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        AppendFixed(out, negative, d, 1, 0, 0, false);
        return;
    case 'D':
    case 'd':
        AppendFixed(out, negative, d, std::max(s.precision, 1), 0, 0, false);
        return;
    case 'N':
    case 'n': {
        int p = s.precision < 0 ? 2 : s.precision;
        AppendFixed(out, negative, d, 1, p, p, true);
        return;
    }
    case 'F':
    case 'f': {
        int p = s.precision < 0 ? 2 : s.precision;
        AppendFixed(out, negative, d, 1, p, p, false);
        return;
    }
    case 'P':
    case 'p': {
        int p = s.precision < 0 ? 2 : s.precision;
        // A percentage moves the point by two places, so 5 becomes "500.00 %" by default.
        Shift(d, 2);
        AppendFixed(out, negative, d, 1, p, p, true);
        out += " %";
        return;
    }
    case 'X':
    case 'x':
        AppendHex(out, bits, s.kind == 'X', s.precision);
        return;
    case 'E':
    case 'e': {
        int p = s.precision < 0 ? 6 : s.precision;
        // Leaves p + 1 significant digits whatever the size of the number. 12345 with "E2" has
        // pointPos 5, keeps 3 digits and gives "1.23E+004".
        d.RoundAt(p - d.pointPos + 1);
        AppendScientific(out, negative, d, p, s.kind, 3);
        return;
    }
    case 'c':
        AppendCustom(out, negative, spec, [&](Decimal& target, int scale) {
            // Custom patterns refill their own decimal, since the scale is known only after the
            // section has been analysed.
            FromUnsigned(target, magnitude);
            Shift(target, scale);
        });
        return;
    default:
        AppendFixed(out, negative, d, 1, 0, 0, false);
        return;
    }
}

} // namespace

namespace detail {

void AppendSigned(std::string& out, int64_t value, std::string_view spec, int byteWidth) {
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose positive
    // counterpart does not fit the signed type.
    uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    uint64_t bits = static_cast<uint64_t>(value);
    // Cuts the sign extension back to the original width, so a 4-byte -1 shows as FFFFFFFF and not
    // as sixteen digits. Eight bytes are left out because a shift by 64 is undefined.
    if (byteWidth < 8) bits &= (uint64_t{1} << (8 * byteWidth)) - 1;
    AppendInteger(out, value < 0, magnitude, bits, spec);
}

void AppendUnsigned(std::string& out, uint64_t value, std::string_view spec, int) {
    AppendInteger(out, false, value, value, spec);
}

void AppendFloating(std::string& out, double value, bool single, std::string_view spec) {
    // NaN and infinity are answered before the spec is read, as they have no digits for a Decimal.
    // For them the format makes no difference.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    // signbit also reports negative zero, whose minus the writers then drop because the decimal is
    // zero.
    bool negative = std::signbit(value);
    if (std::isinf(value)) {
        out += negative ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
        return;
    }
    double magnitude = std::fabs(value);
    StandardSpec s = ParseSpec(spec);
    Decimal d;
    switch (s.kind) {
    case 0:
    case 'R':
    case 'r':
        FromShortest(d, magnitude, single);
        // The limits 7 and 15 only choose between fixed and scientific form; the digits are the
        // shortest that read back as the same value.
        AppendGeneral(out, negative, d, single ? 7 : 15, 'E');
        return;
    case 'G':
    case 'g':
        // A precision of 0 counts as none. "G3" takes 1234.5 to 1.23 and, as the exponent 3
        // reaches the precision, writes "1.23E+03".
        if (s.precision <= 0)
            FromShortest(d, magnitude, single);
        else
            FromSignificant(d, magnitude, s.precision);
        AppendGeneral(out, negative, d, s.precision <= 0 ? (single ? 7 : 15) : s.precision, s.kind == 'G' ? 'E' : 'e');
        return;
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        int p = s.precision < 0 ? 2 : s.precision;
        FromFixed(d, magnitude, p);
        AppendFixed(out, negative, d, 1, p, p, s.kind == 'N' || s.kind == 'n');
        return;
    }
    case 'P':
    case 'p': {
        int p = s.precision < 0 ? 2 : s.precision;
        FromFixed(d, magnitude * 100.0, p);
        AppendFixed(out, negative, d, 1, p, p, true);
        out += " %";
        return;
    }
    case 'E':
    case 'e': {
        int p = s.precision < 0 ? 6 : s.precision;
        FromSignificant(d, magnitude, kExactDigits);
        d.RoundAt(p - d.pointPos + 1);
        AppendScientific(out, negative, d, p, s.kind, 3);
        return;
    }
    case 'c':
        AppendCustom(out, negative, spec, [&](Decimal& target, int scale) {
            // Custom patterns start from 7 or 15 significant digits, which hides binary noise. The
            // result can differ from 'F': the double 2.675 gives "2.68" with "0.00" but "2.67"
            // with "F2".
            FromSignificant(target, magnitude, single ? 7 : 15);
            Shift(target, scale);
        });
        return;
    default:
        FromShortest(d, magnitude, single);
        AppendGeneral(out, negative, d, single ? 7 : 15, 'E');
        return;
    }
}

void AppendObjectName(std::string& out, const engine::Object* object) {
    // A null object appends nothing.
    if (object) out += object->name();
}

} // namespace detail

namespace {

[[noreturn]] void ThrowFormatError() {
    throw std::invalid_argument("Input string was not in a correct format.");
}

// Reads at most maxDigits decimal digits from j on into value, leaving j after them;
// how many it read.
size_t ReadDigits(std::string_view text, size_t& j, size_t maxDigits, size_t& value) {
    size_t digits = 0;
    value = 0;
    // The digit limit keeps value far from overflow. A longer number stops early, and the digit
    // left at j then makes the caller treat the placeholder as malformed.
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && digits < maxDigits) {
        value = value * 10 + static_cast<size_t>(text[j] - '0');
        ++j;
        ++digits;
    }
    return digits;
}

// Walks a composite format; emit(index, spec) appends one argument.
template <class Emit>
void ParseComposite(std::string& out, std::string_view format, size_t argCount, bool strict, Emit&& emit) {
    // Text is appended as it is read, so when strict mode throws, `out` already holds everything
    // before the error.
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        char c = format[i];
        if (c == '}') {
            // "}}" gives one brace. A single '}' is an error in strict mode and is copied
            // otherwise.
            if (i + 1 < n && format[i + 1] == '}')
                ++i;
            else if (strict)
                ThrowFormatError();
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // From here j runs ahead through index, alignment and spec while i stays on the brace, so
        // a failed placeholder can be taken up again as plain text.
        size_t j = i + 1;
        size_t index = 0;
        bool ok = ReadDigits(format, j, 7, index) > 0;
        while (ok && j < n && format[j] == ' ')
            ++j;
        int alignment = 0;
        if (ok && j < n && format[j] == ',') {
            ++j;
            while (j < n && format[j] == ' ')
                ++j;
            bool left = j < n && format[j] == '-';
            if (left) ++j;
            size_t magnitude = 0;
            ok = ReadDigits(format, j, 5, magnitude) > 0;
            alignment = static_cast<int>(magnitude);
            // A positive width aligns right and a negative one left: "{0,6}" pads in front,
            // "{0,-6}" behind.
            if (left) alignment = -alignment;
            while (ok && j < n && format[j] == ' ')
                ++j;
        }
        std::string_view spec;
        if (ok && j < n && format[j] == ':') {
            // The spec ends at the first closing brace, so it cannot contain one.
            size_t close = format.find('}', j + 1);
            ok = close != std::string_view::npos;
            if (ok) {
                spec = format.substr(j + 1, close - j - 1);
                j = close;
            }
        }
        // The index is checked against the argument count here, which is what lets the callbacks
        // use it unchecked.
        ok = ok && j < n && format[j] == '}' && index < argCount;
        if (!ok) {
            if (strict) ThrowFormatError();
            // Only the brace is written and the scan goes on behind it, so in lenient mode "{abc}"
            // comes out unchanged.
            out += c;
            continue;
        }
        // The argument is appended first and measured afterwards: 2.25 under "{0,6:F1}" gives
        // "2.3", before which three spaces are inserted. Widths count bytes, so a character of
        // several bytes gets less padding. Longer text is not cut.
        size_t start = out.size();
        emit(index, spec);
        size_t width = static_cast<size_t>(std::abs(alignment));
        size_t written = out.size() - start;
        if (written < width) {
            if (alignment > 0)
                out.insert(start, width - written, ' ');
            else
                out.append(width - written, ' ');
        }
        i = j;
    }
}

} // namespace

void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args, bool strict) {
    ParseComposite(out, format, args.size(), strict,
                   [&](size_t index, std::string_view spec) { args[index].append(out, args[index].value, spec); });
}

// The arguments are finished texts, so a spec is parsed but has no effect. Alignment still
// applies, and malformed placeholders are copied.
void AppendCompositeText(std::string& out, std::string_view format, std::span<const std::string> args) {
    ParseComposite(out, format, args.size(), false, [&](size_t index, std::string_view) { out += args[index]; });
}

// The first placeholder with this index decides, even when it has no spec and a later one does.
// The result is a view into `format`.
std::string_view FindFormatSpec(std::string_view format, size_t index) {
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        if (format[i] != '{') continue;
        if (i + 1 < n && format[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t value = 0;
        if (ReadDigits(format, j, 7, value) == 0 || value != index) continue;
        size_t close = format.find('}', j);
        if (close == std::string_view::npos) return {};
        size_t colon = format.find(':', j);
        // The colon must come before the closing brace. In "{0} of {1:N0}" the search from index 0
        // finds the colon of the second placeholder, which is rejected.
        if (colon != std::string_view::npos && colon < close) return format.substr(colon + 1, close - colon - 1);
        return {};
    }
    return {};
}

bool StringExtensions::IsNullOrWhiteSpace(std::string_view str) {
    // An empty text has no character that fails the test and so counts as blank.
    return std::all_of(str.begin(), str.end(), [](char c) { return IsWhiteSpace(c); });
}

std::string StringExtensions::FilterWhiteSpaces(const std::optional<std::string>& input) {
    return input ? FilterWhiteSpaces(std::string_view(*input)) : std::string();
}

std::string StringExtensions::FilterWhiteSpaces(std::string_view input) {
    std::string collapsed;
    collapsed.reserve(input.size());
    for (char c : input) {
        // Only runs of plain spaces shrink to one; tabs and line breaks inside the text stay as
        // they are.
        if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
        collapsed += c;
    }
    // Trim returns a view into the local string, so the copy has to be made before that string is
    // gone.
    return std::string(Trim(collapsed));
}

std::string StringExtensions::ToTitleCase(std::string_view str) {
    // Lowering first means capitals inside a word do not survive: "hELLO wORLD" becomes "Hello
    // World".
    std::string text = ToLowerInvariant(str);
    bool wordStart = true;
    for (char& c : text) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Digits, apostrophes and non-ASCII bytes continue a word, so "don't" and "3rd" get no
        // capital in the middle, nor does a letter after an accented one.
        bool wordChar = letter || (c >= '0' && c <= '9') || c == '\'' || static_cast<unsigned char>(c) >= 0x80;
        if (letter && wordStart && c >= 'a') c = static_cast<char>(c - 'a' + 'A');
        wordStart = !wordChar;
    }
    return text;
}

bool StringExtensions::Contains(std::string_view haystack, std::string_view needle, StringComparison comp) {
    switch (comp) {
    case StringComparison::CurrentCulture:
    case StringComparison::InvariantCulture:
    case StringComparison::Ordinal:
        // The culture names make no difference: these cases compare bytes. An empty needle is
        // found in every text.
        return haystack.find(needle) != std::string_view::npos;
    case StringComparison::CurrentCultureIgnoreCase:
    case StringComparison::InvariantCultureIgnoreCase:
    case StringComparison::OrdinalIgnoreCase:
        // Builds lowered copies of both texts, so this path may allocate on each call, unlike
        // EqualsIgnoreCase.
        return ToLowerInvariant(haystack).find(ToLowerInvariant(needle)) != std::string::npos;
    }
    return false;
}

std::string StringExtensions::ToLowerInvariant(std::string_view str) {
    std::string text(str);
    for (char& c : text)
        c = ToLowerInvariant(c);
    return text;
}

std::string StringExtensions::ToUpperInvariant(std::string_view str) {
    std::string text(str);
    for (char& c : text)
        c = ToUpperInvariant(c);
    return text;
}

std::string_view StringExtensions::Trim(std::string_view str) {
    size_t start = 0;
    size_t end = str.size();
    while (start < end && IsWhiteSpace(str[start]))
        ++start;
    // The lower bound is the new start, so an all-blank text ends with both indices equal and
    // gives an empty view.
    while (end > start && IsWhiteSpace(str[end - 1]))
        --end;
    return str.substr(start, end - start);
}

std::string_view StringExtensions::Trim(std::string_view str, std::string_view characters) {
    const size_t start = str.find_first_not_of(characters);
    // When nothing but the given characters is present, the result is an empty view at the end of
    // the text, still pointing into it.
    if (start == std::string_view::npos) return str.substr(str.size());
    return str.substr(start, str.find_last_not_of(characters) - start + 1);
}

namespace {

// `next(text, from)` gives the position and length of the next separator, or npos.
template <class Next>
std::vector<std::string_view> SplitWith(std::string_view str, StringSplitOptions options, Next&& next) {
    std::vector<std::string_view> pieces;
    const bool keepEmpty = options != StringSplitOptions::RemoveEmptyEntries;
    size_t start = 0;
    while (true) {
        const auto [at, length] = next(str, start);
        // With no further separator the last piece runs to the end. "a,,b" gives "a", "" and "b",
        // or just "a" and "b" when empty entries are removed; an empty text gives one empty piece
        // or none.
        const std::string_view piece = str.substr(start, at == std::string_view::npos ? at : at - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) return pieces;
        // A separator at the very end puts start at the text's size, which substr accepts, and so
        // yields a final empty piece.
        start = at + length;
    }
}

} // namespace

std::vector<std::string_view> StringExtensions::Split(std::string_view str, char separator,
                                                      StringSplitOptions options) {
    return SplitWith(str, options, [separator](std::string_view text, size_t from) {
        return std::pair{text.find(separator, from), size_t{1}};
    });
}

std::vector<std::string_view> StringExtensions::Split(std::string_view str, std::string_view separator,
                                                      StringSplitOptions options) {
    return SplitWith(str, options, [separator](std::string_view text, size_t from) {
        // An empty separator would be found at each position with length 0 and the loop would
        // never advance, so it counts as not found and the text stays whole.
        return std::pair{separator.empty() ? std::string_view::npos : text.find(separator, from), separator.size()};
    });
}

std::vector<std::string_view> StringExtensions::SplitAny(std::string_view str, std::string_view separators,
                                                         StringSplitOptions options) {
    // Each single character of `separators` splits on its own, so two of them in a row enclose an
    // empty piece.
    return SplitWith(str, options, [separators](std::string_view text, size_t from) {
        return std::pair{text.find_first_of(separators, from), size_t{1}};
    });
}

bool StringExtensions::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Besides being quick, the size test makes b[i] valid for each index of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLowerInvariant(a[i]) != ToLowerInvariant(b[i])) return false;
    return true;
}

} // namespace Tessal::Common::Extensions
