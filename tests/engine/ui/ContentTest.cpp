/*
 * Checks the fonts, atlases and sprites the interface draws with, using both the shipped files and
 * small ones made in the tests. Data enters in three ways: looked up by name among the shipped
 * resources, parsed from JSON text, or registered by hand as an atlas object. Labels, sprites and
 * texture widgets then turn it into sizes and names that can be measured. The default font, the
 * known atlases and the resource root are shared by the whole process, which is why some tests
 * reset or restore them around their own work.
 */
#include "../CountedAllocations.h"
#include "UiTestSupport.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace engine;
using namespace engine::ui;

class ContentTest : public UiTest {};

TEST_F(ContentTest, TheShippedFontMeasuresText) {
    // Null clears a default set earlier in the process, so that Default() gives the shipped font
    // and not a leftover.
    Font::SetDefault(nullptr);
    const std::shared_ptr<const Font> font = Font::Default();
    ASSERT_EQ(font->name(), "Default");
    EXPECT_EQ(font->size(), 32);
    // Codes 32 to 126 are the printable ASCII characters, 95 in all.
    for (char32_t c = 32; c < 127; ++c)
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<char>(c);
    EXPECT_TRUE(font->HasGlyph(U'\u00e9'));
    EXPECT_EQ(font->Advance(U'\u00e9'), font->Advance(U'e')) << "accented letters as wide as their letter";
    EXPECT_EQ(font->Advance(U'\u6f22'), 32) << "ideographs are square";
    MakeRoot();
    auto* label = Child(m_root, "Label")->AddComponent<Label>();
    // With free resizing the text is neither wrapped nor shrunk to a box, so the printed width is
    // the plain sum of the advances.
    label->SetOverflowMethod(Overflow::ResizeFreely);
    label->SetFontSize(16);
    label->SetText("Tap to play");
    // Advances are given at the font's size of 32, so at font size 16 each one is scaled by 16 /
    // 32 = 0.5. The sum has no term for extra spacing, so a label with default settings must add
    // none.
    float expected = 0;
    for (char c : std::string("Tap to play"))
        expected += font->Advance(static_cast<char32_t>(c)) * 0.5f;
    EXPECT_FLOAT_EQ(label->printedSize().x, expected);
    EXPECT_FLOAT_EQ(label->printedSize().y, 20);
}

TEST_F(ContentTest, ShippedAtlasesHoldTheSpritesTheScreensName) {
    const char* names[] = {"btn_close",
                           "popup_outline",
                           "notification_counter_sticker",
                           "icon_coin_large",
                           "icon_key_cloud",
                           "ic_cloud",
                           "ic_x_red",
                           "ic_check",
                           "ic_brdrcmb_error",
                           "ic_lock",
                           "icon_pack1",
                           "icon_pack5",
                           "coin_pack_4",
                           "key_pack_1",
                           "upgrade_tier_active",
                           "mission_progress_dot_completed",
                           "icon_character_selected",
                           "icon_diamond_medal",
                           "icon_upgrade_headstart",
                           "icon_musicOn",
                           "popup_settings_i",
                           "icon_tessal_logo",
                           "trophy_rivet_token",
                           "icon_super_mystery_box"};
    // The trace puts the sprite's name into a failure, since the null check alone would not tell
    // which lookup failed.
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(Atlas::FindAtlasWithSprite(name), nullptr);
    }
    // Without this, a lookup that returned some atlas for everything would pass the loop above.
    EXPECT_EQ(Atlas::FindAtlasWithSprite("no_such_sprite"), nullptr);
}

