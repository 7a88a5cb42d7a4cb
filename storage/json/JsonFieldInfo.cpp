/*
 * Reads and writes one field's entry in a JSON dictionary, finds keys through the class info of
 * the field's value type, and holds texts to the field's size limit. Measuring and cutting step
 * through the UTF-8 text in the same way, so they agree on where characters end and how many units
 * each takes.
 */
#include "storage/json/JsonFieldInfo.h"

#include "foundation/logging/Log.h"
#include "storage/json/JsonClassInfo.h"
#include "storage/json/JsonDict.h"
#include "storage/json/JsonExceptions.h"

namespace VARNOK::Components::Json {

namespace {

// Length of a UTF-8 byte at the start of a sequence, 1 for anything else.
size_t SequenceLength(unsigned char byte) {
    // C0, C1 and bytes above F4 start no valid sequence, so they count as single bytes, as
    // continuation bytes do.
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    if (byte >= 0xE0 && byte < 0xF0) return 3;
    if (byte >= 0xC2 && byte < 0xE0) return 2;
    return 1;
}

// Limits count UTF-16 code units, as the texts were measured where they are read.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        // The cap keeps a sequence cut off by the end of the text from running past it.
        size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

// The longest prefix of at most `limit` code units that ends between code points.
std::string_view Utf16Prefix(std::string_view text, size_t limit) {
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        size_t width = length == 4 ? 2 : 1;
        // With a limit of 3, "a€😀" (1 + 1 + 2 units) stops here at 4 > 3 and keeps the 4 bytes of
        // "a€".
        if (units + width > limit) break;
        units += width;
        i += length;
    }
    return text.substr(0, i);
}

} // namespace

const JsonValue* JsonFieldInfo::ReadValue(const JsonDict& json) const {
    return json.Find(SerializedName);
}

void JsonFieldInfo::WriteValue(JsonValue value, JsonDict& json) const {
    json.Set(SerializedName, std::move(value));
}

std::optional<std::string> JsonFieldInfo::GetKey(const void* obj, const storage::TypeDescriptor& objType) const {
    return JsonClassInfo::GetJsonTypeReflection(ValueType)->GetKey(obj, objType);
}

std::optional<std::string> JsonFieldInfo::ToLimitedString(std::optional<std::string> value) const {
    // A negative limit means no limit and must be caught before the cast below, which would turn
    // it into a huge number; 0 is a real limit that only an empty text meets.
    if (!value || SizeLimit < 0) return value;
    size_t length = Utf16Length(*value);
    if (length <= static_cast<size_t>(SizeLimit)) return value;
    if (FailOnSizeLimit) {
        throw SizeLimitException("JsonField " + SerializedName +
                                 " Failed on Size Limit\nSize: " + std::to_string(length) +
                                 "\nLimit: " + std::to_string(SizeLimit) + "\nFull string: " + *value);
    }
    Log::Json().LogErrorFormat("Json - Truncating field value due to limit ({0})\n{1}", SizeLimit, *value);
    return std::string(Utf16Prefix(*value, static_cast<size_t>(SizeLimit)));
}

} // namespace VARNOK::Components::Json
