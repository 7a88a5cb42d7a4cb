/*
 * Checks the screen registry as data: the two button lists, the table of names with its benchmark
 * marks, and the lookup of analytics names for popups. The lists are compared with the table and
 * with each other, and the marked names with the lists the memory benchmark uses. The exact counts
 * are deliberate tripwires, so adding or removing a name means changing them here too.
 */
#include "ui/framework/screens/UIScreens.h"
#include "platform/benchmarks/MemoryBenchmarkElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace {

// Compares by text, so it works for any list whose elements compare with a string_view.
template <class List>
bool Holds(const List& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The marked names of the registry, in its order, that a list holds.
template <class List>
std::vector<std::string_view> Marked(const List& list) {
    std::vector<std::string_view> out;
    // Walks the registry and not the list, so the result has the registry's order. Comparing it
    // with the benchmark's lists therefore checks order as well as content.
    for (const UIScreens::Name& entry : UIScreens::kNames)
        if (entry.memoryBenchmark && Holds(list, entry.name)) out.push_back(entry.name);
    return out;
}

} // namespace

TEST(UIScreens, TheButtonListsHoldFourteenScreensAndSixtyPopupsButNotTheBackground) {
    EXPECT_EQ(UIScreens::SCREENS.size(), 14u);
    EXPECT_EQ(UIScreens::POPUPS.size(), 60u);
    EXPECT_EQ(UIScreens::SCREENS.front(), "FrontScreen");
    EXPECT_EQ(UIScreens::SCREENS.back(), "GameOverScreen");
    EXPECT_EQ(UIScreens::POPUPS.front(), "StorePopup");
    EXPECT_EQ(UIScreens::POPUPS.back(), "DuoPromotionPopup");
    EXPECT_FALSE(Holds(UIScreens::SCREENS, UIScreens::NOTEBOOK_BACKGROUND));
    EXPECT_FALSE(Holds(UIScreens::POPUPS, UIScreens::NOTEBOOK_BACKGROUND));
}

TEST(UIScreens, EveryNameIsRegisteredOnceAndEveryListedNameIsOne) {
    std::set<std::string_view> names;
    // insert reports false in second when the name is already there, which exposes a duplicate.
    for (const UIScreens::Name& entry : UIScreens::kNames)
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
    EXPECT_EQ(names.size(), 89u);
    for (std::string_view name : UIScreens::SCREENS)
        EXPECT_TRUE(names.contains(name)) << name;
    for (std::string_view name : UIScreens::POPUPS)
        EXPECT_TRUE(names.contains(name)) << name;
    std::set<std::string_view> listed(UIScreens::SCREENS.begin(), UIScreens::SCREENS.end());
    listed.insert(UIScreens::POPUPS.begin(), UIScreens::POPUPS.end());
    // A set drops repeats, so 14 + 60 = 74 is reached only if neither list repeats a name and they
    // share none.
    EXPECT_EQ(listed.size(), 74u) << "no name is both a screen and a popup";
}

TEST(UIScreens, TheMemoryBenchmarkVisitsExactlyTheMarkedScreensAndPopupsInTheRegistrysOrder) {
    namespace Elements = Tessal::Common::Benchmarks::MemoryBenchmarkElements;
    EXPECT_EQ(Marked(UIScreens::POPUPS),
              std::vector<std::string_view>(Elements::Popups.begin(), Elements::Popups.end()));
    EXPECT_EQ(Marked(UIScreens::SCREENS),
              std::vector<std::string_view>(Elements::Screens.begin(), Elements::Screens.end()));
    const auto marked = std::count_if(UIScreens::kNames.begin(), UIScreens::kNames.end(),
                                      [](const UIScreens::Name& entry) { return entry.memoryBenchmark; });
    // With nine in neither list, 66 - 9 = 57 marked names remain to be visited.
    EXPECT_EQ(marked, 66) << "nine marked names are in neither list and are never visited";
}

TEST(UIScreens, GuidePopupsHaveAnalyticsNamesForTheirButtons) {
    struct Case {
        std::string_view objectName;
        std::string_view expected;
    };
    // A name without an entry gives an empty string, even for another tutorial popup such as
    // TutorialHoverboardsPopup.
    const Case cases[] = {
        {"TutorialCollectFromFriendsPopup", "POPUP Screen GuidelineCollectPopup"},
        {"TutorialEndGameMissionsPopup", "POPUP Screen GuidelineEndGameMissionPopup"},
        {"TutorialFacebookPopup", "POPUP Screen GuidelineFacebook"},
        {"TutorialMissionPopup", "POPUP Screen GuidelineMissionPopup"},
        {"ZurEraPopup", "POPUP Screen ZurEraPopup"},
        {"UpdateAppPopup", "POPUP Screen Update App"},
        // A copy's name still holds the popup's.
        {"UpdateAppPopup(Clone)", "POPUP Screen Update App"},
        {"TutorialHoverboardsPopup", ""},
        {"StorePopup", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIScreens::GetFlurryPopUpWithOkAndCloseName(c.objectName), c.expected) << c.objectName;
}
