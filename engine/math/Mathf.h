#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Single-precision scalar helpers with the names and edge rules game code expects from a
// component engine: Sign(0) is 1, Round goes half to even, Repeat/PingPong wrap negatives,
// Approximately compares relative to the larger operand.
namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;

    static float Abs(float f) { return std::fabs(f); }
    static int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        return value < min ? min : (value > max ? max : value);
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

    // t wrapped into [0, length), negatives included.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; never overshoots it.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }

    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f) { return std::nearbyint(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int32_t RoundToInt(float f) { return ToInt(std::nearbyint(f)); }
    static int32_t FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int32_t CeilToInt(float f) { return ToInt(std::ceil(f)); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Zero and negatives are not powers of two.
    static bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
    // Smallest power of two >= value (1 for value <= 1); 0 when that exceeds int32_t.
    static int32_t NextPowerOfTwo(int32_t value);
    // Nearest power of two; a value halfway between two goes up.
    static int32_t ClosestPowerOfTwo(int32_t value);

    // Smooth 2-D gradient noise, roughly in [0, 1]; 0.5 on integer lattice points.
    static float PerlinNoise(float x, float y);

    // sRGB transfer curve, per channel.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

private:
    // Saturates instead of the undefined cast for NaN or out-of-range values.
    static int32_t ToInt(float f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
        if (f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(f);
    }
};

// One critically damped spring for floats and vectors. `clampChange` limits the step
// to the maximum speed; `overshot` tells whether the output went past the target, in
// which case it stops there (velocity set outright: a zero deltaTime would divide
// the zero remainder into NaN).
template <class V, class ClampChange, class Overshot>
V SmoothDampTowards(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime,
                    ClampChange clampChange, Overshot overshot) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V originalTo = target;
    V change = clampChange(current - target, maxSpeed * smoothTime);
    target = current - change;
    V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    if (overshot(originalTo - current, output - originalTo)) {
        output = originalTo;
        currentVelocity = V{};
    }
    return output;
}

} // namespace engine
