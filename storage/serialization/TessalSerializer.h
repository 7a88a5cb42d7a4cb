#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/serialization/IBsonSerializer.h"
#include "storage/serialization/IJsonSerializer.h"
#include "storage/serialization/ISerializer.h"
#include "storage/serialization/TessalSerializerMapping.h"

// Turns described records into BSON documents or JSON text and back, with no code
// per record type. Writing turns the value into ordered key/value pairs
// (ConversionHelper) that the BSON or JSON writer encodes; reading parses a value
// tree that the typed conversion turns into the requested type. An instance holds
// only options: one may serve several callers while its options stay unchanged.
// Numbers and dates are read and written in the invariant culture.
//
// Compatibility: records are stored by member name in declaration order; append
// members, never reuse a name for another meaning. Unknown keys are ignored on
// reading and missing ones keep the constructed default.
namespace Tessal::Common::Serialization {

using storage::TypeDescriptor;
using storage::Value;
using storage::ValueDict;

enum class TessalSerializerFormat : int32_t { Bson = 0, Json = 1 };
BOOST_DESCRIBE_ENUM(TessalSerializerFormat, Bson, Json)

class TessalSerializer : public Utility::IJsonSerializer, public Utility::IBsonSerializer, public Utility::ISerializer {
public:
    // The format WriteObject writes, and ReadObject expects on a stream that cannot seek.
    TessalSerializerFormat serializerFormat = TessalSerializerFormat::Bson;
    bool indent = true;        // JSON output is indented
    bool ignoreCase = true;    // parsed keys match member names ignoring case
    bool ignoreErrors = false; // a value that cannot be converted becomes its type's zero value
    // Member renames and abstract-to-concrete bindings; none: member names are the keys.
    std::shared_ptr<const TessalSerializerMapping> mapping;

    void WriteJsonValue(Parsing::ValueRef value, Utility::TextWriter& writer) override;
    void ReadJsonValue(const TypeDescriptor& type, Utility::TextReader& reader, void* result) override;
    // Raises NotSupportedException "Unsupported type." for a value that cannot be a document.
    void WriteBsonObject(Parsing::ValueRef obj, Utility::BinaryWriter& writer) override;
    void AppendBsonObject(Parsing::ValueRef obj, std::vector<uint8_t>& out) override;
    void ReadBsonObject(const TypeDescriptor& type, Utility::BinaryReader& reader, void* result) override;
    void ReadBsonObject(const TypeDescriptor& type, std::span<const uint8_t> bytes, void* result) override;
    // A value of none is the missing-argument error "value".
    void WriteObject(Parsing::ValueRef value, Utility::Stream& outputStream) override;
    // A seekable stream is sniffed (CouldBeBson) whatever `serializerFormat` says.
    void ReadObject(const TypeDescriptor& type, Utility::Stream& inputStream, bool allowBuffering,
                    void* result) override;
    void ConvertValue(const TypeDescriptor& type, const Value& value, void* result) override;

    template <class T>
    T ConvertValue(const Value& value) {
        T result{};
        ConvertValue(storage::TypeOf<T>(), value, &result);
        return result;
    }

    // Whether a seekable stream starts with something that can be a BSON document;
    // the stream is left where it was.
    static bool CouldBeBson(Utility::Stream& inputStream);

    // The date-time with offset of a text with an optional zone suffix (Z, GMT, or
    // a sign with hours and optional minutes). A bare hour suffix ("+05") counts as
    // a zone only after a time of day, so date-only text keeps its day.
    ::DateTimeOffset ParseDateTimeOffset(std::string_view stringValue) const;

private:
    friend class ConversionRun;

    // Fills `result` straight from one document's bytes when that gives the same
    // result; otherwise the document's value tree, to be converted.
    std::optional<Value> ReadDocument(const TypeDescriptor& type, std::span<const uint8_t> document, void* result);
};

} // namespace Tessal::Common::Serialization
