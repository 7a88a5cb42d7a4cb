/*
 * Turns HTTP body bytes into readable text, a hex dump or inflated data. For text, the
 * Content-Type header picks a charset, Decode converts the bytes to UTF-8, and the result is
 * measured and cut by code points, not bytes. PrintableContent chooses between text and hex.
 * Inflation runs through GzipInflater, whose Step calls share one zlib stream and one output
 * buffer until the last gzip member ends; Take then hands the output over, while damaged input
 * ends the stream and throws.
 */
#include "backend/http/protocol/Util.h"

#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"

#include <zlib.h>

#include <limits>

#include <algorithm>
#include <string_view>

namespace Tessal::Common::HTTP::Internal {

using Extensions::StringExtensions;

namespace {

enum class Charset { Utf8, Ascii, Latin1, Utf16LE, Utf16BE };

// The value may be padded, quoted and in any letter case: a quoted UTF-16 is reduced to utf-16 and
// read as little-endian.
Charset CharsetOf(const Headers& headers) {
    auto name = headers.contentType().GetParameter("charset");
    if (!name) return Charset::Utf8;
    std::string_view text = StringExtensions::Trim(*name);
    // The length test keeps a lone quote, which is both front and back, from making size() - 2
    // wrap around.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    std::string lower = StringExtensions::ToLowerInvariant(text);
    if (lower == "us-ascii" || lower == "ascii") return Charset::Ascii;
    if (lower == "iso-8859-1" || lower == "latin1" || lower == "iso_8859-1" || lower == "l1") return Charset::Latin1;
    if (lower == "utf-16" || lower == "utf-16le" || lower == "unicode") return Charset::Utf16LE;
    if (lower == "utf-16be") return Charset::Utf16BE;
    return Charset::Utf8;
}

std::string Decode(std::span<const uint8_t> bytes, Charset charset) {
    std::string text;
    switch (charset) {
    case Charset::Ascii:
    case Charset::Latin1:
        // ISO-8859-1 byte values equal their code points, so 0xE9 becomes U+00E9; under US-ASCII
        // the same byte is out of range and becomes the replacement character.
        for (uint8_t c : bytes)
            Utility::Utf8::Append(text, charset == Charset::Latin1 || c < 0x80 ? static_cast<char32_t>(c)
                                                                               : Utility::Utf8::kReplacement);
        return text;
    case Charset::Utf16LE:
    case Charset::Utf16BE: {
        std::u16string units;
        // Takes whole pairs only: 5 bytes give 2 units. The bytes 41 00 are U+0041 in
        // little-endian order and U+4100 in big-endian.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            bool little = charset == Charset::Utf16LE;
            units += static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]);
        }
        // The byte order mark is no part of the text; left in, it would count as a character
        // against maxChars.
        if (!units.empty() && units.front() == u'\xFEFF') units.erase(0, 1);
        std::string decoded = Utility::Utf8::FromUtf16(units);
        // A last byte that makes no whole unit still stands for a character.
        if (bytes.size() % 2 != 0) Utility::Utf8::Append(decoded, Utility::Utf8::kReplacement);
        return decoded;
    }
    case Charset::Utf8:
        break;
    }
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    // CountChars and OffsetOfChar step from lead byte to lead byte and rely on valid UTF-8, so the
    // raw body goes through Sanitize first.
    return Utility::Utf8::Sanitize(raw);
}

// Code points of valid UTF-8 text, and the byte offset after the first `count`.
size_t CountChars(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count)
        i += static_cast<size_t>(Utility::Utf8::SequenceLength(static_cast<uint8_t>(text[i])));
    return count;
}
// Gives a cut position between characters: for "a", U+00E9, "b" (1 + 2 + 1 bytes) a count of 2
// gives offset 3. A count beyond the text gives its size.
size_t OffsetOfChar(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n)
        i += static_cast<size_t>(Utility::Utf8::SequenceLength(static_cast<uint8_t>(text[i])));
    return std::min(i, text.size());
}

} // namespace

