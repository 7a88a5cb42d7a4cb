#pragma once
#include <span>
#include <vector>

#include "storage/TypeDescriptor.h"
#include "storage/Value.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/io/Stream.h"
#include "storage/serialization/ConversionHelper.h"

// A serializer that writes values as BSON documents and reads them into typed
// values. Results are written into `result`, an object of `type`.
namespace Tessal::Common::Utility {

class IBsonSerializer {
public:
    virtual ~IBsonSerializer() = default;
    virtual void WriteBsonObject(Serialization::Parsing::ValueRef obj, BinaryWriter& writer) = 0;
    // The document appended to `out`; by default through a stream, which a
    // serializer that encodes into memory itself does without.
    virtual void AppendBsonObject(Serialization::Parsing::ValueRef obj, std::vector<uint8_t>& out) {
        MemoryStream stream;
        BinaryWriter writer(stream);
        WriteBsonObject(obj, writer);
        std::vector<uint8_t> bytes = stream.TakeData();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    virtual void ReadBsonObject(const storage::TypeDescriptor& type, BinaryReader& reader, void* result) = 0;
    // The leading document of bytes the caller holds, read where they lie.
    virtual void ReadBsonObject(const storage::TypeDescriptor& type, std::span<const uint8_t> bytes, void* result) = 0;
    virtual void ConvertValue(const storage::TypeDescriptor& type, const storage::Value& value, void* result) = 0;
};

} // namespace Tessal::Common::Utility
