/*
 * Walks parsed JSON as nodes that carry their file name and the path that led to them, so a failed
 * check can say where it happened. ContentFile parses the text and hands out the root; Child and
 * Items make deeper nodes and extend the path. The As methods check type and range, and the
 * getters that take a key join a lookup to such a check. Nodes point into the ContentFile's value
 * without owning it, so the file must outlive them.
 */
#include "track/content/ContentReader.h"

#include <algorithm>
#include <cmath>

void ContentNode::Fail(std::string_view message) const {
    throw ContentError(m_file + ": " + (m_path.empty() ? std::string("(top)") : m_path) + ": " + std::string(message));
}

ContentNode ContentNode::Child(const engine::JsonValue& value, std::string_view key) const {
    // The root's path is empty and takes no dot: "fog" comes first, then "fog.start" below it.
    return ContentNode(value, m_file, m_path.empty() ? std::string(key) : m_path + "." + std::string(key));
}

// Looks just for keys outside the list. A listed key may still be absent, so needed ones go
// through Require as well.
const ContentNode& ContentNode::ExpectObject(std::initializer_list<std::string_view> allowed) const {
    const engine::JsonObject* object = m_value->GetObject();
    if (!object) Fail(std::string("expected an object, got ") + engine::JsonTypeName(m_value->type()));
    for (const auto& [name, member] : *object)
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            Child(member, name).Fail("unknown key '" + name + "'");
    return *this;
}

ContentNode ContentNode::Require(std::string_view key) const {
    const engine::JsonValue* member = m_value->Find(key);
    if (!member) Fail("missing '" + std::string(key) + "'");
    return Child(*member, key);
}

std::optional<ContentNode> ContentNode::Member(std::string_view key) const {
    const engine::JsonValue* member = m_value->Find(key);
    if (!member) return std::nullopt;
    return Child(*member, key);
}

std::vector<ContentNode> ContentNode::Items() const {
    const engine::JsonValue::Array* array = m_value->GetArray();
    if (!array) Fail(std::string("expected an array, got ") + engine::JsonTypeName(m_value->type()));
    std::vector<ContentNode> items;
    items.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i)
        items.emplace_back((*array)[i], m_file, m_path + "[" + std::to_string(i) + "]");
    return items;
}

std::vector<ContentNode> ContentNode::ItemsOf(std::string_view key) const {
    std::optional<ContentNode> member = Member(key);
    return member ? member->Items() : std::vector<ContentNode>{};
}

int32_t ContentNode::AsInt(int32_t minimum, int32_t maximum) const {
    // The range is compared in 64 bits before narrowing, so 3000000000 is refused rather than
    // wrapped into a valid int32_t.
    const std::optional<int64_t> value = m_value->IsInteger() ? m_value->GetInt64() : std::nullopt;
    if (!value || *value < minimum || *value > maximum) {
        // A number or text is quoted as written; other values show their type alone, which keeps a
        // large array out of the message.
        std::string got = m_value->IsNumber() || m_value->IsString() ? engine::Json::Write(*m_value)
                                                                     : engine::JsonTypeName(m_value->type());
        Fail("expected an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum) + ", got " + got);
    }
    return static_cast<int32_t>(*value);
}

float ContentNode::AsFloat(float minimum, float maximum) const {
    const std::optional<float> value = m_value->GetFloat();
    // The finite test is needed for NaN, which would pass both range comparisons.
    if (!value || !std::isfinite(*value) || *value < minimum || *value > maximum) {
        std::string got = m_value->IsNumber() || m_value->IsString() ? engine::Json::Write(*m_value)
                                                                     : engine::JsonTypeName(m_value->type());
        Fail("expected a number from " + engine::Json::Write(engine::JsonValue(minimum)) + " to " +
             engine::Json::Write(engine::JsonValue(maximum)) + ", got " + got);
    }
    return *value;
}

bool ContentNode::AsBool() const {
    const std::optional<bool> value = m_value->GetBool();
    if (!value) Fail(std::string("expected true or false, got ") + engine::JsonTypeName(m_value->type()));
    return *value;
}

std::string ContentNode::AsString() const {
    const std::string* value = m_value->GetString();
    if (!value) Fail(std::string("expected a text, got ") + engine::JsonTypeName(m_value->type()));
    return *value;
}

// The fallback stands in for an absent key only, and is not held to the range itself. A value that
// is present but wrong throws; the same goes for the three getters below.
int32_t ContentNode::Int(std::string_view key, int32_t fallback, int32_t minimum, int32_t maximum) const {
    std::optional<ContentNode> member = Member(key);
    return member ? member->AsInt(minimum, maximum) : fallback;
}

float ContentNode::Float(std::string_view key, float fallback, float minimum, float maximum) const {
    std::optional<ContentNode> member = Member(key);
    return member ? member->AsFloat(minimum, maximum) : fallback;
}

bool ContentNode::Bool(std::string_view key, bool fallback) const {
    std::optional<ContentNode> member = Member(key);
    return member ? member->AsBool() : fallback;
}

std::string ContentNode::String(std::string_view key, std::string_view fallback) const {
    std::optional<ContentNode> member = Member(key);
    return member ? member->AsString() : std::string(fallback);
}

std::string ContentNode::RequireString(std::string_view key) const {
    std::string value = Require(key).AsString();
    // The node is fetched again so that the error carries the key's own path.
    if (value.empty()) Require(key).Fail("must not be empty");
    return value;
}

ContentFile::ContentFile(std::string path, const std::optional<std::string>& text) : m_path(std::move(path)) {
    // Uses m_path because the parameter has already been moved from.
    if (!text) throw ContentError(m_path + ": the file is missing");
    engine::JsonError error;
    std::optional<engine::JsonValue> parsed = engine::Json::Parse(*text, &error);
    if (!parsed) throw ContentError(m_path + ": not valid JSON: " + error.ToString());
    m_root = std::move(*parsed);
}
