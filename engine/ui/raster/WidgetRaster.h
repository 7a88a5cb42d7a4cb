#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A picture of the interface as a camera shows it, for captures: there is no GPU
// and no texture, so the enabled widgets inside panels are painted in drawing order
// (engine/ui/core/DrawCall.h) as what a person would make out of them without their
// art: a sprite as a light neutral rectangle outlined in its tint, with a swatch of
// the tint and its sprite's name written in it (also one whose art the atlases
// lack: the picture shows the tree); a label as its printed text in the glyphs'
// colours with the shadow or outline its effect asks for, and a contrasting outline
// when its colour is too close to what lies behind it; a texture a preview camera
// draws into (a 3D model) as a labelled box naming what that camera sees, and so
// a model the camera itself sees inside a widget (a character in its cell), over
// that widget; any other widget that draws (a texture) as a rectangle in its
// colour. A plain widget (a container, a touch area) is not painted. Alpha is the widget's final alpha;
// nothing is painted outside the widget's rectangle or a clipping panel's region.
// Text is drawn with FreeType from a TrueType file: the packaged DejaVu Sans unless
// another file is named. Without a readable font the rectangles are still drawn (a
// warning says so once a process). Rotation is not followed, as the widgets
// themselves do not follow it. Each drawing also lists the texts it wrote (texts()),
// for a reader that wants the words rather than the pixels. Main thread only.
namespace engine {
class Camera;
}

namespace engine::ui {

class Label;
class Sprite;
class TextureWidget;
class Widget;

// A text the last drawing wrote: a label's printed text, or the name on a preview's
// box, with its box in picture pixels (x right, y down from the top row) and colour.
struct DrawnText {
    enum class Kind { Label, Preview };
    Kind kind = Kind::Label;
    std::string text;
    float left = 0, top = 0, right = 0, bottom = 0;
    Color color;
    std::string object; // the widget's object by its path from the top: "UI Root/Screens/Store/Title"
};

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
    // With `over`, on top of what the last drawing left, its texts kept: a camera of
    // higher depth drawing its layers after another.
    void DrawCamera(const Camera& camera, bool over = false);

    // RGBA, 8 bits a channel, rows from the top.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    // The texts the last DrawCamera wrote (with those it drew over), in drawing order
    // (also without a font).
    const std::vector<DrawnText>& texts() const { return m_texts; }

    // How an untextured sprite is filled, whatever its tint.
    static constexpr Color kSpriteFill{0.9f, 0.9f, 0.88f, 1.0f};
    // Ink and outline for contrast: below this difference in grey level a text is
    // outlined in the other one.
    static constexpr float kMinContrast = 0.35f;

private:
    struct Face;
    // A box in picture pixels: x to the right, y downwards from the top row.
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const { return right <= left || bottom <= top; }
        // Narrowed to what lies inside `other` too.
        void ClipTo(const Box& other) {
            left = std::max(left, other.left);
            top = std::max(top, other.top);
            right = std::min(right, other.right);
            bottom = std::min(bottom, other.bottom);
        }
    };

    // The screen box around four world corners.
    Box CornersBox(const Camera& camera, float scaleX, float scaleY, const std::array<Vector3, 4>& corners) const;
    Box ScreenBox(const Camera& camera, float scaleX, float scaleY, const Widget& widget) const;
    Box ClipOf(const Camera& camera, float scaleX, float scaleY, const Widget& widget) const;
    void FillBox(const Box& box, const Box& clip, Color color);
    void OutlineBox(const Box& box, const Box& clip, Color color);
    void DrawSprite(const Sprite& sprite, const Box& box, const Box& clip, float alpha);
    void DrawLabel(const Label& label, const Box& box, const Box& clip, float alphaScale);
    void DrawPreview(const TextureWidget& widget, const Box& box, const Box& clip, float alpha);
    // A labelled box where a model shows, its text listed as a preview's.
    void DrawModelBox(const std::string& text, const std::string& object, const Box& box, const Box& clip, float alpha);
    // The colour painted so far inside the box (within the picture), weighed by alpha,
    // and the mean alpha there.
    Color AverageUnder(const Box& box) const;
    // A glyph painted in a colour, moved by (dx, dy) pixels (a shadow, an outline).
    struct GlyphCopy {
        float dx = 0, dy = 0;
        Color color;
    };
    // One character with its top-left cell corner at (x, top) in a cell of the pixel
    // height, in the colour or, when copies are given, as those copies only; returns
    // its advance in pixels.
    float DrawGlyph(char32_t character, float x, float top, int32_t pixelHeight, const Box& clip, Color color,
                    std::span<const GlyphCopy> copies = {});
    float DrawText(std::string_view utf8, float x, float top, int32_t pixelHeight, const Box& clip, Color color);
    void Blend(int32_t x, int32_t y, Color color, float coverage);

    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_pixels;
    std::unique_ptr<Face> m_face;
    std::vector<const Widget*> m_drawn;
    std::vector<DrawnText> m_texts;
};

} // namespace engine::ui
