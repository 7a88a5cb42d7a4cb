#include "engine/ui/raster/WidgetRaster.h"

#include "engine/loop/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/DrawCall.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Toolkit.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine::ui {

namespace {

// Glyph cells beyond this height are drawn at it: a label blown up by a tween would
// otherwise ask FreeType for glyphs of thousands of pixels.
constexpr int32_t kMaxGlyphPixels = 512;

bool g_toldNoFont = false;

uint8_t Channel(float value) {
    // Rounded by adding a half: the value is never negative, and lround is a call per channel.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Four channels as one word, in the order they lie in memory.
uint32_t Packed(const std::array<uint8_t, 4>& rgba) {
    uint32_t word = 0;
    std::memcpy(&word, rgba.data(), sizeof word);
    return word;
}

void FillWords(uint8_t* pixels, size_t count, uint32_t word) {
    for (size_t i = 0; i < count; ++i)
        std::memcpy(pixels + i * 4, &word, sizeof word);
}

// The next code point of UTF-8 text; a broken sequence reads as one '?'.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return U'?';
    char32_t point = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return U'?';
        point = point << 6 | (next & 0x3F);
        ++i;
    }
    return point;
}

// The ink that stands out from a colour: black on light ones, white on dark ones.
Color InkFor(Color behind, float alpha) {
    return behind.grayscale() > 0.5f ? Color{0.0f, 0.0f, 0.0f, alpha} : Color{1.0f, 1.0f, 1.0f, alpha};
}

// A model's name without the "(Clone)" an instance carries.
std::string ModelName(std::string name) {
    if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}

// What a preview camera drawing into the texture shows: the names of the active
// objects it sees that draw something, outermost first (a model's parts are left
// out once the model is named); empty when no camera draws into it.
std::string PreviewName(const RenderTexture& texture) {
    const Camera* drawing = nullptr;
    for (const Camera* camera : FindObjectsOfType<Camera>())
        if (camera->targetTexture().get() == &texture) {
            drawing = camera;
            break;
        }
    if (!drawing) return {};
    std::string names;
    // Depth first under the camera's object: an object that draws ends the walk down.
    std::vector<const Transform*> open{drawing->gameObject()->transform()};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        const GameObject* object = t->gameObject();
        if (!object->activeInHierarchy()) continue;
        if (object != drawing->gameObject() && drawing->SeesLayer(object->layer()) &&
            object->GetComponent<Renderer>()) {
            const std::string name = ModelName(object->name());
            if (names.find(name) == std::string::npos) names += (names.empty() ? "" : ", ") + name;
            continue;
        }
        for (int32_t i = t->childCount() - 1; i >= 0; --i)
            open.push_back(t->GetChild(i));
    }
    return names;
}

// The models the camera sees inside the interface (objects that draw in 3D under a
// widget: a character in its cell, a power-up on its button), by the nearest widget
// holding them: each model by its outermost object under that widget, in the order
// they were made.
std::unordered_map<const Widget*, std::string> ModelsInWidgets(const Camera& camera) {
    std::unordered_map<const Widget*, std::string> names;
    for (const Renderer* renderer : FindObjectsOfType<Renderer>()) {
        const GameObject* object = renderer->gameObject();
        if (!renderer->enabled() || !object || !object->activeInHierarchy() || !camera.SeesLayer(object->layer()))
            continue;
        const Transform* model = object->transform();
        const Widget* holder = nullptr;
        for (const Transform* t = model; t; t = t->parent()) {
            if (const auto* widget = t->gameObject()->GetComponent<Widget>()) {
                holder = widget;
                break;
            }
            model = t;
        }
        if (!holder) continue;
        const std::string name = ModelName(model->gameObject()->name());
        std::string& list = names[holder];
        bool listed = false;
        for (size_t at = 0; at <= list.size() && !listed;) {
            const size_t end = std::min(list.find(", ", at), list.size());
            listed = list.compare(at, end - at, name) == 0;
            at = end + 2;
        }
        if (!listed) list += (list.empty() ? "" : ", ") + name;
    }
    return names;
}

