/*
 * Writes and reads signed compressed blocks. Compress builds the header and deflates behind it in
 * the same buffer; Decompress walks the header with HeaderReader, checks signature and length, and
 * hands the rest to InflateExactly. The two sides must change together, since nothing in the block
 * names a format version.
 */
#include "storage/util/CompressionExtensions.h"

#include "foundation/logging/SDebug.h"
#include "storage/Exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Tessal {

using Common::Utility::EndOfStreamException;
using Common::Utility::IOException;

namespace {

// Seven bits per byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
// 0x02.
void Write7BitLength(std::vector<uint8_t>& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Reads the header fields of a block, never past its end.
class HeaderReader {
public:
    explicit HeaderReader(std::span<const uint8_t> data) : m_data(data) {}

    // Undoes Write7BitLength: 0xAC 0x02 gives 0x2C + (2 << 7) = 300, and that many bytes follow as
    // text.
    std::string ReadText() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = ReadByte();
            // A fifth byte carries the top four bits only; more would be cut off.
            if (shift > 28 || (shift == 28 && b > 0x0F))
                throw IOException("Too many bytes in what should have been a 7-bit encoded length.");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            throw IOException("Invalid text length in block header.");
        // Tested before the string is built, so a false length neither allocates nor reads past
        // the block.
        if (length > Remaining()) throw EndOfStreamException();
        std::string text(reinterpret_cast<const char*>(m_data.data() + m_pos), length);
        m_pos += length;
        return text;
    }

    int32_t ReadInt32() {
        if (Remaining() < 4) throw EndOfStreamException();
        // Put together as unsigned, lowest byte first, so that the shift by 24 cannot run into a
        // sign bit. Bytes 00 02 00 00 give 512.
        uint32_t v = static_cast<uint32_t>(m_data[m_pos]) | static_cast<uint32_t>(m_data[m_pos + 1]) << 8 |
                     static_cast<uint32_t>(m_data[m_pos + 2]) << 16 | static_cast<uint32_t>(m_data[m_pos + 3]) << 24;
        m_pos += 4;
        return static_cast<int32_t>(v);
    }

    // What follows the header fields read so far; it shares the caller's memory.
    std::span<const uint8_t> Rest() const { return m_data.subspan(m_pos); }

private:
    uint8_t ReadByte() {
        if (Remaining() < 1) throw EndOfStreamException();
        return m_data[m_pos++];
    }
    size_t Remaining() const { return m_data.size() - m_pos; }

    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
};

// Frees the zlib state on every way out of InflateExactly, including the throws. It cannot be
// copied, as two copies would end the same state twice.
struct InflateStream {
    z_stream z{};
    InflateStream() {
        // Negative window bits select raw deflate, matching what Compress writes.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw IOException("Could not start inflating.");
    }
    ~InflateStream() { inflateEnd(&z); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
};

// Deflate spends at least two bits on every 258 bytes it produces (one length and
// one distance code of a bit each), so n input bytes inflate to at most this.
constexpr uint64_t kMaxInflateRatio = 258 * 8 / 2;

// Inflates exactly `length` bytes; a stream that ends early, runs longer or leaves
// input behind is damaged. The output grows as inflate produces it, so a declared
// length the input cannot reach costs nothing.
std::vector<uint8_t> InflateExactly(std::span<const uint8_t> input, size_t length) {
    // With the ratio of 1032, 10 input bytes can give at most 10320; a larger declared length is
    // refused before any output is allocated.
    if (length > 0 && static_cast<uint64_t>(length) > input.size() * kMaxInflateRatio)
        throw IOException("Compressed data ends before its declared length.");
    InflateStream stream;
    z_stream& z = stream.z;
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    // Starts at the larger of 64 KiB and four times the input, capped at the declared length. 10
    // KB of input declaring 1 MB starts with 64 KiB.
    std::vector<uint8_t> out(std::min<size_t>(length, std::max<size_t>(64 * 1024, input.size() * 4)));
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    uint8_t overflow = 0;
    bool usingOverflow = false;
    for (;;) {
        // Also true on the first pass when the length is 0, which leads straight to the overflow
        // byte.
        if (z.avail_out == 0) {
            if (usingOverflow) throw IOException("Compressed data is longer than its declared length.");
            if (out.size() < length) {
                const size_t done = out.size();
                out.resize(std::min(length, done * 2));
                // The resize may have moved the buffer, so the output pointer is set again behind
                // the bytes already written.
                z.next_out = out.data() + done;
                z.avail_out = static_cast<uInt>(out.size() - done);
            } else {
                // The declared length is full, but inflate may still have to read the end marker.
                // One spare byte gives it room to do so and shows whether the stream holds more
                // data than declared.
                z.next_out = &overflow;
                z.avail_out = 1;
                usingOverflow = true;
            }
        }
        int rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        if (rc == Z_OK) continue;
        // With room left for output, no progress means the input ran out.
        if (rc == Z_BUF_ERROR) throw IOException("Compressed data ends before its declared length.");
        // Damaged data and a stream asking for a preset dictionary end here; zlib may leave msg
        // null.
        throw IOException(std::string("Compressed data is damaged: ") + (z.msg ? z.msg : "inflate error"));
    }
    // The extra byte can be written in the same call that reaches the end, which the check inside
    // the loop does not see.
    if (usingOverflow && z.avail_out == 0) throw IOException("Compressed data is longer than its declared length.");
    if (z.total_out != length) throw IOException("Compressed data ends before its declared length.");
    if (z.avail_in != 0) throw IOException("Unexpected data after the compressed stream.");
    return out;
}

} // namespace

std::vector<uint8_t> CompressionExtensions::Compress(std::span<const uint8_t> source, std::string_view signature) {
    // The header stores the length as a signed 32-bit value, and Decompress refuses a negative
    // one.
    if (source.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw IOException("Data too large for a compressed block.");
    std::vector<uint8_t> out;
    Write7BitLength(out, static_cast<uint32_t>(signature.size()));
    out.insert(out.end(), signature.begin(), signature.end());
    auto length = static_cast<uint32_t>(source.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(length >> (8 * i)));

    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw IOException("Could not start deflating.");
    size_t header = out.size();
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete.
    // The spare room is cut off at the end.
    out.resize(header + deflateBound(&z, static_cast<uLong>(source.size())));
    z.next_in = const_cast<Bytef*>(source.data());
    z.avail_in = static_cast<uInt>(source.size());
    z.next_out = out.data() + header;
    z.avail_out = static_cast<uInt>(out.size() - header);
    int rc = deflate(&z, Z_FINISH);
    size_t produced = z.total_out;
    // Ends the state before the result is checked, so a failure does not leak it.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw IOException("Deflating failed.");
    out.resize(header + produced);
    return out;
}

std::vector<uint8_t> CompressionExtensions::Decompress(std::span<const uint8_t> source,
                                                       std::string_view expectedSignature,
                                                       int32_t maxUncompressedLength) {
    HeaderReader reader(source);
    // Read even when any signature is accepted, because the length field starts where the text
    // ends.
    std::string signature = reader.ReadText();
    if (!expectedSignature.empty() && signature != expectedSignature)
        throw IOException("Invalid file signature: " + signature);
    int32_t length = reader.ReadInt32();
    // Must come before the cast to size_t, which would turn a negative length into a huge one.
    if (length < 0) throw IOException("Invalid uncompressed length: " + std::to_string(length));
    if (length > maxUncompressedLength)
        throw IOException("Uncompressed length " + std::to_string(length) + " exceeds the limit of " +
                          std::to_string(maxUncompressedLength));
    return InflateExactly(reader.Rest(), static_cast<size_t>(length));
}

void CompressionExtensions::LogError(std::string_view message) {
    SDebug::LogError(std::string(DEBUG_TAG) + std::string(message));
}

} // namespace Tessal
