// The popup frame scheme on templates built in code: parts found by name, the body's
// width and height limits, the per-popup overrides, the outline and close button
// around the body once shown, and the two set-up errors.
#include "ui/framework/popups/PopupScheme.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/screens/PopupTemplate.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Part(GameObject& parent, const std::string& name) {
    GameObject* part = GameObject::CreateAsset(name);
    part->transform()->SetParent(parent.transform(), false);
    return part;
}

Sprite* SpritePart(GameObject& parent, const std::string& name, int32_t width = 100, int32_t height = 100) {
    auto* sprite = Part(parent, name)->AddComponent<Sprite>();
    sprite->SetDimensions(width, height);
    return sprite;
}

struct Rect4 {
    float left, right, bottom, top;
};

Rect4 RectOf(const Widget& widget) {
    const auto corners = widget.worldCorners();
    return {corners[0].x, corners[2].x, corners[0].y, corners[2].y};
}

class PopupSchemeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
    }

    // A popup template named `name`: a panel, a popup unless left out, the scheme and
    // a fill of the height given, deep inside a content object.
    GameObject* Template(const std::string& name, PopupScheme::Size size, int32_t fillHeight, bool withPopup = true) {
        GameObject* root = GameObject::CreateAsset(name);
        root->AddComponent<Panel>();
        if (withPopup) root->AddComponent<PopupTemplate>();
        root->AddComponent<PopupScheme>()->_size = size;
        SpritePart(*root, "0Background", 10, 10);
        GameObject* content = Part(*root, "Content");
        SpritePart(*Part(*content, "Holder"), "1BGFill", 200, fillHeight);
        SpritePart(*root, "2BGOutline");
        SpritePart(*root, "1CloseButton", 10, 10)
            ->gameObject()
            ->AddComponent<UIButtonChangeScreen>()
            ->screenChangeType = UIButtonChangeScreen::ScreenChangeType::ClosePopup;
        return root;
    }
    static Sprite* Find(GameObject& root, const std::string& name) {
        Transform* found = nullptr;
        if (!PopupScheme::TryFindChild(root.transform(), found, {name})) return nullptr;
        return found->gameObject()->GetComponent<Sprite>();
    }
};

} // namespace

TEST_F(PopupSchemeTest, PartsAreFoundDepthFirstInChildOrder) {
    GameObject* root = GameObject::CreateAsset("Popup");
    GameObject* a = Part(*root, "A");
    Part(*a, "Target")->SetLayer(1);
    Part(*root, "Target")->SetLayer(2);
    GameObject* b = Part(*root, "B");
    Part(*b, "Other")->SetLayer(3);
    Transform* found = nullptr;
    ASSERT_TRUE(PopupScheme::TryFindChild(root->transform(), found, {"Target"}));
    EXPECT_EQ(found->gameObject()->layer(), 1) << "the first child's subtree comes before the next child";
    ASSERT_TRUE(PopupScheme::TryFindChild(root->transform(), found, {"Missing", "Other"}));
    EXPECT_EQ(found->gameObject()->layer(), 3);
    EXPECT_FALSE(PopupScheme::TryFindChild(root->transform(), found, {"Missing"}));
    EXPECT_EQ(found, nullptr);
}

// A fill found deep in the template becomes the root's body at the standard width
// and at most the maximum height; the consent and age popups allow 460 on an opaque
// black background, others dim it.
TEST_F(PopupSchemeTest, TheBodyTakesItsWidthAndHeightLimitAndTheOverrides) {
    struct Case {
        const char* name;
        PopupScheme::Size size;
        int32_t fillHeight;
        int32_t width;
        int32_t height;
        Color32 background;
    };
    const Case cases[] = {
        {"ShopPopup", PopupScheme::Size::Large, 500, 300, 432, {0, 0, 0, 204}},
        {"ShopPopup", PopupScheme::Size::Medium, 500, 280, 432, {0, 0, 0, 204}},
        {"ShopPopup", PopupScheme::Size::Large, 200, 300, 200, {0, 0, 0, 204}},
        {"ConsentPopup", PopupScheme::Size::Large, 500, 300, 460, {0, 0, 0, 255}},
        {"AgeRestrictionPopup", PopupScheme::Size::Medium, 450, 280, 450, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.fillHeight));
        GameObject* root = Template(c.name, c.size, c.fillHeight);
        root->GetComponent<PopupScheme>()->Apply();
        Sprite* fill = Find(*root, "BGFill");
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->transform()->parent(), root->transform());
        EXPECT_EQ(fill->transform()->localPosition(), (Vector3{0, 0, 0}));
        EXPECT_EQ(fill->width(), c.width);
        EXPECT_EQ(fill->height(), c.height);
        Sprite* background = Find(*root, "Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->transform()->GetSiblingIndex(), 0);
        EXPECT_EQ(static_cast<Color32>(background->color()), c.background);
        EXPECT_EQ(Find(*root, "1BGFill"), nullptr) << "renamed";
    }
}

