#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// A signed duration in 100-ns ticks, the unit every stored time of the game uses.
// Components (Days..Milliseconds) are truncated toward zero and carry the sign of
// the whole span; the Total* values are fractional. Arithmetic that leaves the
// 64-bit tick range throws std::overflow_error instead of wrapping.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    // Throws std::overflow_error when the parts do not fit.
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // Rounded to the nearest tick, halves away from zero; NaN or out of range throws.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr int32_t Days() const { return static_cast<int32_t>(m_ticks / TicksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>((m_ticks / TicksPerHour) % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>((m_ticks / TicksPerMinute) % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>((m_ticks / TicksPerSecond) % 60); }
    constexpr int32_t Milliseconds() const { return static_cast<int32_t>((m_ticks / TicksPerMillisecond) % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }

    TimeSpan Duration() const; // absolute value; MinValue throws
    TimeSpan Negate() const;   // MinValue throws
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;

    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    TimeSpan operator*(double factor) const;
    TimeSpan operator/(double divisor) const;
    double operator/(TimeSpan other) const { return static_cast<double>(m_ticks) / static_cast<double>(other.m_ticks); }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // The constant form "c": [-][d.]hh:mm:ss[.fffffff], the fraction only when not zero.
    std::string ToString() const;
    // Reads the constant form and its shorter relatives: [-][d.]h:mm[:ss[.f{1,7}]],
    // or a bare [-]d as whole days. White space around the text is allowed.
    static bool TryParse(std::string_view text, TimeSpan& result);
    // As TryParse, but throws std::invalid_argument for a bad text.
    static TimeSpan Parse(std::string_view text);

private:
    int64_t m_ticks = 0;
};
