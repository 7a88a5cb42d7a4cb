#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/json/tree/JsonValue.h"

// The text layer of the in-house JSON library: reads JSON text into the data tree
// (JsonDict, JsonList, texts, numbers, flags, null) and writes a tree back as text.
//
// The reader is forgiving: separators between members are optional, a malformed
// nested container becomes null in its place, the words true/false/null are
// matched without a word boundary and text after the value is ignored. Only a
// position where no value can start fails the parse; that failure (index and a
// snippet) can be asked for afterwards, per thread. Bad number texts raise
// FormatException or OverflowException to the caller.
//
// The writer indents with a line feed and tabs per level (none with
// `RemoveWhitespace`), never puts a blank after ':', escapes everything outside
// printable ASCII as \u with lower-case digits, and writes doubles in round-trip
// form. All state is per call, so both run on any thread; numbers are read and
// written in the invariant form whatever the process locale. Containers nested
// deeper than JsonContext::MaximumNestingDepth fail on both sides.
namespace VARNOK::Components::Json {
class JsonContext;
}

namespace VARNOK::Components::Json::Internal {

class JsonParser {
public:
    enum class Token : int32_t {
        None = 0,
        CurlyOpen = 1,
        CurlyClose = 2,
        SquaredOpen = 3,
        SquaredClose = 4,
        Colon = 5,
        Comma = 6,
        String = 7,
        Number = 8,
        True = 9,
        False = 10,
        Null = 11,
    };

    // Initial capacity, in characters, of the text buffer of each write.
    static int32_t BuilderCapacity();
    static void SetBuilderCapacity(int32_t capacity);

    // Parses one value from the start of `json`. An absent text gives null and
    // keeps the last error index.
    static JsonValue DeserializeDom(std::string_view json);
    static JsonValue DeserializeDom(std::optional<std::string_view> json);
    static JsonValue DeserializeDom(const char* json);
    static JsonValue DeserializeDom(const std::string& json) { return DeserializeDom(std::string_view(json)); }

    // The value as JSON text; none when it holds a value that has no JSON form.
    // JsonSerializationException for NaN, infinity or too deep a tree.
    static std::optional<std::string> SerializeDom(const JsonValue& json, const JsonContext& context);

    // The calling thread's last parse.
    static bool LastDecodeSuccessful();
    static int32_t GetLastErrorIndex();
    // Up to 21 characters around the failure: from 5 before it to 15 after it.
    static std::string GetLastErrorSnippet();
};

} // namespace VARNOK::Components::Json::Internal
