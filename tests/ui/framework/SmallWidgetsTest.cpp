// The palette and the small widgets: the palette read once, the ellipsis label, the
// tablet scale, the OK button, the text shadow and the list helpers.
#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/WidgetTools.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "platform/DeviceInfo.h"
#include "support/FileTestSupport.h"
#include "ui/framework/buttons/OkButtonHelper.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/UIDynamicContent.h"
#include "ui/framework/helpers/UIExclusiveContainerHelper.h"
#include "ui/framework/helpers/UILabelLimiter.h"
#include "ui/framework/helpers/UIScale.h"
#include "ui/framework/helpers/UITextShadowHelper.h"
#include "ui/framework/list/ListAdapter.h"
#include "ui/framework/list/ListTitleComponentHelper.h"
#include "ui/framework/list/UIScrollClick.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Gives each test a UI root and a fresh palette and device description. Widgets are built under
// m_root, and most tests fill a helper's fields before the frame or activation at which the helper
// reads them.
class SmallWidgetsTest : public UiTest {
protected:
    // The palette and the device description are kept in static instances that outlast a test.
    // They are dropped before and after each one, so a palette read from a temporary folder or a
    // tablet screen does not reach the next test.
    void SetUp() override {
        UiTest::SetUp();
        UI::ColorData::ResetForTests();
        DeviceInfo::ResetForTests();
        MakeRoot();
    }
    void TearDown() override {
        UI::ColorData::ResetForTests();
        DeviceInfo::ResetForTests();
        UiTest::TearDown();
    }
    // One clamped line at font size 10, so the width alone decides how many characters fit: at 5
    // units a letter, a width of 40 holds 8.
    Label* NewLabel(const std::string& name, const std::string& text, int32_t width) {
        auto* label = Child(m_root, name)->AddComponent<Label>();
        label->SetFontSize(10);
        label->SetOverflowMethod(Overflow::ClampContent);
        label->SetMaxLineCount(1);
        label->SetDimensions(width, 12);
        label->SetText(text);
        return label;
    }
};

// Writes down the messages its object receives.
class MessageRecorder : public Behaviour, public IMessageReceiver {
public:
    // Only ScrollClicked is taken; other methods are answered with false and not recorded.
    // std::get throws if the message carries anything but a Vector2, so a wrong argument type
    // fails the test.
    bool OnMessage(std::string_view method, const MessageArgument& argument) override {
        if (method != "ScrollClicked") return false;
        positions.push_back(std::get<Vector2>(argument));
        return true;
    }
    std::vector<Vector2> positions;
};

} // namespace

TEST_F(SmallWidgetsTest, TheLoadingScreenTakesPaletteColoursByName) {
    const UI::ColorData& palette = UI::ColorData::instance();
    const UI::ColorDataLoadingColors colors;
    struct Case {
        const char* name;
        std::optional<Color> expected;
    };
    // An unknown name must give an empty optional and not some default colour, which a caller
    // could not tell from a real entry.
    for (const Case& c : {Case{"midnight", palette.midnight}, Case{"peacock", palette.peacock},
                          Case{"sun", palette.sun}, Case{"sky", palette.sky}, Case{"no such colour", std::nullopt}}) {
        EXPECT_EQ(colors.Color(c.name), c.expected) << c.name;
    }
    EXPECT_NE(palette.midnight, palette.sun) << "distinct colours, so a wrong lookup shows";
}

