// libFuzzer target: arbitrary text through the in-house JSON reader, and what it
// reads back through both writers and the reader again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/json/JsonApi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace VARNOK::Components::Json;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue value;
    try {
        value = JsonApi::DeserializeDom(text);
    } catch (const std::exception&) {
        return 0; // number texts out of form or range
    }
    JsonContext compact;
    compact.RemoveWhitespace = true;
    std::optional<std::string> written;
    try {
        written = JsonApi::SerializeDom(value, compact);
        (void)JsonApi::SerializeDom(value);
    } catch (const std::exception&) {
        return 0; // a tree too deep to write
    }
    // The parser makes only values with a JSON form, and written text reads back to
    // the same text once it is in the writer's form (texts that are no UTF-8 are
    // written with U+FFFD, so only the second writing is final).
    if (!written) std::abort();
    auto rewrite = [&](const std::string& text) {
        JsonValue read = JsonApi::DeserializeDom(text);
        if (!JsonApi::LastDecodeSuccessful()) std::abort();
        return JsonApi::SerializeDom(read, compact);
    };
    std::optional<std::string> second = rewrite(*written);
    if (!second || rewrite(*second) != second) std::abort();
    return 0;
}