// Shown, the frame is laid out around the body: the background over the whole screen
// and a unit more, the outline 2 units out on the left and top and 7 on the right and
// bottom, the close button a 32-unit square over the top-right corner; the body's
// touch area keeps taps off the background, and the close button and the background
// both close the popup.
TEST_F(PopupSchemeTest, AShownFrameLiesAroundTheBodyAndClosesFromItsButtonAndBackground) {
    // Wide enough for the body's corner: 270 units across.
    engine::Screen::SetResolution(1080, 1920);
    GameObject* prefab = Template("ShopPopup", PopupScheme::Size::Medium, 300);
    prefab->GetComponent<PopupScheme>()->Apply();
    GameObject* popup = Instantiate(prefab, m_root->transform());
    Frame();
    const Rect4 fill = RectOf(*Find(*popup, "BGFill"));
    EXPECT_EQ(fill.right - fill.left, 280);
    const Rect4 outline = RectOf(*Find(*popup, "BGOutline"));
    EXPECT_EQ(outline.left, fill.left - 2);
    EXPECT_EQ(outline.right, fill.right + 7);
    EXPECT_EQ(outline.bottom, fill.bottom - 7);
    EXPECT_EQ(outline.top, fill.top + 2);
    Sprite* outlineSprite = Find(*popup, "BGOutline");
    EXPECT_EQ(outlineSprite->spriteName(), "popup_outline");
    EXPECT_EQ(outlineSprite->color(), UI::ColorData::instance().stroking);
    EXPECT_EQ(outlineSprite->transform()->parent(), Find(*popup, "BGFill")->transform());
    const Rect4 close = RectOf(*Find(*popup, "CloseButton"));
    EXPECT_EQ(close.left, fill.right - 25);
    EXPECT_EQ(close.right, fill.right + 7);
    EXPECT_EQ(close.bottom, fill.top - 25);
    EXPECT_EQ(close.top, fill.top + 7);
    EXPECT_EQ(Find(*popup, "CloseButton")->spriteName(), "btn_close");
    const Rect4 background = RectOf(*Find(*popup, "Background"));
    EXPECT_EQ(background.left, -136);
    EXPECT_EQ(background.right, 136);
    EXPECT_EQ(background.top, 241);
    EXPECT_EQ(Find(*popup, "CloseButton")->gameObject()->GetComponent<UIButtonChangeScreen>(), nullptr);

    // The popup here has no controller: its close is what the click lists call.
    struct Closes : Behaviour {
        int count = 0;
    };
    auto* closes = popup->AddComponent<Closes>();
    auto* clicks = Find(*popup, "CloseButton")->gameObject()->GetComponent<ClickEvent>();
    ASSERT_NE(clicks, nullptr);
    ASSERT_EQ(clicks->calls().size(), 1u);
    EXPECT_EQ(clicks->calls()[0].name, "UIPopup.ClosePopup");
    EXPECT_EQ(clicks->calls()[0].target.get(), popup->GetComponent<PopupTemplate>());
    clicks->calls()[0] = {Ref<Component>(closes), [](Component& c) { ++static_cast<Closes&>(c).count; }, "count"};
    Tap(Screen(0, 0));
    EXPECT_EQ(closes->count, 0) << "the body takes its taps";
    const Vector2 closeCentre = Query::ScreenCenter(*Find(*popup, "CloseButton")->gameObject());
    ASSERT_EQ(Query::HitTest(closeCentre.x, closeCentre.y).object, Find(*popup, "CloseButton")->gameObject());
    Tap(closeCentre);
    EXPECT_EQ(closes->count, 1);
    Tap(Screen(0, 230));
    EXPECT_EQ(closes->count, 2);
}

TEST_F(PopupSchemeTest, ACloseButtonOnARootWithoutAPopupStopsTheSetUp) {
    GameObject* root = Template("BrokenPopup", PopupScheme::Size::Medium, 300, false);
    ScopedLogCapture log;
    try {
        root->GetComponent<PopupScheme>()->Apply();
        FAIL() << "the set-up went on";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Missing UIPopup");
    }
    EXPECT_TRUE(log->Contains(LogType::Error, "A UIPopup was not found on BrokenPopup"));
    // A template built that way is left as far as it got.
    Resources::RegisterTemplate(
        "Prefabs/Popups/BrokenPopup", PopupScheme::Framed([](GameObject& t) {
            t.AddComponent<PopupScheme>();
            SpritePart(t, "BGFill");
            SpritePart(t, "CloseButton")->gameObject()->AddComponent<UIButtonChangeScreen>()->screenChangeType =
                UIButtonChangeScreen::ScreenChangeType::ClosePopup;
        }));
    GameObject* built = Resources::LoadTemplate("Prefabs/Popups/BrokenPopup");
    Resources::UnregisterTemplate("Prefabs/Popups/BrokenPopup");
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(log->Contains(LogType::Error, "Missing UIPopup"));
    EXPECT_EQ(Find(*built, "BGFill")->width(), 280);
}

TEST_F(PopupSchemeTest, ACloseButtonWithAClickListAlreadyStopsTheSetUp) {
    GameObject* root = Template("TwicePopup", PopupScheme::Size::Medium, 300);
    Find(*root, "1CloseButton")->gameObject()->AddComponent<ClickEvent>();
    ScopedLogCapture log;
    EXPECT_THROW(root->GetComponent<PopupScheme>()->Apply(), std::runtime_error);
    EXPECT_TRUE(log->Contains(LogType::Error, "check it by hand"));
}
