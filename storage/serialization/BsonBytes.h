#pragma once
// The fields of a BSON document as stored: little-endian numbers read unchecked, and
// date-times as milliseconds since the epoch.
#include <cstdint>
#include <cstring>

#include "foundation/utilities/time/DateTime.h"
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

// Clamped to the representable years 1 to 9999, marked UTC.
inline ::DateTime FromMilliseconds(int64_t ms) {
    constexpr int64_t perMs = ::DateTime::TicksPerMillisecond;
    constexpr int64_t maxMs = (::DateTime::MaxTicks - ::DateTime::UnixEpochTicks) / perMs;
    constexpr int64_t minMs = -(::DateTime::UnixEpochTicks / perMs);
    if (ms > maxMs) return ::DateTime(::DateTime::MaxTicks, DateTimeKind::Utc);
    if (ms < minMs) return ::DateTime(0, DateTimeKind::Utc);
    return ::DateTime(::DateTime::UnixEpochTicks + ms * perMs, DateTimeKind::Utc);
}

} // namespace Tessal::Common::Serialization::Parsing::BsonBytes
