#pragma once
#include <string>
#include <string_view>

#include "storage/io/Stream.h"

// Character writers; text is UTF-8 and written without a byte-order mark.
namespace Tessal::Common::Utility {

class TextWriter {
public:
    virtual ~TextWriter() = default;
    virtual void Write(std::string_view text) = 0;
    virtual void Write(char c) { Write(std::string_view(&c, 1)); }
    virtual void Flush() {}
    virtual void Dispose() {}
};

class StringWriter : public TextWriter {
public:
    void Write(std::string_view text) override { m_text.append(text); }
    void Write(char c) override { m_text.push_back(c); }
    const std::string& ToString() const { return m_text; }
    std::string TakeString() { return std::move(m_text); }

private:
    std::string m_text;
};

// Buffers text and writes it to the stream on Flush (and when destroyed). The
// stream is neither flushed nor closed on destruction.
class StreamWriter : public TextWriter {
public:
    explicit StreamWriter(Stream& stream, size_t bufferSize = 4096) : m_stream(stream), m_bufferSize(bufferSize) {}
    ~StreamWriter() override;
    void Write(std::string_view text) override;
    void Write(char c) override;
    // Writes the buffered text and flushes the stream.
    void Flush() override;

private:
    void Drain();
    Stream& m_stream;
    std::string m_buffer;
    size_t m_bufferSize;
};

} // namespace Tessal::Common::Utility
