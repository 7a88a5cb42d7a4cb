#pragma once
#include "foundation/utilities/time/DateTime.h"

namespace Tessal::Common::Serialization::Parsing {

struct BsonConstants {
    // Date-times travel as milliseconds since this instant.
    static ::DateTime epoch() { return ::DateTime(::DateTime::UnixEpochTicks, DateTimeKind::Utc); }
    // Documents nested deeper than this are refused on reading.
    static constexpr int kMaxDepth = 100;
};

} // namespace Tessal::Common::Serialization::Parsing
