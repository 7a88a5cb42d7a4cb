#pragma once
#include <cstdint>
#include <string>

// Report number texts. Always the invariant culture: a full stop as decimal mark,
// no grouping, whatever the device's locale (the report sheet parses them).
namespace Tessal::Common::Benchmarks::MetricText {

// Fixed decimals, rounded; "NaN", "Infinity", "-Infinity" for the special values.
std::string Fixed(float value, int32_t decimals);
// Shortest general form, up to seven significant digits.
std::string General(float value);
std::string Integer(int32_t value);
// The separator as UTF-8.
std::string Separator(char16_t separator);

} // namespace Tessal::Common::Benchmarks::MetricText