// The widget's object by its path from the top of its tree: "UI Root/Screens/Store/Title".
std::string PathOf(const Widget& widget) {
    std::string path;
    for (const Transform* t = widget.transform(); t; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

} // namespace

struct WidgetRaster::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int32_t pixelHeight = 0; // the cell height the face is set to
    float ascender = 0.0f;   // pixels above the baseline at that height

    explicit Face(const std::string& file) {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
            if (face) FT_Done_Face(face);
            face = nullptr;
        }
    }
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // A cell of the pixel height holds the face's ascender and descender.
    bool SetCellHeight(int32_t pixels) {
        if (pixels == pixelHeight) return true;
        const float units = static_cast<float>(face->ascender - face->descender);
        if (units <= 0.0f) return false;
        const auto em = static_cast<FT_UInt>(
            std::max(1L, std::lround(static_cast<float>(pixels) * static_cast<float>(face->units_per_EM) / units)));
        if (FT_Set_Pixel_Sizes(face, 0, em) != 0) return false;
        pixelHeight = pixels;
        ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
        return true;
    }
};

const std::vector<std::string>& WidgetRaster::PackagedFontFiles() {
    static const std::vector<std::string> files{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", // Debian, Ubuntu (fonts-dejavu-core)
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    return files;
}

namespace {

std::string FirstPackagedFont() {
    for (const std::string& file : WidgetRaster::PackagedFontFiles()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

} // namespace

WidgetRaster::WidgetRaster(int32_t width, int32_t height) : WidgetRaster(width, height, FirstPackagedFont()) {}

WidgetRaster::WidgetRaster(int32_t width, int32_t height, const std::string& fontFile)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0) {
    if (!fontFile.empty()) {
        m_face = std::make_unique<Face>(fontFile);
        if (!m_face->face) m_face.reset();
    }
    if (!m_face && !g_toldNoFont) {
        g_toldNoFont = true;
        Debug::LogWarning(fontFile.empty()
                              ? std::string("interface pictures: no packaged font found (fonts-dejavu-core); "
                                            "widgets are drawn without their texts")
                              : "interface pictures: cannot read the font " + fontFile +
                                    "; widgets are drawn without their texts");
    }
}

WidgetRaster::~WidgetRaster() = default;

bool WidgetRaster::hasFont() const {
    return m_face != nullptr;
}

void WidgetRaster::Clear(Color color) {
    const std::array<uint8_t, 4> rgba{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    FillWords(m_pixels.data(), m_pixels.size() / 4, Packed(rgba));
}

WidgetRaster::Box WidgetRaster::CornersBox(const Camera& camera, float scaleX, float scaleY,
                                           const std::array<Vector3, 4>& corners) const {
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vector3& corner : corners) {
        const Vector3 screen = camera.WorldToScreenPoint(corner);
        const float x = screen.x * scaleX;
        const float y = static_cast<float>(m_height) - screen.y * scaleY;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

WidgetRaster::Box WidgetRaster::ScreenBox(const Camera& camera, float scaleX, float scaleY,
                                          const Widget& widget) const {
    return CornersBox(camera, scaleX, scaleY, widget.worldCorners());
}

WidgetRaster::Box WidgetRaster::ClipOf(const Camera& camera, float scaleX, float scaleY, const Widget& widget) const {
    Box clip{0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height)};
    for (const Panel* panel = widget.panel(); panel; panel = panel->parentPanel()) {
        if (!panel->hasClipping()) continue;
        clip.ClipTo(CornersBox(camera, scaleX, scaleY, panel->worldCorners()));
    }
    return clip;
}

void WidgetRaster::DrawCamera(const Camera& camera, bool over) {
    Toolkit::Settle();
    const std::shared_ptr<RenderTexture>& target = camera.targetTexture();
    const int32_t baseWidth = target ? target->width() : Screen::width();
    const int32_t baseHeight = target ? target->height() : Screen::height();
    if (baseWidth < 1 || baseHeight < 1) return;
    const float scaleX = static_cast<float>(m_width) / static_cast<float>(baseWidth);
    const float scaleY = static_cast<float>(m_height) / static_cast<float>(baseHeight);

    if (!over) m_texts.clear();
    DrawCalls::WidgetsInDrawingOrder(m_drawn);
    const std::unordered_map<const Widget*, std::string> models = ModelsInWidgets(camera);
    for (const Widget* widget : m_drawn) {
        const GameObject* object = widget->gameObject();
        if (!object || !camera.SeesLayer(object->layer())) continue;
        const float alpha = widget->finalAlpha();
        if (alpha <= 0.0f) continue;
        Box clip = ClipOf(camera, scaleX, scaleY, *widget);
        const Box box = ScreenBox(camera, scaleX, scaleY, *widget);
        clip.ClipTo(box);
        if (clip.empty()) continue;
        if (const auto* label = dynamic_cast<const Label*>(widget)) {
            const float own = widget->color().a;
            DrawLabel(*label, box, clip, own > 0.0f ? alpha / own : 0.0f);
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(widget)) {
            // Also one whose art the atlases lack: the picture shows what the tree holds.
            DrawSprite(*sprite, box, clip, alpha);
        } else if (const auto* texture = dynamic_cast<const TextureWidget*>(widget);
                   texture && dynamic_cast<const RenderTexture*>(texture->mainTexture().get())) {
            DrawPreview(*texture, box, clip, alpha);
        } else if (widget->drawMaterial().key) {
            Color color = widget->color();
            color.a = alpha;
            FillBox(box, clip, color);
        }
        // The models it holds, over it and under the widgets drawn after it.
        if (const auto held = models.find(widget); held != models.end())
            DrawModelBox("3D " + held->second, PathOf(*widget), box, clip, alpha);
    }
}

void WidgetRaster::Blend(int32_t x, int32_t y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    const float da = static_cast<float>(p[3]) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    const std::array<float, 3> source{color.r, color.g, color.b};
    for (size_t c = 0; c < 3; ++c) {
        const float dc = static_cast<float>(p[c]) / 255.0f;
        p[c] = Channel((std::clamp(source[c], 0.0f, 1.0f) * sa + dc * da * (1.0f - sa)) / oa);
    }
    p[3] = Channel(oa);
}

void WidgetRaster::FillBox(const Box& box, const Box& clip, Color color) {
    // Pixels whose centres lie inside both boxes.
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::ceil(std::max(box.left, clip.left) - 0.5f)));
    const int32_t x1 = std::min(m_width, static_cast<int32_t>(std::ceil(std::min(box.right, clip.right) - 0.5f)));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::ceil(std::max(box.top, clip.top) - 0.5f)));
    const int32_t y1 = std::min(m_height, static_cast<int32_t>(std::ceil(std::min(box.bottom, clip.bottom) - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return;
    const auto row = [&](int32_t y) {
        return &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x0)) * 4];
    };
    const auto width = static_cast<size_t>(x1 - x0);
    if (color.a >= 1.0f) {
        // Opaque: the pixels take the colour.
        const uint32_t word = Packed({Channel(color.r), Channel(color.g), Channel(color.b), 255});
        for (int32_t y = y0; y < y1; ++y)
            FillWords(row(y), width, word);
        return;
    }
    const float sa = std::clamp(color.a, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    // Over an opaque pixel the blend keeps it opaque: the source weighed once for the box.
    const std::array<float, 3> source{std::clamp(color.r, 0.0f, 1.0f) * sa * 255.0f,
                                      std::clamp(color.g, 0.0f, 1.0f) * sa * 255.0f,
                                      std::clamp(color.b, 0.0f, 1.0f) * sa * 255.0f};
    const float keep = 1.0f - sa;
    for (int32_t y = y0; y < y1; ++y) {
        uint8_t* p = row(y);
        for (size_t x = 0; x < width; ++x, p += 4) {
            if (p[3] != 255) {
                Blend(x0 + static_cast<int32_t>(x), y, color, 1.0f);
                continue;
            }
            for (size_t c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::min(255.0f, source[c] + static_cast<float>(p[c]) * keep + 0.5f));
        }
    }
}

