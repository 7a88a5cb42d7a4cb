#pragma once
#include <cstdint>

#include "storage/io/Stream.h"
#include "storage/io/TextReader.h"

// A text reader that takes from the stream only the bytes of the characters it
// returns, so a value can be read from a stream without consuming what follows.
// On a stream that cannot seek, Peek has to take the character from the stream
// and holds it for the next Read, and the byte that ends a broken UTF-8 sequence
// is held likewise. Slow by design: one character at a time.
namespace Tessal::Common::Utility {

enum class TextEncoding : int32_t { UTF8 = 0, Unicode = 1, ASCII = 2 }; // Unicode = UTF-16 little-endian

class UnbufferedStreamReader : public TextReader {
public:
    explicit UnbufferedStreamReader(Stream& inputStream, TextEncoding encoding = TextEncoding::UTF8);

    int32_t Peek() override;
    int32_t Read() override;
    // Disposes the decoder, which closes the stream.
    void Dispose() override;

private:
    // One character and the number of bytes it took; -1 at the end.
    int32_t ReadCharacter(int32_t& bytesUsed);
    int32_t ReadUtf8(int32_t& bytesUsed);
    int32_t ReadUtf16(int32_t& bytesUsed);
    int32_t NextByte();
    // Gives back the byte just read: the stream seeks back, or the byte is held.
    void PutBack(uint8_t byte);

    Stream& m_stream;
    TextEncoding m_encoding;
    bool m_readerCanPeek;
    bool m_hasPeeked = false;
    int32_t m_peekedCharacter = -1;
    int32_t m_putBack = -1; // a byte given back on a stream that cannot seek
};

} // namespace Tessal::Common::Utility