TEST_F(SmallWidgetsTest, ThePaletteIsReadOnceAndHoldsEveryName) {
    // Reading the palette logs a warning for a missing colour, so the capture has to exist before
    // the first instance() call. SetUp dropped any earlier palette, so that call reads the data
    // again.
    ScopedLogCapture log;
    const UI::ColorData& palette = UI::ColorData::instance();
    EXPECT_EQ(log->Count(LogType::Warning), 0u) << "the shipped palette names every colour";
    EXPECT_EQ(UI::ColorData::Colors().size(), 67u);
    EXPECT_EQ(&UI::ColorData::instance(), &palette);

    // From here the resource root points at a temporary folder, so the palette can be read from a
    // small file written by the test.
    TempFolder resources;
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(resources.path().string());
    std::filesystem::create_directories(resources.path() / "Info");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    auto write = [&](const std::string& json) { std::ofstream(resources.path() / "Info/ColorData.json") << json; };
    // Covers three forms of entry: eight digits carry alpha, with 80 in hex giving 128; six digits
    // get full alpha, 255; and a value that is not a hex colour falls back to black with a warning
    // that names it.
    write(R"({"cloud": "#FF000080", "sky": "blue", "midnight": "#00FF00"})");
    UI::ColorData::ResetForTests();
    const UI::ColorData& read = UI::ColorData::instance();
    EXPECT_EQ(static_cast<Color32>(read.cloud), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(static_cast<Color32>(read.midnight), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(read.sky, Color::black());
    EXPECT_TRUE(log->Contains(LogType::Warning, "[ColorData] no colour sky in Info/ColorData"));
    // The file now holds another cloud colour, and UnloadAll drops loaded resources. If instance()
    // read again it would find blue, so the unchanged red shows that the palette itself is kept.
    write(R"({"cloud": "#0000FFFF"})");
    Resources::UnloadAll();
    EXPECT_EQ(&UI::ColorData::instance(), &read);
    EXPECT_EQ(static_cast<Color32>(UI::ColorData::instance().cloud), (Color32{255, 0, 0, 128})) << "read once";
    // The checks above are EXPECTs, which do not leave the test when they fail, so a failed one
    // still lets the root be restored for later tests.
    Resources::SetRoot(previousRoot);
}

// A text the label cannot show whole ends with "..." in place of its last three
// shown characters, when it starts; short or whole texts are left alone.
TEST_F(SmallWidgetsTest, AnOverlongTextEndsWithAnEllipsis) {
    struct Case {
        const char* text;
        int32_t width; // lower-case letters are 5 units
        const char* shown;
    };
    // Width 50 holds all ten letters, so nothing changes. Width 40 shows eight, and replacing the
    // last three leaves "abcde...". Width 20 shows four and leaves "a...". Width 15 shows only
    // three, which would leave nothing but dots, so the text stays as it is.
    const Case cases[] = {
        {"abcdefghij", 50, "abcdefghij"},
        {"abcdefghij", 40, "abcde..."},
        {"abcdefghij", 20, "a..."},
        {"abcdefghij", 15, "abcdefghij"},
    };
    for (const Case& c : cases) {
        Label* label = NewLabel("Name", c.text, c.width);
        label->gameObject()->AddComponent<UILabelLimiter>();
        // The limiter does its work when it starts, so one frame has to run before the text is
        // read.
        Frame();
        EXPECT_EQ(label->text(), c.shown) << c.width << " showed " << label->processedText();
        // The extra frame lets the destruction take effect before the next case creates a label of
        // the same name under the root.
        Destroy(label->gameObject());
        Frame();
    }
    ScopedLogCapture log;
    // This error is expected without running a frame, so the missing label is reported as soon as
    // the component is added.
    Child(m_root, "Plain")->AddComponent<UILabelLimiter>();
    EXPECT_TRUE(log->Contains(LogType::Error, "This script is not attached to a game object with an UILabel!"));
}

TEST_F(SmallWidgetsTest, TheTabletScaleAppliesOnTabletsOnly) {
    GameObject* phone = Child(m_root, "Phone");
    phone->transform()->SetLocalScale({2, 3, 4});
    phone->AddComponent<UIScale>();
    Frame();
    EXPECT_EQ(phone->transform()->localScale(), (Vector3{2, 3, 4}));

    // The phone half has already used the device description, so it is dropped before the screen
    // is changed. The ASSERT then makes sure the new screen counts as a tablet, without which the
    // scale check would mean nothing.
    DeviceInfo::ResetForTests();
    engine::Screen::SetResolution(1536, 2048);
    engine::Screen::SetDpi(132);
    ASSERT_EQ(DeviceInfo::Instance().formFactor(), DeviceInfo::FormFactor::iPad);
    GameObject* tablet = Child(m_root, "Tablet");
    tablet->transform()->SetLocalScale({2, 3, 4});
    // The size is set after the component is added but before the frame that applies it. It has
    // only x and y, so the z scale of 4 must survive.
    tablet->AddComponent<UIScale>()->iPadSize = {1.5f, 1.25f};
    Frame();
    EXPECT_EQ(tablet->transform()->localScale(), (Vector3{1.5f, 1.25f, 4}));
}

TEST_F(SmallWidgetsTest, TheOkButtonShowsItsCaptionAndTellsItsListenersOfATap) {
    // The string tables and the chosen language are static too, so the test starts from a reset
    // and ends with one; otherwise later tests would inherit the language picked here.
    Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
    Strings::ResetForTests();
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    // Entries without a language or locale are skipped before the comparison. Choosing a language
    // first lets the helper look its caption up in loaded strings.
    for (const Strings::Language& language : Strings::languages)
        if (language->locale && language->locale->combined == "de") Strings::SetLanguage(language);
    GameObject* button = Button(m_root, "Ok", {0, 0, 0}, 60, 30);
    auto* caption = Child(button, "Label")->AddComponent<Label>();
    // The button stays inactive until the label is assigned, so the helper finds it when it wakes
    // and can set the key and text.
    button->SetActive(false);
    auto* ok = button->AddComponent<UI::ButtonHelpers::OkButtonHelper>();
    ok->_okButtonLabel = caption;
    button->SetActive(true);
    EXPECT_EQ(caption->text(), "OK");
    EXPECT_EQ(caption->key(), "OK");
    // The first tap comes before anyone listens and must simply do nothing. Only the second is
    // counted, hence one click.
    TapOn(*button);
    int clicks = 0;
    Connection heard = ok->OkButtonClicked.Subscribe([&] { ++clicks; });
    TapOn(*button);
    EXPECT_EQ(clicks, 1);
    Strings::ResetForTests();
    Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
}

// The shadow label stays behind the front one, one depth below, offset, with the
// front's text; a text changed on the shadow from outside is set back, and the
// shadow comes and goes with the helper.
TEST_F(SmallWidgetsTest, TheTextShadowFollowsTheFrontLabel) {
    GameObject* price = Child(m_root, "Price", {10, 20, 0});
    auto* front = price->AddComponent<Label>();
    front->SetText("250");
    front->SetDepth(8);
    auto* shadow = Child(m_root, "Back")->AddComponent<Label>();
    // The helper's fields are filled in while the object is inactive, so it wakes with its shadow
    // label and colours in place.
    price->SetActive(false);
    auto* helper = price->AddComponent<UITextShadowHelper>();
    helper->shadowLabel = shadow;
    helper->frontColor = Color::yellow();
    helper->shadowColor = Color::black();
    helper->shadowOffset = {1, -2, 0};
    helper->updateDynamically = true;
    price->SetActive(true);
    // The depth is the front's 8 less one, and the position is (10, 20) plus the offset (1, -2),
    // which gives (11, 18). The shadow object is also renamed after the front one.
    Frame();
    EXPECT_EQ(shadow->gameObject()->name(), "PriceShadow");
    EXPECT_EQ(shadow->text(), "250");
    EXPECT_EQ(shadow->depth(), 7);
    EXPECT_EQ(shadow->color(), Color::black());
    EXPECT_EQ(front->color(), Color::yellow());
    EXPECT_EQ(front->effectColor(), Color::black());
    EXPECT_EQ(shadow->transform()->localPosition(), (Vector3{11, 18, 0}));
    // Both labels are changed behind the helper's back. As updateDynamically is on, the next frame
    // must copy the text again and lower the depth to 3 - 1 = 2.
    shadow->SetText("999");
    front->SetDepth(3);
    Frame();
    EXPECT_EQ(shadow->text(), "250");
    EXPECT_EQ(shadow->depth(), 2);
    helper->SetEnabled(false);
    EXPECT_FALSE(shadow->gameObject()->activeSelf());
    helper->SetEnabled(true);
    EXPECT_TRUE(shadow->gameObject()->activeSelf());

    ScopedLogCapture log;
    // A label cannot be its own shadow: it would be moved by the offset and pushed one depth below
    // itself. The helper reports this and clears the reference.
    helper->shadowLabel = front;
    Frame();
    EXPECT_TRUE(log->Contains(LogType::Error, "front and shadow label are the same!"));
    EXPECT_FALSE(helper->shadowLabel);
}

TEST_F(SmallWidgetsTest, ThePlainListAdapterCountsAndGivesItsEntriesButNoCells) {
    UI::TScrollView::ListAdapter<std::string> adapter({"a", "b", "c"});
    EXPECT_EQ(adapter.GetDataEntryCount(), 3);
    EXPECT_EQ(adapter.GetDataItem(1), "b");
    adapter.SetDataList({"x"});
    EXPECT_EQ(adapter.GetDataEntryCount(), 1);
    // The plain adapter holds data only. Asking it for a cell throws, so a list that needs cells
    // must use an adapter that provides them.
    EXPECT_THROW(adapter.GetContainer(nullptr, 0, false), std::logic_error);
}

// A tap on a list sends its screen position to the list's handler.
TEST_F(SmallWidgetsTest, AScrollClickSendsTheTapsPositionToItsTarget) {
    GameObject* list = Child(m_root, "List");
    auto* recorder = list->AddComponent<MessageRecorder>();
    GameObject* area = Button(m_root, "Area", {0, 0, 0}, 100, 100);
    area->AddComponent<UIScrollClick>()->target = list;
    // Screen() turns a point of the root into a screen position. The same call gives the tap and
    // the expected value, so the message must carry the position unchanged.
    Tap(Screen(10, -20));
    ASSERT_EQ(recorder->positions.size(), 1u);
    EXPECT_EQ(recorder->positions[0], Screen(10, -20));
    // The new target has no receiver for the message. The tap must pass without an error, and the
    // old target must no longer hear it, so the count stays at 1.
    area->GetComponent<UIScrollClick>()->target = Child(m_root, "Deaf");
    Tap(Screen(10, -20));
    EXPECT_EQ(recorder->positions.size(), 1u);
}

TEST_F(SmallWidgetsTest, ListTitlesAndExclusiveBannersAreSetUpFromTheirArguments) {
    auto* label = Child(m_root, "Title")->AddComponent<Label>();
    label->SetFontSize(22);
    auto* frame = Child(m_root, "Frame")->AddComponent<Widget>();
    auto* title = m_root->AddComponent<ListTitleComponentHelper>();
    title->label = label;
    title->_frameWidget = frame;
    // A font size of -1 means keep the label's own, so 22 stays. The second call passes 18, which
    // replaces it.
    title->Setup("Weekly", Color::red(), 260, -1);
    EXPECT_EQ(label->text(), "Weekly");
    EXPECT_EQ(label->color(), Color::red());
    EXPECT_EQ(label->fontSize(), 22);
    EXPECT_EQ(frame->width(), 260);
    title->Setup("Daily", Color::blue(), 200, 18);
    EXPECT_EQ(label->fontSize(), 18);

    GameObject* banner = Child(m_root, "Banner");
    auto* message = Child(banner, "Message")->AddComponent<Label>();
    auto* background = Child(banner, "Background")->AddComponent<Sprite>();
    auto* exclusive = banner->AddComponent<UIExclusiveContainerHelper>();
    exclusive->messageLabel = message;
    exclusive->messageBackground = background;
    // The banner is switched off first, so the setup call has to bring it back as well as fill in
    // its text and colours.
    exclusive->Disable();
    exclusive->SetupExclusiveMessage("Only today", Color::green(), Color::white());
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(message->text(), "Only today");
    EXPECT_EQ(background->color(), Color::green());
    EXPECT_EQ(message->color(), Color::white());
}

// Templates of dynamic content are instantiated in order the first time it shows,
// not again.
TEST_F(SmallWidgetsTest, DynamicContentIsBuiltOnceWhenFirstShown) {
    GameObject* first = GameObject::CreateAsset("First");
    GameObject* second = GameObject::CreateAsset("Second");
    // The panel is inactive while the templates are assigned, so no child may exist until it is
    // first shown.
    GameObject* panel = Child(m_root, "Panel");
    panel->SetActive(false);
    auto* content = panel->AddComponent<UIDynamicContent>();
    content->PanelElements = {first, second};
    EXPECT_EQ(panel->transform()->childCount(), 0);
    // Shown, hidden and shown again: building on each activation would give four children. The
    // ASSERT on the count also guards the GetChild calls below.
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    ASSERT_EQ(panel->transform()->childCount(), 2);
    EXPECT_EQ(panel->transform()->GetChild(0)->gameObject()->name(), "First(Clone)");
    EXPECT_EQ(panel->transform()->GetChild(1)->gameObject()->name(), "Second(Clone)");
}