void WidgetRaster::OutlineBox(const Box& box, const Box& clip, Color color) {
    FillBox({box.left, box.top, box.right, box.top + 1.0f}, clip, color);
    FillBox({box.left, box.bottom - 1.0f, box.right, box.bottom}, clip, color);
    FillBox({box.left, box.top + 1.0f, box.left + 1.0f, box.bottom - 1.0f}, clip, color);
    FillBox({box.right - 1.0f, box.top + 1.0f, box.right, box.bottom - 1.0f}, clip, color);
}

void WidgetRaster::DrawSprite(const Sprite& sprite, const Box& box, const Box& clip, float alpha) {
    Box shown = box;
    // A bar filled along an axis shows that part; radial fills are shown whole.
    if (sprite.type() == SpriteType::Filled) {
        const float amount = sprite.fillAmount();
        if (sprite.fillDirection() == FillDirection::Horizontal) {
            const float w = (box.right - box.left) * amount;
            if (sprite.invert())
                shown.left = box.right - w;
            else
                shown.right = box.left + w;
        } else if (sprite.fillDirection() == FillDirection::Vertical) {
            const float h = (box.bottom - box.top) * amount;
            if (sprite.invert())
                shown.bottom = box.top + h;
            else
                shown.top = box.bottom - h;
        }
    }
    if (shown.empty()) return;
    const Color tint = sprite.color();
    // A translucent dark sprite is a shade over what lies behind (a popup's backdrop):
    // it darkens as it would with its art. Any other is a light card, so that the
    // texts on it can be read whatever their colour.
    const bool shade = std::max({tint.r, tint.g, tint.b}) < 0.25f && alpha < 0.95f;
    Color fill = shade ? tint : kSpriteFill;
    fill.a = alpha;
    FillBox(shown, clip, fill);
    if (shade) return;
    // The tint as the border (darkened when it is too light to show on the card).
    const float w = box.right - box.left, h = box.bottom - box.top;
    const float darken = tint.grayscale() > 0.7f ? 0.55f : 1.0f;
    const Color border{tint.r * darken, tint.g * darken, tint.b * darken, alpha};
    OutlineBox(box, clip, border);
    if (w >= 12.0f && h >= 12.0f)
        OutlineBox({box.left + 1.0f, box.top + 1.0f, box.right - 1.0f, box.bottom - 1.0f}, clip, border);
    // And as a swatch in the top-right corner, the tint itself.
    if (w >= 32.0f && h >= 24.0f) {
        const float side = std::clamp(std::min(w, h) * 0.2f, 6.0f, 16.0f);
        const Box swatch{box.right - 3.0f - side, box.top + 3.0f, box.right - 3.0f, box.top + 3.0f + side};
        FillBox(swatch, clip, Color{tint.r, tint.g, tint.b, alpha});
        OutlineBox(swatch, clip, Color{0.3f, 0.3f, 0.3f, alpha});
    }
    // Its object's name, and the sprite's when it has one.
    std::string name = sprite.gameObject()->name();
    if (!sprite.spriteName().empty() && sprite.spriteName() != name) name += " (" + sprite.spriteName() + ")";
    if (!m_face || h < 8.0f || name.empty()) return;
    const auto cell = static_cast<int32_t>(std::clamp(h * 0.3f, 10.0f, 22.0f));
    Box inner = clip;
    inner.left = std::max(inner.left, box.left + 2.0f);
    inner.right = std::min(inner.right, box.right - 2.0f);
    inner.top = std::max(inner.top, box.top + 2.0f);
    inner.bottom = std::min(inner.bottom, box.bottom - 2.0f);
    DrawText(name, box.left + 4.0f, box.top + 3.0f, cell, inner, Color{0.35f, 0.35f, 0.35f, alpha});
}

