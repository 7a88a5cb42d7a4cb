/*
 * Converts between colours and hex text, builds the player-facing time and count texts, unifies
 * line endings and paints discs. Hex parsing trims '#' and reads digit pairs through HexByte,
 * while the writing side goes from float channels through ToColor32 to HexDigits. The time texts
 * put numbers beside unit names fetched by Localize. The registered lookup behind Localize is the
 * shared state here, and a mutex guards it.
 */
#include "foundation/extensions/MiscExtensions.h"

#include "engine/rendering/Texture2D.h"
#include "foundation/extensions/StringExtensions.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Tessal::Common::Extensions {

namespace {

// Gives 0 to 15 for a digit of either case, or -1, which HexByte passes on so that its callers can
// reject the text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// -1 when either character is no hexadecimal digit.
int HexByte(std::string_view text, size_t at) {
    // Reads two characters, so the caller must have checked that at + 1 lies inside the text. "8F"
    // gives 8 * 16 + 15 = 143.
    int high = HexValue(text[at]);
    int low = HexValue(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Each channel gives its high four bits, then its low four: 128 is 0x80 and becomes "80". Alpha is
// left out.
std::string HexDigits(const engine::Color32& color) {
    constexpr const char* digits = "0123456789ABCDEF";
    std::string text;
    for (uint8_t channel : {color.r, color.g, color.b}) {
        text += digits[channel >> 4];
        text += digits[channel & 0x0F];
    }
    return text;
}

// Guarded: the lookup may be registered while a worker thread formats a countdown.
struct LocalizedSource {
    std::mutex mutex;
    // Shared ownership lets a formatting thread keep using a lookup that is replaced meanwhile.
    std::shared_ptr<const MiscExtensions::LocalizedTextLookup> lookup;
};

// A function-local static is built on first use, and the language makes that thread-safe, so
// registration may come at whatever point of start-up.
LocalizedSource& Localized() {
    static LocalizedSource source;
    return source;
}

std::string Localize(std::string_view key) {
    std::shared_ptr<const MiscExtensions::LocalizedTextLookup> lookup;
    {
        // The lock covers only the copy of the pointer. The lookup runs after it is released, so a
        // slow lookup does not block other threads, and one that itself asks for localized text
        // does not deadlock.
        std::lock_guard lock(Localized().mutex);
        lookup = Localized().lookup;
    }
    return lookup && *lookup ? (*lookup)(key) : std::string(key);
}

// Both numbers are written even when the second is zero, which is how "1h 0m" comes about.
std::string TwoUnits(int32_t first, int32_t second, std::string_view firstKey, std::string_view secondKey) {
    std::string text;
    AppendFormatted(text, first);
    text += Localize(firstKey);
    text += ' ';
    AppendFormatted(text, second);
    text += Localize(secondKey);
    return text;
}

} // namespace

std::string MiscExtensions::UnifyNewlines(std::string_view content, std::string_view newline) {
    std::string text;
    // A starting size only: a newline longer than the sequence it replaces makes the string grow.
    text.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        if (c == '\r') {
            // Swallows the LF of a CR LF pair, so the pair gives one newline. With "\n" as the
            // newline, "a\r\n\rb" becomes "a\n\nb".
            if (i + 1 < content.size() && content[i + 1] == '\n') ++i;
            text += newline;
        } else if (c == '\n') {
            text += newline;
        } else {
            text += c;
        }
    }
    return text;
}

bool MiscExtensions::TryParseHexToColor(std::string_view hexString, engine::Color& color) {
    std::string_view hex = StringExtensions::Trim(hexString, "#");
    // The size test covers the three pairs read below. "#FF8000" trims to "FF8000" and gives 255,
    // 128, 0; "#FFF" is too short and fails.
    if (hex.size() >= 6) {
        int r = HexByte(hex, 0);
        int g = HexByte(hex, 2);
        int b = HexByte(hex, 4);
        if (r >= 0 && g >= 0 && b >= 0) {
            color = engine::Color32{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
            return true;
        }
    }
    color = engine::Color::white();
    return false;
}

bool MiscExtensions::TryParseHexToColor(const char* hexString, engine::Color& color) {
    // A string_view must not be built from a null pointer, so null is answered before the other
    // overload is called.
    if (!hexString) {
        color = engine::Color::white();
        return false;
    }
    return TryParseHexToColor(std::string_view(hexString), color);
}

engine::Color MiscExtensions::ToColor(std::string_view s) {
    std::string_view hex = StringExtensions::Trim(s, "#");
    // Seven characters are refused because the alpha pair would be read past the end. From eight
    // on, the fourth pair is alpha ("FF800080" gives 128) and what follows is ignored.
    if (hex.size() < 6 || hex.size() == 7) throw std::invalid_argument("Colour text needs 6 or 8 hexadecimal digits");
    int channels[4] = {HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), hex.size() > 6 ? HexByte(hex, 6) : 255};
    // HexByte reports a bad digit as -1, which has to be caught before the cast to a byte would
    // turn it into 255.
    for (int channel : channels)
        if (channel < 0) throw std::invalid_argument("Colour text holds a character that is no hexadecimal digit");
    return engine::Color32{static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                           static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3])};
}

