// libFuzzer target: arbitrary text through the in-house JSON library: the parser,
// the writer over what it read, and the reflection mapper, whose records must
// survive being written to a tree and read back.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/utilities/time/DateTime.h"
#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"

namespace fuzzjson {

enum class Color : int32_t { Red = 0, Green = 1, Blue = 2 };
BOOST_DESCRIBE_ENUM(Color, Red, Green, Blue)

struct Leaf {
    int32_t n = 0;
    std::string s;
};
BOOST_DESCRIBE_STRUCT(Leaf, (), (n, s))

struct Record {
    bool flag = false;
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint8_t u8 = 0;
    double d = 0;
    float f = 0;
    std::string text;
    std::optional<int32_t> maybe;
    std::vector<int32_t> list;
    std::vector<std::string> words;
    std::map<std::string, int32_t> scores;
    std::map<Color, std::string> byColor;
    Color color = Color::Red;
    DateTime when;
    Leaf leaf;
    std::shared_ptr<Leaf> shared;
    std::vector<Leaf> leaves;
};
BOOST_DESCRIBE_STRUCT(Record, (),
                      (flag, i32, i64, u8, d, f, text, maybe, list, words, scores, byColor, color, when, leaf, shared,
                       leaves))

} // namespace fuzzjson

namespace {

using namespace VARNOK::Components::Json;

// The tree as compact text; NaN and the infinities have no JSON form and are
// refused by the writer with an error.
std::optional<std::string> Compact(const JsonValue& value) {
    JsonContext context;
    context.RemoveWhitespace = true;
    try {
        return JsonApi::SerializeDom(value, context);
    } catch (const JsonSerializationException&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzjson::Record;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue tree;
    try {
        tree = JsonApi::DeserializeDom(text);
    } catch (const std::exception&) {
        return 0; // a bad number text is refused with an error, as documented
    }

    // What the writer makes of a tree the parser made is text the parser reads.
    if (std::optional<std::string> written = Compact(tree)) {
        if (JsonApi::DeserializeDom(*written).IsNull() != tree.IsNull()) __builtin_trap();
    }

    Record record;
    try {
        record = JsonApi::ReflectionDeserializeDom<Record>(tree);
    } catch (const std::exception&) {
        return 0; // refused with an error: fine
    }
    // A record the mapper read is written and read back to the same record. The
    // trees are compared, not texts, so the writer's own number and name forms
    // play no part here.
    JsonValue once;
    try {
        once = JsonApi::ReflectionSerializeDom(record);
    } catch (const std::exception&) {
        return 0; // a value the mapper cannot write (a text over a limit, say)
    }
    const Record back = JsonApi::ReflectionDeserializeDom<Record>(once);
    if (Compact(JsonApi::ReflectionSerializeDom(back)) != Compact(once)) __builtin_trap();
    return 0;
}