int32_t Util::ConvertTimeoutToMilliseconds(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, gives 0 too.
    if (!(seconds > 0)) return 0;
    double ms = static_cast<double>(seconds) * 1000.0;
    // Capped before the cast, because converting a double that int32_t cannot hold is undefined.
    if (ms >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    // 0.0004 s is 0.4 ms, which truncates to 0 and is raised to 1, so a positive time-out stays
    // distinct from none.
    return std::max(1, static_cast<int32_t>(ms));
}

bool Util::IsTextContentType(const Headers& headers) {
    const ContentType& type = headers.contentType();
    if (type.type() == "text") return true;
    return type.type() == "application" &&
           (type.subType().find("json") != std::string::npos || type.subType().find("javascript") != std::string::npos);
}

// A missing body is not printable, but an empty one is. A negative maxScan counts as 0 and scans
// nothing.
bool Util::IsPrintable(const std::optional<std::vector<uint8_t>>& bytes, int32_t maxScan) {
    if (!bytes) return false;
    size_t n = std::min(bytes->size(), static_cast<size_t>(std::max(0, maxScan)));
    for (size_t i = 0; i < n; ++i) {
        uint8_t c = (*bytes)[i];
        // Bytes of 128 and up pass, so UTF-8 text in any script still counts as printable.
        if (c < 32 && c != 9 && c != 10 && c != 13) return false;
    }
    return true;
}

std::optional<std::string> Util::ContentAsString(const std::optional<std::vector<uint8_t>>& bytes,
                                                 const Headers& headers, int32_t maxChars) {
    int32_t total = 0;
    return ContentAsString(bytes, headers, maxChars, total);
}

std::optional<std::string> Util::ContentAsString(const std::optional<std::vector<uint8_t>>& bytes,
                                                 const Headers& headers, int32_t maxChars, int32_t& totalCharCount) {
    totalCharCount = 0;
    if (!bytes) return std::nullopt;
    std::string text = Decode(*bytes, CharsetOf(headers));
    size_t count = CountChars(text);
    totalCharCount = static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
    // A negative maxChars means no cut. totalCharCount keeps the uncut length, from which
    // PrintableContent works out how much is gone.
    if (maxChars >= 0 && static_cast<size_t>(maxChars) < count) text.resize(OffsetOfChar(text, maxChars));
    return text;
}

std::string Util::ContentAsHex(std::span<const uint8_t> bytes, const Headers&, int32_t bytesPerLine, int32_t maxLines) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (bytesPerLine <= 0) bytesPerLine = 32;
    size_t perLine = static_cast<size_t>(bytesPerLine);
    // Rounds up so that a partial last line counts: 70 bytes at 32 per line need (70 + 31) / 32 =
    // 3 lines.
    size_t needed = (bytes.size() + perLine - 1) / perLine;
    // A maxLines of 0 means no limit; a negative one turns into a huge size_t and has the same
    // effect.
    size_t lines = maxLines != 0 && static_cast<size_t>(maxLines) < needed ? static_cast<size_t>(maxLines) : needed;
    std::string text;
    for (size_t line = 0; line < lines; ++line) {
        size_t start = line * perLine;
        size_t end = std::min(bytes.size(), start + perLine);
        // Writes the line's offset as eight hex digits, highest first: the second line of 32 bytes
        // starts with 00000020.
        for (int shift = 28; shift >= 0; shift -= 4)
            text += kHex[(start >> shift) & 15];
        text += ' ';
        for (size_t i = start; i < end; ++i) {
            text += kHex[bytes[i] >> 4];
            text += kHex[bytes[i] & 15];
            text += ' ';
        }
        for (size_t i = start; i < end; ++i) {
            // Control bytes become dots so that a line feed in the data cannot break the row;
            // higher bytes are shown as the code point of the same value.
            if (bytes[i] < 32)
                text += '.';
            else
                Utility::Utf8::Append(text, bytes[i]);
        }
        text += '\n';
    }
    size_t shown = std::min(bytes.size(), lines * perLine);
    // With 100 bytes, 32 per line and 2 lines, 64 are shown and the note reports 36.
    if (shown < bytes.size()) text += "\n--truncated " + std::to_string(bytes.size() - shown) + " more bytes--";
    return text;
}

