/*
 * Computes the longer scalar helpers: the float spring, power-of-two rounding, gradient noise and
 * the sRGB curve. PerlinNoise hashes the four corners of a cell through Perm, takes a slope at
 * each from Grad and blends them with Fade weights. Results depend on the arguments alone; the
 * spring's velocity lives with the caller, who passes the same variable each step.
 */
#include "engine/math/Mathf.h"

#include <array>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Equal signs mean past the target: going from 0 to 10, an output of 10.5 gives 10 and 0.5, so
    // it stops at 10; 9 gives 10 and -1 and moves on.
    return SmoothDampTowards(
        current, target, currentVelocity, smoothTime, maxSpeed, deltaTime,
        [](float change, float maxChange) { return Clamp(change, -maxChange, maxChange); },
        // Landed on or past the target (a float compares sides, not a product).
        [](float toTarget, float pastTarget) { return (toTarget > 0.0f) == (pastTarget > 0.0f); });
}

int32_t Mathf::NextPowerOfTwo(int32_t value) {
    if (value <= 1) return 1;
    if (value > (1 << 30)) return 0;
    // Copies the highest set bit into all lower ones, then adds 1: 9 becomes 8, 15, 16.
    // Subtracting first keeps exact powers: 8 becomes 7, 7, 8.
    uint32_t v = static_cast<uint32_t>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int32_t>(v + 1);
}

int32_t Mathf::ClosestPowerOfTwo(int32_t value) {
    if (value <= 1) return 1;
    // The largest power that fits; beyond it NextPowerOfTwo would return 0.
    if (value >= (1 << 30)) return 1 << 30;
    int32_t next = NextPowerOfTwo(value);
    int32_t prev = next >> 1;
    // 5 is 1 from 4 and 3 from 8, so 4; 6 is 2 from both, so 8. An exact power equals next and is
    // kept.
    return (value - prev < next - value) ? prev : next;
}

namespace {

// The reference permutation of improved noise, repeated so lookups need no wrap.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps corner sums, which reach 255 + 255 + 1 = 511, back into the table.
int Perm(int i) {
    return kPermutation[static_cast<size_t>(i & 255)];
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// x and y are offsets from the corner, so its own contribution there is 0 whatever the hash.
float Grad(int hash, float x, float y) {
    // Eight directions in the plane.
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

} // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x);
    float fy = std::floor(y);
    // The lattice repeats every 256 cells, so huge inputs wrap instead of overflowing a cast.
    int xi = static_cast<int>(static_cast<int64_t>(std::fmod(fx, 256.0f)) & 255);
    // Negative cells fold too: -1 & 255 is 255, the cell before 0.
    int yi = static_cast<int>(static_cast<int64_t>(std::fmod(fy, 256.0f)) & 255);
    x -= fx;
    y -= fy;
    float u = Fade(x);
    float v = Fade(y);
    int aa = Perm(Perm(xi) + yi);
    int ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi);
    int bb = Perm(Perm(xi + 1) + yi + 1);
    // Blends along x, then y. Each corner gets the offset measured from itself, hence the - 1.0f
    // terms.
    float n = LerpUnclamped(LerpUnclamped(Grad(aa, x, y), Grad(ba, x - 1.0f, y), u),
                            LerpUnclamped(Grad(ab, x, y - 1.0f), Grad(bb, x - 1.0f, y - 1.0f), u), v);
    return Clamp01((n + 1.0f) * 0.5f);
}

float Mathf::GammaToLinearSpace(float value) {
    // Near black the curve is a straight line, which also keeps negative values out of pow. 0.5
    // takes the power branch and gives about 0.214.
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

} // namespace engine
