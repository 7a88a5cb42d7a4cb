#pragma once
#include "storage/TypeDescriptor.h"
#include "storage/Value.h"
#include "storage/io/TextReader.h"
#include "storage/io/TextWriter.h"
#include "storage/serialization/ConversionHelper.h"

// A serializer that writes values as JSON text and reads JSON text into typed
// values. Results are written into `result`, an object of `type`.
namespace Tessal::Common::Utility {

class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;
    virtual void WriteJsonValue(Serialization::Parsing::ValueRef value, TextWriter& writer) = 0;
    virtual void ReadJsonValue(const storage::TypeDescriptor& type, TextReader& reader, void* result) = 0;
    virtual void ConvertValue(const storage::TypeDescriptor& type, const storage::Value& value, void* result) = 0;
};

} // namespace Tessal::Common::Utility
