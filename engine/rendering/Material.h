#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/PropertyValues.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A material kept as data: the shader it names, its render queue and the named
// values the shader reads (colours, floats, texture offsets). Nothing is drawn;
// the values are what game code sets and tests inspect. A name maps to one
// property id for the process (PropertyToID), so code that sets a value every
// frame can keep the id; a write to a value the material already holds allocates
// nothing. The main colour ("_Color") starts white; reading any other value never
// set gives zero (a clear colour, 0, (0, 0)).
// Copies (`Material(other)`) take every value and are independent afterwards.
// Main thread as a rule; the id table is guarded by a lock.
namespace engine {

class Material : public Object {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";
    // The render queue of a shader that names none.
    static constexpr int32_t kGeometryQueue = 2000;

    explicit Material(std::string shaderName = "Standard");
    Material(const Material& other);

    // The same id for the same name, for the life of the process.
    static int32_t PropertyToID(std::string_view name);

    const std::string& shaderName() const { return m_shaderName; }
    // Another shader; the values and the render queue stay.
    void SetShaderName(std::string name) { m_shaderName = std::move(name); }
    int32_t renderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int32_t queue) { m_renderQueue = queue; }

    bool HasColor(int32_t id) const { return FindProperty(m_colors, id) != nullptr; }
    bool HasColor(std::string_view name) const { return HasColor(PropertyToID(name)); }
    Color GetColor(int32_t id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetColor(int32_t id, Color value) { SetProperty(m_colors, id, value); }
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    // "_Color".
    Color color() const { return GetColor(kColor); }
    void SetColor(Color value) { SetColor(kColor, value); }

    bool HasFloat(int32_t id) const { return FindProperty(m_floats, id) != nullptr; }
    bool HasFloat(std::string_view name) const { return HasFloat(PropertyToID(name)); }
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetFloat(int32_t id, float value) { SetProperty(m_floats, id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }

    Vector2 GetTextureOffset(int32_t id) const;
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(PropertyToID(name)); }
    void SetTextureOffset(int32_t id, Vector2 value) { SetProperty(m_textureOffsets, id, value); }
    void SetTextureOffset(std::string_view name, Vector2 value) { SetTextureOffset(PropertyToID(name), value); }
    // The offset of "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(Vector2 value) { SetTextureOffset(kMainTexture, value); }

private:
    std::string m_shaderName;
    int32_t m_renderQueue = kGeometryQueue;
    PropertyValues<Color> m_colors;
    PropertyValues<float> m_floats;
    PropertyValues<Vector2> m_textureOffsets;
};

} // namespace engine
