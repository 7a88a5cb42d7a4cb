#pragma once
#include "engine/rendering/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

// A texture a camera draws into. There is no GPU, so a render texture holds no
// pixels: its size, format and settings are kept, and it counts how many were made
// and destroyed, so that pools of previews can be checked for leaks. Size and format
// are fixed once the texture is created (Create, or the first camera that draws
// into it); changing them afterwards is refused with an error. Main thread only.
namespace engine {

enum class RenderTextureFormat : int32_t {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    ARGB4444 = 5,
    Default = 7,
};

enum class TextureDimension : int32_t { Tex2D = 2, Tex3D = 3, Cube = 4 };

class RenderTexture : public Texture {
public:
    // Sides below 1 pixel become 1, with an error; depth bits are 0, 16 or 24 (others
    // become the next of those above, at most 24).
    RenderTexture(int32_t width, int32_t height, int32_t depth,
                  RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    int32_t depth() const { return m_depth; }
    void SetDepth(int32_t depth);
    RenderTextureFormat format() const { return m_format; }
    void SetFormat(RenderTextureFormat format);
    TextureDimension dimension() const { return m_dimension; }
    void SetDimension(TextureDimension dimension);
    // 1, 2, 4 or 8 samples; other values are refused with an error.
    int32_t antiAliasing() const { return m_antiAliasing; }
    void SetAntiAliasing(int32_t samples);
    bool useMipMap() const { return m_useMipMap; }
    void SetUseMipMap(bool value) { m_useMipMap = value; }
    bool autoGenerateMips() const { return m_autoGenerateMips; }
    void SetAutoGenerateMips(bool value) { m_autoGenerateMips = value; }
    int32_t volumeDepth() const { return m_volumeDepth; }
    void SetVolumeDepth(int32_t value) { m_volumeDepth = value < 1 ? 1 : value; }

    // Allocates the (imagined) surface; true when it is there afterwards.
    bool Create();
    // Frees the surface; the texture can be created again.
    void Release();
    bool IsCreated() const { return m_created; }

    // The target that drawing without a camera target goes to; none is the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    // Render textures made and destroyed in the process's life, and those alive now.
    static int64_t createdCount();
    static int64_t destroyedCount();
    static int64_t liveCount() { return createdCount() - destroyedCount(); }

private:
    bool RefuseWhenCreated(const char* what) const;

    int32_t m_width;
    int32_t m_height;
    int32_t m_depth;
    RenderTextureFormat m_format;
    TextureDimension m_dimension = TextureDimension::Tex2D;
    int32_t m_antiAliasing = 1;
    bool m_useMipMap = false;
    bool m_autoGenerateMips = true;
    int32_t m_volumeDepth = 1;
    bool m_created = false;
};

} // namespace engine
