#include "engine/ui/raster/WidgetRaster.h"
#include "UiTestSupport.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"

#include "support/FileTestSupport.h"

#include <cstdint>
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
        const auto left = static_cast<int32_t>(480.0f + (x - width / 2) * kPixelsPerUnit);
        const auto top = static_cast<int32_t>(960.0f - (y + height / 2) * kPixelsPerUnit);
        return {left, top, left + static_cast<int32_t>(width * kPixelsPerUnit),
                top + static_cast<int32_t>(height * kPixelsPerUnit)};
    }
    static Pixel At(const WidgetRaster& raster, int32_t x, int32_t y) {
        const auto* p =
            &raster
                 .pixels()[(static_cast<size_t>(y) * static_cast<size_t>(raster.width()) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Painted pixels (any alpha) inside and outside a box.
    static void CountPainted(const WidgetRaster& raster, const PixelBox& box, int& inside, int& outside) {
        inside = outside = 0;
        for (int32_t y = 0; y < raster.height(); ++y)
            for (int32_t x = 0; x < raster.width(); ++x)
                if (At(raster, x, y).a != 0) (box.Contains(x, y) ? inside : outside)++;
    }
    std::unique_ptr<WidgetRaster> Draw() {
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
        EXPECT_LT(inside, area * 3 / 4);
        bool red = true;
        for (int32_t y = std::max(0, box.top); y < std::min(kHeight, box.bottom); ++y)
            for (int32_t x = std::max(0, box.left); x < std::min(kWidth, box.right); ++x) {
                const Pixel p = At(*raster, x, y);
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
        EXPECT_EQ(inside, c.painted ? 120 * 80 : 0);
        DestroyImmediate(sprite->gameObject());
        panel->SetAlpha(1.0f);
        camera->SetCullingMask(~0);
    }
}

TEST_F(WidgetRasterTest, ASpriteIsItsColourWithItsNameWrittenInItAndTheDeeperWidgetIsInFront) {
    MakeSprite(panel->gameObject(), {0, 0, 0}, 60, 40, Color{0, 0, 1, 1}, 1);
    // Behind the blue one, reaching out to its right.
    MakeSprite(panel->gameObject(), {30, 0, 0}, 60, 20, Color{0, 1, 0, 1}, 0);
    const std::unique_ptr<WidgetRaster> raster = Draw();
    const PixelBox blue = BoxAt(0, 0, 60, 40);
    // Where the two overlap, below the blue one's name.
    const Pixel middle = At(*raster, (blue.left + blue.right) / 2 + 40, 980);
    EXPECT_EQ(middle.b, 255);
    EXPECT_EQ(middle.g, 0);
    EXPECT_EQ(middle.a, 255);
    const PixelBox green = BoxAt(30, 0, 60, 20);
    const Pixel right = At(*raster, green.right - 10, (green.top + green.bottom) / 2);
    EXPECT_EQ(right.g, 255);
    EXPECT_EQ(right.b, 0);
    // The name in white on the dark blue, in its top-left corner.
    int ink = 0;
    for (int32_t y = blue.top + 2; y < blue.top + 40; ++y)
        for (int32_t x = blue.left + 2; x < blue.left + 120; ++x) {
            const Pixel p = At(*raster, x, y);
            if (p.r > 128 && p.g > 128) ++ink;
        }
    EXPECT_GT(ink, 30);
}

TEST_F(WidgetRasterTest, PlainWidgetsAndLabelsWithoutTextPaintNothing) {
    // A full-screen container and a touch area in front of a sprite.
    MakeSprite(panel->gameObject(), {0, 0, 0}, 40, 40, Color{0, 0, 1, 1}, 0);
    auto* container = Child(panel->gameObject(), "Container")->AddComponent<Widget>();
    container->SetDimensions(240, 480);
    container->SetDepth(5);
    Button(panel->gameObject(), "Touch", {0, 0, 0}, 20, 20, 6);
    MakeLabel(panel->gameObject(), "", {0, 0, 0}, 20, 20, Color{1, 0, 0, 1})->SetDepth(7);
    const std::unique_ptr<WidgetRaster> raster = Draw();
    int inside = 0, outside = 0;
    CountPainted(*raster, BoxAt(0, 0, 40, 40), inside, outside);
    EXPECT_EQ(inside, 160 * 160);
    EXPECT_EQ(outside, 0);
    const Pixel middle = At(*raster, 480, 960);
    EXPECT_EQ(middle.b, 255);
    EXPECT_EQ(middle.r, 0);
}

TEST_F(WidgetRasterTest, HalfAlphaBlendsOverWhatIsBehind) {
    MakeSprite(panel->gameObject(), {0, 0, 0}, 40, 40, Color{1, 0, 0, 1}, 0);
    MakeSprite(panel->gameObject(), {0, 0, 0}, 20, 20, Color{0, 0, 1, 0.5f}, 1);
    const std::unique_ptr<WidgetRaster> raster = Draw();
    const Pixel p = At(*raster, 480, 960 + 20);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.b, 128, 2);
    EXPECT_EQ(p.a, 255);
}

TEST_F(WidgetRasterTest, WithoutAReadableFontTheRectanglesAreStillDrawnAndThatIsSaidOnce) {
    TempFolder folder;
    const std::string notAFont = (folder.path() / "font.ttf").string();
    {
        std::ofstream out(notAFont);
        out << "not a font";
    }
    MakeSprite(panel->gameObject(), {0, 0, 0}, 60, 40, Color{0, 0, 1, 1});
    MakeLabel(panel->gameObject(), "Play", {0, 80, 0}, 40, 16, Color{1, 1, 1, 1});
    ScopedLogCapture log;
    for (const std::string& font : {notAFont, (folder.path() / "missing.ttf").string()}) {
        WidgetRaster raster(kWidth, kHeight, font);
        EXPECT_FALSE(raster.hasFont());
        raster.DrawCamera(*camera);
        int inside = 0, outside = 0;
        CountPainted(raster, BoxAt(0, 0, 60, 40), inside, outside);
        EXPECT_EQ(inside, 240 * 160);
        EXPECT_EQ(outside, 0); // the label's text is left out
        const Pixel middle = At(raster, 480, 960);
        EXPECT_EQ(middle.b, 255); // no name written over the sprite
        EXPECT_EQ(middle.r, 0);
    }
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
    EXPECT_TRUE(log->Contains("cannot read the font"));
}
