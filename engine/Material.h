#pragma once
#include "engine/Color.h"
#include "engine/Vector2.h"

#include <string>

// A material kept as data: its name, main colour and the offset of its main
// texture, which effects scroll to pick a column of a texture sheet.
namespace engine {

class Material {
public:
    explicit Material(std::string name = "Material") : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    Color color() const { return m_color; }
    void SetColor(Color value) { m_color = value; }
    Vector2 mainTextureOffset() const { return m_mainTextureOffset; }
    void SetMainTextureOffset(Vector2 value) { m_mainTextureOffset = value; }

private:
    std::string m_name;
    Color m_color = Color::white();
    Vector2 m_mainTextureOffset;
};

} // namespace engine
