#pragma once
// The little-endian fields of a BSON document, read from its bytes unchecked.
#include <cstdint>
#include <cstring>

#include "storage/Decimal.h"

namespace Tessal::Common::Serialization::Parsing::BsonBytes {

inline uint32_t UInt32(const uint8_t* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

inline int32_t Int32(const uint8_t* at) {
    return static_cast<int32_t>(UInt32(at));
}

inline uint64_t UInt64(const uint8_t* at) {
    uint64_t v;
    std::memcpy(&v, at, 8);
    return v;
}

inline double Double(const uint8_t* at) {
    double d;
    std::memcpy(&d, at, 8);
    return d;
}

// The four words as stored; the caller decides whether they make a valid decimal.
inline storage::Decimal Decimal(const uint8_t* at) {
    storage::Decimal d;
    std::memcpy(&d.lo, at, 4);
    std::memcpy(&d.mid, at + 4, 4);
    std::memcpy(&d.hi, at + 8, 4);
    std::memcpy(&d.flags, at + 12, 4);
    return d;
}

} // namespace Tessal::Common::Serialization::Parsing::BsonBytes
