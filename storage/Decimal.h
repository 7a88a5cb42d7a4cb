#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 128-bit decimal number with the managed platform's layout: a 96-bit unsigned
// coefficient in `lo`, `mid`, `hi` and a `flags` word holding the scale (0 to 28,
// the power of ten that divides the coefficient) in bits 16-23 and the sign in
// bit 31. Trailing zeros are kept (1.50 stays 1.50), and two values compare by
// their numeric value.
namespace storage {

struct Decimal {
    uint32_t lo = 0;
    uint32_t mid = 0;
    uint32_t hi = 0;
    uint32_t flags = 0;

    static constexpr int kMaxScale = 28;

    int Scale() const { return static_cast<int>((flags >> 16) & 0xFF); }
    bool IsNegative() const { return (flags & 0x80000000u) != 0; }
    unsigned __int128 Coefficient() const {
        return (static_cast<unsigned __int128>(hi) << 64) | (static_cast<unsigned __int128>(mid) << 32) | lo;
    }
    // A value from its parts; none when the coefficient exceeds 96 bits or the scale 28.
    static std::optional<Decimal> FromParts(unsigned __int128 coefficient, int scale, bool negative);
    // The 16 stored bytes are valid only with a scale up to 28 and the other flag bits 0.
    bool IsValid() const { return (flags & 0x7F00FFFFu) == 0 && Scale() <= kMaxScale; }

    static Decimal FromInt64(int64_t value);
    static Decimal FromUInt64(uint64_t value);
    // As the managed conversion: rounded to 15 significant digits; none for NaN,
    // infinities and values beyond the decimal range.
    static std::optional<Decimal> FromDouble(double value);
    double ToDouble() const;
    // Rounded to the nearest integer, halves to even; none outside the range.
    std::optional<int64_t> ToInt64() const;
    std::optional<uint64_t> ToUInt64() const;

    // Invariant text: "-" for negatives, "." as point, the scale's digits kept.
    std::string ToString() const;
    // Invariant number style: white space around it, a leading sign, digits (with ","
    // group separators before the point) and an optional "." with a fraction; digits
    // beyond what 96 bits hold are rounded, halves to even.
    static std::optional<Decimal> Parse(std::string_view text);

    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }
    static int Compare(const Decimal& a, const Decimal& b);
};

} // namespace storage
