/*
 * Ties a field description to the JSON tree: its member is found and stored under SerializedName,
 * its key text comes from the class info of ValueType, and its text is held to SizeLimit.
 */
#include "storage/json/reflection/JsonFieldInfo.h"

#include "engine/text/Utf8.h"
#include "foundation/logging/Log.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/reflection/JsonClassInfo.h"
#include "storage/json/tree/JsonDict.h"

namespace VARNOK::Components::Json {

namespace {

// Limits count UTF-16 code units, as the texts were measured where they are read.
size_t Utf16Length(std::string_view text) {
    return engine::Utf8::Utf16Length(text);
}

// The longest prefix of at most `limit` code units that ends between code points.
std::string_view Utf16Prefix(std::string_view text, size_t limit) {
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        // A sequence cut off by the end of the text counts as the bytes that are left, so i stops
        // at the end.
        const size_t length =
            std::min<size_t>(engine::Utf8::SequenceLength(static_cast<uint8_t>(text[i])), text.size() - i);
        // Four UTF-8 bytes make a surrogate pair, which costs two units: with limit 3, "ab" and an
        // emoji come to 4 units, so the cut falls after "ab".
        size_t width = length == 4 ? 2 : 1;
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
    // A negative limit means no limit, while 0 is a real one and cuts the text to nothing.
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
