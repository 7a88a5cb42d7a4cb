#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Number and byte texts of the invariant culture, independent of the process
// locale: what the serializers write and accept.
namespace Tessal::Common::Serialization::InvariantText {

// The general format with 15 significant digits: 0.1, 1E+20, 1.5E-05, NaN,
// Infinity, -Infinity; negative zero is 0.
std::string FormatDouble(double value);
// The same with 17 significant digits: enough to read back every double.
std::string FormatDouble17(double value);
// The same with 7 significant digits, for 32-bit floats.
std::string FormatSingle(float value);

// Integer style: white space around it and a leading sign. None when the text has
// another form or the number does not fit.
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
// The same, telling a text of another form from a number that does not fit; the
// first fault from the left decides. `value` is set only for a valid text.
enum class IntegerForm : uint8_t { Valid, Malformed, OutOfRange };
IntegerForm ReadInt64(std::string_view text, int64_t& value);
IntegerForm ReadUInt64(std::string_view text, uint64_t& value);
// Float style: white space around it, a leading sign, "," group separators before
// the point, a fraction, an exponent, and the words NaN, Infinity, -Infinity.
// Values beyond the double range are none (an overflow).
std::optional<double> ParseDouble(std::string_view text);
// Whether ParseDouble failed because the value is beyond the double range.
bool IsDoubleOverflow(std::string_view text);

std::string ToBase64(const std::vector<uint8_t>& bytes);
// The strict form of Utility::Base64 once white space inside is skipped. None for
// any other form.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);

} // namespace Tessal::Common::Serialization::InvariantText