void WidgetRaster::DrawPreview(const TextureWidget& widget, const Box& box, const Box& clip, float alpha) {
    const auto& texture = static_cast<const RenderTexture&>(*widget.mainTexture());
    const std::string shows = PreviewName(texture);
    DrawModelBox("3D " + (shows.empty() ? std::string("preview") : shows), PathOf(widget), box, clip, alpha);
}

void WidgetRaster::DrawModelBox(const std::string& text, const std::string& object, const Box& box, const Box& clip,
                                float alpha) {
    const Color ink{0.1f, 0.15f, 0.35f, alpha};
    m_texts.push_back({DrawnText::Kind::Preview, text, box.left, box.top, box.right, box.bottom, ink, object});
    FillBox(box, clip, Color{0.8f, 0.85f, 0.95f, alpha});
    OutlineBox(box, clip, ink);
    OutlineBox({box.left + 1.0f, box.top + 1.0f, box.right - 1.0f, box.bottom - 1.0f}, clip, ink);
    // A cross through the box: where the model stands.
    const float w = box.right - box.left, h = box.bottom - box.top;
    for (int32_t i = 0, steps = static_cast<int32_t>(std::max(w, h)); i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(std::max(1, steps));
        const Color line{ink.r, ink.g, ink.b, alpha * 0.3f};
        FillBox({box.left + t * w, box.top + t * h, box.left + t * w + 1.0f, box.top + t * h + 1.0f}, clip, line);
        FillBox({box.right - t * w - 1.0f, box.top + t * h, box.right - t * w, box.top + t * h + 1.0f}, clip, line);
    }
    if (!m_face || h < 12.0f) return;
    const auto cell = static_cast<int32_t>(std::clamp(h * 0.08f, 12.0f, 28.0f));
    Box inner = clip;
    inner.left = std::max(inner.left, box.left + 2.0f);
    inner.right = std::min(inner.right, box.right - 2.0f);
    // One name a line, from the top.
    float top = box.top + 4.0f;
    size_t start = 0;
    for (std::string_view rest = text; start <= rest.size() && top + static_cast<float>(cell) <= box.bottom;) {
        const size_t comma = rest.find(", ", start);
        const std::string_view line = rest.substr(start, comma == std::string_view::npos ? rest.npos : comma - start);
        DrawText(line, box.left + 6.0f, top, cell, inner, ink);
        top += static_cast<float>(cell) * 1.1f;
        if (comma == std::string_view::npos) break;
        start = comma + 2;
    }
}

