// The testers' chooser and its list popup, tapped as a tester meets them.
#include "devtools/DevToolsPopupTestSupport.h"

#include <utility>

namespace {

using DevTools::SelectionItems;

// Joins id and title, so one comparison covers both and the order of the items. A plain list uses
// the text for both, as in "Alpha=Alpha"; a map keeps them apart, as in "20=Twenty".
std::vector<std::string> Titles(const SelectionItems& items) {
    std::vector<std::string> titles;
    for (const auto& [id, title] : items)
        titles.push_back(id + "=" + title);
    return titles;
}

} // namespace

// Choosing items by index already counts as a change, so the counter stands at 1 before the list
// opens. The two taps on Alpha add nothing; closing adds one, which makes 2.
TEST_F(DevToolsPopupTest, ASingleChoiceShowsItsTitleAndKeepsOneRowSelected) {
    Chooser* chooser = MakeChooser("Type", false);
    int changes = 0;
    chooser->onChange.push_back([&] { ++changes; });
    chooser->SetItems({"Alpha", "Beta", "Gamma"}, 1);
    EXPECT_EQ(chooser->value, "Beta");
    EXPECT_EQ(LabelOf(*chooser), "Beta");
    EXPECT_EQ(changes, 1);

    TapChooser(*chooser);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(controller->GetCurrentPopupName(), "ScrollListSelectPopup");
    EXPECT_EQ(ShownSelected(), std::vector<std::string>{"Beta"}) << "preselected by the label's text";
    TapRow("Alpha");
    EXPECT_EQ(ShownSelected(), std::vector<std::string>{"Alpha"});
    TapRow("Alpha");
    EXPECT_EQ(ShownSelected(), std::vector<std::string>{"Alpha"}) << "a second click keeps the row selected";
    // Still false while the list is up; it turns true once the list has closed and handed over its
    // selection.
    EXPECT_FALSE(chooser->returningFromSelect);
    CloseList();
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    EXPECT_EQ(chooser->value, "Alpha");
    EXPECT_EQ(LabelOf(*chooser), "Alpha");
    EXPECT_TRUE(chooser->returningFromSelect);
    EXPECT_EQ(Titles(chooser->multipleValues), std::vector<std::string>{"Alpha=Alpha"});
    EXPECT_EQ(changes, 2) << "the selection reaches the chooser only when the list hides";
}

