/*
 * Keeps the process-wide table that turns property names into ids, and reads a material's values
 * by those ids with a fallback for values not set. Materials share only the table; each holds its
 * own values.
 */
#include "engine/rendering/Material.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// The transparent hash and comparison let a string_view be looked up without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct PropertyIds {
    std::mutex lock;
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> ids;
};

PropertyIds& Ids() {
    static PropertyIds table;
    return table;
}

} // namespace

// The base is initialised first, while the name is still intact; only then is it moved into the
// member.
Material::Material(std::string shaderName) : Object(shaderName), m_shaderName(std::move(shaderName)) {
    // The main colour starts white, as the shaders' own default.
    SetColor(Color::white());
}

Material::Material(const Material& other)
    : Object(other), m_shaderName(other.m_shaderName), m_renderQueue(other.m_renderQueue), m_colors(other.m_colors),
      m_floats(other.m_floats), m_textureOffsets(other.m_textureOffsets) {}

int32_t Material::PropertyToID(std::string_view name) {
    PropertyIds& table = Ids();
    // Held across both lookup and insertion, so two threads cannot give one name different ids.
    std::lock_guard<std::mutex> guard(table.lock);
    if (auto found = table.ids.find(name); found != table.ids.end()) return found->second;
    // Entries are never removed, so size plus one is always unused; the first name gets 1.
    const auto id = static_cast<int32_t>(table.ids.size()) + 1;
    table.ids.emplace(std::string(name), id);
    return id;
}

Color Material::GetColor(int32_t id) const {
    const Color* value = FindProperty(m_colors, id);
    return value ? *value : Color::clear();
}

float Material::GetFloat(int32_t id) const {
    const float* value = FindProperty(m_floats, id);
    return value ? *value : 0.0f;
}

Vector2 Material::GetTextureOffset(int32_t id) const {
    const Vector2* value = FindProperty(m_textureOffsets, id);
    return value ? *value : Vector2::zero();
}

} // namespace engine
