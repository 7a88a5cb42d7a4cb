#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// Shader values by property id, as materials and property blocks keep them: a few
// entries each, so a short list walked in order beats a map, and a write to an id
// already held allocates nothing.
namespace engine {

template <class V>
using PropertyValues = std::vector<std::pair<int32_t, V>>;

template <class V>
const V* FindProperty(const PropertyValues<V>& values, int32_t id) {
    for (const auto& [key, value] : values)
        if (key == id) return &value;
    return nullptr;
}

template <class V>
void SetProperty(PropertyValues<V>& values, int32_t id, V value) {
    for (auto& [key, stored] : values)
        if (key == id) {
            stored = value;
            return;
        }
    values.emplace_back(id, value);
}

} // namespace engine
