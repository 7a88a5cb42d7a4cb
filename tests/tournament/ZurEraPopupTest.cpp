// The tournament's info popup through the screen controller: its texts and the OK
// button, tapped through the hit test, from the screens it may be shown over.
#include "tournament/popups/ZurEraPopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ZurEra;

// Searches depth first, starting with the given transform itself, and returns the first match, or
// nullptr when the name is nowhere in the tree. With duplicate names the earlier branch wins.
engine::GameObject* FindNamed(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* found = FindNamed(t->GetChild(i), name)) return found;
    return nullptr;
}

// Runs the popup in a real screen controller, with registered stand-by screens beneath it and a
// held tournament in place of a live one.
class ZurEraPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // The shipped English texts.
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        // Strings is initialised from the LocaleData instance, so LocaleData is reset first and
        // Strings after it, which keeps texts or a language from an earlier test out of this one.
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
        engine::Screen::SetResolution(1080, 1920);
        // Has to precede the popup, whose flag and country name come from the tournament this
        // manager holds.
        ZurEraRoot::SetManagerForTests(&manager);
        engine::Resources::RegisterTemplate<ZurEraPopup>();
        registered.push_back("Prefabs/Popups/ZurEraPopup");
        for (const char* name : {"FrontScreen", "ZurEraUI", "GameOverScreen"})
            RegisterScreen(name);
        // Comes last, when texts, manager, popup template and screens are all in place.
        Controller();
    }
    void TearDown() override {
        // The root keeps a pointer to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        ZurEraRoot::SetManagerForTests(nullptr);
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        ScreenControllerTest::TearDown();
    }

    // Each test calls Hold on it before pushing the popup, to choose the tournament and its
    // country.
    HeldTournament manager;
};

// OK closes the popup and opens ZurEraUI, except when ZurEraUI or GameOverScreen is already on
// top, which then stays. The cases share one controller, so each pushes its screen over what the
// case before left behind.
TEST_F(ZurEraPopupTest, OkLeadsToTheTournamentScreenUnlessItOrTheGameOverIsOnTop) {
    struct Case {
        const char* under;
        std::string topAfter;
    };
    manager.Hold("se-51", 51, "2026-12-28T12:00:00", false, {}, "SE");
    for (const Case& c :
         {Case{"FrontScreen", "ZurEraUI"}, Case{"ZurEraUI", "ZurEraUI"}, Case{"GameOverScreen", "GameOverScreen"}}) {
        SCOPED_TRACE(c.under);
        controller->PushScreen(c.under);
        // Pushing needs a few frames to settle; the checks and the tap come after them.
        Frames(3);
        controller->PushPopup("ZurEraPopup");
        Frames(5);
        auto* popup = dynamic_cast<ZurEraPopup*>(controller->GetScreenFromCache("ZurEraPopup"));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isActive());
        EXPECT_EQ(popup->_topCountryFlag->spriteName(), "Sweden");
        engine::GameObject* ok = FindNamed(popup->transform(), "OKButton");
        ASSERT_NE(ok, nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*ok);
        // Tap works by position, not by object, so this makes sure the button is what lies at its
        // own centre before the result of the tap is judged.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, ok) << "something covers OK";
        int lastClosed = 0;
        // Subscribed once the popup is up, so the count covers only what the tap on OK causes.
        engine::Connection closed = UIScreenController::OnLastPopupClosed.Subscribe([&] { ++lastClosed; });
        Tap(centre);
        Frames(5);
        EXPECT_FALSE(popup->isActive());
        EXPECT_EQ(controller->GetTopScreenName(), c.topAfter);
        EXPECT_EQ(lastClosed, 0) << "closing the last popup says nothing this time";
    }
}

// A key without a text becomes an empty string, so callers also check that the result is not
// empty. Otherwise a missing text would match an empty label and pass.
std::string Localized(std::string_view key) {
    return std::string(Strings::Get(key).value_or(""));
}

// Compares the labels with the localised texts instead of copied English, so rewording a text does
// not break the test. The country name is the exception: SE is expected as the literal SWEDEN in
// capitals.
TEST_F(ZurEraPopupTest, TextsMedalColoursAndTheTournamentCountry) {
    manager.Hold("se-51", 51, "2026-12-28T12:00:00", false, {}, "SE");
    controller->PushScreen("FrontScreen");
    Frames(3);
    controller->PushPopup("ZurEraPopup");
    Frames(5);
    auto* popup = dynamic_cast<ZurEraPopup*>(controller->GetScreenFromCache("ZurEraPopup"));
    ASSERT_NE(popup, nullptr);
    struct Text {
        const char* name;
        engine::ui::Label* label;
        std::string shown;
    };
    const Text texts[] = {
        {"title", popup->_title.get(), Localized("ZURERA_TITLE")},
        {"first line", popup->_line1Big.get(), Localized("POPUP_ZURERA_V2_LINE1")},
        {"second line", popup->_line1Small.get(), Localized("POPUP_ZURERA_V2_LINE2")},
        {"button", popup->_buttonText.get(), Localized("OK")},
        {"country", popup->_topCountryName.get(), "SWEDEN"},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(t.label, nullptr);
        EXPECT_FALSE(t.shown.empty());
        EXPECT_EQ(t.label->text(), t.shown);
    }
    EXPECT_EQ(popup->_title->color(), UI::ColorData::instance().midnight);
    EXPECT_EQ(popup->_topCountryName->color(), UI::ColorData::instance().peacock);
    EXPECT_EQ(popup->_topCountryFlag->spriteName(), "Sweden");
    // The constants are Color32 while a widget reports a Color, so the expected value is converted
    // before comparing.
    EXPECT_EQ(popup->_infoTextBackground->color(), engine::Color(GlobalColors::ZURERA_POPUP_TEXT_BACKGROUND_PURPLE));

    // Refers to the popup's own category without copying it, so the entries are valid only while
    // the popup exists.
    struct Medal {
        const char* name;
        const ZurEraPopup::MedalCategory& category;
        engine::Color32 background;
        const char* title;
    };
    // Each medal has its own background and title key, so a swapped pair of categories fails under
    // the medal's name in the trace.
    const Medal medals[] = {
        {"diamond", popup->_diamond, GlobalColors::ZURERA_POPUP_DIAMOND_BACKGROUND, "ZURERA_RANK_1_TITLE"},
        {"gold", popup->_gold, GlobalColors::ZURERA_POPUP_GOLD_BACKGROUND, "ZURERA_RANK_2_TITLE"},
        {"silver", popup->_silver, GlobalColors::ZURERA_POPUP_SILVER_BACKGROUND, "ZURERA_RANK_3_TITLE"},
        {"bronze", popup->_bronze, GlobalColors::ZURERA_POPUP_BRONZE_BACKGROUND, "ZURERA_RANK_4_TITLE"},
    };
    for (const Medal& m : medals) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.category.background->color(), engine::Color(m.background));
        EXPECT_FALSE(Localized(m.title).empty());
        EXPECT_EQ(m.category.title->text(), Localized(m.title));
    }
}

} // namespace