Color WidgetRaster::AverageUnder(const Box& box) const {
    const auto x0 = std::max(0, static_cast<int32_t>(box.left)),
               x1 = std::min(m_width, static_cast<int32_t>(box.right));
    const auto y0 = std::max(0, static_cast<int32_t>(box.top)),
               y1 = std::min(m_height, static_cast<int32_t>(box.bottom));
    double r = 0, g = 0, b = 0, a = 0;
    int64_t count = 0;
    for (int32_t y = y0; y < y1; y += 2)
        for (int32_t x = x0; x < x1; x += 2) {
            const uint8_t* p =
                &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
            // Weighed by alpha: a faint pixel says little about the colour behind.
            r += p[0] * p[3];
            g += p[1] * p[3];
            b += p[2] * p[3];
            a += p[3];
            ++count;
        }
    if (count == 0 || a <= 0.0) return Color::clear();
    const double weight = a * 255.0;
    return {static_cast<float>(r / weight), static_cast<float>(g / weight), static_cast<float>(b / weight),
            static_cast<float>(a / (static_cast<double>(count) * 255.0))};
}

void WidgetRaster::DrawLabel(const Label& label, const Box& box, const Box& clip, float alphaScale) {
    if (alphaScale <= 0.0f) return;
    const float w = static_cast<float>(label.width()), h = static_cast<float>(label.height());
    if (w <= 0.0f || h <= 0.0f) return;
    const int32_t lines = label.lineCount();
    if (lines < 1 || label.printedGlyphs().empty()) return;
    Color own = label.color();
    own.a *= alphaScale;
    m_texts.push_back(
        {DrawnText::Kind::Label, label.printedText(), box.left, box.top, box.right, box.bottom, own, PathOf(label)});
    if (!m_face) return;
    const Vector2 pivot = label.pivotOffset();
    const float left = -pivot.x * w, bottom = -pivot.y * h;
    // The lines as the label stacked them: the printed height is the lines plus the
    // spacing between them, the block placed in the rectangle by the pivot.
    const float spacing = static_cast<float>(label.spacingY());
    const float printedHeight = label.printedSize().y;
    const float lineHeight = (printedHeight - static_cast<float>(lines - 1) * spacing) / static_cast<float>(lines);
    const float lineStep = lineHeight + spacing;
    const float textTop = bottom + h - (h - printedHeight) * (1.0f - pivot.y);
    const float kx = (box.right - box.left) / w, ky = (box.bottom - box.top) / h;
    const auto cell = static_cast<int32_t>(std::lround(lineHeight * ky));
    if (cell < 1) return;

    std::vector<GlyphCopy> copies;
    const auto effectDistance = label.effectDistance();
    const float ex = std::max(1.0f, std::round(effectDistance.x * kx));
    const float ey = std::max(1.0f, std::round(effectDistance.y * ky));
    Color effect = label.effectColor();
    effect.a *= alphaScale;
    if (label.effectStyle() == LabelEffect::Shadow) {
        copies.push_back({ex, ey, effect});
    } else if (label.effectStyle() == LabelEffect::Outline) {
        for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
            copies.push_back({static_cast<float>(sx) * ex, static_cast<float>(sy) * ey, effect});
    }
    // A text too close to what lies behind it (white on a light card) gets an outline
    // of the ink that stands out, unless its own effect already stands out.
    Box under = clip;
    under.left = std::max(under.left, box.left);
    under.right = std::min(under.right, box.right);
    under.top = std::max(under.top, box.top);
    under.bottom = std::min(under.bottom, box.bottom);
    // What is still clear shows whatever the picture is laid over, which this drawing
    // does not know: it counts as standing out (a capture clears to an opaque backdrop
    // first to have it weighed).
    const Color behind = AverageUnder(under);
    const float contrast = std::abs(own.grayscale() - behind.grayscale()) * behind.a + (1.0f - behind.a);
    const bool effectStandsOut =
        !copies.empty() && effect.a > 0.5f && std::abs(effect.grayscale() - own.grayscale()) >= kMinContrast;
    if (!effectStandsOut && contrast < kMinContrast) {
        const float d = std::max(1.0f, std::round(static_cast<float>(cell) / 18.0f));
        const Color ink = InkFor(own, own.a);
        for (int sx = -1; sx <= 1; ++sx)
            for (int sy = -1; sy <= 1; ++sy)
                if (sx != 0 || sy != 0) copies.push_back({static_cast<float>(sx) * d, static_cast<float>(sy) * d, ink});
    }

    const auto eachGlyph = [&](auto&& paint) {
        for (const PrintedGlyph& glyph : label.printedGlyphs()) {
            if (glyph.character == U' ' || glyph.character == U'\t') continue;
            const float lineTop = textTop - static_cast<float>(glyph.line) * lineStep;
            paint(glyph, box.left + (glyph.x - left) * kx, box.bottom - (lineTop - bottom) * ky);
        }
    };
    if (!copies.empty())
        eachGlyph([&](const PrintedGlyph& glyph, float x, float top) {
            DrawGlyph(glyph.character, x, top, cell, clip, Color{}, copies);
        });
    eachGlyph([&](const PrintedGlyph& glyph, float x, float top) {
        // The label's colour as it is now: it may have changed since the text was laid out.
        Color color = glyph.tagged ? glyph.color : label.color();
        color.a *= alphaScale;
        DrawGlyph(glyph.character, x, top, cell, clip, color);
    });
}

