// The celebration tester's popup, tapped through the hit test: the rows and reward
// types each origin sets, outfits and ranks, the game-over switch and the grant.
#include "devtools/celebration/CelebrationTesterPopup.h"
#include "devtools/DevToolsPopupTestSupport.h"
#include "devtools/celebration/CelebrationTester.h"
#include "engine/resources/Resources.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/InventorySave.h"

namespace {

using DevTools::CelebrationTester;
using DevTools::CelebrationTesterPopup;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
// The same name registers the template, opens the popup and finds its parts.
constexpr std::string_view kPopup = "CelebrationTesterPopup";
// The file lists RIVET_4 ahead of RIVET_2 although its uiPriority is the higher number, so a list
// sorted by priority would differ from one kept in file order.
constexpr const char* kOutfits = R"({"outfitSets": [
  {"_serializedCharacter": "rivet", "outfitList": [
    {"title": "RIVET_4", "unlockType": "Tokens", "uiPriority": 2, "price": 4},
    {"title": "RIVET_2", "unlockType": "Tokens", "uiPriority": 1, "price": 2}]}]})";

// The composed reward and the switch are static, so they outlive a test. Both are reset before the
// popup opens and again afterwards, which keeps one test's choices out of the next.
class CelebrationTesterPopupTest : public DevToolsPopupTest {
protected:
    void SetUp() override {
        DevToolsPopupTest::SetUp();
        // Kept so that TearDown can put the old root back; the resource root is global as well.
        previousRoot = engine::Resources::Root();
        // The outfits file must exist and the root must point at its folder before the popup is
        // pushed, or the popup could not list these two outfits.
        resources.Write("Info/Outfits.json", kOutfits);
        engine::Resources::SetRoot(resources.path().string());
        CelebrationTester::current() = CelebrationTester::Reward();
        Globals::DEBUG_USE_CELEBRATION_TESTER = false;
        engine::Resources::RegisterTemplate<CelebrationTesterPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(kPopup));
        // Tapping Show opens this second popup, so it needs a registration too, although just one
        // test gets that far.
        RegisterPopup("CelebrationPopup");
        controller->PushPopup(kPopup);
        Frame();
        Frame();
    }
    void TearDown() override {
        Globals::DEBUG_USE_CELEBRATION_TESTER = false;
        CelebrationTester::current() = CelebrationTester::Reward();
        DevToolsPopupTest::TearDown();
        // The root goes back last, so the base class still tears down with the temporary folder in
        // place.
        engine::Resources::SetRoot(previousRoot);
    }
    TempFolder resources;
    std::string previousRoot;
    // Returns a reference to the shared reward, so a read after a choice sees what that choice
    // changed.
    static CelebrationTester::Reward& Composed() { return CelebrationTester::current(); }
    // Rows come back in the fixed order of this list, not in their order on screen, so expected
    // vectors must follow it. A new row has to be added here before the tests can notice it.
    std::vector<std::string> RowsShown() const {
        std::vector<std::string> rows;
        for (const char* row : {"Type", "Powerup", "Character", "Board", "Themes", "Trophy", "Award", "Amount", "Rank"})
            if (Shows(kPopup, std::string(row) + "Row")) rows.push_back(row);
        return rows;
    }
};

