#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "storage/io/Stream.h"

// Little-endian binary reader over a stream it does not own. Every read takes
// exactly the bytes it needs or fails with EndOfStreamException.
namespace Tessal::Common::Utility {

class BinaryReader {
public:
    explicit BinaryReader(Stream& stream) : m_stream(stream) {}
    Stream& BaseStream() const { return m_stream; }

    uint8_t ReadByte();
    bool ReadBoolean() { return ReadByte() != 0; }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadLittleEndian(2)); }
    uint16_t ReadUInt16() { return static_cast<uint16_t>(ReadLittleEndian(2)); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadLittleEndian(4)); }
    uint32_t ReadUInt32() { return static_cast<uint32_t>(ReadLittleEndian(4)); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadLittleEndian(8)); }
    uint64_t ReadUInt64() { return ReadLittleEndian(8); }
    double ReadDouble();
    float ReadSingle();
    // Exactly `count` bytes into `out`.
    void ReadExactly(uint8_t* out, size_t count);
    std::vector<uint8_t> ReadBytes(size_t count);
    // A 7-bit-prefixed UTF-8 text; the length must fit the bytes that remain when
    // the stream can tell.
    std::string ReadString();
    int32_t Read7BitEncodedInt();

private:
    uint64_t ReadLittleEndian(int bytes);
    Stream& m_stream;
};

} // namespace Tessal::Common::Utility