engine::Color32 MiscExtensions::ToColor32(const engine::Color& color) {
    // Clamping comes first because converting an out-of-range float to uint8_t is undefined. 0.5
    // gives 127.5 and truncates to 127.
    auto byte = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

std::string MiscExtensions::ToHex(const engine::Color& color) {
    return ToHex(ToColor32(color));
}
std::string MiscExtensions::ToHex(const engine::Color32& color) {
    return "#" + HexDigits(color);
}
std::string MiscExtensions::ToUIHex(const engine::Color& color) {
    return ToUIHex(ToColor32(color));
}
std::string MiscExtensions::ToUIHex(const engine::Color32& color) {
    return "[" + HexDigits(color) + "]";
}

engine::Color MiscExtensions::NormalizeRGB(const engine::Color& color) {
    // The largest channel becomes 1 and the ratios stay: (0.2, 0.4, 0.1) becomes (0.5, 1, 0.25).
    float m = std::max({color.r, color.g, color.b});
    return {color.r / m, color.g / m, color.b / m, color.a};
}

void MiscExtensions::SetLocalizedTextLookup(LocalizedTextLookup lookup) {
    // The function is wrapped before the lock is taken, which keeps the allocation outside it. An
    // empty function is stored as null, so passing one brings back the plain keys.
    auto shared = lookup ? std::make_shared<const LocalizedTextLookup>(std::move(lookup)) : nullptr;
    std::lock_guard lock(Localized().mutex);
    Localized().lookup = std::move(shared);
}

std::string MiscExtensions::GetLocalizedText(std::string_view key) {
    return Localize(key);
}

std::string MiscExtensions::NicifyTimeString(TimeSpan ts) {
    // The largest unit that reaches 1 decides the pair and smaller units are dropped, not rounded:
    // 2 days, 5 hours and 59 minutes shows days and hours only.
    if (ts.Days() >= 1) return TwoUnits(ts.Days(), ts.Hours(), "TIME_SHORTFORM_DAY", "TIME_SHORTFORM_HOURS");
    if (ts.Hours() >= 1) return TwoUnits(ts.Hours(), ts.Minutes(), "TIME_SHORTFORM_HOURS", "TIME_SHORTFORM_MINUTES");
    if (ts.Minutes() >= 1)
        return TwoUnits(ts.Minutes(), ts.Seconds(), "TIME_SHORTFORM_MINUTES", "TIME_SHORTFORM_SECONDS");
    std::string text;
    // A zero or negative total shows "0" instead of a signed number.
    if (ts.TotalSeconds() > 0)
        AppendFormatted(text, ts.Seconds());
    else
        text = "0";
    text += Localize("TIME_SHORTFORM_SECONDS");
    return text;
}

std::string MiscExtensions::NicifyTimeStringOrvaneStyle(TimeSpan ts) {
    std::string text;
    // The cast drops the fraction of the total hours, and "00" pads to at least two digits without
    // cutting longer numbers.
    AppendFormatted(text, static_cast<int64_t>(ts.TotalHours()), "00");
    text += ':';
    AppendFormatted(text, ts.Minutes(), "00");
    text += ':';
    AppendFormatted(text, ts.Seconds(), "00");
    return text;
}

std::string MiscExtensions::FormatSI(int32_t num) {
    std::string text;
    // The limits are tested from the largest down, and dividing by a double keeps the fraction.
    // 12345 gives 12.345 and then "12.3k"; 10000 gives "10k", since '#' drops a zero decimal.
    if (num >= 1000000)
        AppendFormatted(text, num / 1000000.0, "0.#M");
    else if (num >= 10000)
        AppendFormatted(text, num / 1000.0, "0.#k");
    else
        AppendFormatted(text, num, "#0");
    return text;
}

engine::Texture2D* MiscExtensions::Circle(engine::Texture2D* tex, int32_t x, int32_t y, int32_t r,
                                          const engine::Color& color) {
    // In 64 bits: far centres and large radii must not wrap into the disc.
    const int64_t radiusSquared = static_cast<int64_t>(r) * r;
    // Walks the texture and not the disc, so parts of the disc beyond the edges are simply never
    // visited. The cost follows the texture size, whatever the radius.
    for (int32_t i = 0; i < tex->width(); ++i) {
        for (int32_t j = 0; j < tex->height(); ++j) {
            const int64_t dx = static_cast<int64_t>(x) - i;
            const int64_t dy = static_cast<int64_t>(y) - j;
            // The strict comparison leaves out the rim: r = 1 paints just the centre pixel, r = 2
            // the 3 x 3 block around it, and r = 0 nothing.
            if (dx * dx + dy * dy < radiusSquared) tex->SetPixel(i, j, color);
        }
    }
    return tex;
}

} // namespace Tessal::Common::Extensions
