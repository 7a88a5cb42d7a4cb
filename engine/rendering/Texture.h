#pragma once
#include <cstdint>
#include <string>
#include <utility>

// What every texture shares: a size and the sampling settings a material would
// use. Nothing samples them here; they are kept so that code setting them can be
// checked.
namespace engine {

enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture {
public:
    virtual ~Texture() = default;

    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    TextureWrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_wrapMode = mode; }
    FilterMode filterMode() const { return m_filterMode; }
    void SetFilterMode(FilterMode mode) { m_filterMode = mode; }
    int32_t anisoLevel() const { return m_anisoLevel; }
    void SetAnisoLevel(int32_t level) { m_anisoLevel = level; }
    float mipMapBias() const { return m_mipMapBias; }
    void SetMipMapBias(float bias) { m_mipMapBias = bias; }

protected:
    Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

private:
    std::string m_name;
    TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
    FilterMode m_filterMode = FilterMode::Bilinear;
    int32_t m_anisoLevel = 1;
    float m_mipMapBias = 0.0f;
};

} // namespace engine
