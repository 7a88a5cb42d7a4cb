#pragma once
#include <charconv>
#include <concepts>
#include <cstdint>
#include <locale>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Packs bytes into a signed block: the signature text (7-bit length prefix, UTF-8),
// the uncompressed length as int32 LE, then a raw deflate stream (no zlib/gzip
// header). Asset bundles are shipped this way, so the reader treats the block as
// outside input: the declared length is bounded and must match what inflates.
namespace Tessal {

class CompressionExtensions {
public:
    static constexpr std::string_view DEBUG_TAG = "[CompressionExtension]";
    // Larger than any bundle the game ships; a block declaring more is refused
    // before anything is allocated.
    static constexpr int32_t kDefaultMaxUncompressedLength = 512 * 1024 * 1024;

    static std::vector<uint8_t> Compress(std::span<const uint8_t> source, std::string_view signature);
    // An empty expectedSignature accepts any signature. Errors: IOException for a
    // signature mismatch, a bad length or damaged deflate data; EndOfStreamException
    // for a block cut inside its header.
    static std::vector<uint8_t> Decompress(std::span<const uint8_t> source, std::string_view expectedSignature,
                                           int32_t maxUncompressedLength = kDefaultMaxUncompressedLength);

    // Each element's text form followed by the separator, the last separator removed;
    // "<null>" for no collection (and for an empty optional element).
    template <class Range>
    static std::string ToContentString(const Range* collection, std::string_view separator = ", ");
    template <class Range>
    static std::string ToContentString(const Range& collection, std::string_view separator = ", ") {
        return ToContentString(&collection, separator);
    }

    static void Log(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view message);

private:
    template <class T>
    static void AppendText(std::string& out, const T& value);
};

template <class T>
void CompressionExtensions::AppendText(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        if (value.has_value())
            AppendText(out, *value);
        else
            out += "<null>";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    } else {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << value;
        out += text.str();
    }
}

template <class Range>
std::string CompressionExtensions::ToContentString(const Range* collection, std::string_view separator) {
    if (collection == nullptr) return "<null>";
    std::string out;
    for (const auto& element : *collection) {
        AppendText(out, element);
        out += separator;
    }
    if (!out.empty()) out.resize(out.size() - separator.size());
    return out;
}

} // namespace Tessal
