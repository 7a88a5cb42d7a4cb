/*
 * Turns numbers and texts into bytes and back; the writer's and reader's methods mirror each other
 * and must change together. Integers are split and joined by shifts rather than copied from
 * memory, so the format does not depend on the machine's byte order. Reads take their bytes
 * through ReadByte or ReadExactly, where a stream that stops early becomes an
 * EndOfStreamException.
 */
#include <algorithm>
#include <cstring>

#include "storage/Exceptions.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"

namespace Tessal::Common::Utility {

// The count must lie between 0 and 8, the size of the buffer. The lowest byte goes first: 0x0102
// in two bytes is 02 01.
void BinaryWriter::WriteLittleEndian(uint64_t value, int bytes) {
    uint8_t buffer[8];
    for (int i = 0; i < bytes; ++i)
        buffer[i] = static_cast<uint8_t>(value >> (8 * i));
    m_stream.Write(std::span<const uint8_t>(buffer, static_cast<size_t>(bytes)));
}

void BinaryWriter::Write(double value) {
    uint64_t bits;
    // Copies the bit pattern, where a cast would convert the number: 1.0 becomes
    // 0x3FF0000000000000.
    std::memcpy(&bits, &value, 8);
    WriteLittleEndian(bits, 8);
}

void BinaryWriter::Write(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteLittleEndian(bits, 4);
}

void BinaryWriter::Write7BitEncodedInt(int32_t value) {
    auto v = static_cast<uint32_t>(value);
    // 300 is written as AC 02. A negative value is treated as unsigned and takes five bytes: -1 is
    // FF FF FF FF 0F.
    while (v >= 0x80) {
        m_stream.WriteByte(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    m_stream.WriteByte(static_cast<uint8_t>(v));
}

void BinaryWriter::Write(std::string_view text) {
    Write7BitEncodedInt(static_cast<int32_t>(text.size()));
    m_stream.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

uint8_t BinaryReader::ReadByte() {
    int32_t b = m_stream.ReadByte();
    if (b < 0) throw EndOfStreamException();
    return static_cast<uint8_t>(b);
}

void BinaryReader::ReadExactly(uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        // Chunks of at most 1 MiB keep the count within the int32 that Read takes.
        auto chunk = static_cast<int32_t>(std::min<size_t>(count - done, 1 << 20));
        int32_t n = m_stream.Read(std::span<uint8_t>(out + done, static_cast<size_t>(chunk)), 0, chunk);
        if (n <= 0) throw EndOfStreamException();
        done += static_cast<size_t>(n);
    }
}

std::vector<uint8_t> BinaryReader::ReadBytes(size_t count) {
    if (m_stream.CanSeek()) {
        int64_t remaining = m_stream.Length() - m_stream.Position();
        // Checked before allocating, so a damaged length cannot claim memory the stream could not
        // fill. A position past the end makes the remainder negative.
        if (remaining < 0 || static_cast<uint64_t>(remaining) < count) throw EndOfStreamException();
        std::vector<uint8_t> bytes(count);
        ReadExactly(bytes.data(), count);
        return bytes;
    }
    // A stream that cannot tell its length: the buffer grows with the bytes that
    // arrive, so a declared length far beyond them costs nothing.
    constexpr size_t kChunk = 64 * 1024;
    std::vector<uint8_t> bytes;
    while (bytes.size() < count) {
        const size_t done = bytes.size();
        bytes.resize(done + std::min(count - done, kChunk));
        ReadExactly(bytes.data() + done, bytes.size() - done);
    }
    return bytes;
}

uint64_t BinaryReader::ReadLittleEndian(int bytes) {
    uint8_t buffer[8];
    ReadExactly(buffer, static_cast<size_t>(bytes));
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(buffer[i]) << (8 * i);
    return value;
}

double BinaryReader::ReadDouble() {
    uint64_t bits = ReadLittleEndian(8);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

float BinaryReader::ReadSingle() {
    auto bits = static_cast<uint32_t>(ReadLittleEndian(4));
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

int32_t BinaryReader::Read7BitEncodedInt() {
    uint32_t result = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t b = ReadByte();
        // Four groups fill 28 bits, so the fifth byte may add just 4 more; anything above 0x0F
        // would overflow 32 bits or announce a sixth byte.
        if (shift == 28 && b > 0x0F)
            throw IOException("Too many bytes in what should have been a 7-bit encoded integer.");
        // AC 02 adds 44, then 2 << 7 = 256, giving 300.
        result |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return static_cast<int32_t>(result);
    }
    throw IOException("Too many bytes in what should have been a 7-bit encoded integer.");
}

std::string BinaryReader::ReadString() {
    int32_t length = Read7BitEncodedInt();
    // Five groups can set the sign bit. A negative length must stop here, since as a size_t it
    // would become a huge count.
    if (length < 0) throw IOException("Invalid string length " + std::to_string(length) + ".");
    std::vector<uint8_t> bytes = ReadBytes(static_cast<size_t>(length));
    return std::string(bytes.begin(), bytes.end());
}

} // namespace Tessal::Common::Utility
