// The country choice popup through the screen controller, tapped through the hit
// test: the rows' status icons and colours, a tap that chooses a country, and the
// close that fetches the next tournament only when the rules allow it.
#include "tournament/popups/CountryPopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/Recycler.h"
#include "ui/framework/list/ScrollView.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace {

using namespace ZurEra;

// Searches depth first and tests the start object itself before its children, so the first match
// in hierarchy order wins. Returns null when no object carries the name, which callers have to
// check.
engine::GameObject* FindNamed(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* found = FindNamed(t->GetChild(i), name)) return found;
    return nullptr;
}

// Opens the popup over a front screen and taps it where a player would. The tests steer the popup
// through the fields of manager, such as chosen, ownScore and nextFetch, and read back its fetches
// and refreshes counters.
class CountryPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        // The clock stands at noon UTC on 24 December, four days before the date that the tests
        // hand to Hold.
        clock.SetUtcTicks(DateTime(2026, 12, 24, 12, 0, 0, DateTimeKind::Utc).Ticks());
        ZurEraRoot::SetManagerForTests(&manager);
        engine::Resources::RegisterTemplate<CountryPopup>();
        registered.push_back("Prefabs/Popups/CountryPopup");
        RegisterScreen("FrontScreen");
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(3);
    }
    void TearDown() override {
        // The root holds a plain pointer to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        ZurEraRoot::SetManagerForTests(nullptr);
        ScreenControllerTest::TearDown();
    }
    // Pushes the popup and lets five frames pass before looking it up in the controller's cache.
    // The result is null when the cached screen is missing or of another type, so tests assert on
    // it first.
    CountryPopup* Open() {
        controller->PushPopup("CountryPopup");
        Frames(5);
        return dynamic_cast<CountryPopup*>(controller->GetScreenFromCache("CountryPopup"));
    }
    // Looks through the recycler's active containers, so a country whose row is scrolled out of
    // reach gives null although the list knows it. The code is matched as the cell stores it, in
    // lower case: "se" here, "SE" in the manager.
    CountryCellController* Row(CountryPopup& popup, const std::string& code) {
        EXPECT_TRUE(popup._countryListView) << "no list view";
        if (!popup._countryListView || !popup._countryListView->recycler()) return nullptr;
        for (const auto& container : popup._countryListView->recycler()->activeContainers) {
            auto* cell = container->prefabInstance->GetComponent<CountryCellController>();
            if (cell->countryLocale == code) return cell;
        }
        return nullptr;
    }
    // The status icon a row shows, or "" when hidden.
    static std::string Status(const CountryCellController& cell) {
        const engine::ui::Sprite* status = cell.statusSprite.get();
        return status->gameObject()->activeSelf() ? status->spriteName() : "";
    }
    // Recognises the selected text colour by its red and blue parts, compared exactly.
    static bool Selected(const CountryCellController& cell) {
        const engine::Color c = cell.countryName->color();
        return c.r == CountryPopup::COUNTRY_POPUP_SELECTED_CELL_TEXT_COLOUR.r &&
               c.b == CountryPopup::COUNTRY_POPUP_SELECTED_CELL_TEXT_COLOUR.b;
    }
    // Taps the centre of the row after checking that the hit test finds the cell itself there, so
    // an overlapping widget fails with a clear message. The assertions leave just this helper; the
    // calling test runs on after a failure.
    void TapRow(CountryPopup& popup, const std::string& code) {
        CountryCellController* cell = Row(popup, code);
        ASSERT_NE(cell, nullptr) << code;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*cell->gameObject());
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, cell->gameObject())
            << "something covers " << code;
        Tap(centre);
        Frames(2);
    }
    // Finds the button by its object name and taps it under the same hit test condition as a row.
    // The three frames afterwards let the close take effect before the caller looks at the
    // manager.
    void TapCloseButton(CountryPopup& popup) {
        engine::GameObject* close = FindNamed(popup.transform(), "CloseButton");
        ASSERT_NE(close, nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*close);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, close) << "something covers the close button";
        Tap(centre);
        Frames(3);
    }

    HeldTournament manager;
};

TEST_F(CountryPopupTest, RowsShowTheCurrentAndTheChosenCountryAndATapChooses) {
    manager.chosen = "SE";
    // The held tournament and the chosen country are both SE, so one row is current and chosen at
    // once and carries the selected icon. After the tap on "ch" the two roles part: SE keeps the
    // current icon and CH gets the pending one.
    manager.Hold("se-51", 51, "2026-12-28T12:00:00", false, {}, "SE");
    CountryPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(Row(*popup, "se"), nullptr) << "the list opens at the current country";
    EXPECT_EQ(Status(*Row(*popup, "se")), CountryPopup::kSelectedIcon);
    EXPECT_TRUE(Selected(*Row(*popup, "se")));
    ASSERT_NE(Row(*popup, "ch"), nullptr);
    EXPECT_EQ(Status(*Row(*popup, "ch")), "");
    EXPECT_FALSE(Selected(*Row(*popup, "ch")));

    TapRow(*popup, "ch");
    EXPECT_EQ(manager.chosen, "CH");
    // The choice waits for a later tournament; the current one keeps its mark.
    EXPECT_EQ(Status(*Row(*popup, "ch")), CountryPopup::kPendingIcon);
    EXPECT_TRUE(Selected(*Row(*popup, "ch")));
    EXPECT_EQ(Status(*Row(*popup, "se")), CountryPopup::kCurrentIcon);
    EXPECT_FALSE(Selected(*Row(*popup, "se")));
    // The flag at the top belongs to the country of the held tournament, so it still shows Sweden
    // after CH was chosen.
    EXPECT_EQ(popup->_currentCountryFlag->spriteName(), "Sweden");
    EXPECT_TRUE(popup->_currentCountryFlag->isValid()) << "the flags' atlas holds every country";
    EXPECT_TRUE(Row(*popup, "ch")->countryFlag->isValid());
}

