#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "foundation/Event.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/TimeSpan.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The usual way events are raised (SafeInvoke), line-ending normalisation, hex
// colours, the time-span and count texts shown to the player, enum parsing with a
// default and a disc drawn into a texture. Stateless apart from the localized-text
// source; any thread.
namespace Tessal::Common::Extensions {

class MiscExtensions {
public:
    // Raises the event on the caller's thread, subscribers in subscription order.
    // A subscriber's exception is not caught: it reaches the caller and skips the
    // later subscribers. Handlers added during the raise first run on the next one;
    // a handler disconnected during the raise is not called afterwards, since its
    // owner may already be gone.
    template <class... Args, class... Given>
    static void SafeInvoke(const Event<Args...>& action, Given&&... arguments) {
        action.Invoke(std::forward<Given>(arguments)...);
    }
    // Calls the callback unless it is empty.
    template <class... Args, class... Given>
    static void SafeInvoke(const std::function<void(Args...)>& action, Given&&... arguments) {
        if (action) action(std::forward<Given>(arguments)...);
    }
    // The function's result, or T's default when it is empty.
    template <class T>
    requires(!std::is_void_v<T>) static T SafeInvoke(const std::function<T()>& f) { return f ? f() : T{}; }

    // Every CR LF, lone CR and LF becomes `newline`, once each.
    static std::string UnifyNewlines(std::string_view content, std::string_view newline);
    static std::string UnifyNewlines(std::string_view content) { return UnifyNewlines(content, kNewLine); }

    // "#RRGGBB" (any '#' at either end ignored, later characters too); on failure the
    // colour becomes opaque white and the result is false. Null fails.
    static bool TryParseHexToColor(std::string_view hexString, engine::Color& color);
    static bool TryParseHexToColor(const char* hexString, engine::Color& color);
    // As above, with "RRGGBBAA" giving alpha; bad text throws std::invalid_argument.
    static engine::Color ToColor(std::string_view s);
    // "#FF8000": alpha is not written; float channels are clamped and truncated to bytes.
    static std::string ToHex(const engine::Color& color);
    static std::string ToHex(const engine::Color32& color);
    // "[FF8000]", the widget toolkit's inline colour tag.
    static std::string ToUIHex(const engine::Color& color);
    static std::string ToUIHex(const engine::Color32& color);
    static engine::Color WithAlpha(const engine::Color& c, float a) { return {c.r, c.g, c.b, a}; }
    // Divides red, green and blue by the largest of them; alpha unchanged.
    static engine::Color NormalizeRGB(const engine::Color& color);
    // The float-to-byte channel conversion of the colour texts: clamp, x255, truncate.
    static engine::Color32 ToColor32(const engine::Color& color);

    // The localization subsystem registers its text lookup here; until then the keys
    // themselves are shown.
    using LocalizedTextLookup = std::function<std::string(std::string_view key)>;
    static void SetLocalizedTextLookup(LocalizedTextLookup lookup);
    // The key's text through that lookup; the key itself while none is registered.
    static std::string GetLocalizedText(std::string_view key);

    // Two localized short units: "2d 5h", "1h 0m", "59m 59s", "42s", "0s".
    static std::string NicifyTimeString(TimeSpan ts);
    // "26:03:07": whole hours (past 23 too), minutes, seconds.
    static std::string NicifyTimeStringOrvaneStyle(TimeSpan ts);
    // "9999", "12.3k" from 10,000, "2.5M" from 1,000,000; negative numbers unabbreviated.
    static std::string FormatSI(int32_t num);

    // The member named exactly (case-sensitive) by the text, else the default.
    template <class TEnum>
    static TEnum ToEnum(std::string_view strEnumValue, TEnum defaultValue) {
        TEnum result = defaultValue;
        bool found = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<TEnum>>([&](auto member) {
            if (!found && strEnumValue == member.name) {
                result = member.value;
                found = true;
            }
        });
        return result;
    }
    template <class TEnum>
    static TEnum ToEnum(const char* strEnumValue, TEnum defaultValue) {
        return strEnumValue ? ToEnum(std::string_view(strEnumValue), defaultValue) : defaultValue;
    }

    // Every pixel (i, j) strictly within r of (x, y) takes the colour; returns tex.
    // Only the pixel data changes: uploading it is the caller's business.
    static engine::Texture2D* Circle(engine::Texture2D* tex, int32_t x, int32_t y, int32_t r,
                                     const engine::Color& color);
};

} // namespace Tessal::Common::Extensions
