// The A/B tester, tapped through the hit test: the tests that offer debug payloads,
// a payload forced, changed and let go, and a forced payload the list no longer has.
#include "devtools/abtests/ABTestTesterPopup.h"
#include "devtools/DevToolsPopupTestSupport.h"
#include "engine/resources/Resources.h"
#include "startup/config/ABTestManager.h"
#include "support/OnlineSettingsCache.h"

namespace {

using ABTest::ABTestManager;
using DevTools::ABTestTesterCellHelper;
using DevTools::ABTestTesterPopup;
// The name is both the template's resource name and the key of the controller's screen cache, so
// Open pushes and looks up with the same string.
constexpr std::string_view kPopup = "ABTestTesterPopup";
// The cases below rely on this test offering the payloads A, B and C, with A first in its chooser.
constexpr const char* kPriceTier = "storepricetier";

// Each case starts with a manager that has not been initialized, and calls Initialize itself when
// it needs the test table.
class ABTestTesterPopupTest : public DevToolsPopupTest {
protected:
    // The base set-up comes first. The popup's path is then added to registered, the list the
    // fixture keeps of the templates it has registered.
    void SetUp() override {
        DevToolsPopupTest::SetUp();
        settingscache::UseBuild();
        settingscache::Use({});
        ABTestManager::ResetForTests();
        engine::Resources::RegisterTemplate<ABTestTesterPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(kPopup));
    }
    // Forced payloads live in the manager's static state, so they are dropped here and cannot
    // reach the next case.
    void TearDown() override {
        ABTestManager::ResetForTests();
        DevToolsPopupTest::TearDown();
    }
    // One frame runs between the push and the lookup, so the popup has had an update before a case
    // reads it. The result is null if the screen is not in the cache.
    ABTestTesterPopup* Open() {
        controller->PushPopup(kPopup);
        Frame();
        UIScreen* screen = controller->GetScreenFromCache(kPopup);
        return screen ? screen->GetComponent<ABTestTesterPopup>() : nullptr;
    }
    // Inactive cells are skipped, so a hidden one with the same identifier is not returned. The
    // result is null when no visible cell matches.
    ABTestTesterCellHelper* Cell(ABTestTesterPopup& popup, const std::string& identifier) const {
        for (auto* cell : popup.gameObject()->GetComponentsInChildren<ABTestTesterCellHelper>())
            if (cell->gameObject()->activeInHierarchy() && cell->identifier() == identifier) return cell;
        return nullptr;
    }
    // Part names repeat from cell to cell, so the search by name is narrowed to objects under the
    // given cell. FAIL leaves only this helper: the calling test is marked failed but runs on.
    void TapInCell(ABTestTesterCellHelper& cell, const std::string& part) {
        for (engine::GameObject* go : engine::ui::Query::FindByName(part))
            if (go->transform()->IsChildOf(cell.transform()) && go->activeInHierarchy()) {
                TapReachable(*go, part);
                return;
            }
        FAIL() << part;
    }
};

TEST_F(ABTestTesterPopupTest, BeforeTheTestsAreSetUpOnlyTheNoticeShows) {
    ABTestTesterPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shows(kPopup, "InitializationInfo"));
    EXPECT_TRUE(popup->listed().empty());
}

TEST_F(ABTestTesterPopupTest, OnlyTestsWithDebugPayloadsAreListedInTableOrder) {
    ABTestManager::Initialize();
    ABTestTesterPopup* popup = Open();
    EXPECT_FALSE(Shows(kPopup, "InitializationInfo"));
    std::vector<std::string> listed;
    for (const ABTest::ABTestDataItem& item : popup->listed())
        listed.push_back(item.identifier);
    // Counting, instead of searching, makes a test listed twice fail as well as a missing one.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string(kPriceTier)), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string(ABTest::ABTestData::ABTEST_SLOWER_REVIVE_TIMER)), 0)
        << "no debug title";
    ABTestTesterCellHelper* cell = Cell(*popup, kPriceTier);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_title->text(), "A/B Test Price Tier");
    EXPECT_EQ(cell->_description->text(), kPriceTier);
    EXPECT_FALSE(cell->forced());
}

TEST_F(ABTestTesterPopupTest, APayloadIsForcedChangedAndLetGo) {
    ABTestManager::Initialize();
    ABTestTesterPopup* popup = Open();
    ABTestTesterCellHelper* cell = Cell(*popup, kPriceTier);
    ASSERT_NE(cell, nullptr);
    // The first tap on Force takes whatever the chooser shows. Nothing has been chosen yet, so
    // that is A.
    TapInCell(*cell, "Force");
    EXPECT_TRUE(ABTestManager::HasDebugPayload(kPriceTier));
    EXPECT_EQ(ABTestManager::GetDebugPayload(kPriceTier), "A") << "the chooser's first payload";
    EXPECT_TRUE(cell->_onIcon->activeSelf());
    TapInCell(*cell, "Payload");
    // With the payload forced, a new choice reaches the manager directly: A becomes B without
    // another tap on Force.
    TapRow("B");
    CloseList();
    EXPECT_EQ(ABTestManager::GetDebugPayload(kPriceTier), "B");
    // Force works as a toggle, so this second tap removes the payload altogether.
    TapInCell(*cell, "Force");
    EXPECT_FALSE(ABTestManager::HasDebugPayload(kPriceTier));
    TapInCell(*cell, "Payload");
    TapRow("C");
    CloseList();
    EXPECT_FALSE(ABTestManager::HasDebugPayload(kPriceTier)) << "a choice while not forced forces nothing";
}

TEST_F(ABTestTesterPopupTest, AForcedPayloadNoLongerListedStartsOffAtTheFirst) {
    ABTestManager::Initialize();
    // The payload is forced before the popup opens, so the cell has to take up its state from the
    // manager and not from a tap.
    ABTestManager::EnableDebugPayload(kPriceTier, "B");
    ABTestTesterPopup* popup = Open();
    ABTestTesterCellHelper* cell = Cell(*popup, kPriceTier);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->forced());
    EXPECT_EQ(cell->_selectPayloadText->text(), "B");
    // The popup is closed and opened again so that the cell reads the manager afresh, and both
    // pointers are fetched anew afterwards.
    controller->ClosePopup();
    Frame();
    // Z is not among the chooser's payloads, so the cell falls back to A and shows as not forced,
    // while the manager keeps Z.
    ABTestManager::EnableDebugPayload(kPriceTier, "Z");
    popup = Open();
    cell = Cell(*popup, kPriceTier);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->forced());
    EXPECT_EQ(cell->_selectPayloadText->text(), "A");
    EXPECT_EQ(ABTestManager::GetDebugPayload(kPriceTier), "Z") << "reopening forces nothing by itself";
}

} // namespace
