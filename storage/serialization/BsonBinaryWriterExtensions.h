#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/io/BinaryWriter.h"
#include "storage/serialization/ConversionHelper.h"

// Writes a value as one BSON document. The format is the published BSON subset
// with two codes of this system's own: 0x11 carries unsigned 64-bit integers and
// 0x13 a 128-bit decimal in the platform layout (see storage/Decimal.h); GUIDs are
// binary subtype 0x04 in the platform byte order, date-times milliseconds since
// 1970 UTC, truncated toward zero.
//
// Every document is encoded in memory, its lengths filled in there, and handed to
// the stream in one write: the same bytes whether the stream can seek or not, and a
// write that fails leaves the stream as it was.
namespace Tessal::Common::Serialization::Parsing {

class BsonBinaryWriterExtensions {
public:
    // Raises NotSupportedException "Unsupported type." for a value that cannot be a
    // document (none, text, a number, a bool, an enumeration, a non-dictionary
    // sequence, a date, a GUID or decimal).
    static void WriteBsonObject(Utility::BinaryWriter& writer, ValueRef obj, const TessalSerializerMapping* mapping);
    template <TypedValue T>
    static void WriteBsonObject(Utility::BinaryWriter& writer, const T& obj,
                                const TessalSerializerMapping* mapping = nullptr) {
        WriteBsonObject(writer, ValueRef::Of(obj), mapping);
    }

    // The document's bytes, appended to `out`.
    static void EncodeBsonObject(std::vector<uint8_t>& out, ValueRef obj, const TessalSerializerMapping* mapping);

    static bool CanBeBsonObject(ValueRef obj);
};

} // namespace Tessal::Common::Serialization::Parsing
