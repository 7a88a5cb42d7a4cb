/*
 * Collects text in memory and passes it to the stream when the buffer reaches its size, on Flush
 * and on destruction, so the stream must outlive the writer.
 */
#include "storage/io/TextWriter.h"

namespace Tessal::Common::Utility {

StreamWriter::~StreamWriter() {
    try {
        Drain();
    } catch (...) {
        // A destructor cannot report; callers that care call Flush.
    }
}

void StreamWriter::Write(std::string_view text) {
    m_buffer.append(text);
    if (m_buffer.size() >= m_bufferSize) Drain();
}

void StreamWriter::Write(char c) {
    m_buffer.push_back(c);
    if (m_buffer.size() >= m_bufferSize) Drain();
}

void StreamWriter::Drain() {
    if (m_buffer.empty()) return;
    // The buffer is emptied first, so text whose write throws is dropped and not sent again by the
    // destructor.
    std::string pending = std::move(m_buffer);
    m_buffer.clear();
    m_stream.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(pending.data()), pending.size()));
}

void StreamWriter::Flush() {
    Drain();
    m_stream.Flush();
}

} // namespace Tessal::Common::Utility