// A fetch needs three things: the fetch time has passed, the chosen country differs from the
// tournament's, and the player either has no score or already has a result. A score of 500 without
// a result therefore gives 0 fetches, and the same score with a result gives 1.
TEST_F(CountryPopupTest, ClosingFetchesTheNextTournamentOnlyWhenAllowed) {
    struct Case {
        const char* name;
        int32_t score;
        bool result;
        bool fetchTimePassed;
        bool sameCountry;
        int fetches;
    };
    for (const Case& c :
         {Case{"no score", 0, false, true, false, 1}, Case{"score, no result", 500, false, true, false, 0},
          Case{"score and result", 500, true, true, false, 1}, Case{"fetch time ahead", 0, false, false, false, 0},
          Case{"same country", 0, false, true, true, 0}}) {
        SCOPED_TRACE(c.name);
        // One manager serves all the cases, so the counters start again from zero and the state is
        // complete before the popup opens.
        manager.fetches = 0;
        manager.refreshes = 0;
        // The tournament is held for SE, so SE stands for the same country and NO for a different
        // one.
        manager.chosen = c.sameCountry ? "SE" : "NO";
        manager.ownScore = c.score;
        manager.nextFetch = Tessal::CDateTime::UtcNow() + TimeSpan::FromHours(c.fetchTimePassed ? -1 : 1);
        manager.Hold("se-51", 51, "2026-12-28T12:00:00", c.result, {}, "SE");
        CountryPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        TapCloseButton(*popup);
        // Closing asks for a refresh at once but leaves the decision to fetch until the tournament
        // has answered.
        EXPECT_EQ(manager.refreshes, 1);
        EXPECT_EQ(manager.fetches, 0) << "nothing before the tournament answers";
        manager.changed.Invoke(TournamentChangedEventArgs{false, false}); // not an update: still listening
        EXPECT_EQ(manager.fetches, 0);
        // The second flag marks an update. It settles the decision and ends the subscription,
        // which is why the same event sent once more below leaves the count as it was.
        manager.changed.Invoke(TournamentChangedEventArgs{false, true});
        EXPECT_EQ(manager.fetches, c.fetches);
        manager.changed.Invoke(TournamentChangedEventArgs{false, true}); // unsubscribed after the answer
        EXPECT_EQ(manager.fetches, c.fetches);
    }
}

// Both closes ask for a refresh, yet they must share one subscription. Two listeners would each
// fetch on the single answer and give 2 instead of 1.
TEST_F(CountryPopupTest, ClosingTwiceBeforeTheAnswerListensOnce) {
    manager.chosen = "NO";
    manager.ownScore = 0;
    // Every condition for a fetch is met here, with NO against SE, no score and a fetch time one
    // hour past, so the fetch count shows how many listeners were there.
    manager.nextFetch = Tessal::CDateTime::UtcNow() - TimeSpan::FromHours(1);
    manager.Hold("se-51", 51, "2026-12-28T12:00:00", false, {}, "SE");
    for (int i = 0; i < 2; ++i) {
        CountryPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        TapCloseButton(*popup);
    }
    EXPECT_EQ(manager.refreshes, 2);
    manager.changed.Invoke(TournamentChangedEventArgs{false, true});
    EXPECT_EQ(manager.fetches, 1);
}

// The popup's own texts, the current country's name in capitals and the rows' names as written.
TEST_F(CountryPopupTest, TitleInfoAndNamesAreTheLocalizedTexts) {
    // The texts are loaded and the language is set before the popup opens, so its labels and the
    // expected values come from the same table.
    Strings::ResetForTests();
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::defaultLanguage());
    manager.chosen = "SE";
    manager.Hold("se-51", 51, "2026-12-28T12:00:00", false, {}, "SE");
    CountryPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::string sweden(Strings::Get("COUNTRY_NAME_SE").value_or(""));
    // Without this check a missing text would become an empty string and could match an empty
    // label. The "?" fallbacks further down serve the same end.
    ASSERT_FALSE(sweden.empty());
    std::string capitals = sweden;
    // Capitals are made byte by byte. The cast is needed because std::toupper is undefined for
    // negative char values.
    for (char& c : capitals)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(popup->_popupTitle->text(), Strings::Get("SETTINGS_POPUP_COUNTRY_TITLE").value_or("?"));
    EXPECT_EQ(popup->_popupTitle->fontSize(), 23);
    EXPECT_EQ(popup->_popupTitle->color(), UI::ColorData::instance().midnight);
    EXPECT_EQ(popup->_infoText->text(), Strings::Get("SETTINGS_POPUP_COUNTRY_DESCRIPTION").value_or("?"));
    EXPECT_EQ(popup->_infoText->color(), UI::ColorData::instance().peacock);
    EXPECT_EQ(popup->_currentCountryName->text(), capitals);
    EXPECT_EQ(popup->_currentCountryName->color(), UI::ColorData::instance().peacock);
    ASSERT_NE(Row(*popup, "se"), nullptr);
    EXPECT_EQ(Row(*popup, "se")->countryName->text(), sweden);
    Strings::ResetForTests();
}

} // namespace
