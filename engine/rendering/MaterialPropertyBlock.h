#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/PropertyValues.h"

#include <cstdint>
#include <string_view>

// Per-renderer overrides of material values, applied on top of the renderer's
// materials without copying them. Kept as data: a renderer holds a copy of the
// block last given to it, and code and tests read the values back. Property ids
// are the materials' (Material::PropertyToID).
namespace engine {

class MaterialPropertyBlock {
public:
    bool isEmpty() const { return m_floats.empty() && m_colors.empty() && m_vectors.empty(); }
    void Clear() {
        m_floats.clear();
        m_colors.clear();
        m_vectors.clear();
    }

    void SetFloat(int32_t id, float value) { SetProperty(m_floats, id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Material::PropertyToID(name), value); }
    float GetFloat(int32_t id) const { return Get(m_floats, id); }
    float GetFloat(std::string_view name) const { return GetFloat(Material::PropertyToID(name)); }
    bool HasFloat(std::string_view name) const { return Has(m_floats, Material::PropertyToID(name)); }

    void SetColor(std::string_view name, Color value) { SetProperty(m_colors, Material::PropertyToID(name), value); }
    Color GetColor(std::string_view name) const { return Get(m_colors, Material::PropertyToID(name)); }

    void SetVector(std::string_view name, Vector4 value) {
        SetProperty(m_vectors, Material::PropertyToID(name), value);
    }
    Vector4 GetVector(std::string_view name) const { return Get(m_vectors, Material::PropertyToID(name)); }

private:
    template <class V>
    static V Get(const PropertyValues<V>& values, int32_t id) {
        const V* found = FindProperty(values, id);
        return found ? *found : V{};
    }
    template <class V>
    static bool Has(const PropertyValues<V>& values, int32_t id) {
        return FindProperty(values, id) != nullptr;
    }

    PropertyValues<float> m_floats;
    PropertyValues<Color> m_colors;
    PropertyValues<Vector4> m_vectors;
};

} // namespace engine