TEST_F(ContentTest, AMissingSpriteNameIsLoggedAndShowsNothing) {
    MakeRoot();
    auto* sprite = Child(m_root, "Icon")->AddComponent<Sprite>();
    ScopedLogCapture log;
    // The sprite has no atlas yet, so the name is searched for among the atlases, and the one that
    // holds it becomes the sprite's atlas.
    sprite->SetSpriteName("icon_coin_large");
    EXPECT_TRUE(sprite->isValid());
    EXPECT_EQ(sprite->atlas()->name(), "Icons");
    EXPECT_EQ(log->Count(LogType::Error), 0u);
    // The sprite now belongs to Icons, so the failed lookup is reported against that atlas. The
    // unknown name is kept: spriteName() returns what was asked for while isValid() is false.
    sprite->SetSpriteName("icon_coin_larg");
    EXPECT_FALSE(sprite->isValid());
    EXPECT_EQ(sprite->spriteName(), "icon_coin_larg");
    EXPECT_TRUE(log->Contains(LogType::Error, "atlas 'Icons' has no sprite 'icon_coin_larg'"));
    // A fresh sprite has no atlas to report against, which leads to the other form of the message.
    auto* loose = Child(m_root, "Loose")->AddComponent<Sprite>();
    loose->SetSpriteName("nowhere");
    EXPECT_TRUE(log->Contains(LogType::Error, "no atlas has the sprite 'nowhere'"));
}

TEST_F(ContentTest, PixelPerfectSizesComeFromTheAtlas) {
    auto atlas = std::make_shared<Atlas>("Test", 0.5f);
    AtlasSprite padded;
    padded.name = "padded";
    padded.width = 60;
    padded.height = 40;
    // Padding counts towards the size, so the height becomes (40 + 1 + 3) × 0.5 = 22. Top and
    // bottom differ, so leaving out either one gives a different wrong result.
    padded.paddingLeft = 2;
    padded.paddingRight = 2;
    padded.paddingBottom = 1;
    padded.paddingTop = 3;
    atlas->AddSprite(padded);
    Atlas::Register(atlas);
    MakeRoot();
    auto* sprite = Child(m_root, "Icon")->AddComponent<Sprite>();
    sprite->SetSpriteName("padded");
    EXPECT_EQ(sprite->atlas(), atlas) << "a registered atlas is looked in first";
    // The position is snapped to whole units along with the size: 10.4 becomes 10 and -3.6 becomes
    // -4, where merely cutting off the fraction would give -3.
    sprite->transform()->SetLocalPosition({10.4f, -3.6f, 0});
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 32); // (60 + 4) × 0.5
    EXPECT_EQ(sprite->height(), 22);
    EXPECT_EQ(sprite->transform()->localPosition(), Vector3(10, -4, 0));
    sprite->SetType(SpriteType::Sliced);
    sprite->SetDimensions(200, 90);
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 200) << "sliced sprites keep their size";
    auto* picture = Child(m_root, "Picture")->AddComponent<TextureWidget>();
    picture->SetMainTexture(std::make_shared<Texture2D>(64, 32));
    // The size follows the part of the texture that is shown: half of 64 across is 32, and the
    // full height is 32.
    picture->SetUvRect({0, 0, 0.5f, 1});
    picture->MakePixelPerfect();
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->height(), 32);
}

