/*
 * Writes records as JSON or BSON and reads them back, taking the format from the serializer's
 * setting on writing and, where the stream can seek, from the bytes on reading. JSON is parsed
 * into a value tree that ConvertValue turns into the requested type; BSON first tries to fill the
 * result straight from the document and builds a tree only when that is declined. Sniffing has to
 * restore the stream position before a reader is created.
 */
#include "storage/serialization/TessalSerializer.h"

#include "storage/Exceptions.h"
#include "storage/files/StreamExtensions.h"
#include "storage/files/UnbufferedStreamReader.h"
#include "storage/json/text/TessalJson.h"
#include "storage/serialization/BsonBinaryReaderExtensions.h"
#include "storage/serialization/BsonBinaryWriterExtensions.h"
#include "storage/serialization/BsonRecordReader.h"

namespace Tessal::Common::Serialization {

using namespace Tessal::Common::Utility;
using Parsing::ValueRef;

namespace {

// ReadObject depends on [[noreturn]]: its last branch ends here, so bson is assigned on each path
// that goes on.
[[noreturn]] void ThrowUnsupportedFormat(TessalSerializerFormat format) {
    throw NotSupportedException("Serializer format not supported: " + std::to_string(static_cast<int32_t>(format)));
}

} // namespace

void TessalSerializer::WriteJsonValue(ValueRef value, TextWriter& writer) {
    Parsing::TessalJson::Serialize(value, writer, mapping.get(), indent);
}

void TessalSerializer::ReadJsonValue(const TypeDescriptor& type, TextReader& reader, void* result) {
    Value tree = Parsing::TessalJson::Deserialize(reader, ignoreCase);
    ConvertValue(type, tree, result);
}

void TessalSerializer::WriteBsonObject(ValueRef obj, BinaryWriter& writer) {
    if (Parsing::Resolve(obj).IsNone()) throw ArgumentNullException("obj");
    Parsing::BsonBinaryWriterExtensions::WriteBsonObject(writer, obj, mapping.get());
}

void TessalSerializer::AppendBsonObject(ValueRef obj, std::vector<uint8_t>& out) {
    if (Parsing::Resolve(obj).IsNone()) throw ArgumentNullException("obj");
    Parsing::BsonBinaryWriterExtensions::EncodeBsonObject(out, obj, mapping.get());
}

std::optional<Value> TessalSerializer::ReadDocument(const TypeDescriptor& type, std::span<const uint8_t> document,
                                                    void* result) {
    // An empty optional tells the caller that result is already filled and must not be converted
    // again; a returned tree still has to go through ConvertValue.
    if (Parsing::BsonRecordReader::TryRead(*this, type, document, result)) return std::nullopt;
    return Value(Parsing::BsonBinaryReaderExtensions::ReadBsonObject(document, ignoreCase));
}

void TessalSerializer::ReadBsonObject(const TypeDescriptor& type, BinaryReader& reader, void* result) {
    // The conversion runs once the stream is past the document.
    std::optional<Value> tree;
    Parsing::BsonBinaryReaderExtensions::ReadBsonDocument(
        reader, [&](std::span<const uint8_t> bytes) { tree = ReadDocument(type, bytes, result); });
    if (tree) ConvertValue(type, *tree, result);
}

void TessalSerializer::ReadBsonObject(const TypeDescriptor& type, std::span<const uint8_t> bytes, void* result) {
    std::optional<Value> tree =
        ReadDocument(type, Parsing::BsonBinaryReaderExtensions::ReadBsonDocument(bytes), result);
    if (tree) ConvertValue(type, *tree, result);
}

void TessalSerializer::WriteObject(ValueRef value, Stream& outputStream) {
    if (Parsing::Resolve(value).IsNone()) throw ArgumentNullException("value");
    switch (serializerFormat) {
    case TessalSerializerFormat::Json: {
        // UTF-8 without a byte-order mark; the stream stays open after the text.
        StreamWriter writer(outputStream);
        WriteJsonValue(value, writer);
        writer.Flush();
        return;
    }
    case TessalSerializerFormat::Bson: {
        BinaryWriter writer(outputStream);
        WriteBsonObject(value, writer);
        writer.Flush();
        return;
    }
    }
    // Reached only when serializerFormat holds a number outside the enumeration, since both cases
    // return.
    ThrowUnsupportedFormat(serializerFormat);
}

void TessalSerializer::ReadObject(const TypeDescriptor& type, Stream& inputStream, bool allowBuffering, void* result) {
    bool bson;
    if (inputStream.CanSeek()) {
        bson = CouldBeBson(inputStream);
    } else if (serializerFormat == TessalSerializerFormat::Json) {
        bson = false;
    } else if (serializerFormat == TessalSerializerFormat::Bson) {
        bson = true;
    } else {
        ThrowUnsupportedFormat(serializerFormat);
    }
    if (bson) {
        BinaryReader reader(inputStream);
        ReadBsonObject(type, reader, result);
    } else if (allowBuffering) {
        StreamReader reader(inputStream);
        ReadJsonValue(type, reader, result);
    } else {
        UnbufferedStreamReader reader(inputStream);
        ReadJsonValue(type, reader, result);
    }
}

bool TessalSerializer::CouldBeBson(Stream& inputStream) {
    if (!inputStream.CanSeek()) throw ArgumentException("Stream must be seekable", "inputStream");
    int64_t start = inputStream.Position();
    int64_t remaining = inputStream.Length() - start;
    // The smallest BSON document is five bytes, a four-byte length and the closing zero. JSON such
    // as {} stops here.
    if (remaining < 5) return false;
    bool result = false;
    try {
        int32_t length = StreamExtensions::ReadInt32(inputStream);
        // The length counts the whole document, its own four bytes included. JSON text starting
        // with {"a" reads as a little-endian number of about 576 million, more than a short stream
        // holds.
        if (length >= 5 && length <= remaining) {
            // Four bytes are already read, so the last byte lies length - 5 further on: for length
            // 12 the stream moves from offset 4 to 11.
            inputStream.Seek(length - 5, SeekOrigin::Current);
            result = inputStream.ReadByte() == 0;
        }
    } catch (const std::exception&) {
        result = false;
    }
    // Runs after a failed read too, because the caller's reader has to start at the first byte of
    // the document.
    inputStream.Seek(start, SeekOrigin::Begin);
    return result;
}

} // namespace Tessal::Common::Serialization
