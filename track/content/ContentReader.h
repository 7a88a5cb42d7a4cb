#pragma once
#include "engine/resources/Json.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reading the track content's JSON with errors that name the file and the place in
// it ("Track/Sections: sections[2].mid[0].weight: expected an integer from 0 to
// 1000, got -1"). Readers throw ContentError; the loader turns it into its error
// text. Unknown members are errors too, so that a misspelt key never goes unnoticed.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentNode {
public:
    ContentNode(const engine::JsonValue& value, std::string file, std::string path)
        : m_value(&value), m_file(std::move(file)), m_path(std::move(path)) {}

    const engine::JsonValue& Value() const { return *m_value; }
    const std::string& Path() const { return m_path; }
    [[noreturn]] void Fail(std::string_view message) const;

    // This node must be an object holding no members but these.
    const ContentNode& ExpectObject(std::initializer_list<std::string_view> allowed) const;
    bool Has(std::string_view key) const { return m_value->Find(key) != nullptr; }
    ContentNode Require(std::string_view key) const;
    std::optional<ContentNode> Member(std::string_view key) const;
    std::vector<ContentNode> Items() const;
    // Items of an optional array member; none when it is absent.
    std::vector<ContentNode> ItemsOf(std::string_view key) const;

    int32_t AsInt(int32_t minimum, int32_t maximum) const;
    float AsFloat(float minimum, float maximum) const;
    bool AsBool() const;
    std::string AsString() const;

    int32_t Int(std::string_view key, int32_t fallback, int32_t minimum, int32_t maximum) const;
    float Float(std::string_view key, float fallback, float minimum, float maximum) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string_view fallback) const;
    std::string RequireString(std::string_view key) const;

private:
    ContentNode Child(const engine::JsonValue& value, std::string_view key) const;

    const engine::JsonValue* m_value;
    std::string m_file;
    std::string m_path;
};

// A parsed content file and its root node; a file that is missing or not JSON throws.
class ContentFile {
public:
    ContentFile(std::string path, const std::optional<std::string>& text);
    ContentNode Root() const { return ContentNode(m_root, m_path, ""); }

private:
    std::string m_path;
    engine::JsonValue m_root;
};

// The content once `build` has filled it; none when that throws a ContentError,
// whose text goes to `error` (which is cleared otherwise).
template <class C, class F>
std::unique_ptr<C> BuiltContent(std::unique_ptr<C> content, std::string& error, F&& build) {
    try {
        build(*content);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
    error.clear();
    return content;
}
