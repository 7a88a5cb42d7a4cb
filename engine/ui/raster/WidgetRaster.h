#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A picture of the interface as a camera shows it, for captures: there is no GPU,
// so the enabled widgets inside panels are painted in drawing order (engine/ui/core/
// DrawCall.h) as what they stand for: a sprite as a rectangle in its colour with
// its sprite's name written in it (also one whose art the atlases lack: the picture
// shows the tree), a label as its printed text in the glyphs' colours, any other
// widget that draws (a texture) as a rectangle in its colour; a plain widget (a
// container, a touch area) is not painted. Alpha is the widget's
// final alpha; nothing is painted outside the widget's rectangle or a clipping
// panel's region. Text is drawn with FreeType from a TrueType file: the packaged
// DejaVu Sans unless another file is named. Without a readable font the rectangles
// are still drawn (a warning says so once a process). Rotation is not followed,
// as the widgets themselves do not follow it. Main thread only.
namespace engine {
class Camera;
}

namespace engine::ui {

class Label;
class Sprite;
class Widget;

class WidgetRaster {
public:
    // Where the packaged font is looked for, in order.
    static const std::vector<std::string>& PackagedFontFiles();

    // A picture of width x height pixels, transparent black; sides below 1 become 1.
    WidgetRaster(int32_t width, int32_t height);
    WidgetRaster(int32_t width, int32_t height, const std::string& fontFile);
    ~WidgetRaster();
    WidgetRaster(const WidgetRaster&) = delete;
    WidgetRaster& operator=(const WidgetRaster&) = delete;

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    // Whether text can be drawn.
    bool hasFont() const;

    // Every pixel the colour, channels clamped to 0..1.
    void Clear(Color color);
    // Paints the widgets on the layers the camera sees over the picture. Points map
    // as the camera converts them, scaled from its target (its render texture, else
    // the screen) to the picture.
    void DrawCamera(const Camera& camera);

    // RGBA, 8 bits a channel, rows from the top.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

private:
    struct Face;
    // A box in picture pixels: x to the right, y downwards from the top row.
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const { return right <= left || bottom <= top; }
    };

    Box ScreenBox(const Camera& camera, float scaleX, float scaleY, const Widget& widget) const;
    Box ClipOf(const Camera& camera, float scaleX, float scaleY, const Widget& widget) const;
    void FillBox(const Box& box, const Box& clip, Color color);
    void OutlineBox(const Box& box, const Box& clip, Color color);
    void DrawSprite(const Sprite& sprite, const Box& box, const Box& clip, float alpha);
    void DrawLabel(const Label& label, const Box& box, const Box& clip, float alphaScale);
    // One character with its top-left cell corner at (x, top) in a cell of the pixel
    // height; returns its advance in pixels.
    float DrawGlyph(char32_t character, float x, float top, int32_t pixelHeight, const Box& clip, Color color);
    float DrawText(std::string_view utf8, float x, float top, int32_t pixelHeight, const Box& clip, Color color);
    void Blend(int32_t x, int32_t y, Color color, float coverage);

    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_pixels;
    std::unique_ptr<Face> m_face;
    std::vector<const Widget*> m_drawn;
};

} // namespace engine::ui
