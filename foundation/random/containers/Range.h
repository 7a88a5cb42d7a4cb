#pragma once
#include <boost/describe/class.hpp>

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>

// Numeric ranges with a membership test that excludes the lower end and includes
// the upper one: (min, max]. Used for A/B test key ranges.
template <class T>
class Range {
public:
    virtual ~Range() = default;

    T max() const { return m_max; }
    void SetMax(T value) { m_max = value; }
    T min() const { return m_min; }
    void SetMin(T value) { m_min = value; }

    // "min - max", each in its shortest text form.
    std::string ToString() const { return Text(m_min) + " - " + Text(m_max); }

protected:
    Range(T min, T max) : m_max(max), m_min(min) {}

    bool Contains(T value) const { return m_min < value && value <= m_max; }

private:
    static std::string Text(T value) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }

    T m_max;
    T m_min;
};

class IntRange : public Range<int32_t> {
public:
    IntRange(int32_t min, int32_t max) : Range(min, max) {}
    bool IsValueWithinRange(int32_t value) const { return Contains(value); }
};

class FloatRange : public Range<float> {
public:
    FloatRange(float min, float max) : Range(min, max) {}
    bool IsValueWithinRange(float value) const { return Contains(value); }
};

// Plain serializable pairs of bounds with no behaviour, distinct from the range classes.
namespace VARNOK::Components::Utilities {

struct IntRange {
    int32_t Low = 0;
    int32_t High = 0;
};
BOOST_DESCRIBE_STRUCT(IntRange, (), (Low, High))

struct FloatRange {
    float Low = 0;
    float High = 0;
};
BOOST_DESCRIBE_STRUCT(FloatRange, (), (Low, High))

} // namespace VARNOK::Components::Utilities
