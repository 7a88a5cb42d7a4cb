/*
 * Draws small widget trees into a picture with WidgetRaster and checks the pixels and the list of
 * drawn texts. SetUp makes a root with its camera, an atlas with one sprite, and a panel;
 * MakeSprite and MakeLabel create widgets under a given parent, and Draw paints them through the
 * camera into a new, full-size picture. BoxAt turns a widget's position and size in UI units into
 * picture pixels, and At and CountPainted read the result. Where cases put their own objects on
 * the shared panel, they destroy them before the next case draws.
 */
#include "engine/ui/raster/WidgetRaster.h"
#include "UiTestSupport.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"

#include "support/FileTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Picture pixels: x to the right, y down from the top row.
struct PixelBox {
    int32_t left, top, right, bottom; // right and bottom exclusive
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct Pixel {
    uint8_t r, g, b, a;
};

} // namespace

// The UI test's 960×1920 screen drawn into a picture of the same size: one UI unit
// is 4 pixels, the root's origin at pixel (480, 960) from the top-left.
class WidgetRasterTest : public UiTest {
protected:
    static constexpr int32_t kWidth = 960, kHeight = 1920;

    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
        camera = m_root->GetComponentInChildren<Camera>();
        auto frames = std::make_shared<Atlas>("Menu");
        frames->AddSprite({.name = "button_green", .width = 10, .height = 10});
        Atlas::Register(frames);
        atlas = frames;
        panel = Child(m_root, "Panel")->AddComponent<Panel>();
    }

    Label* MakeLabel(GameObject* parent, const std::string& text, Vector3 position, int32_t width, int32_t height,
                     Color color) {
        auto* label = Child(parent, "Label", position)->AddComponent<Label>();
        // The label must keep the size it is given, even when the text does not fit, or the box
        // worked out by BoxAt would no longer be its rectangle.
        label->SetOverflowMethod(Overflow::ClampContent);
        label->SetFontSize(10); // the test font's own: lines of 12 units
        label->SetDimensions(width, height);
        label->SetColor(color);
        label->SetText(text);
        return label;
    }
    Sprite* MakeSprite(GameObject* parent, Vector3 position, int32_t width, int32_t height, Color color,
                       int32_t depth = 0) {
        auto* sprite = Child(parent, "Sprite", position)->AddComponent<Sprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("button_green");
        sprite->SetDimensions(width, height);
        sprite->SetColor(color);
        sprite->SetDepth(depth);
        return sprite;
    }
    // Where a centred widget of this size at a UI point lies in the picture.
    static PixelBox BoxAt(float x, float y, float width, float height) {
        // Picture y runs down while UI y runs up, hence the minus and the added half height: a
        // 40×20 widget at the origin gives left 480 - 80 = 400, top 960 - 40 = 920, right 560,
        // bottom 1000. The box is not cut to the picture and may reach past its edges.
        const auto left = static_cast<int32_t>(480.0f + (x - width / 2) * kPixelsPerUnit);
        const auto top = static_cast<int32_t>(960.0f - (y + height / 2) * kPixelsPerUnit);
        return {left, top, left + static_cast<int32_t>(width * kPixelsPerUnit),
                top + static_cast<int32_t>(height * kPixelsPerUnit)};
    }
    static Pixel At(const WidgetRaster& raster, int32_t x, int32_t y) {
        // Rows are stored from the top, four bytes a pixel: (20, 20) in a picture 960 wide starts
        // at byte (20 × 960 + 20) × 4 = 76880. The coordinates are not checked, so callers keep
        // them inside the picture.
        const auto* p =
            &raster
                 .pixels()[(static_cast<size_t>(y) * static_cast<size_t>(raster.width()) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Painted pixels (any alpha) inside and outside a box.
    static void CountPainted(const WidgetRaster& raster, const PixelBox& box, int& inside, int& outside) {
        // Resets both counters, so callers need not, then walks the whole picture, so that a stray
        // pixel far from the box still counts as outside.
        inside = outside = 0;
        for (int32_t y = 0; y < raster.height(); ++y)
            for (int32_t x = 0; x < raster.width(); ++x)
                if (At(raster, x, y).a != 0) (box.Contains(x, y) ? inside : outside)++;
    }
    std::unique_ptr<WidgetRaster> Draw() {
        // A new raster for each call, so nothing painted earlier is left in it; its size matches
        // the test screen, which BoxAt relies on.
        auto raster = std::make_unique<WidgetRaster>(kWidth, kHeight);
        raster->DrawCamera(*camera);
        return raster;
    }

    Camera* camera = nullptr;
    std::shared_ptr<Atlas> atlas;
    Panel* panel = nullptr;
};

TEST_F(WidgetRasterTest, TheDefaultPictureFindsThePackagedFont) {
    // The build's packages hold the font (scripts/deps.sh); every text test below needs it.
    EXPECT_TRUE(WidgetRaster(4, 4).hasFont());
}

TEST_F(WidgetRasterTest, ALabelsTextIsPaintedInItsColourInsideItsRectangleOnly) {
    struct Case {
        const char* name;
        std::string text;
        Vector3 position;
        int32_t width, height;
    };
    // The packaged font's glyphs are wider than the test font's advances: the last
    // glyphs of a full line reach past the rectangle and must be cut there.
    const std::vector<Case> cases{
        {"one word", "Play", {0, 0, 0}, 40, 16},
        {"a full line of wide glyphs", "WWWW", {-30, 50, 0}, 36, 12},
        {"two lines", "coins and keys", {20, -60, 0}, 40, 30},
        {"at the screen's edge", "WWWWWW", {115, 0, 0}, 40, 12},
    };
    // By the test font, "WWWW" is 36 wide, the full width of its box. "coins and" would be 43, too
    // wide for 40, so that text breaks after "coins", and "and keys" takes 38. The last label
    // spans 95 to 135 while the screen ends at 120.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = MakeLabel(panel->gameObject(), c.text, c.position, c.width, c.height, Color{1, 0, 0, 1});
        const std::unique_ptr<WidgetRaster> raster = Draw();
        const PixelBox box =
            BoxAt(c.position.x, c.position.y, static_cast<float>(c.width), static_cast<float>(c.height));
        int inside = 0, outside = 0;
        CountPainted(*raster, box, inside, outside);
        EXPECT_GT(inside, 20);
        EXPECT_EQ(outside, 0);
        // Text, not a filled rectangle: most of the box stays clear.
        const int area = (box.right - box.left) * (box.bottom - box.top);
        // For the 40×16 label the area is 160 × 64 = 10240 pixels, and fewer than 7680 may be
        // painted.
        EXPECT_LT(inside, area * 3 / 4);
        bool red = true;
        // The box of the label at the edge reaches column 1020, past the picture's 960, so the
        // loop is cut to the picture before At reads it.
        for (int32_t y = std::max(0, box.top); y < std::min(kHeight, box.bottom); ++y)
            for (int32_t x = std::max(0, box.left); x < std::min(kWidth, box.right); ++x) {
                const Pixel p = At(*raster, x, y);
                // Soft glyph edges may show in alpha alone: red has to stay at 200 or more at any
                // alpha above 0, so a colour multiplied by its alpha would fail here.
                if (p.a != 0 && (p.g != 0 || p.b != 0 || p.r < 200)) red = false;
            }
        EXPECT_TRUE(red);
        DestroyImmediate(label->gameObject());
    }
}

TEST_F(WidgetRasterTest, TextOutsideAClippingPanelsRegionIsNotPainted) {
    // A 40×20 region at the origin; the label runs across its right edge.
    panel->SetClipping(Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, 40, 20});
    // The label spans -16 to 56 and the region ends at 20, so the last part of the text has to be
    // cut.
    MakeLabel(panel->gameObject(), "WWWWWWWW", {20, 0, 0}, 72, 12, Color{1, 1, 1, 1});
    const std::unique_ptr<WidgetRaster> raster = Draw();
    int inside = 0, outside = 0;
    CountPainted(*raster, BoxAt(0, 0, 40, 20), inside, outside);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(WidgetRasterTest, WhatIsPaintedFollowsTheWidgetsStateAndTheCamerasLayers) {
    struct Case {
        const char* name;
        void (*change)(Sprite&, Camera&);
        bool painted;
    };
    const std::vector<Case> cases{
        {"shown", [](Sprite&, Camera&) {}, true},
        {"inactive object", [](Sprite& s, Camera&) { s.gameObject()->SetActive(false); }, false},
        {"disabled widget", [](Sprite& s, Camera&) { s.SetEnabled(false); }, false},
        {"fully transparent", [](Sprite& s, Camera&) { s.SetAlpha(0.0f); }, false},
        {"panel faded out", [](Sprite& s, Camera&) { s.panel()->SetAlpha(0.0f); }, false},
        // The picture shows the tree: the name is written where the art would be.
        {"a sprite the atlas lacks", [](Sprite& s, Camera&) { s.SetSpriteName("missing"); }, true},
        {"a sprite without a name", [](Sprite& s, Camera&) { s.SetSpriteName(""); }, true},
        {"a layer the camera does not see",
         [](Sprite& s, Camera& c) {
             // The mask keeps each bit but the one of the sprite's new layer, so it is the layer
             // alone that hides it.
             s.gameObject()->SetLayer(5);
             c.SetCullingMask(~(1 << 5));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = MakeSprite(panel->gameObject(), {10, 10, 0}, 30, 20, Color{0, 0, 1, 1});
        c.change(*sprite, *camera);
        const std::unique_ptr<WidgetRaster> raster = Draw();
        int inside = 0, outside = 0;
        CountPainted(*raster, BoxAt(10, 10, 30, 20), inside, outside);
        EXPECT_EQ(outside, 0);
        // A shown sprite covers its box completely, 30 × 4 by 20 × 4 pixels, so this is an exact
        // count and a gap would fail.
        EXPECT_EQ(inside, c.painted ? 120 * 80 : 0);
        DestroyImmediate(sprite->gameObject());
        // Panel and camera outlive the case, unlike the sprite, so what a case may have changed on
        // them is put back.
        panel->SetAlpha(1.0f);
        camera->SetCullingMask(~0);
    }
}

TEST_F(WidgetRasterTest, ASpriteIsALightCardBorderedInItsTintWithASwatchAndItsNameAndTheDeeperIsInFront) {
    MakeSprite(panel->gameObject(), {0, 0, 0}, 60, 40, Color{0, 0, 1, 1}, 1);
    // Behind the blue one, reaching out to its right.
    MakeSprite(panel->gameObject(), {30, 0, 0}, 60, 20, Color{0, 1, 0, 1}, 0);
    const std::unique_ptr<WidgetRaster> raster = Draw();
    // Blue is 360 to 600 across and 880 to 1040 down, green 480 to 720 and 920 to 1000. They
    // overlap in columns 480 to 600, and the first two probes, at column 520, lie there; the
    // third, at 690, is on green alone.
    const PixelBox blue = BoxAt(0, 0, 60, 40);
    const PixelBox green = BoxAt(30, 0, 60, 20);
    const auto isCard = [](Pixel p) {
        return std::abs(p.r - 230) <= 2 && std::abs(p.g - 230) <= 2 && std::abs(p.b - 224) <= 2 && p.a == 255;
    };
    // Where the two overlap, below the blue one's name: the front card, not the green
    // one's border running through it.
    EXPECT_TRUE(isCard(At(*raster, (blue.left + blue.right) / 2 + 40, 980)));
    EXPECT_TRUE(isCard(At(*raster, (blue.left + blue.right) / 2 + 40, green.top)));
    EXPECT_TRUE(isCard(At(*raster, green.right - 30, (green.top + green.bottom) / 2)));
    // The tints as the borders.
    struct Case {
        const char* name;
        Pixel pixel;
        uint8_t r, g, b;
    };
    // The probe at green.top + 1 also asks for a border at least two pixels thick.
    const std::vector<Case> borders{
        {"blue's left edge", At(*raster, blue.left, 960), 0, 0, 255},
        {"blue's bottom edge", At(*raster, blue.left + 10, blue.bottom - 1), 0, 0, 255},
        {"green's right edge", At(*raster, green.right - 1, 960), 0, 255, 0},
        {"green's top edge outside blue", At(*raster, green.right - 10, green.top + 1), 0, 255, 0},
        // The swatch in the top-right corner is the tint itself.
        {"blue's swatch", At(*raster, blue.right - 12, blue.top + 10), 0, 0, 255},
    };
    for (const Case& c : borders) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pixel.r, c.r);
        EXPECT_EQ(c.pixel.g, c.g);
        EXPECT_EQ(c.pixel.b, c.b);
    }
    // The name in grey in the card's top-left corner.
    int ink = 0;
    for (int32_t y = blue.top + 2; y < blue.top + 40; ++y)
        for (int32_t x = blue.left + 2; x < blue.left + 120; ++x) {
            const Pixel p = At(*raster, x, y);
            // Grey ink has red equal to green and blue no higher. The card is too light at 230,
            // and blue's border and swatch fail because their blue exceeds their red.
            if (p.r < 150 && p.r == p.g && p.b <= p.r) ++ink;
        }
    EXPECT_GT(ink, 30);
}

TEST_F(WidgetRasterTest, ATranslucentDarkSpriteShadesWhatIsBehindItAndAWhiteOneIsBorderedInGrey) {
    MakeSprite(panel->gameObject(), {0, 0, 0}, 100, 100, Color{1, 1, 1, 1}, 0);
    // The dark sprite covers the whole 240×480 screen, so the probes below lie under it.
    MakeSprite(panel->gameObject(), {0, 0, 0}, 240, 480, Color{0, 0, 0, 0.5f}, 1);
    const std::unique_ptr<WidgetRaster> raster = Draw();
    // The card behind, darkened to half.
    const Pixel shaded = At(*raster, 480, 1000);
    // 230 and 224 at half strength are 115 and 112: black at half alpha is laid over the card as a
    // shade and gets no light card of its own.
    EXPECT_NEAR(shaded.r, 115, 2);
    EXPECT_NEAR(shaded.b, 112, 2);
    // Outside the card: the shade over nothing.
    const Pixel alone = At(*raster, 20, 20);
    EXPECT_EQ(alone.r, 0);
    EXPECT_NEAR(alone.a, 128, 1);
    // The white one's border would not show on its card: it is grey, darkened by the shade.
    const PixelBox card = BoxAt(0, 0, 100, 100);
    const Pixel edge = At(*raster, card.left, 1000);
    // Halved by the shade, 70 stands for a border grey of about 140.
    EXPECT_NEAR(edge.r, 70, 2);
}

TEST_F(WidgetRasterTest, PlainWidgetsAndLabelsWithoutTextPaintNothing) {
    // A full-screen container and a touch area in front of a sprite.
    MakeSprite(panel->gameObject(), {0, 0, 0}, 40, 40, Color{0, 0, 1, 1}, 0);
    auto* container = Child(panel->gameObject(), "Container")->AddComponent<Widget>();
    container->SetDimensions(240, 480);
    // Depths 5, 6 and 7 put the three in front of the sprite, so anything they painted would cover
    // or darken it.
    container->SetDepth(5);
    Button(panel->gameObject(), "Touch", {0, 0, 0}, 20, 20, 6);
    MakeLabel(panel->gameObject(), "", {0, 0, 0}, 20, 20, Color{1, 0, 0, 1})->SetDepth(7);
    const std::unique_ptr<WidgetRaster> raster = Draw();
    int inside = 0, outside = 0;
    CountPainted(*raster, BoxAt(0, 0, 40, 40), inside, outside);
    EXPECT_EQ(inside, 160 * 160);
    EXPECT_EQ(outside, 0);
    const Pixel middle = At(*raster, 480, 960);
    // The exact card colour, with no tolerance, shows that nothing was blended over the middle.
    EXPECT_EQ(middle.r, 230);
    EXPECT_EQ(middle.b, 224);
    // A sprite's written name is not listed as a text, and neither is a label with no text.
    EXPECT_TRUE(raster->texts().empty());
}

TEST_F(WidgetRasterTest, HalfAlphaBlendsOverWhatIsBehind) {
    MakeSprite(panel->gameObject(), {0, 0, 0}, 40, 40, Color{1, 0, 0, 1}, 0);
    MakeSprite(panel->gameObject(), {0, 0, 0}, 20, 20, Color{0, 0, 1, 0.5f}, 1);
    const std::unique_ptr<WidgetRaster> raster = Draw();
    // The front card over the back one: the same colour either way.
    const Pixel p = At(*raster, 480, 960 + 20);
    // 230 at half over 230 is 230 again, and alpha stays full because the back card is opaque.
    EXPECT_EQ(p.r, 230);
    EXPECT_EQ(p.a, 255);
    // The front one's blue border half over the back one's card.
    const PixelBox front = BoxAt(0, 0, 20, 20);
    const Pixel edge = At(*raster, front.left, 960 + 20);
    // Half of blue over the card: red 230 / 2 = 115, blue (255 + 224) / 2 = 239.5.
    EXPECT_NEAR(edge.r, 115, 2);
    EXPECT_NEAR(edge.b, 240, 2);
    EXPECT_EQ(edge.a, 255);
}

TEST_F(WidgetRasterTest, WithoutAReadableFontTheRectanglesAreStillDrawnAndThatIsSaidOnce) {
    TempFolder folder;
    const std::string notAFont = (folder.path() / "font.ttf").string();
    {
        // The inner block closes the stream, so the text is in the file before a raster opens it.
        std::ofstream out(notAFont);
        out << "not a font";
    }
    MakeSprite(panel->gameObject(), {0, 0, 0}, 60, 40, Color{0, 0, 1, 1});
    // Placed 80 units up, clear of the sprite's box, so that painted text would be counted as
    // outside.
    MakeLabel(panel->gameObject(), "Play", {0, 80, 0}, 40, 16, Color{1, 1, 1, 1});
    // Started before the loop, so the capture spans both rasters; together they may log one
    // warning.
    ScopedLogCapture log;
    for (const std::string& font : {notAFont, (folder.path() / "missing.ttf").string()}) {
        WidgetRaster raster(kWidth, kHeight, font);
        EXPECT_FALSE(raster.hasFont());
        raster.DrawCamera(*camera);
        int inside = 0, outside = 0;
        CountPainted(raster, BoxAt(0, 0, 60, 40), inside, outside);
        EXPECT_EQ(inside, 240 * 160);
        EXPECT_EQ(outside, 0); // the label's text is left out
        // No name written over the sprite: its card only, up to the swatch.
        const PixelBox box = BoxAt(0, 0, 60, 40);
        // Keeps 2 pixels off the border and 40 off the right side, where the swatch is. ASSERT
        // stops at the first wrong pixel instead of reporting thousands.
        for (int32_t y = box.top + 2; y < box.bottom - 2; ++y)
            for (int32_t x = box.left + 2; x < box.right - 40; ++x)
                ASSERT_EQ(At(raster, x, y).r, 230) << x << ", " << y;
        // The label's text is still listed.
        ASSERT_EQ(raster.texts().size(), 1u);
        EXPECT_EQ(raster.texts()[0].text, "Play");
    }
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
    EXPECT_TRUE(log->Contains("cannot read the font"));
}

namespace {

// Pixels inside a box by what they are closest to.
struct Inks {
    // The four counts are not exclusive: a pixel of white text adds to own and to white.
    int own = 0, effect = 0, black = 0, white = 0;
};

Inks CountInks(const WidgetRaster& raster, const PixelBox& box, Pixel own, Pixel effect) {
    Inks inks;
    const auto near = [](Pixel p, Pixel q) {
        return std::abs(p.r - q.r) < 40 && std::abs(p.g - q.g) < 40 && std::abs(p.b - q.b) < 40;
    };
    for (int32_t y = std::max(0, box.top); y < std::min(raster.height(), box.bottom); ++y)
        for (int32_t x = std::max(0, box.left); x < std::min(raster.width(), box.right); ++x) {
            const uint8_t* q =
                &raster
                     .pixels()[(static_cast<size_t>(y) * static_cast<size_t>(raster.width()) + static_cast<size_t>(x)) *
                               4];
            const Pixel p{q[0], q[1], q[2], q[3]};
            // Pixels under half alpha are left out, so faint glyph edges over nothing do not count
            // as ink.
            if (p.a < 128) continue;
            if (near(p, own)) ++inks.own;
            if (near(p, effect)) ++inks.effect;
            if (p.r < 30 && p.g < 30 && p.b < 30) ++inks.black;
            if (p.r > 240 && p.g > 240 && p.b > 240) ++inks.white;
        }
    return inks;
}

} // namespace

TEST_F(WidgetRasterTest, ATextTooCloseToTheCardBehindItIsOutlinedInTheInkThatStandsOut) {
    struct Case {
        const char* name;
        Color text;
        Color card;        // the tint of the sprite behind
        bool black, white; // outline inks expected
    };
    // A card is drawn light whatever its tint, which shows in border and swatch; white text is
    // therefore too close to it in the second case as well.
    const std::vector<Case> cases{
        // White coins on a white panel: black around the white glyphs.
        {"white on a white card", Color{1, 1, 1, 1}, Color{1, 1, 1, 1}, true, false},
        {"white on a tinted card", Color{1, 1, 1, 1}, Color{0.2f, 0.4f, 1, 1}, true, false},
        // Red and black stand out on the light card by themselves.
        {"red on a white card", Color{0.8f, 0, 0, 1}, Color{1, 1, 1, 1}, false, false},
        {"black on a white card", Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* card = MakeSprite(panel->gameObject(), {0, 0, 0}, 200, 100, c.card, 0);
        // Twenty units down, away from the card's border and the sprite's name in the top-left
        // corner, whose ink would be counted too.
        Label* label = MakeLabel(panel->gameObject(), "12345", {0, -20, 0}, 60, 16, c.text);
        label->SetDepth(1);
        const std::unique_ptr<WidgetRaster> raster = Draw();
        const Pixel own{static_cast<uint8_t>(c.text.r * 255), static_cast<uint8_t>(c.text.g * 255),
                        static_cast<uint8_t>(c.text.b * 255), 255};
        const Inks inks = CountInks(*raster, BoxAt(0, -20, 60, 16), own, own);
        EXPECT_GT(inks.own, 40);
        if (c.black) {
            EXPECT_GT(inks.black, 40);
        }
        // Black text is left out by its grayscale of 0: its own glyphs are black ink, and a count
        // of 0 could not hold.
        if (!c.black && c.text.grayscale() > 0.1f) {
            EXPECT_EQ(inks.black, 0);
        }
        if (!c.white) {
            // For white text the white pixels are its glyphs, so their number is compared only for
            // darker text.
            EXPECT_EQ(c.text.grayscale() > 0.9f ? 0 : inks.white, 0);
        }
        DestroyImmediate(label->gameObject());
        DestroyImmediate(card->gameObject());
    }
}

TEST_F(WidgetRasterTest, ALabelsShadowOrOutlineIsPaintedInItsEffectColourOnTheSidesItAsksFor) {
    struct Case {
        const char* name;
        LabelEffect effect;
        Vector2 distance;
        bool right, left; // effect ink right of and below the glyphs, left of and above them
        bool black;       // the contrast outline: yellow alone is too close to the light card
    };
    const std::vector<Case> cases{
        {"none", LabelEffect::None, {1, 1}, false, false, true},
        {"shadow", LabelEffect::Shadow, {1, 1}, true, false, false},
        {"outline", LabelEffect::Outline, {1, 1}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* card = MakeSprite(panel->gameObject(), {0, 0, 0}, 200, 100, Color{1, 1, 1, 1}, 0);
        // Yellow with a dark blue effect: the effect is what makes it stand out.
        Label* label = MakeLabel(panel->gameObject(), "I", {0, 0, 0}, 10, 14, Color{1, 0.9f, 0, 1});
        label->SetDepth(1);
        label->SetEffectStyle(c.effect);
        label->SetEffectColor(Color{0, 0, 0.5f, 1});
        label->SetEffectDistance(c.distance);
        const std::unique_ptr<WidgetRaster> raster = Draw();
        // The glyph's columns and the effect's columns either side of them.
        const PixelBox box = BoxAt(0, 0, 10, 14);
        int firstGlyph = -1, lastGlyph = -1, effectLeft = 0, effectRight = 0;
        for (int32_t x = box.left; x < box.right; ++x)
            for (int32_t y = box.top; y < box.bottom; ++y) {
                const Pixel p = At(*raster, x, y);
                // Picks out the yellow glyph: the card fails on its blue of 224, the effect on its
                // red of 0.
                if (p.r > 200 && p.g > 150 && p.b < 80) {
                    if (firstGlyph < 0) firstGlyph = x;
                    lastGlyph = x;
                }
            }
        // With no glyph found, firstGlyph would stay -1 and the next loop would count any effect
        // ink as right.
        ASSERT_GE(firstGlyph, 0);
        for (int32_t x = box.left; x < box.right; ++x)
            for (int32_t y = box.top; y < box.bottom; ++y) {
                const Pixel p = At(*raster, x, y);
                // Dark blue, half of 255, lies inside 80 to 170; black ink has too little blue to
                // be mixed up with it. Columns from the glyph's first one on count as right, the
                // glyph's own columns included.
                if (p.r < 60 && p.g < 60 && p.b > 80 && p.b < 170) (x < firstGlyph ? effectLeft : effectRight)++;
            }
        EXPECT_EQ(effectRight > 0, c.right) << effectRight;
        EXPECT_EQ(effectLeft > 0, c.left) << effectLeft;
        // No black contrast outline where the effect already stands out.
        const Inks inks = CountInks(*raster, box, Pixel{255, 230, 0, 255}, Pixel{0, 0, 128, 255});
        // The effect's blue of 128 keeps it out of the black count, which needs each channel under
        // 30.
        EXPECT_EQ(inks.black > 0, c.black) << inks.black;
        EXPECT_GT(lastGlyph, firstGlyph);
        DestroyImmediate(label->gameObject());
        DestroyImmediate(card->gameObject());
    }
}

TEST_F(WidgetRasterTest, TheTextsDrawnAreListedInDrawingOrderWithTheirBoxAndColourAndHiddenOnesAreNot) {
    panel->SetClipping(Clipping::Clip);
    // The region spans -100 to 100 both ways; the label at y 150 is wholly outside, the three
    // expected ones wholly inside.
    panel->SetBaseClipRegion({0, 0, 200, 200});
    // Created before "Coins" but deeper, so the list must follow depth and not creation.
    MakeLabel(panel->gameObject(), "1,250", {-50, 60, 0}, 40, 12, Color{1, 1, 0, 1})->SetDepth(3);
    MakeLabel(panel->gameObject(), "Coins", {-50, 80, 0}, 40, 12, Color{1, 1, 1, 1})->SetDepth(2);
    MakeLabel(panel->gameObject(), "two\nlines", {50, 0, 0}, 60, 30, Color{0, 0, 0, 0.5f})->SetDepth(4);
    // Not drawn: switched off, transparent, outside the clipping region.
    MakeLabel(panel->gameObject(), "off", {0, 0, 0}, 40, 12, Color{1, 1, 1, 1})->gameObject()->SetActive(false);
    MakeLabel(panel->gameObject(), "disabled", {0, 0, 0}, 40, 12, Color{1, 1, 1, 1})->SetEnabled(false);
    MakeLabel(panel->gameObject(), "clear", {0, 0, 0}, 40, 12, Color{1, 1, 1, 0});
    MakeLabel(panel->gameObject(), "away", {0, 150, 0}, 40, 12, Color{1, 1, 1, 1});
    const std::unique_ptr<WidgetRaster> raster = Draw();
    const std::vector<DrawnText>& texts = raster->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Coins");
    EXPECT_EQ(texts[1].text, "1,250");
    EXPECT_EQ(texts[2].text, "two\nlines");
    // Left 480 - 280 = 200, top 960 - 344 = 616, right 360, bottom 664: the listed box is the
    // label's rectangle in picture pixels, not the extent of its glyphs.
    const PixelBox coins = BoxAt(-50, 80, 40, 12);
    EXPECT_FLOAT_EQ(texts[0].left, static_cast<float>(coins.left));
    EXPECT_FLOAT_EQ(texts[0].top, static_cast<float>(coins.top));
    EXPECT_FLOAT_EQ(texts[0].right, static_cast<float>(coins.right));
    EXPECT_FLOAT_EQ(texts[0].bottom, static_cast<float>(coins.bottom));
    EXPECT_EQ(texts[1].color.b, 0.0f);
    EXPECT_EQ(texts[1].color.g, 1.0f);
    EXPECT_FLOAT_EQ(texts[2].color.a, 0.5f);
    EXPECT_EQ(texts[0].object, "UI Root/Panel/Label");
    // A second drawing lists its own texts only.
    raster->DrawCamera(*camera);
    // Adding to the earlier list would give 6.
    EXPECT_EQ(raster->texts().size(), 3u);
}

TEST_F(WidgetRasterTest, APreviewsTextureIsABoxNamingTheModelsItsCameraShows) {
    struct Case {
        const char* name;
        bool drawnByCamera;
        bool modelShown;
        std::string expected;
    };
    // The name comes from the object at the top of the model, without its "(Clone)"; the Hat below
    // it gets no name of its own. With no shown model, or no camera, the box falls back to a
    // general name.
    const std::vector<Case> cases{
        {"a camera showing a model", true, true, "3D Hero"},
        {"the model switched off", true, false, "3D preview"},
        {"no camera draws into it", false, true, "3D preview"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = std::make_shared<RenderTexture>(64, 64, 24);
        // Stands on its own, outside the UI root, so it has to be destroyed separately below.
        GameObject* previewCamera = GameObject::Create("PreviewCamera");
        auto* lens = previewCamera->AddComponent<Camera>();
        // The shared texture is the link: this camera draws into it and the widget shows it.
        // Without this line even a shown model cannot be named.
        if (c.drawnByCamera) lens->SetTargetTexture(target);
        GameObject* anchor = Child(previewCamera, "Anchor");
        GameObject* model = Child(anchor, "Hero(Clone)");
        model->AddComponent<MeshRenderer>();
        Child(model, "Hat")->AddComponent<MeshRenderer>();
        model->SetActive(c.modelShown);
        auto* widget = Child(panel->gameObject(), "Preview", {0, 0, 0})->AddComponent<TextureWidget>();
        widget->SetDimensions(80, 100);
        widget->SetMainTexture(target);
        const std::unique_ptr<WidgetRaster> raster = Draw();
        ASSERT_EQ(raster->texts().size(), 1u);
        EXPECT_EQ(raster->texts()[0].kind, DrawnText::Kind::Preview);
        EXPECT_EQ(raster->texts()[0].text, c.expected);
        // The box is painted, its name written in it in the box's dark ink.
        const PixelBox box = BoxAt(0, 0, 80, 100);
        int inside = 0, outside = 0;
        CountPainted(*raster, box, inside, outside);
        EXPECT_EQ(inside, 320 * 400);
        EXPECT_EQ(outside, 0);
        int ink = 0;
        // Looks at a strip in the top-left corner, 4 pixels in, so that dark pixels at the very
        // edge of the box are not taken for writing.
        for (int32_t y = box.top + 4; y < box.top + 40; ++y)
            for (int32_t x = box.left + 4; x < box.left + 120; ++x)
                if (At(*raster, x, y).r < 60) ++ink;
        EXPECT_GT(ink, 40);
        DestroyImmediate(widget->gameObject());
        DestroyImmediate(previewCamera);
    }
}

TEST_F(WidgetRasterTest, AModelTheCameraSeesInsideAWidgetIsABoxNamingItOverThatWidget) {
    struct Case {
        const char* name;
        bool modelShown;
        bool rendererOn;
        bool insideWidget;
        bool listed;
    };
    const std::vector<Case> cases{
        {"a character in its cell", true, true, true, true},
        {"the model switched off", false, true, true, false},
        {"its renderer switched off", true, false, true, false},
        {"a model outside the interface", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain cell (not painted itself) holding the model, and a label over it.
        auto* cell = Child(panel->gameObject(), "Cell", {0, 0, 0})->AddComponent<Widget>();
        cell->SetDimensions(60, 100);
        cell->SetDepth(1);
        // A model outside the interface hangs from the root, with no widget above it, and so gets
        // no box.
        GameObject* model = Child(c.insideWidget ? cell->gameObject() : m_root, "Hero(Clone)");
        model->AddComponent<MeshRenderer>();
        // Both renderers are switched together, so that in the switched-off case none under the
        // model is left on.
        Child(model, "Hat")->AddComponent<MeshRenderer>()->SetEnabled(c.rendererOn);
        model->GetComponent<MeshRenderer>()->SetEnabled(c.rendererOn);
        model->SetActive(c.modelShown);
        Label* name = MakeLabel(panel->gameObject(), "Dusk", {0, -40, 0}, 40, 12, Color{0, 0, 0, 1});
        name->SetDepth(2);
        const std::unique_ptr<WidgetRaster> raster = Draw();
        std::vector<std::string> listed;
        for (const DrawnText& text : raster->texts())
            listed.push_back(text.text);
        const PixelBox box = BoxAt(0, 0, 60, 100);
        int inside = 0, outside = 0;
        CountPainted(*raster, box, inside, outside);
        EXPECT_EQ(outside, 0);
        if (c.listed) {
            EXPECT_EQ(listed, (std::vector<std::string>{"3D Hero", "Dusk"}));
            EXPECT_EQ(raster->texts()[0].kind, DrawnText::Kind::Preview);
            // A preview is listed under the widget that holds the model, not under the model.
            EXPECT_EQ(raster->texts()[0].object, "UI Root/Panel/Cell");
            EXPECT_EQ(inside, 240 * 400);
            // The label drawn after the cell is over the box.
            const PixelBox label = BoxAt(0, -40, 40, 12);
            // The label's box, y -46 to -34, lies within the cell's 100 units, so its glyphs must
            // be painted after the model's box to be seen here.
            int dark = 0;
            for (int32_t y = label.top; y < label.bottom; ++y)
                for (int32_t x = label.left; x < label.right; ++x)
                    if (At(*raster, x, y).r < 40 && At(*raster, x, y).b < 40) ++dark;
            EXPECT_GT(dark, 20);
        } else {
            EXPECT_EQ(listed, (std::vector<std::string>{"Dusk"}));
            // Only the label's glyphs: no box.
            EXPECT_LT(inside, 240 * 400 / 4);
        }
        DestroyImmediate(name->gameObject());
        // The model goes before the cell: inside a widget it is the cell's child, and destroying
        // the cell first would leave this pointer to a destroyed object. When it hangs from the
        // root it needs a call of its own.
        DestroyImmediate(model);
        DestroyImmediate(cell->gameObject());
    }
}
