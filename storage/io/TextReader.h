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
// returned. A leading UTF-8 byte-order mark is skipped.
class StreamReader : public TextReader {
public:
    explicit StreamReader(Stream& stream, size_t bufferSize = 4096);
    int32_t Peek() override;
    int32_t Read() override;

private:
    bool Fill(size_t needed);
    Stream& m_stream;
    std::vector<uint8_t> m_buffer;
    size_t m_start = 0;
    size_t m_end = 0;
    size_t m_bufferSize;
    bool m_checkedBom = false;
    bool m_atEnd = false;
};

} // namespace Tessal::Common::Utility
