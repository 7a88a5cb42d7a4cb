/*
 * Turns UTF-8, UTF-16 or UTF-32 input into single code points and builds lines and whole texts
 * from them. Lines and whole texts are read through Peek and Read alone, so they work alike over a
 * string and a stream. For a stream, Fill tops up the buffer, then Decode takes the character at
 * its front, and only Read moves past it. The first Fill also settles the encoding, before
 * anything is decoded.
 */
#include "storage/io/TextReader.h"

#include <cstring>

#include "storage/io/Utf8.h"

namespace Tessal::Common::Utility {

std::optional<std::string> TextReader::ReadLine() {
    int32_t c = Read();
    // Only the end of the text gives none; an empty line gives an empty string, so "a\n\nb" reads
    // as "a", "", "b", then none.
    if (c < 0) return std::nullopt;
    std::string line;
    while (c >= 0) {
        if (c == '\n') break;
        if (c == '\r') {
            // The look ahead makes "\r\n" end one line, not two.
            if (Peek() == '\n') Read();
            break;
        }
        Utf8::Append(line, static_cast<char32_t>(c));
        c = Read();
    }
    return line;
}

std::string TextReader::ReadToEnd() {
    std::string text;
    for (int32_t c = Read(); c >= 0; c = Read())
        Utf8::Append(text, static_cast<char32_t>(c));
    return text;
}

int32_t StringReader::Peek() {
    if (m_index >= m_text.size()) return -1;
    // Decode advances the index it is given, so a copy keeps the character unread.
    size_t index = m_index;
    return static_cast<int32_t>(Utf8::Decode(m_text, index));
}

int32_t StringReader::Read() {
    if (m_index >= m_text.size()) return -1;
    return static_cast<int32_t>(Utf8::Decode(m_text, m_index));
}

// A size of 0 would ask for no bytes, and Fill takes a read of none as the end. The stream must
// outlive the reader.
StreamReader::StreamReader(Stream& stream, size_t bufferSize)
    : m_stream(stream), m_bufferSize(bufferSize < 16 ? 16 : bufferSize) {}

// Makes at least `needed` bytes available unless the stream ends first.
bool StreamReader::Fill(size_t needed) {
    while (m_end - m_start < needed && !m_atEnd) {
        // Unread bytes move to the front before more are read, which bounds the buffer: callers
        // ask for 4 bytes, so at most 3 are kept and the default size needs no more than 3 + 4096
        // bytes.
        if (m_start > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_start, m_end - m_start);
            m_end -= m_start;
            m_start = 0;
        }
        if (m_buffer.size() < m_end + m_bufferSize) m_buffer.resize(m_end + m_bufferSize);
        int32_t n = m_stream.Read(m_buffer, static_cast<int32_t>(m_end), static_cast<int32_t>(m_bufferSize));
        if (n <= 0)
            m_atEnd = true;
        else
            m_end += static_cast<size_t>(n);
    }
    if (!m_checkedBom && (m_end - m_start >= 4 || m_atEnd)) {
        m_checkedBom = true;
        // The UTF-32 little-endian mark begins like the UTF-16 one, so it is tested first.
        struct Mark {
            const char* bytes;
            size_t length;
            Encoding encoding;
        };
        static constexpr Mark kMarks[] = {
            {"\xFF\xFE\0\0", 4, Encoding::Utf32LE}, {"\0\0\xFE\xFF", 4, Encoding::Utf32BE},
            {"\xEF\xBB\xBF", 3, Encoding::Utf8},    {"\xFF\xFE", 2, Encoding::Utf16LE},
            {"\xFE\xFF", 2, Encoding::Utf16BE},
        };
        for (const Mark& mark : kMarks) {
            if (m_end - m_start >= mark.length &&
                std::memcmp(m_buffer.data() + m_start, mark.bytes, mark.length) == 0) {
                m_start += mark.length;
                m_encoding = mark.encoding;
                break;
            }
        }
        // Skipping a mark can leave too few bytes, as EF BB BF 41 leaves one, so the buffer is
        // filled again; the flag set above stops a second test.
        return Fill(needed);
    }
    return m_end - m_start >= needed;
}

int32_t StreamReader::Decode(size_t& length) {
    const uint8_t* p = m_buffer.data() + m_start;
    const size_t available = m_end - m_start;
    auto unit16 = [&](size_t at) -> int32_t {
        return m_encoding == Encoding::Utf16LE ? p[at] | p[at + 1] << 8 : p[at] << 8 | p[at + 1];
    };
    switch (m_encoding) {
    case Encoding::Utf8: {
        std::string_view view(reinterpret_cast<const char*>(p), available);
        size_t index = 0;
        char32_t c = Utf8::Decode(view, index);
        length = index;
        return static_cast<int32_t>(c);
    }
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        if (available < 2) {
            length = available;
            return static_cast<int32_t>(Utf8::kReplacement);
        }
        length = 2;
        int32_t first = unit16(0);
        if (first < 0xD800 || first > 0xDFFF) return first;
        // An unpaired surrogate takes 2 bytes, so the unit after it is decoded on its own. A pair
        // takes 4: D83D, DE00 gives U+1F600.
        if (first >= 0xDC00 || available < 4) return static_cast<int32_t>(Utf8::kReplacement);
        int32_t second = unit16(2);
        if (second < 0xDC00 || second > 0xDFFF) return static_cast<int32_t>(Utf8::kReplacement);
        length = 4;
        return Utf8::CombineSurrogates(first, second);
    }
    case Encoding::Utf32LE:
    case Encoding::Utf32BE:
    default: {
        // Leftover bytes are consumed as one replacement character; a length of 0 would keep Read
        // from ever reaching the end.
        if (available < 4) {
            length = available;
            return static_cast<int32_t>(Utf8::kReplacement);
        }
        length = 4;
        uint32_t c = m_encoding == Encoding::Utf32LE
                         ? p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24
                         : static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return static_cast<int32_t>(Utf8::kReplacement);
        return static_cast<int32_t>(c);
    }
    }
}

int32_t StreamReader::Peek() {
    // Four bytes hold the longest character of each encoding. Fewer may remain at the end and are
    // still decoded, so -1 needs an empty buffer.
    if (!Fill(4) && m_start == m_end) return -1;
    size_t length = 0;
    return Decode(length);
}

int32_t StreamReader::Read() {
    if (!Fill(4) && m_start == m_end) return -1;
    size_t length = 0;
    int32_t c = Decode(length);
    m_start += length;
    return c;
}

} // namespace Tessal::Common::Utility
