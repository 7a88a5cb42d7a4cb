#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "storage/io/Stream.h"

// Little-endian binary writer over a stream it does not own; texts are their UTF-8
// byte count in 7-bit groups followed by the bytes.
namespace Tessal::Common::Utility {

class BinaryWriter {
public:
    explicit BinaryWriter(Stream& stream) : m_stream(stream) {}
    Stream& BaseStream() const { return m_stream; }

    void Write(uint8_t value) { m_stream.WriteByte(value); }
    void Write(bool value) { m_stream.WriteByte(value ? 1 : 0); }
    void Write(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value), 4); }
    void Write(uint32_t value) { WriteLittleEndian(value, 4); }
    void Write(int64_t value) { WriteLittleEndian(static_cast<uint64_t>(value), 8); }
    void Write(uint64_t value) { WriteLittleEndian(value, 8); }
    void Write(int16_t value) { WriteLittleEndian(static_cast<uint16_t>(value), 2); }
    void Write(uint16_t value) { WriteLittleEndian(value, 2); }
    void Write(double value);
    void Write(float value);
    void Write(std::span<const uint8_t> bytes) { m_stream.Write(bytes); }
    // The 7-bit-prefixed UTF-8 text.
    void Write(std::string_view text);
    void Write7BitEncodedInt(int32_t value);
    void Flush() { m_stream.Flush(); }

private:
    void WriteLittleEndian(uint64_t value, int bytes);
    Stream& m_stream;
};

} // namespace Tessal::Common::Utility
