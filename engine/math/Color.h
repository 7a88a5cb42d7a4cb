/*
 * Blends, combines and compares colours channel by channel, and converts them between floats,
 * bytes and HSV. Color and Color32 turn into each other implicitly, so passing a Color where a
 * Color32 is wanted silently drops its HDR range. Each Lerp clamps t and hands over to its
 * LerpUnclamped. Color arithmetic clamps nothing; clamping happens on the way to bytes, in byte
 * blends and in HSVToRGB with hdr off.
 */
#pragma once
#include "engine/math/Mathf.h"

#include <cstdint>
#include <stdexcept>

// Colours as float channels (Color, 0..1 but HDR may exceed 1) and as bytes (Color32).
// Unlike a zero-filled default, Color{r, g, b} and Color{} are opaque (a = 1), because
// three-channel colours are written expecting full alpha; Color::clear() is transparent.
namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    float& operator[](int index) {
        if (index == 0) return r;
        if (index == 1) return g;
        if (index == 2) return b;
        if (index == 3) return a;
        throw std::out_of_range("Invalid Color index");
    }
    // The cast lets the const overload share the lookup and its throw; the channel is only read
    // and returned by value.
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    // Perceived brightness (Rec. 601 weights).
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    operator Color32() const; // rounds each clamped channel to the nearest byte

    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // H, S and V in 0..1; alpha is 1. Without hdr the channels are clamped to 0..1.
    static Color HSVToRGB(float H, float S, float V, bool hdr = true);
    static void RGBToHSV(Color rgbColor, float& H, float& S, float& V);
};

// Alpha takes part in these operators like the other channels: two opaque colours add up to a = 2,
// and halving a colour halves its alpha.
constexpr Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
constexpr Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
constexpr Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
constexpr Color operator*(Color a, float d) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
constexpr Color operator*(float d, Color a) {
    return a * d;
}
constexpr Color operator/(Color a, float d) {
    return {a.r / d, a.g / d, a.b / d, a.a / d};
}
// Approximate, like vector equality.
inline bool operator==(Color a, Color b) {
    // Compares squared distance, so colours closer than about 0.00001 are equal; one byte step,
    // about 0.0039, is well outside that.
    Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}
inline bool operator!=(Color a, Color b) {
    return !(a == b);
}

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const Color32&) const = default;
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Channels are truncated, as byte colours blend.
    static Color32 Lerp(Color32 a, Color32 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(Color32 a, Color32 b, float t) {
        return {Channel(a.r, b.r, t), Channel(a.g, b.g, t), Channel(a.b, b.b, t), Channel(a.a, b.a, t)};
    }

private:
    // The difference is taken as int, so it can be negative. 0 to 255 at t = 0.5 gives 127.5,
    // stored as 127.
    static uint8_t Channel(uint8_t from, uint8_t to, float t) {
        // Clamped so extrapolation wraps neither way.
        return static_cast<uint8_t>(Mathf::Clamp(from + (to - from) * t, 0.0f, 255.0f));
    }
};

inline Color::operator Color32() const {
    // Clamping keeps the cast in byte range, and rounding comes before it because the cast
    // truncates: 0.5 becomes 127.5, then 128.
    auto byte = [](float c) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(c) * 255.0f)); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

inline Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    Color c{V, V, V, 1.0f};
    if (S != 0.0f) {
        // The hue circle has six sectors, and f is the position inside one. p is the lowest
        // channel; q falls and t rises across the sector. H = 0.25 with S = V = 1 gives h = 1.5,
        // sector 1, q = 0.5 and so (0.5, 1, 0).
        float h = Mathf::Repeat(H, 1.0f) * 6.0f;
        // Repeat can return 1 itself for a tiny negative hue, making h 6. Held in sector 5 with f
        // = 1, q equals p, which is the colour of hue 0.
        int sector = Mathf::Min(Mathf::FloorToInt(h), 5);
        float f = h - static_cast<float>(sector);
        float p = V * (1.0f - S);
        float q = V * (1.0f - S * f);
        float t = V * (1.0f - S * (1.0f - f));
        switch (sector) {
        case 0:
            c = {V, t, p, 1.0f};
            break;
        case 1:
            c = {q, V, p, 1.0f};
            break;
        case 2:
            c = {p, V, t, 1.0f};
            break;
        case 3:
            c = {p, q, V, 1.0f};
            break;
        case 4:
            c = {t, p, V, 1.0f};
            break;
        default:
            c = {V, p, q, 1.0f};
            break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

inline void Color::RGBToHSV(Color rgbColor, float& H, float& S, float& V) {
    float max = Mathf::Max(rgbColor.r, Mathf::Max(rgbColor.g, rgbColor.b));
    float min = Mathf::Min(rgbColor.r, Mathf::Min(rgbColor.g, rgbColor.b));
    float delta = max - min;
    V = max;
    S = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; leaving here also avoids dividing by a zero delta below.
    if (delta <= 0.0f) {
        H = 0.0f;
        return;
    }
    float h;
    // Hue in sixths of a turn, offset by the largest channel: (0.5, 1, 0) gives 2 + (0 - 0.5) / 1
    // = 1.5, then H = 0.25.
    if (max == rgbColor.r)
        h = (rgbColor.g - rgbColor.b) / delta;
    else if (max == rgbColor.g)
        h = 2.0f + (rgbColor.b - rgbColor.r) / delta;
    else
        h = 4.0f + (rgbColor.r - rgbColor.g) / delta;
    // h is negative when red leads and blue exceeds green: magenta gives -1, wrapped to 5/6.
    H = Mathf::Repeat(h / 6.0f, 1.0f);
    // Rounding in Repeat can yield exactly 1, which is hue 0 again.
    if (H >= 1.0f) H = 0.0f;
}

} // namespace engine
