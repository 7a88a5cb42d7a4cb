/*
 * Thin static wrappers that turn the serializer's out-parameter calls into calls returning a
 * value, and add a check on the writing side. Writing resolves the value first and throws if
 * nothing is there. Reading into a T creates the object here and hands its address to the
 * serializer with T's own descriptor, so storage and description agree. No state is kept between
 * calls.
 */
#pragma once
#include <span>
#include <vector>

#include "storage/Exceptions.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/io/Stream.h"
#include "storage/serialization/IBsonSerializer.h"

// One-call BSON operations over any IBsonSerializer: a value to bytes and back.
// Buffers made here are released before returning, also when the serializer fails;
// streams, readers and writers handed in stay open.
namespace Tessal::Common::Utility {

// Reader and writer calls exist in two argument orders, serializer first or stream object first;
// both end in the same serializer methods.
struct BsonSerializerExtensions {
    static std::vector<uint8_t> ToBson(IBsonSerializer& serializer, Serialization::Parsing::ValueRef value) {
        if (Serialization::Parsing::Resolve(value).IsNone()) throw ArgumentNullException("value");
        std::vector<uint8_t> bytes;
        serializer.AppendBsonObject(value, bytes);
        return bytes;
    }
    template <Serialization::Parsing::TypedValue T>
    static std::vector<uint8_t> ToBson(IBsonSerializer& serializer, const T& value) {
        // Passing a ValueRef selects the untyped overload above, so its none check covers typed
        // values too.
        return ToBson(serializer, Serialization::Parsing::ValueRef::Of(value));
    }

    // `result` must already point to a live object described by `type`; nothing is created here.
    static void FromBson(IBsonSerializer& serializer, const storage::TypeDescriptor& type,
                         std::span<const uint8_t> data, void* result) {
        serializer.ReadBsonObject(type, data, result);
    }
    template <class T>
    static T FromBson(IBsonSerializer& serializer, std::span<const uint8_t> data) {
        // Value-initialized, so T needs a default constructor and plain members start at zero
        // rather than with leftover memory.
        T result{};
        FromBson(serializer, storage::TypeOf<T>(), data, &result);
        return result;
    }

    // Starts from a value tree already in memory; no bytes are involved.
    template <class T>
    static T ConvertValue(IBsonSerializer& serializer, const storage::Value& value) {
        T result{};
        serializer.ConvertValue(storage::TypeOf<T>(), value, &result);
        return result;
    }

    template <class T>
    static T ReadBsonObject(IBsonSerializer& serializer, BinaryReader& reader) {
        T result{};
        serializer.ReadBsonObject(storage::TypeOf<T>(), reader, &result);
        return result;
    }

    static void WriteBsonObject(BinaryWriter& writer, Serialization::Parsing::ValueRef value,
                                IBsonSerializer& serializer) {
        // Checked before the writer is used, so a refused value leaves no partial output behind.
        if (Serialization::Parsing::Resolve(value).IsNone()) throw ArgumentNullException("value");
        serializer.WriteBsonObject(value, writer);
    }
    static void ReadBsonObject(BinaryReader& reader, const storage::TypeDescriptor& type, IBsonSerializer& serializer,
                               void* result) {
        serializer.ReadBsonObject(type, reader, result);
    }
    template <class T>
    static T ReadBsonObject(BinaryReader& reader, IBsonSerializer& serializer) {
        return ReadBsonObject<T>(serializer, reader);
    }
};

} // namespace Tessal::Common::Utility