// In a multiple choice a tap toggles a row. Starting from Green and Blue, tapping Green and Red
// leaves Red and Blue.
TEST_F(DevToolsPopupTest, AMultipleChoiceCountsItsSelectionAndAnEmptyOneReadsZero) {
    Chooser* chooser = MakeChooser("Themes", true);
    chooser->value = "kept";
    chooser->SetItems({"Red", "Green", "Blue"}, 0);
    EXPECT_EQ(LabelOf(*chooser), "None");
    EXPECT_EQ(chooser->value, "kept") << "SetItems leaves a multiple choice's value alone";
    chooser->SetSelected(std::vector<std::string>{"Green", "Blue"});

    TapChooser(*chooser);
    // ShownSelected gives the names alphabetically here, while getSelected follows the list, so
    // the same choice reads Blue, Red in one and Red, Blue in the other.
    EXPECT_EQ(ShownSelected(), (std::vector<std::string>{"Blue", "Green"}));
    TapRow("Green");
    TapRow("Red");
    EXPECT_EQ(ShownSelected(), (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(popup()->getSelected(), (std::vector<std::string>{"Red", "Blue"})) << "in list order";
    CloseList();
    EXPECT_EQ(LabelOf(*chooser), "2 selected");
    // With several entries chosen, value holds the first in list order, not the one tapped first.
    EXPECT_EQ(chooser->value, "Red");
    EXPECT_EQ(Titles(chooser->multipleValues), (std::vector<std::string>{"Red=Red", "Blue=Blue"})) << "in list order";

    TapChooser(*chooser);
    TapRow("Red");
    TapRow("Blue");
    CloseList();
    // An emptied selection reads differently from a chooser whose items were just set, which shows
    // "None". The value is cleared as well.
    EXPECT_EQ(LabelOf(*chooser), "0 selected");
    EXPECT_EQ(chooser->value, "");
    EXPECT_TRUE(chooser->multipleValues.empty());

    TapChooser(*chooser);
    TapRow("Blue");
    CloseList();
    EXPECT_EQ(LabelOf(*chooser), "Blue") << "one entry shows its title";
}

// The height is 60 plus 34 for each row, up to 400: two rows give 128, ten give exactly 400, and
// forty would give 1420 but stay at 400.
TEST_F(DevToolsPopupTest, TheListFitsItsRowsUpToTheCap) {
    struct Case {
        int count;
        int height;
    };
    const Case cases[] = {{0, 60}, {1, 94}, {2, 128}, {10, 400}, {40, 400}};
    Chooser* chooser = MakeChooser("Many", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::string> items;
        for (int i = 0; i < c.count; ++i)
            items.push_back("Item " + std::to_string(i));
        // Index 0 does not exist in an empty list, so the options are cleared directly instead of
        // through SetItems.
        if (items.empty())
            chooser->_actualOptions = SelectionItems();
        else
            chooser->SetItems(items, 0);
        TapChooser(*chooser);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->backgroundHeight(), c.height);
        // Spacers are entries of their own, so ten rows make twenty; the last row has one too.
        EXPECT_EQ(popup()->contentList().size(), static_cast<size_t>(2 * c.count)) << "a spacer after every row";
        CloseList();
    }
}

// The list preselects the row whose id equals the label's text. Plain options use one text for
// both and match; in the map the label reads "Eleven" while the id is "11", so nothing is
// selected.
TEST_F(DevToolsPopupTest, AChooserOffersItsTemplateOptionsAndAMapPreselectsByIdOnly) {
    Chooser* hours = MakeChooser("Hours", false, {0, -200, 0}, {"1", "24", "48"});
    EXPECT_EQ(hours->value, "1") << "the first template option once started";
    TapChooser(*hours);
    ASSERT_NE(Row("24"), nullptr);
    EXPECT_EQ(ShownSelected(), std::vector<std::string>{"1"}) << "the first option, shown once the items are set";
    TapRow("48");
    CloseList();
    EXPECT_EQ(hours->value, "48");

    // Placed 50 units above the first chooser, which stays in the scene.
    Chooser* named = MakeChooser("Named", false, {0, -150, 0});
    SelectionItems items;
    items.insert_or_assign("11", "Eleven");
    items.insert_or_assign("20", "Twenty");
    named->SetItems(items);
    EXPECT_EQ(named->value, "Eleven");
    TapChooser(*named);
    EXPECT_EQ(ShownSelected(), std::vector<std::string>{}) << "the label shows a title, not an id";
    TapRow("Twenty");
    CloseList();
    EXPECT_EQ(Titles(named->multipleValues), std::vector<std::string>{"20=Twenty"});
    EXPECT_EQ(named->value, "Twenty");
}

// The tap has no effect at all: no popup comes up and the value set before stays.
TEST_F(DevToolsPopupTest, ADisabledChooserOpensNothing) {
    Chooser* chooser = MakeChooser("Off", false);
    chooser->SetItems({"A", "B"}, 0);
    chooser->disablePopup = true;
    TapChooser(*chooser);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    EXPECT_EQ(chooser->value, "A");
}

// Closing an empty list still hands over its empty selection, so "kept" is wiped and the label
// reads "0 selected", for a single choice as well. The height of 60 is the list without rows.
TEST_F(DevToolsPopupTest, AChooserWithNothingToOfferOpensAnEmptyList) {
    for (const bool multiSelect : {false, true}) {
        SCOPED_TRACE(multiSelect);
        Chooser* chooser = MakeChooser(multiSelect ? "EmptyMany" : "EmptyOne", multiSelect);
        chooser->value = "kept";
        TapChooser(*chooser);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(controller->GetCurrentPopupName(), "ScrollListSelectPopup");
        EXPECT_TRUE(popup()->contentList().empty());
        EXPECT_EQ(popup()->backgroundHeight(), 60);
        CloseList();
        EXPECT_EQ(LabelOf(*chooser), "0 selected");
        EXPECT_EQ(chooser->value, "");
        // The next chooser is made at the same default place, so the first is removed before it
        // can take the taps.
        engine::Destroy(chooser->gameObject());
        Frame();
    }
}
