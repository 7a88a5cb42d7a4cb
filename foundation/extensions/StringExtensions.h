#pragma once
#include "engine/scene/Object.h"
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>

#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Text comparison modes. Culture-aware modes compare like the invariant ones:
// texts are UTF-8 and case is folded for ASCII letters only.
enum class StringComparison : int32_t {
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};

// Whether a split keeps the empty pieces between adjacent separators and at the ends.
enum class StringSplitOptions : int32_t {
    None = 0,
    RemoveEmptyEntries = 1,
};

// Composite formatting ("{0}", "{1,-8}", "{0:n0}", "{0:0.#}") and value-to-text
// conversion in the invariant culture, shared by the log facades and the string
// extensions. Numbers follow the usual standard specs (D, N, F, G, R, X, E, P) and
// custom patterns of 0, #, '.', ',' and literals; other values ignore the format text.
namespace Tessal::Common::Extensions {

// The platform's line break: the phones and the headless build all use LF.
inline constexpr std::string_view kNewLine = "\n";

namespace detail {
void AppendSigned(std::string& out, int64_t value, std::string_view spec, int byteWidth);
void AppendUnsigned(std::string& out, uint64_t value, std::string_view spec, int byteWidth);
void AppendFloating(std::string& out, double value, bool single, std::string_view spec);
void AppendObjectName(std::string& out, const engine::Object* object);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace detail

// Appends the invariant text of a value; null texts and objects append nothing.
template <class T>
void AppendFormatted(std::string& out, const T& value, std::string_view spec = {}) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<U, char>) {
        out += value;
    } else if constexpr (std::is_enum_v<U>) {
        const char* name = nullptr;
        if constexpr (boost::describe::has_describe_enumerators<U>::value) {
            if (spec.empty() || spec == "G" || spec == "g") name = boost::describe::enum_to_string(value, nullptr);
        }
        if (name)
            out += name;
        else
            AppendFormatted(out, static_cast<std::underlying_type_t<U>>(value), spec == "G" || spec == "g" ? "" : spec);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        detail::AppendSigned(out, value, spec, sizeof(U));
    } else if constexpr (std::is_integral_v<U>) {
        detail::AppendUnsigned(out, value, spec, sizeof(U));
    } else if constexpr (std::is_floating_point_v<U>) {
        detail::AppendFloating(out, static_cast<double>(value), std::is_same_v<U, float>, spec);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        if (value) out += value;
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (detail::IsOptional<U>::value) {
        if (value) AppendFormatted(out, *value, spec);
    } else if constexpr (std::is_pointer_v<U> &&
                         std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<U>>>) {
        detail::AppendObjectName(out, value);
    } else if constexpr (std::is_base_of_v<std::exception, U>) {
        out += value.what();
    } else if constexpr (requires { value.ToString(); }) {
        out += value.ToString();
    } else if constexpr (requires(std::ostream & os) { os << value; }) {
        std::ostringstream stream;
        stream << value;
        out += stream.str();
    } else {
        static_assert(sizeof(U) == 0, "no text form for this argument type");
    }
}

// A format text given first; excludes nullptr so that a null context object picks
// the overloads that take a context.
template <class F>
concept FormatText = std::is_convertible_v<const F&, std::string_view> && !std::is_null_pointer_v<F>;

// A type-erased reference to one argument; lives only for one formatting call.
struct FormatArg {
    const void* value;
    void (*append)(std::string& out, const void* value, std::string_view spec);
};

template <class T>
FormatArg MakeFormatArg(const T& value) {
    return FormatArg{&value, [](std::string& out, const void* v, std::string_view spec) {
                         AppendFormatted(out, *static_cast<const T*>(v), spec);
                     }};
}

// Appends the format with its placeholders replaced. Lenient (strict = false): a
// placeholder that is malformed or has no argument is written as it stands, for logs.
// Strict: those throw std::invalid_argument.
void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args, bool strict);
// The same over arguments that are already text: specs are ignored, alignment applies.
void AppendCompositeText(std::string& out, std::string_view format, std::span<const std::string> args);
// The format spec of the first placeholder of argument index ("" when none has one).
std::string_view FindFormatSpec(std::string_view format, size_t index);

class StringExtensions {
public:
    // Composite formatting; throws std::invalid_argument for a malformed format or a
    // placeholder without its argument.
    template <class... A>
    static std::string Format(std::string_view str, const A&... args) {
        const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{nullptr, nullptr}};
        std::string out;
        AppendComposite(out, str, std::span<const FormatArg>(list, sizeof...(A)), true);
        return out;
    }
    template <class... A>
    static std::string Populate(std::string_view str, const A&... args) {
        return Format(str, args...);
    }

    static bool IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }
    static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
    static bool IsNullOrEmpty(const std::string& str) { return str.empty(); }
    static bool IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }
    static bool IsNullOrWhiteSpace(const char* str) {
        return str == nullptr || IsNullOrWhiteSpace(std::string_view(str));
    }
    static bool IsNullOrWhiteSpace(std::string_view str);
    static bool IsNullOrWhiteSpace(const std::string& str) { return IsNullOrWhiteSpace(std::string_view(str)); }
    static bool IsNullOrWhiteSpace(const std::optional<std::string>& str) { return !str || IsNullOrWhiteSpace(*str); }

    // Runs of U+0020 become one space, then white space of any kind is trimmed at both ends.
    static std::string FilterWhiteSpaces(const std::optional<std::string>& input);
    static std::string FilterWhiteSpaces(std::string_view input);
    static std::string FilterWhiteSpaces(const std::string& input) {
        return FilterWhiteSpaces(std::string_view(input));
    }
    static std::string FilterWhiteSpaces(const char* input) {
        return input ? FilterWhiteSpaces(std::string_view(input)) : std::string();
    }
    static std::string ToTitleCase(std::string_view str);
    static bool Contains(std::string_view haystack, std::string_view needle,
                         StringComparison comp = StringComparison::Ordinal);
    template <class Range>
    static bool IsOneOf(std::string_view needle, const Range& haystack) {
        for (const auto& item : haystack)
            if (std::string_view(item) == needle) return true;
        return false;
    }
    template <class T>
    static std::string ToLowerString(const T& obj) {
        std::string text;
        AppendFormatted(text, obj);
        return ToLowerInvariant(text);
    }
    static std::string ToYesNoString(bool value) { return value ? "Yes" : "No"; }

    // ASCII case mapping, the project's stand-in for the culture rules.
    static std::string ToLowerInvariant(std::string_view str);
    static std::string ToUpperInvariant(std::string_view str);
    static char ToLowerInvariant(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    static char ToUpperInvariant(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    static bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    // ASCII digits and letters only.
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    // Without white space (as IsWhiteSpace) at either end.
    static std::string_view Trim(std::string_view str);
    // Without any of `characters` at either end.
    static std::string_view Trim(std::string_view str, std::string_view characters);
    // The pieces between separators, viewing `str`: n separators give n + 1 pieces (an
    // empty text is one empty piece) unless RemoveEmptyEntries drops the empty ones.
    static std::vector<std::string_view> Split(std::string_view str, char separator,
                                               StringSplitOptions options = StringSplitOptions::None);
    // At each occurrence of the separator text; an empty separator never matches.
    static std::vector<std::string_view> Split(std::string_view str, std::string_view separator,
                                               StringSplitOptions options = StringSplitOptions::None);
    // At each of the separator characters.
    static std::vector<std::string_view> SplitAny(std::string_view str, std::string_view separators,
                                                  StringSplitOptions options = StringSplitOptions::None);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace Tessal::Common::Extensions
