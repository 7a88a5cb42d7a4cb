/*
 * Wraps an IJsonSerializer, which does all reading, writing and converting, in static calls that
 * hold no state. The typed forms create the result themselves and pass its address along with the
 * descriptor of the same T, so the two agree by construction. The untyped forms take both from the
 * caller. Errors raised by the serializer pass through unchanged.
 */
#pragma once
#include <string>
#include <string_view>

#include "storage/io/TextReader.h"
#include "storage/io/TextWriter.h"
#include "storage/serialization/IJsonSerializer.h"

// One-call JSON operations over any IJsonSerializer: a value to text and back. A
// none value is written as the literal null; empty text reads as none (the empty or
// default value of the requested type).
namespace Tessal::Common::Utility {

struct JsonSerializerExtensions {
    static std::string ToJson(IJsonSerializer& serializer, Serialization::Parsing::ValueRef value) {
        StringWriter writer;
        // The text is taken only after the whole value is written, so an error on the way yields
        // no partial text.
        serializer.WriteJsonValue(value, writer);
        return writer.TakeString();
    }
    template <Serialization::Parsing::TypedValue T>
    static std::string ToJson(IJsonSerializer& serializer, const T& value) {
        // ValueRef points at `value` without copying it, which holds because the reference
        // outlives this call.
        return ToJson(serializer, Serialization::Parsing::ValueRef::Of(value));
    }

    // `result` must point to a live object of exactly `type`; the void pointer hides a mismatch
    // from the compiler.
    static void FromJson(IJsonSerializer& serializer, const storage::TypeDescriptor& type, std::string_view json,
                         void* result) {
        StringReader reader{std::string(json)};
        serializer.ReadJsonValue(type, reader, result);
    }
    template <class T>
    static T FromJson(IJsonSerializer& serializer, std::string_view json) {
        // Value-initialized, so T needs a default constructor, and a number the serializer leaves
        // alone is zero, not indeterminate.
        T result{};
        FromJson(serializer, storage::TypeOf<T>(), json, &result);
        return result;
    }

    template <class T>
    static T ReadJsonValue(IJsonSerializer& serializer, TextReader& reader) {
        T result{};
        serializer.ReadJsonValue(storage::TypeOf<T>(), reader, &result);
        return result;
    }

    template <class T>
    static T ConvertValue(IJsonSerializer& serializer, const storage::Value& value) {
        T result{};
        serializer.ConvertValue(storage::TypeOf<T>(), value, &result);
        return result;
    }

    static void WriteJsonValue(TextWriter& writer, Serialization::Parsing::ValueRef value,
                               IJsonSerializer& serializer) {
        serializer.WriteJsonValue(value, writer);
    }
    static void ReadJsonValue(TextReader& reader, const storage::TypeDescriptor& type, IJsonSerializer& serializer,
                              void* result) {
        serializer.ReadJsonValue(type, reader, result);
    }
    template <class T>
    static T ReadJsonValue(TextReader& reader, IJsonSerializer& serializer) {
        return ReadJsonValue<T>(serializer, reader);
    }
};

} // namespace Tessal::Common::Utility
