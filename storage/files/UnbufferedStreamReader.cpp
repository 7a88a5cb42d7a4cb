/*
 * Decodes one character at a time straight from the stream, keeping look-ahead to a single
 * character or byte. Peek and Read both go through ReadCharacter, which picks the decoder by
 * encoding and reports the bytes it took. A seekable stream is moved back after looking ahead; on
 * others m_peekedCharacter and m_putBack carry what was taken too early.
 */
#include "storage/files/UnbufferedStreamReader.h"

#include "storage/io/Utf8.h"

#include <utility>

namespace Tessal::Common::Utility {

UnbufferedStreamReader::UnbufferedStreamReader(Stream& inputStream, TextEncoding encoding)
    : m_stream(inputStream), m_encoding(encoding), m_readerCanPeek(inputStream.CanSeek()) {}

int32_t UnbufferedStreamReader::NextByte() {
    // A held byte is handed out once and cleared, ahead of anything new from the stream.
    if (m_putBack >= 0) return std::exchange(m_putBack, -1);
    return m_stream.ReadByte();
}

void UnbufferedStreamReader::PutBack(uint8_t byte) {
    if (m_readerCanPeek)
        m_stream.Seek(-1, SeekOrigin::Current);
    else
        m_putBack = byte;
}

// A broken sequence ends before the byte that broke it, which starts the next
// character, as Utf8::Decode reads text in memory.
int32_t UnbufferedStreamReader::ReadUtf8(int32_t& bytesUsed) {
    int32_t lead = NextByte();
    if (lead < 0) return -1;
    bytesUsed = 1;
    int length = Utf8::SequenceLength(static_cast<uint8_t>(lead));
    // A lead byte of 0x80 or more with length 1 starts no valid sequence and becomes one
    // replacement character.
    if (length == 1) return lead < 0x80 ? lead : static_cast<int32_t>(Utf8::kReplacement);
    uint8_t bytes[4] = {static_cast<uint8_t>(lead)};
    for (int i = 1; i < length; ++i) {
        int32_t next = NextByte();
        if (next < 0) return static_cast<int32_t>(Utf8::kReplacement);
        if (!Utf8::ContinuesSequence(bytes[0], i, static_cast<uint8_t>(next))) {
            // For E2 41, the 41 is given back and not counted in bytesUsed: the result is one
            // replacement character for one byte, and the next read gives 'A'.
            PutBack(static_cast<uint8_t>(next));
            return static_cast<int32_t>(Utf8::kReplacement);
        }
        ++bytesUsed;
        bytes[i] = static_cast<uint8_t>(next);
    }
    return static_cast<int32_t>(Utf8::DecodeSequence(bytes, length));
}

int32_t UnbufferedStreamReader::ReadUtf16(int32_t& bytesUsed) {
    auto unit = [&]() -> int32_t {
        int32_t lo = m_stream.ReadByte();
        if (lo < 0) return -1;
        int32_t hi = m_stream.ReadByte();
        // An odd byte at the end counts as one byte and yields the replacement character.
        bytesUsed += hi < 0 ? 1 : 2;
        if (hi < 0) return static_cast<int32_t>(Utf8::kReplacement);
        return lo | (hi << 8);
    };
    bytesUsed = 0;
    int32_t first = unit();
    if (first < 0 || first < 0xD800 || first > 0xDFFF) return first;
    if (first >= 0xDC00) return static_cast<int32_t>(Utf8::kReplacement);
    int32_t second = unit();
    if (second < 0xDC00 || second > 0xDFFF) return static_cast<int32_t>(Utf8::kReplacement);
    // The pair D83D DE00 combines to U+1F600, with bytesUsed at 4.
    return Utf8::CombineSurrogates(first, second);
}

int32_t UnbufferedStreamReader::ReadCharacter(int32_t& bytesUsed) {
    bytesUsed = 0;
    switch (m_encoding) {
    case TextEncoding::Unicode:
        return ReadUtf16(bytesUsed);
    case TextEncoding::ASCII: {
        int32_t b = m_stream.ReadByte();
        if (b < 0) return -1;
        bytesUsed = 1;
        return b < 0x80 ? b : '?';
    }
    case TextEncoding::UTF8:
    default:
        return ReadUtf8(bytesUsed);
    }
}

int32_t UnbufferedStreamReader::Peek() {
    if (m_hasPeeked) return m_peekedCharacter;
    int32_t used = 0;
    if (m_readerCanPeek) {
        int32_t c = ReadCharacter(used);
        // Steps back over just the counted bytes, since PutBack has already returned a byte that
        // broke a sequence. At the end nothing was used, so no seek is made.
        if (used > 0) m_stream.Seek(-used, SeekOrigin::Current);
        return c;
    }
    m_peekedCharacter = ReadCharacter(used);
    // The end, -1, is held like a character, and the next Read returns it without touching the
    // stream.
    m_hasPeeked = true;
    return m_peekedCharacter;
}

int32_t UnbufferedStreamReader::Read() {
    if (m_hasPeeked) {
        m_hasPeeked = false;
        return m_peekedCharacter;
    }
    int32_t used = 0;
    return ReadCharacter(used);
}

void UnbufferedStreamReader::Dispose() {
    m_stream.Dispose();
}

} // namespace Tessal::Common::Utility