TEST_F(CelebrationTesterPopupTest, EachOriginShowsItsRowsAndPresetsItsType) {
    using Type = CelebrationRewardType;
    struct Case {
        const char* origin;
        std::vector<std::string> rows;
        Type type;
    };
    // The origins are chosen one after another on the same open popup, so the reward carries over
    // between cases. Notset expects token, the type the TokenMysteryBox case ahead of it ends
    // with, so keep those two in this order.
    const std::vector<Case> cases = {
        {"MysteryBox", {"Type"}, Type::_notset},
        // The character row, enabled, reports its character: the outfits come with it.
        {"CharacterUnlock", {"Character", "Themes"}, Type::character},
        {"BoardUnlock", {"Board"}, Type::specialBoard},
        {"NewHighScore", {}, Type::highscore},
        {"ZurEra", {"Rank"}, Type::medal},
        {"BoardBundleUnlock", {"Board", "Themes"}, Type::boardBundle},
        {"BundleUnlock", {}, Type::welcomePackBoard},
        {"TokenMysteryBox", {"Character", "Amount"}, Type::token},
        {"Notset", {}, Type::token},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        Choose(kPopup, "Origin", c.origin);
        EXPECT_EQ(RowsShown(), c.rows);
        EXPECT_EQ(Composed().rewardType, c.type);
    }
    // Checked after the loop, so it also shows that the two origins chosen after BundleUnlock left
    // the board alone.
    EXPECT_EQ(Composed().boardId, Info::Boards::BoardId::starterPackBoard01) << "set by the bundle";
}

TEST_F(CelebrationTesterPopupTest, TheShownRowsStackUnderTheOriginWithoutGaps) {
    // A null type keeps what the origin preset. MysteryBox alone shows just the Type row, so
    // powerup is chosen as well to bring up Powerup and Amount.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"TokenMysteryBox", nullptr}, {"ZurEra", nullptr}, {"MysteryBox", "powerup"}, {"BoardBundleUnlock", nullptr}};
    for (const auto& [origin, type] : cases) {
        SCOPED_TRACE(origin);
        Choose(kPopup, "Origin", origin);
        if (type) Choose(kPopup, "Type", type);
        // The origin's own row comes first, so a single shown row already gives two heights to
        // compare.
        std::vector<float> heights{PartOf(kPopup, "OriginRow")->transform()->position().y};
        for (const std::string& row : RowsShown())
            heights.push_back(PartOf(kPopup, row + "Row")->transform()->position().y);
        ASSERT_GE(heights.size(), 2u);
        // The first gap sets the distance for the rest. It must be positive, which means that the
        // first shown row lies below the origin row, at a smaller y.
        const float pitch = heights[0] - heights[1];
        EXPECT_GT(pitch, 0.0f);
        // Starts at the second gap, since the first is the pitch itself. MysteryBox with powerup
        // gives four heights, so gaps 1-2 and 2-3 are compared; ZurEra gives two heights and the
        // loop does not run.
        for (size_t i = 1; i + 1 < heights.size(); ++i)
            EXPECT_NEAR(heights[i] - heights[i + 1], pitch, 0.01f) << "row " << i << " leaves a gap";
    }
}

TEST_F(CelebrationTesterPopupTest, TheTypeShowsTheRowsItUses) {
    Choose(kPopup, "Origin", "MysteryBox");
    Choose(kPopup, "Type", "powerup");
    EXPECT_EQ(RowsShown(), (std::vector<std::string>{"Type", "Powerup", "Amount"}));
    // The amount is set while its row is showing, then trophy hides that row. The last check
    // relies on this order.
    Choose(kPopup, "Amount", "250");
    EXPECT_EQ(Composed().amount, 250);
    Choose(kPopup, "Type", "trophy");
    EXPECT_EQ(RowsShown(), (std::vector<std::string>{"Type", "Trophy"}));
    EXPECT_EQ(Composed().rewardType, CelebrationRewardType::trophy);
    EXPECT_EQ(Composed().amount, 250) << "a field the choices no longer use keeps its value";
}

