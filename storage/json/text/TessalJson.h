#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "storage/Value.h"
#include "storage/io/TextReader.h"
#include "storage/io/TextWriter.h"
#include "storage/serialization/ConversionHelper.h"

// A small, forgiving JSON reader and writer over plain values. Reading turns text
// into dictionaries, lists, texts, 64-bit integers (numbers without "." that fit),
// doubles (numbers with ".", an exponent or more than 64 bits), flags and null;
// malformed structure yields null for the part concerned instead of an error, and
// only the first value of the text is read. Errors are raised only for text that
// ends right after white space, a broken \u escape, and nesting deeper than
// kMaxDepth. Writing gives compact text or text indented by two spaces per level,
// lines joined by "\n", with no byte-order mark and no trailing newline. Each call
// works on its own state.
namespace Tessal::Common::Serialization {
class TessalSerializerMapping;
}

namespace Tessal::Common::Serialization::Parsing {

class TessalJson {
public:
    static constexpr int kMaxDepth = 100;

    static storage::Value Deserialize(std::nullptr_t, bool = false) { return {}; }
    static storage::Value Deserialize(std::string_view json, bool ignoreCase = false);
    static storage::Value Deserialize(const char* json, bool ignoreCase = false) {
        return json ? Deserialize(std::string_view(json), ignoreCase) : storage::Value();
    }
    // From the caller's reader, which is left open; reads only as far as the value.
    static storage::Value Deserialize(Utility::TextReader& reader, bool ignoreCase = false);

    static std::string Serialize(ValueRef obj, const TessalSerializerMapping* mapping = nullptr, bool indent = false);
    static void Serialize(ValueRef obj, Utility::TextWriter& writer, const TessalSerializerMapping* mapping,
                          bool indent = false);
    template <TypedValue T>
    static std::string Serialize(const T& obj, const TessalSerializerMapping* mapping = nullptr, bool indent = false) {
        return Serialize(ValueRef::Of(obj), mapping, indent);
    }
};

} // namespace Tessal::Common::Serialization::Parsing
