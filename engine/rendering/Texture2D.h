#pragma once
#include "engine/math/Color.h"
#include "engine/rendering/Texture.h"

#include <cstdint>
#include <span>
#include <vector>

// A texture in memory: RGBA, 8 bits a channel, rows from the top. LoadImage
// decodes PNG or JPEG bytes into it, as the phone engine's image loading does; the
// texture then takes the image's size. There is no GPU: the pixels are the texture.
namespace engine {

class Texture2D : public Texture {
public:
    // The largest side LoadImage takes unless its caller says otherwise (64 MiB of
    // pixels), and the largest any caller may allow.
    static constexpr int32_t kDefaultMaxSide = 4096;
    static constexpr int32_t kLargestSide = 16384;

    Texture2D(int32_t width, int32_t height);

    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }
    const std::vector<uint8_t>& GetRawTextureData() const { return m_pixels; }

    // False, with the texture unchanged, for bytes that are no readable PNG or JPEG,
    // one cut short, or one wider or taller than maxSide (refused from its header,
    // before its pixels are given any room).
    bool LoadImage(std::span<const uint8_t> data, int32_t maxSide = kDefaultMaxSide);
    // Replaces the pixels with width x height RGBA bytes, rows from the top; false,
    // unchanged, for a buffer of another size.
    bool LoadRawTextureData(std::span<const uint8_t> data);
    // Every pixel the colour, channels clamped to 0..1.
    void Fill(Color color);
    // One pixel, x from the left and y from the bottom as on the phone; a pixel
    // outside the texture is left alone (and reads as clear).
    void SetPixel(int32_t x, int32_t y, Color color);
    Color GetPixel(int32_t x, int32_t y) const;
    // The pixels as a PNG file's bytes (RGBA, 8 bits a channel); empty when encoding fails.
    std::vector<uint8_t> EncodeToPNG() const;

private:
    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine
