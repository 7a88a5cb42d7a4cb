#pragma once
#include "storage/TypeDescriptor.h"
#include "storage/Value.h"
#include "storage/io/Stream.h"
#include "storage/serialization/ConversionHelper.h"

// A serializer over byte streams that picks its format itself. Results are written
// into `result`, an object of `type`.
namespace Tessal::Common::Utility {

class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual void WriteObject(Serialization::Parsing::ValueRef value, Stream& outputStream) = 0;
    virtual void ReadObject(const storage::TypeDescriptor& type, Stream& inputStream, bool allowBuffering,
                            void* result) = 0;
    virtual void ConvertValue(const storage::TypeDescriptor& type, const storage::Value& value, void* result) = 0;
};

} // namespace Tessal::Common::Utility
