#include "storage/Decimal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace storage {

namespace {

using U128 = unsigned __int128;
constexpr U128 kMaxCoefficient = (static_cast<U128>(1) << 96) - 1;

U128 Pow10(int n) {
    U128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Divides by 10^n rounding halves to even.
U128 DivideRounded(U128 value, int n) {
    if (n <= 0) return value;
    // 10^39 exceeds 128 bits, and any 128-bit value divided by it is below one half, so the result
    // is 0.
    if (n > 38) return 0;
    U128 divisor = Pow10(n);
    U128 q = value / divisor, r = value % divisor;
    U128 half = divisor / 2;
    // On an exact half the quotient moves only if it is odd: 25 by 10 gives 2, and 35 by 10 gives
    // 4.
    if (r > half || (r == half && (q & 1))) ++q;
    return q;
}

std::string Digits(U128 v) {
    if (v == 0) return "0";
    std::string s;
    while (v) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return s;
}

} // namespace

std::optional<Decimal> Decimal::FromParts(U128 coefficient, int scale, bool negative) {
    if (coefficient > kMaxCoefficient || scale < 0 || scale > kMaxScale) return std::nullopt;
    Decimal d;
    d.lo = static_cast<uint32_t>(coefficient);
    d.mid = static_cast<uint32_t>(coefficient >> 32);
    d.hi = static_cast<uint32_t>(coefficient >> 64);
    // The scale starts at bit 16 and the sign is bit 31, so -1.25 packs as 0x80020000.
    d.flags = static_cast<uint32_t>(scale) << 16 | (negative ? 0x80000000u : 0u);
    return d;
}

Decimal Decimal::FromInt64(int64_t value) {
    // Adding 1 before negating keeps INT64_MIN in range: it becomes 2^63 - 1, and the 1 is put
    // back in unsigned arithmetic.
    U128 magnitude = value < 0 ? static_cast<U128>(-(value + 1)) + 1 : static_cast<U128>(value);
    return *FromParts(magnitude, 0, value < 0);
}

Decimal Decimal::FromUInt64(uint64_t value) {
    return *FromParts(value, 0, false);
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 7.9228162514264337593543950335e28) return std::nullopt;
    if (value == 0) return Decimal{};
    // Fifteen significant digits, as the managed conversion keeps.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    U128 digits = 0;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<unsigned>(*p - '0');
    int exponent = std::atoi(p + 1);
    // The digits are read without their point: 1.25 gives 125000000000000 with scale 14, and the
    // stripping below leaves 125 with scale 2.
    int scale = 14 - exponent;
    bool negative = value < 0;
    if (scale < 0) {
        U128 c = digits * Pow10(-scale);
        if (c > kMaxCoefficient) return std::nullopt;
        return FromParts(c, 0, negative);
    }
    // Excess places are rounded off, so a tiny value can become 0; the loop below then brings its
    // scale to 0, and the sign is dropped.
    if (scale > kMaxScale) {
        digits = DivideRounded(digits, scale - kMaxScale);
        scale = kMaxScale;
    }
    while (scale > 0 && digits % 10 == 0) {
        digits /= 10;
        --scale;
    }
    return FromParts(digits, scale, negative && digits != 0);
}

// Reading the exact decimal text rounds once, where converting the coefficient and then dividing
// could round twice.
double Decimal::ToDouble() const {
    std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<int64_t> Decimal::ToInt64() const {
    U128 v = DivideRounded(Coefficient(), Scale());
    if (IsNegative()) {
        if (v > static_cast<U128>(INT64_MAX) + 1) return std::nullopt;
        // 2^63 does not fit int64_t before the negation, so INT64_MIN is returned directly.
        return v == static_cast<U128>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(v);
    }
    if (v > static_cast<U128>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(v);
}

std::optional<uint64_t> Decimal::ToUInt64() const {
    U128 v = DivideRounded(Coefficient(), Scale());
    // Zero is tested before the sign, so -0.4, which rounds to 0, still converts.
    if (v == 0) return 0;
    if (IsNegative() || v > UINT64_MAX) return std::nullopt;
    return static_cast<uint64_t>(v);
}

std::string Decimal::ToString() const {
    std::string digits = Digits(Coefficient());
    int scale = Scale();
    if (scale > 0) {
        // Pads until a digit stands before the point: 5 with scale 3 becomes 0005, then 0.005.
        if (static_cast<int>(digits.size()) <= scale)
            digits.insert(0, static_cast<size_t>(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(scale), ".");
    }
    if (IsNegative() && Coefficient() != 0) digits.insert(0, "-");
    return digits;
}

// Takes surrounding whitespace, one sign, one point, and commas that follow a digit in the integer
// part. Trailing zeros count: 1,234.50 gives 123450 with scale 2. An exponent or any other
// character gives an empty result.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(text[n - 1])))
        --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    U128 coefficient = 0;
    int scale = 0, dropped = 0;
    bool any = false, point = false, roundUp = false, sticky = false;
    int firstDropped = -1;
    for (; i < n; ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == ',' && !point && any) continue;
        if (c < '0' || c > '9') return std::nullopt;
        any = true;
        int d = c - '0';
        U128 next = coefficient * 10 + static_cast<unsigned>(d);
        // After the first digit that does not fit, no later one is taken, even if it is small
        // enough. That digit, and whether a nonzero one follows it, decide the rounding.
        if (firstDropped < 0 && next <= kMaxCoefficient && (!point || scale < kMaxScale)) {
            coefficient = next;
            if (point) ++scale;
        } else {
            // Digits that no longer fit: integer digits still scale the value up.
            if (firstDropped < 0)
                firstDropped = d;
            else if (d)
                sticky = true;
            if (!point) ++dropped;
        }
    }
    if (!any) return std::nullopt;
    if (firstDropped >= 0) roundUp = firstDropped > 5 || (firstDropped == 5 && (sticky || (coefficient & 1)));
    if (dropped > 0) return std::nullopt; // the integer part alone is beyond 96 bits
    if (roundUp) {
        ++coefficient;
        // Rounding up can reach 2^96, one past the limit. One decimal place is then given up, or
        // the parse fails if there is none.
        if (coefficient > kMaxCoefficient) {
            if (scale == 0) return std::nullopt;
            coefficient = DivideRounded(coefficient, 1);
            --scale;
        }
    }
    return FromParts(coefficient, scale, negative && coefficient != 0);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    U128 ca = a.Coefficient(), cb = b.Coefficient();
    // A zero counts as not negative here, whatever its sign bit says.
    bool na = a.IsNegative() && ca != 0, nb = b.IsNegative() && cb != 0;
    if (ca == 0 && cb == 0) return 0;
    if (na != nb) return na ? -1 : 1;
    int sa = a.Scale(), sb = b.Scale();
    // Bring both to the larger scale; a coefficient that grows past 2^100 on the way
    // is the larger magnitude, since the other is below 2^96.
    int magnitude = 0;
    constexpr U128 kBound = static_cast<U128>(1) << 100;
    while (sa < sb) {
        ca *= 10;
        ++sa;
        if (ca > kBound) {
            magnitude = 1;
            break;
        }
    }
    while (sb < sa && magnitude == 0) {
        cb *= 10;
        ++sb;
        if (cb > kBound) {
            magnitude = -1;
            break;
        }
    }
    // 1.5 against 1.25 compares 150 with 125 and gives 1; for -1.5 against -1.25 the return below
    // turns that into -1.
    if (magnitude == 0) magnitude = ca < cb ? -1 : ca > cb ? 1 : 0;
    return na ? -magnitude : magnitude;
}

} // namespace storage