float WidgetRaster::DrawGlyph(char32_t character, float x, float top, int32_t pixelHeight, const Box& clip, Color color,
                              std::span<const GlyphCopy> copies) {
    if (!m_face || !m_face->SetCellHeight(std::min(pixelHeight, kMaxGlyphPixels))) return 0.0f;
    FT_Face face = m_face->face;
    if (FT_Load_Char(face, character, FT_LOAD_RENDER) != 0) return 0.0f;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const auto originX = static_cast<int32_t>(std::lround(x)) + slot->bitmap_left;
    const auto originY = static_cast<int32_t>(std::lround(top + m_face->ascender)) - slot->bitmap_top;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return static_cast<float>(slot->advance.x) / 64.0f;
    // The copies asked for (an effect), else the glyph itself.
    const GlyphCopy itself{0.0f, 0.0f, color};
    for (const GlyphCopy& copy : copies.empty() ? std::span<const GlyphCopy>(&itself, 1) : copies) {
        const int32_t ox = originX + static_cast<int32_t>(std::lround(copy.dx));
        const int32_t oy = originY + static_cast<int32_t>(std::lround(copy.dy));
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int32_t y = oy + static_cast<int32_t>(row);
            const float cy = static_cast<float>(y) + 0.5f;
            if (cy < clip.top || cy >= clip.bottom) continue;
            const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int32_t px = ox + static_cast<int32_t>(column);
                const float cx = static_cast<float>(px) + 0.5f;
                if (line[column] == 0 || cx < clip.left || cx >= clip.right) continue;
                Blend(px, y, copy.color, static_cast<float>(line[column]) / 255.0f);
            }
        }
    }
    return static_cast<float>(slot->advance.x) / 64.0f;
}

float WidgetRaster::DrawText(std::string_view utf8, float x, float top, int32_t pixelHeight, const Box& clip,
                             Color color) {
    size_t i = 0;
    while (i < utf8.size() && x < clip.right)
        x += DrawGlyph(NextCodePoint(utf8, i), x, top, pixelHeight, clip, color);
    return x;
}

} // namespace engine::ui
