#pragma once
#include <span>

#include "storage/TypeDescriptor.h"
#include "storage/Value.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/serialization/ConversionHelper.h"

// A serializer that writes values as BSON documents and reads them into typed
// values. Results are written into `result`, an object of `type`.
namespace Tessal::Common::Utility {

class IBsonSerializer {
public:
    virtual ~IBsonSerializer() = default;
    virtual void WriteBsonObject(Serialization::Parsing::ValueRef obj, BinaryWriter& writer) = 0;
    virtual void ReadBsonObject(const storage::TypeDescriptor& type, BinaryReader& reader, void* result) = 0;
    // The leading document of bytes the caller holds, read where they lie.
    virtual void ReadBsonObject(const storage::TypeDescriptor& type, std::span<const uint8_t> bytes, void* result) = 0;
    virtual void ConvertValue(const storage::TypeDescriptor& type, const storage::Value& value, void* result) = 0;
};

} // namespace Tessal::Common::Utility
