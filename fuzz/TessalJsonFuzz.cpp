// libFuzzer target: arbitrary text through the plain JSON parser, and what it
// reads back through the writer and the parser again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/json/text/TessalJson.h"
#include "storage/serialization/TessalSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tessal::Common::Serialization;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    storage::Value value;
    try {
        value = Parsing::TessalJson::Deserialize(text, size % 2 == 0);
    } catch (const std::exception&) {
        return 0;
    }
    std::string compact = Parsing::TessalJson::Serialize(Parsing::ValueRef::Of(value), nullptr, false);
    std::string indented = Parsing::TessalJson::Serialize(Parsing::ValueRef::Of(value), nullptr, true);
    // The writer's output reads back to the same text (NaN and the infinities have no
    // JSON form and are written as bare words).
    if (compact.find("NaN") == std::string::npos && compact.find("Infinity") == std::string::npos) {
        storage::Value again = Parsing::TessalJson::Deserialize(compact, size % 2 == 0);
        if (Parsing::TessalJson::Serialize(Parsing::ValueRef::Of(again), nullptr, false) != compact) std::abort();
    }
    (void)Parsing::TessalJson::Deserialize(indented);
    TessalSerializer serializer;
    serializer.ignoreErrors = true;
    try {
        (void)serializer.ConvertValue<std::map<std::string, std::vector<int32_t>>>(value);
    } catch (const std::exception&) {
    }
    return 0;
}
