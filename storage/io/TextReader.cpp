#include "storage/io/TextReader.h"

#include <cstring>

#include "storage/io/Utf8.h"

namespace Tessal::Common::Utility {

std::optional<std::string> TextReader::ReadLine() {
    int32_t c = Read();
    if (c < 0) return std::nullopt;
    std::string line;
    while (c >= 0) {
        if (c == '\n') break;
        if (c == '\r') {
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
    size_t index = m_index;
    return static_cast<int32_t>(Utf8::Decode(m_text, index));
}

int32_t StringReader::Read() {
    if (m_index >= m_text.size()) return -1;
    return static_cast<int32_t>(Utf8::Decode(m_text, m_index));
}

StreamReader::StreamReader(Stream& stream, size_t bufferSize)
    : m_stream(stream), m_bufferSize(bufferSize < 16 ? 16 : bufferSize) {}

// Makes at least `needed` bytes available unless the stream ends first.
bool StreamReader::Fill(size_t needed) {
    while (m_end - m_start < needed && !m_atEnd) {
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
    if (!m_checkedBom && (m_end - m_start >= 3 || m_atEnd)) {
        m_checkedBom = true;
        if (m_end - m_start >= 3 && std::memcmp(m_buffer.data() + m_start, "\xEF\xBB\xBF", 3) == 0) m_start += 3;
        return Fill(needed);
    }
    return m_end - m_start >= needed;
}

int32_t StreamReader::Peek() {
    if (!Fill(4) && m_start == m_end) return -1;
    std::string_view view(reinterpret_cast<const char*>(m_buffer.data()) + m_start, m_end - m_start);
    size_t index = 0;
    return static_cast<int32_t>(Utf8::Decode(view, index));
}

int32_t StreamReader::Read() {
    if (!Fill(4) && m_start == m_end) return -1;
    std::string_view view(reinterpret_cast<const char*>(m_buffer.data()) + m_start, m_end - m_start);
    size_t index = 0;
    char32_t c = Utf8::Decode(view, index);
    m_start += index;
    return static_cast<int32_t>(c);
}

} // namespace Tessal::Common::Utility