std::string Util::PrintableContent(const std::optional<std::vector<uint8_t>>& bytes, const Headers& headers,
                                   int32_t maxChars, int32_t maxHexLines) {
    // A text type is taken at its word without looking at the bytes; other types need a printable
    // start. A missing body of a non-text type ends as an empty dump.
    if (!IsTextContentType(headers) && !IsPrintable(bytes, 256))
        return ContentAsHex(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>(), headers, 32,
                            maxHexLines);
    int32_t total = 0;
    std::string text = ContentAsString(bytes, headers, maxChars, total).value_or("");
    int32_t shown = static_cast<int32_t>(CountChars(text));
    // Both numbers count characters: 5000 cut to 1000 reports 4000 more.
    if (total > shown) text += "\n--truncated " + std::to_string(total - shown) + " more chars--";
    return text;
}

// `open` tells whether inflateEnd is still owed, so that it runs once for each successful
// inflateInit2.
struct GzipInflater::Stream {
    z_stream z{};
    bool open = false;
};

GzipInflater::GzipInflater(std::span<const uint8_t> data, size_t maxBytes)
    : m_data(data), m_maxBytes(maxBytes), m_stream(std::make_unique<Stream>()) {
    // avail_in is a uInt, so a longer input would be silently shortened by the cast below.
    if (data.size() > std::numeric_limits<uInt>::max())
        throw Utility::IOException("Could not unzip the body: too long");
    // Adding 16 to the window bits makes zlib accept only the gzip format, not zlib or raw deflate
    // data.
    if (inflateInit2(&m_stream->z, 16 + MAX_WBITS) != Z_OK)
        throw Utility::IOException("Could not start gzip inflation");
    m_stream->open = true;
    // zlib reads straight from the caller's bytes, so they must outlive the last Step.
    m_stream->z.next_in = const_cast<Bytef*>(data.data());
    m_stream->z.avail_in = static_cast<uInt>(data.size());
}

// Defined where Stream is complete, as the unique_ptr needs for deleting it.
GzipInflater::~GzipInflater() {
    if (m_stream->open) inflateEnd(&m_stream->z);
}

// Does not return. The partial output is dropped, so Take cannot pass on half a body after a
// failure.
void GzipInflater::Fail(const std::string& why) {
    inflateEnd(&m_stream->z);
    m_stream->open = false;
    m_out.clear();
    throw Utility::IOException("Could not unzip the body: " + why);
}

// The budget is checked before each piece of up to 16384 bytes, so a call may overshoot: 20000 can
// yield 32768. A budget of 0 makes no progress.
bool GzipInflater::Step(size_t budget) {
    if (m_done) return true;
    z_stream& z = m_stream->z;
    uint8_t piece[16384];
    const size_t start = m_out.size();
    while (m_out.size() - start < budget) {
        z.next_out = piece;
        z.avail_out = sizeof piece;
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR && z.avail_in == 0) Fail("the gzip stream is cut");
        if (result != Z_OK && result != Z_STREAM_END) Fail(z.msg ? z.msg : "damaged gzip data");
        const size_t produced = sizeof piece - z.avail_out;
        // Tested before the piece is appended, so m_out never grows beyond m_maxBytes.
        if (m_out.size() + produced > m_maxBytes)
            Fail("it inflates to more than " + std::to_string(m_maxBytes) + " bytes");
        m_out.insert(m_out.end(), piece, piece + produced);
        if (result == Z_STREAM_END) {
            // The stream ends the whole body only when no input is left; otherwise the rest must
            // open with the gzip magic bytes 1F 8B.
            if (z.avail_in == 0) {
                m_done = true;
                inflateEnd(&z);
                m_stream->open = false;
                return true;
            }
            // Another member follows, or bytes that are none.
            if (z.avail_in < 2 || z.next_in[0] != 0x1F || z.next_in[1] != 0x8B)
                Fail(std::to_string(z.avail_in) + " bytes after the last gzip member");
            // inflateReset keeps next_in and avail_in, so reading goes on right at the next member
            // and its output is appended to the same buffer.
            if (inflateReset(&z) != Z_OK) Fail("cannot read the next gzip member");
            continue;
        }
        // Input used up with room left in the piece means the end marker never came. With a full
        // piece zlib may still hold output, so the loop goes round again.
        if (z.avail_in == 0 && z.avail_out != 0) Fail("the gzip stream is cut");
    }
    return false;
}

std::vector<uint8_t> Util::UnZip(std::span<const uint8_t> data, size_t maxBytes) {
    GzipInflater inflater(data, maxBytes);
    while (!inflater.Step(std::numeric_limits<size_t>::max())) {
    }
    return inflater.Take();
}

} // namespace Tessal::Common::HTTP::Internal
