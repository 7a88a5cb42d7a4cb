/*
 * Gives callers one-call forms of an ISerializer that work with byte vectors, spans and typed
 * values. The reading templates build a default T, hand its type descriptor and address to the
 * serializer, and return the filled object. Nothing is kept between calls, so format, options and
 * failures are those of the serializer passed in.
 */
#pragma once
#include <span>
#include <vector>

#include "storage/Exceptions.h"
#include "storage/io/Stream.h"
#include "storage/serialization/ISerializer.h"

// One-call stream operations over any ISerializer. Reading bytes goes through a
// seekable memory stream, so the format is sniffed whatever the serializer writes.
namespace Tessal::Common::Utility {

struct SerializerExtensions {
    static std::vector<uint8_t> Serialize(ISerializer& serializer, Serialization::Parsing::ValueRef value) {
        MemoryStream stream;
        serializer.WriteObject(value, stream);
        return stream.TakeData();
    }
    template <Serialization::Parsing::TypedValue T>
    static std::vector<uint8_t> Serialize(ISerializer& serializer, const T& value) {
        return Serialize(serializer, Serialization::Parsing::ValueRef::Of(value));
    }

    template <class T>
    static T Deserialize(ISerializer& serializer, std::span<const uint8_t> data) {
        SpanStream stream(data);
        // T has to be default-constructible, and the braces matter: a scalar starts at zero rather
        // than indeterminate.
        T result{};
        // Buffering is allowed because the stream is local to this call, so nobody reads on from
        // it after a reader has taken more than it needed.
        serializer.ReadObject(storage::TypeOf<T>(), stream, true, &result);
        return result;
    }

    template <class T>
    static T ReadObject(ISerializer& serializer, Stream& inputStream, bool allowBuffering) {
        T result{};
        serializer.ReadObject(storage::TypeOf<T>(), inputStream, allowBuffering, &result);
        return result;
    }

    template <class T>
    static T ConvertValue(ISerializer& serializer, const storage::Value& value) {
        T result{};
        serializer.ConvertValue(storage::TypeOf<T>(), value, &result);
        return result;
    }

    static void WriteObject(Stream& outputStream, Serialization::Parsing::ValueRef value, ISerializer& serializer) {
        // Checked before the call, so a value of none fails alike with any serializer and before
        // anything reaches outputStream.
        if (Serialization::Parsing::Resolve(value).IsNone()) throw ArgumentNullException("value");
        serializer.WriteObject(value, outputStream);
    }
    static void ReadObject(Stream& inputStream, const storage::TypeDescriptor& type, ISerializer& serializer,
                           bool allowBuffering, void* result) {
        serializer.ReadObject(type, inputStream, allowBuffering, result);
    }
    template <class T>
    static T ReadObject(Stream& inputStream, ISerializer& serializer, bool allowBuffering) {
        return ReadObject<T>(serializer, inputStream, allowBuffering);
    }
};

} // namespace Tessal::Common::Utility
