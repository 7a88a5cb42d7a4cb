#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/io/Stream.h"

// Character readers. A character is one Unicode code point (returned as int32_t,
// -1 at the end of the text); the sources are UTF-8 and invalid bytes read as
// U+FFFD.
namespace Tessal::Common::Utility {

class TextReader {
public:
    virtual ~TextReader() = default;
    // The next character without consuming it, or -1.
    virtual int32_t Peek() = 0;
    // The next character, or -1.
    virtual int32_t Read() = 0;
    // Up to a line feed, carriage return or both (not included); none at the end.
    std::optional<std::string> ReadLine();
    std::string ReadToEnd();
    virtual void Dispose() {}
};

class StringReader : public TextReader {
public:
    explicit StringReader(std::string text) : m_text(std::move(text)) {}
    int32_t Peek() override;
    int32_t Read() override;

private:
    std::string m_text;
    size_t m_index = 0;
};

// Reads a stream through a buffer, so it may take bytes beyond the characters it
// returned. A leading byte-order mark selects UTF-16 or UTF-32 (either byte order)
// and is skipped; without one the text is UTF-8.
class StreamReader : public TextReader {
public:
    explicit StreamReader(Stream& stream, size_t bufferSize = 4096);
    int32_t Peek() override;
    int32_t Read() override;

private:
    bool Fill(size_t needed);
    // One character from the buffer in the text's encoding; `length` its bytes.
    int32_t Decode(size_t& length);
    enum class Encoding : uint8_t { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
    Stream& m_stream;
    Encoding m_encoding = Encoding::Utf8;
    std::vector<uint8_t> m_buffer;
    size_t m_start = 0;
    size_t m_end = 0;
    size_t m_bufferSize;
    bool m_checkedBom = false;
    bool m_atEnd = false;
};

} // namespace Tessal::Common::Utility