TEST_F(ContentTest, DamagedDataIsRefusedWithAReason) {
    struct Case {
        const char* json;
        // A fragment that must occur in the error text, so the wording around it is free to
        // change.
        const char* reason;
    };
    const Case fonts[] = {
        {"[1]", "a font is a JSON object"},
        {"{\"size\": 0}", "size must be at least 1"},
        {"{\"ranges\": [{\"first\": -1, \"advances\": []}]}", "'first' is no code point"},
        {"{\"ranges\": [{\"first\": 32, \"advances\": [\"wide\"]}]}", "an advance is not a number"},
        {"{", "at line 1"},
    };
    for (const Case& c : fonts) {
        SCOPED_TRACE(c.json);
        // Refusal means a null result with the reason written here. The string is new for each
        // case, so an earlier reason cannot satisfy a later check.
        std::string error;
        EXPECT_EQ(Font::FromJson(c.json, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    const Case atlases[] = {
        {"{\"sprites\": []}", "an atlas needs a name"},
        {"{\"name\": \"A\", \"pixelSize\": 0}", "'pixelSize' must be a number above 0"},
        {"{\"name\": \"A\", \"sprites\": [{\"name\": \"s\", \"width\": -4}]}", "negative size"},
        {"{\"name\": \"A\", \"sprites\": [{\"name\": \"s\", \"border\": [1, 2]}]}", "'border' needs 4 numbers"},
    };
    for (const Case& c : atlases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(Atlas::FromJson(c.json, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    ScopedLogCapture log;
    EXPECT_EQ(Atlas::Find("NotShipped"), nullptr);
    // The miss is repeated on purpose: the first failure is remembered, so the second search adds
    // nothing to the log.
    EXPECT_EQ(Atlas::Find("NotShipped"), nullptr);
    EXPECT_EQ(log->Count(LogType::Error), 1u) << "a missing atlas is reported once";
}

// Read at start-up, the shipped atlases answer later sprite lookups without their files.
TEST_F(ContentTest, ShippedAtlasesReadAtStartUpNeedNoFileLater) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("atlases-" + std::to_string(::getpid()));
    fs::create_directories(folder / "UI" / "Atlases");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before anything reads them. The damaged atlas is listed in the middle, so that
    // finding Last proves reading goes on after a failure.
    std::ofstream(folder / "UI" / "Atlases" / "Index.json") << R"({"atlases": ["First", "Damaged", "Last"]})";
    std::ofstream(folder / "UI" / "Atlases" / "First.json")
        << R"({"name": "First", "sprites": [{"name": "a", "width": 4, "height": 4}]})";
    std::ofstream(folder / "UI" / "Atlases" / "Damaged.json") << "{";
    std::ofstream(folder / "UI" / "Atlases" / "Last.json")
        << R"({"name": "Last", "pixelSize": 2, "sprites": [{"name": "flag", "width": 8, "height": 6}]})";
    const std::string previous = Resources::Root();
    Resources::SetRoot(folder.string());
    // Forgets atlases read under the previous root, so that the load below starts from this folder
    // alone.
    Atlas::ResetForTests();
    ScopedLogCapture log;

    Atlas::LoadShipped();
    EXPECT_EQ(log->Count(LogType::Error), 1u) << "the damaged one is named, the others still read";
    // The files go and the old root returns before the lookups, so the sprites can only be
    // answered from what is already in memory.
    fs::remove_all(folder);
    Resources::SetRoot(previous);
    const std::shared_ptr<const Atlas> last = Atlas::FindAtlasWithSprite("flag");
    ASSERT_NE(last, nullptr) << "read before its file went";
    EXPECT_EQ(last->name(), "Last");
    EXPECT_EQ(last->pixelSize(), 2.0f);
    EXPECT_NE(Atlas::FindAtlasWithSprite("a"), nullptr);
    EXPECT_EQ(log->Count(LogType::Error), 1u) << "the damaged one is not read again";
    // Keeps First and Last from staying known to later tests in the same process.
    Atlas::ResetForTests();
}

// An icon given room ahead switches between its atlas's names without the heap.
TEST_F(ContentTest, ASpriteWithRoomSwitchesNamesWithoutTheHeap) {
    MakeRoot();
    auto* sprite = Child(m_root, "Icon")->AddComponent<Sprite>();
    sprite->SetSpriteName("ic_lock");
    // The room is meant for the names of the sprite's own atlas, so it is reserved after the first
    // name has found that atlas.
    sprite->ReserveNameRoom();
    const enginetest::AllocationScope scope;
    // The names have 30, 8 and 28 characters. The long ones do not fit the inline buffer of the
    // common std::string implementations, so without reserved room they would need the heap.
    for (const char* name : {"mission_progress_dot_completed", "ic_check", "notification_counter_sticker"})
        sprite->SetSpriteName(name);
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_EQ(sprite->spriteName(), "notification_counter_sticker");
    EXPECT_TRUE(sprite->isValid());
}
