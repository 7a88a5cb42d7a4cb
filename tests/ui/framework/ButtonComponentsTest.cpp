/*
 * Drives small button and label components in a test scene and reads back widget colours, active
 * flags and label text. Components are wired by setting their fields or calling Setup, then
 * triggered by a touch, a direct call such as Refresh, or by switching their object on. The sound
 * test works through the saved interface volume instead. LocalizedLabelTest swaps the resource
 * root and the loaded strings, which are global state, so its SetUp and TearDown have to mirror
 * each other.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "storage/save/hooks/SaveUI.h"
#include "support/FileTestSupport.h"
#include "ui/framework/sound/UISound.h"
#include "ui/framework/widgets/buttons/ButtonColor.h"
#include "ui/framework/widgets/buttons/ButtonDisabler.h"
#include "ui/framework/widgets/buttons/ButtonPressedColorChange.h"
#include "ui/framework/widgets/buttons/ButtonText.h"
#include "ui/framework/widgets/labels/BuyMoreInStoreLabelHelper.h"
#include "ui/framework/widgets/labels/LocalizationTitleHelper.h"

#include <memory>

using namespace engine;
using namespace engine::ui;
using UI::Generic::ButtonColor;
using UI::Generic::ButtonDisabler;
using UI::Generic::ButtonPressedColorChange;
using UI::Generic::ButtonText;

namespace {
const Color kRest{0.2f, 0.4f, 0.6f, 1};
const Color kDown{0.1f, 0.2f, 0.3f, 1};
} // namespace

class ButtonComponentsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
    }
};

// The press a touch sends reaches every component on the button: while it is down
// the face is tinted and the glow hidden, and both come back on release, also when
// the finger slid off before it was lifted.
TEST_F(ButtonComponentsTest, APressTintsAndHidesUntilTheFingerIsLifted) {
    GameObject* button = Button(m_root, "Button", {0, 0, 0}, 80, 40);
    // Face, text and glow are separate children, one for each component, so no two components
    // write the same widget. Hiding the glow also leaves the button itself active to receive the
    // release.
    auto* face = Child(button, "Face")->AddComponent<Widget>();
    auto* label = Child(button, "Text")->AddComponent<Widget>();
    auto* glow = Child(button, "Glow")->AddComponent<Widget>();
    button->AddComponent<ButtonColor>()->Setup(face, kRest, kDown);
    auto* change = button->AddComponent<ButtonPressedColorChange>();
    change->_widget = label;
    change->SetNormalColor(Color::white());
    change->SetPressedColor(Color::red());
    button->AddComponent<ButtonDisabler>()->_widget = glow;

    struct Step {
        Vector2 at;
        TouchPhase phase;
        bool down;
    };
    // Two presses in turn: the first ends inside the 80×40 button, the second is dragged to (100,
    // 100), outside it. The slide alone must not give the normal look back; the Ended phase does.
    const std::vector<Step> steps = {
        {Screen(0, 0), TouchPhase::Began, true},     {Screen(5, 5), TouchPhase::Moved, true},
        {Screen(5, 5), TouchPhase::Ended, false},    {Screen(0, 0), TouchPhase::Began, true},
        {Screen(100, 100), TouchPhase::Moved, true}, {Screen(100, 100), TouchPhase::Ended, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        Touch(0, steps[i].at, steps[i].phase);
        EXPECT_EQ(face->color(), steps[i].down ? kDown : kRest);
        EXPECT_EQ(label->color(), steps[i].down ? Color::red() : Color::white());
        EXPECT_EQ(glow->gameObject()->activeSelf(), !steps[i].down);
    }
}

// TakeColorsFromWidget takes the widget's present colour as the normal one and lowers red, green
// and blue by 30/255, about 0.118, for the pressed one. Red 0.1 would fall below zero and is held
// at 0, 0.5 gives about 0.382, and alpha 0.8 is unchanged.
TEST_F(ButtonComponentsTest, ThePressedColourIsTheNormalOneDarkenedAndClamped) {
    struct Case {
        Color normal;
        Color pressed;
    };
    const float d = 30.0f / 255.0f;
    const std::vector<Case> cases = {
        {{0.1f, 0.5f, 1.0f, 0.8f}, {0.0f, 0.5f - d, 1.0f - d, 0.8f}},
        {{1, 1, 1, 1}, {1 - d, 1 - d, 1 - d, 1}},
        {{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        auto* face = Child(m_root, "Face")->AddComponent<Widget>();
        face->SetColor(c.normal);
        auto* colour = face->gameObject()->AddComponent<ButtonColor>();
        colour->_widget = face;
        colour->TakeColorsFromWidget();
        EXPECT_EQ(colour->_normalColor, c.normal);
        EXPECT_FLOAT_EQ(colour->_pressedColor.r, c.pressed.r);
        EXPECT_FLOAT_EQ(colour->_pressedColor.g, c.pressed.g);
        EXPECT_FLOAT_EQ(colour->_pressedColor.b, c.pressed.b);
        EXPECT_FLOAT_EQ(colour->_pressedColor.a, c.pressed.a);
    }
}

// Refresh picks the active or inactive pair of colours from the collider's enabled flag. It needs
// both references: with the label or the collider left unset the label keeps its colours, which
// the last two rows show by expecting the starting white.
TEST_F(ButtonComponentsTest, AButtonsLabelShowsWhetherItsTouchAreaIsOn) {
    struct Case {
        const char* what;
        bool withLabel, withCollider, colliderOn;
        Color text, effect;
    };
    const std::vector<Case> cases = {
        {"on", true, true, true, Color::green(), Color::black()},
        {"off", true, true, false, Color::red(), Color::blue()},
        {"no label", false, true, true, Color::white(), Color::white()},
        {"no collider", true, false, true, Color::white(), Color::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* button = Button(m_root, "Button", {0, 0, 0}, 80, 40);
        auto* label = Child(button, "Text")->AddComponent<Label>();
        // White is none of the four colours given to the component, so a label that Refresh left
        // alone can be told from one it painted.
        label->SetColor(Color::white());
        label->SetEffectColor(Color::white());
        button->GetComponent<BoxCollider>()->SetEnabled(c.colliderOn);
        auto* text = button->AddComponent<ButtonText>();
        if (c.withLabel) text->_label = label;
        if (c.withCollider) text->_collider = button->GetComponent<BoxCollider>();
        text->_activeColor = Color::green();
        text->_activeEffectColor = Color::black();
        text->_inactiveColor = Color::red();
        text->_inactiveEffectColor = Color::blue();
        text->Refresh();
        EXPECT_EQ(label->color(), c.text);
        EXPECT_EQ(label->effectColor(), c.effect);
        DestroyImmediate(button);
    }
}

// Interface sounds play at the asked volume times the options' interface volume.
TEST_F(ButtonComponentsTest, InterfaceSoundsFollowTheOptionsVolume) {
    auto clip = std::make_shared<AudioClip>("click", 4410);
    struct Case {
        float options;
        float asked;
        bool plays;
        float heard;
    };
    // Options 0.5 times asked 0.8 is heard at 0.4. A product of 0 gives no source, and neither
    // does 0.5 × 0.02 = 0.01, so Play can return null even when both volumes are above zero.
    for (const Case& c : std::vector<Case>{{1, 1, true, 1},
                                           {1, 0.7f, true, 0.7f},
                                           {0.5f, 0.8f, true, 0.4f},
                                           {0, 1, false, 0},
                                           {0.5f, 0.02f, false, 0}}) {
        SCOPED_TRACE(c.options * 10 + c.asked);
        SaveUI::SetSoundVolume(c.options);
        AudioSource* source = UI::UISound::Play(clip, c.asked);
        EXPECT_EQ(source != nullptr, c.plays);
        if (source) {
            EXPECT_TRUE(source->isPlaying());
            EXPECT_FLOAT_EQ(source->volume(), c.heard);
            EXPECT_EQ(source->spatialBlend(), 0);
            EXPECT_EQ(source->clip(), clip);
        }
    }
    // Two at once overlap on two sources.
    SaveUI::SetSoundVolume(1);
    AudioSource* first = UI::UISound::Play(clip);
    AudioSource* second = UI::UISound::Play(clip);
    EXPECT_NE(first, second);
    // Checked after the second Play: a new click must not stop the one already sounding.
    EXPECT_TRUE(first->isPlaying());
    SaveUI::SetSoundVolume(1);
}

// Titles read their keys each time they are enabled: a change of language shows at
// the next showing.
class LocalizedLabelTest : public UiTest {
protected:
    // The order matters: the root moves to the temporary folder and the old strings are dropped
    // first, the files are written next, and Strings::Init follows once they are there to read.
    // Use walks the language list, so it comes after Init.
    void SetUp() override {
        UiTest::SetUp();
        m_previousRoot = Resources::Root();
        Resources::SetRoot(resources.path().string());
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        resources.Write("Tessal/LocalizationManager/LocaleData.json",
                        R"({"_locales": [)" + Entry("en") + "," + Entry("de") + "]}");
        resources.Write("Tessal/LocalizationManager/text/en_locale.json",
                        R"({"SHOP_TITLE": "Shop", "SHOP_SUB": "Deals", "BUY_MORE_IN_STORE": "Buy more"})");
        resources.Write("Tessal/LocalizationManager/text/de_locale.json",
                        R"({"SHOP_TITLE": "Laden", "SHOP_SUB": "Angebote", "BUY_MORE_IN_STORE": "Mehr kaufen"})");
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Use("en");
        MakeRoot();
    }
    // Drops the strings that came from the temporary folder before the old root returns, so that
    // later tests do not find them still loaded.
    void TearDown() override {
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Resources::SetRoot(m_previousRoot);
        UiTest::TearDown();
    }
    // Builds one element of the _locales array, marked as enabled. The language code goes into the
    // JSON unescaped, so it must not contain quotes or backslashes.
    static std::string Entry(const char* language) {
        return std::string(R"({"nativeName":")") + language + R"(","isEnabled":true,"language":")" + language +
               R"(","region":"","extraRegions":[]})";
    }
    // Switches to the language whose combined code equals the given one, skipping entries without
    // a locale. A code that matches nothing leaves the language as it was and reports no failure,
    // so a misspelt code shows up later as a wrong text.
    static void Use(const char* code) {
        for (const Strings::Language& language : Strings::languages)
            if (language->locale && language->locale->combined == code) Strings::SetLanguage(language);
    }

    TempFolder resources;
    std::string m_previousRoot;
};

TEST_F(LocalizedLabelTest, ATitleIsReadAgainEachTimeItIsShown) {
    GameObject* popup = Child(m_root, "Popup");
    auto* title = Child(popup, "Title")->AddComponent<Label>();
    auto* sub = Child(popup, "Sub")->AddComponent<Label>();
    // The popup is off while the helper is wired: the titles are read on enabling, and by then the
    // labels and keys must be in place.
    popup->SetActive(false);
    auto* helper = popup->AddComponent<UI::Helpers::LocalizationTitleHelper>();
    helper->_title = title;
    helper->_subTitle = sub;
    helper->_titleStringId = "SHOP_TITLE";
    helper->_subTitleStringId = "SHOP_SUB";
    popup->SetActive(true);
    EXPECT_EQ(title->text(), "Shop");
    EXPECT_EQ(sub->text(), "Deals");
    EXPECT_EQ(title->key(), "SHOP_TITLE");
    Use("de");
    EXPECT_EQ(title->text(), "Shop") << "until it is shown again";
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_EQ(title->text(), "Laden");
    EXPECT_EQ(sub->text(), "Angebote");
}

TEST_F(LocalizedLabelTest, TheStoreLineIsFilledWhenThePopupRefreshes) {
    auto* label = Child(m_root, "Line")->AddComponent<Label>();
    auto* helper = label->gameObject()->AddComponent<UI::Helpers::BuyMoreInStoreLabelHelper>();
    helper->_buyMoreInStoreLabel = label;
    helper->UpdateBuyMoreInStoreLabel();
    EXPECT_EQ(label->text(), "Buy more");
    // Finding the label by key shows that the helper leaves the key on it and not just the
    // translated text.
    EXPECT_EQ(Query::FindByLabelKey("BUY_MORE_IN_STORE").size(), 1u);
}