TEST_F(CelebrationTesterPopupTest, AnOutfitAndThenNoneSetTheOutfitIndex) {
    Choose(kPopup, "Origin", "CharacterUnlock");
    Choose(kPopup, "Character", "rivet");
    EXPECT_EQ(Composed().characterId, Characters::CharacterId::rivet);
    ASSERT_TRUE(Shows(kPopup, "ThemesRow"));
    // The options are read from the button itself, so the whole list is checked without opening
    // its selection.
    const auto* themes = PartOf(kPopup, "Themes")->GetComponent<DevTools::SelectPopupButton>();
    ASSERT_NE(themes, nullptr);
    ASSERT_GE(themes->_options.size(), 2u) << "None and the character's outfits";
    EXPECT_EQ(themes->_options.front(), "None");
    // File order after the leading None: RIVET_4 stays ahead of RIVET_2 despite the priorities.
    EXPECT_EQ(themes->_options, (std::vector<std::string>{"None", "RIVET_4", "RIVET_2"}));
    // RIVET_2 stands at position 2 of the options, counting None as 0, and index 2 is expected.
    // None then brings the index back to 0, the value that stands for no outfit.
    Choose(kPopup, "Themes", "RIVET_2");
    EXPECT_EQ(Composed().characterOutfitIndex, 2);
    Choose(kPopup, "Themes", "None");
    EXPECT_EQ(Composed().characterOutfitIndex, 0);
}

// The composed reward stores the theme as a board power, so each theme name is checked through the
// ability it sets.
TEST_F(CelebrationTesterPopupTest, ABoardThemeSetsItsPowerAndNoneClearsIt) {
    Choose(kPopup, "Origin", "BoardUnlock");
    Choose(kPopup, "Board", "theoriginal");
    EXPECT_EQ(Composed().boardId, Info::Boards::BoardId::theoriginal);
    ASSERT_TRUE(Shows(kPopup, "ThemesRow"));
    const auto* themes = PartOf(kPopup, "Themes")->GetComponent<DevTools::SelectPopupButton>();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->_options, (std::vector<std::string>{"None", "heroboardTheme01", "heroboardTheme02"}));
    struct Case {
        const char* theme;
        BoardAbility power;
    };
    // Each step expects a power different from the one before, so a choice that did nothing would
    // fail. None comes last, when there is a power to clear.
    for (const Case& c : {Case{"heroboardTheme02", BoardAbility::Jumper},
                          Case{"heroboardTheme01", BoardAbility::Teleport}, Case{"None", BoardAbility::None}}) {
        SCOPED_TRACE(c.theme);
        Choose(kPopup, "Themes", c.theme);
        EXPECT_EQ(Composed().boardPower, c.power);
    }
}

// Just the rank is picked by hand; the score and the week are filled in along with it.
TEST_F(CelebrationTesterPopupTest, ARankSetsTheRankScoreAndWeek) {
    Choose(kPopup, "Origin", "ZurEra");
    Choose(kPopup, "Rank", "3");
    EXPECT_EQ(Composed().rank, 3);
    EXPECT_EQ(Composed().score, 123543510);
    EXPECT_EQ(Composed().weekNumber, 12);
}

TEST_F(CelebrationTesterPopupTest, TheSwitchFlipsAndShowGrantsAndOpensTheCelebration) {
    TapPart(kPopup, "Toggle");
    EXPECT_TRUE(Globals::DEBUG_USE_CELEBRATION_TESTER);
    // The button names what the next tap will do, so it reads Disable while the switch is set and
    // Enable while it is clear.
    EXPECT_EQ(PartOf(kPopup, "Toggle")->GetComponentInChildren<engine::ui::Label>()->text(), "Disable");
    TapPart(kPopup, "Toggle");
    EXPECT_FALSE(Globals::DEBUG_USE_CELEBRATION_TESTER);
    EXPECT_EQ(PartOf(kPopup, "Toggle")->GetComponentInChildren<engine::ui::Label>()->text(), "Enable");

    Choose(kPopup, "Origin", "CharacterEventSuperMysteryBox");
    Choose(kPopup, "Type", "coins");
    Choose(kPopup, "Amount", "1000");
    // Emptied just before the tap, so that the one pending reward can come from nothing but Show.
    InventorySave::pendingRewards().clear();
    TapPart(kPopup, "Show");
    EXPECT_EQ(InventorySave::pendingRewards().size(), 1u);
    // The description and the completed mark were not chosen above. The grant writes them into the
    // shared reward for this origin.
    EXPECT_EQ(Composed().description, "VEZE");
    EXPECT_EQ(Composed().characterEventCompleted, 1);
    EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
}

} // namespace
