/*
 * Opens the menu popups on a real screen controller, taps their buttons through the hit test and
 * checks what follows: saved preferences and inventory, logged analytics lines, and the popup or
 * screen that comes next. A typical test goes through Open and then TapButton, and closes all
 * popups before opening the next one. The controller, the saves and the list of events are shared
 * within a test, so tests with several rows clear or rebuild what the next row depends on. Two
 * tests call the font size and version rules directly, without opening a popup.
 */
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/missions/Achievements.h"
#include "progression/records/UpgradeType.h"
#include "progression/welcomeback/WelcomePopupTheme.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/controller/access/ScreenControllerSlots.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/menus/popups/CharacterPopup.h"
#include "ui/menus/popups/MenuPopups.h"
#include "ui/menus/popups/TutorialMultilineLabelsHelper.h"
#include "ui/menus/popups/TutorialPopup.h"
#include "ui/menus/popups/UpdateAppPopup.h"
#include "ui/menus/popups/WelcomePopup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The controller over a front screen with the character popups' templates; the
// other popups they open are the tests' own.
class CharacterPopupsTest : public ScreenControllerTest {
protected:
    // The templates and target screens have to be registered before the first push or queue. The
    // challenges screen, the consumables popup and the token box are registered because the popups
    // under test lead to them.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        MenuPopups::Register();
        for (const std::string& path : MenuPopups::TemplatePaths())
            registered.push_back(path);
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
        RegisterScreen(std::string(UIScreens::CHALLENGES_SCREEN));
        RegisterPopup(std::string(UIScreens::CONSUMABLES_POPUP));
        RegisterPopup(std::string(UIScreens::TOKEN_MYSTERY_BOX_POPUP));
        // Reset here and again in TearDown, so that the update popup's static state neither comes
        // in from an earlier test nor goes on to a later one.
        UpdateAppPopup::ResetForTests();
        Controller().PushScreen(UIScreens::FRONT_SCREEN);
        Frames(5);
    }
    void TearDown() override {
        MenuPopups::Unregister();
        UpdateAppPopup::ResetForTests();
        ScreenControllerTest::TearDown();
    }
    // Queues the popup and gives the controller five frames to bring it up. A failed ASSERT in a
    // helper like this returns from the helper but not from the test, so the steps after it still
    // run.
    void Open(std::string_view popup) {
        controller->QueuePopup(popup);
        Frames(5);
        ASSERT_EQ(controller->GetCurrentPopupName(), popup);
    }
    // Taps a button of the popup on top through the hit test.
    void TapButton(std::string_view popup, const std::string& path) {
        // The path is looked up from the popup's root, as in "NotAgain/CheckBox", and the popup
        // must already be open so that the controller has it in its cache.
        engine::Transform* found = controller->GetScreenFromCache(popup)->transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*found->gameObject());
        // The topmost object at the button's centre must be the button itself. A label or sprite
        // lying over it fails here by name, instead of swallowing the tap and making a later check
        // fail for no visible reason.
        const engine::GameObject* hit = engine::ui::Query::HitTest(centre.x, centre.y).object;
        ASSERT_EQ(hit, found->gameObject())
            << path << " covered by " << (hit ? hit->name() : "nothing") << " at " << centre.x << "," << centre.y;
        Tap(centre);
        Frames(3);
    }
    // Matches a whole line exactly, anywhere in the events since the list was last cleared. It
    // tells neither how often nor in what order lines were logged.
    bool Logged(const std::string& line) const {
        return std::find(analytics.events.begin(), analytics.events.end(), line) != analytics.events.end();
    }
};

// Whichever kind shrank more sets the pair, and fractions are dropped. From 14 and 16, four fifths
// of 14 is 11.2, so the subtitle drops to 11. From 20 and 9, the title that 9 belongs to is 11.25,
// so the title drops to 11. Neither result exceeds its input.
TEST_F(CharacterPopupsTest, SubtitlesStayAtFourFifthsOfTheTitlesAndNeitherOutgrowsItsShrunkenSize) {
    struct Case {
        int32_t smallestTitle;
        int32_t smallestSubtitle;
        int32_t title;
        int32_t subtitle;
    };
    const Case cases[] = {
        {14, 16, 14, 11}, // subtitles too big for the shrunken title
        {20, 9, 11, 9},   // titles too big for the shrunken subtitles
        {20, 16, 20, 16}, // already 80 %
        {15, 12, 15, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.smallestTitle) + "/" + std::to_string(c.smallestSubtitle));
        const auto sizes = TutorialMultilineLabelsHelper::FitFontSizes(c.smallestTitle, c.smallestSubtitle);
        EXPECT_EQ(sizes.title, c.title);
        EXPECT_EQ(sizes.subtitle, c.subtitle);
    }
}

TEST_F(CharacterPopupsTest, TheTextBlockSizesEveryLineOfAKindAlike) {
    Open(UIScreens::TUTORIAL_MISSION);
    auto* block = controller->GetScreenFromCache(UIScreens::TUTORIAL_MISSION)
                      ->gameObject()
                      ->GetComponentInChildren<TutorialMultilineLabelsHelper>();
    ASSERT_NE(block, nullptr);
    auto size = [](const engine::Ref<engine::ui::Label>& label) { return label.get()->fontSize(); };
    // The three titles are compared as a chain, so one differing line breaks it. The sizes
    // themselves are not fixed, since they depend on the texts; the titles are just held to the
    // default as their upper limit.
    EXPECT_EQ(size(block->_label1Title), size(block->_label2Title));
    EXPECT_EQ(size(block->_label2Title), size(block->_label3Title));
    EXPECT_EQ(size(block->_label1Subtitle), size(block->_label3Subtitle));
    EXPECT_LE(size(block->_label1Title), TutorialMultilineLabelsHelper::DEFAULT_FONT_SIZE_TITLE);
}

// Opened with no change list in the settings (as the memory benchmark opens every
// popup), the update popup shows the text made for that: a gap in the downloaded
// settings, told as a warning, not an error of the game.
TEST_F(CharacterPopupsTest, TheUpdatePopupWithoutAChangeListShowsItsDefaultAndLogsNoError) {
    struct Count : engine::ILogOutput {
        int errors = 0;
        int warnings = 0;
        void Write(const engine::LogEntry& entry) override {
            errors += entry.type == engine::LogType::Error ? 1 : 0;
            warnings += entry.type == engine::LogType::Warning ? 1 : 0;
        }
    } log;
    // The counter listens just while the popup opens, so messages from SetUp do not count. It is a
    // local object passed by address and has to be removed before it goes out of scope.
    engine::Debug::AddOutput(&log);
    Open(UIScreens::UPDATE_APP_POPUP);
    engine::Debug::RemoveOutput(&log);
    EXPECT_EQ(log.errors, 0);
    // The count covers every warning logged during the opening, so an unrelated new warning would
    // fail this test too.
    EXPECT_EQ(log.warnings, 1);
}

// Parts are compared as numbers: 5.10.0 is newer than 5.9.2 because 10 exceeds 9, though as text
// it would sort lower. Equal versions are not an update. The two parse failures go opposite ways:
// an unreadable OS version lets the update through, an unreadable bundle version stops it, and
// both are logged.
TEST_F(CharacterPopupsTest, AnUpdateIsDueOnlyForANewerVersionTheDeviceCanRun) {
    struct Case {
        const char* name;
        const char* bundle;
        const char* latest;
        const char* os;
        // Lowest OS version the update runs on; nullopt sets no limit.
        std::optional<std::string> minimum;
        bool due;
        bool logged;
    };
    const Case cases[] = {
        {"a two-digit part is larger", "5.10.0", "5.9.2", "10", std::nullopt, false, false},
        {"older bundle", "5.9.1", "5.9.2", "10", std::nullopt, true, false},
        {"a missing part is zero", "5.9", "5.9.0", "10", std::nullopt, false, false},
        {"OS below the minimum", "5.9.1", "5.9.2", "8.1", "9.0", false, false},
        {"OS at the minimum", "5.9.1", "5.9.2", "9.0", "9.0", true, false},
        {"an OS that does not parse passes", "5.9.1", "5.9.2", "Android P", "9.0", true, true},
        {"a bundle that does not parse", "5.9-beta", "5.9.2", "10", std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so a parse failure logged by one row is not found by the
        // next.
        engine::ScopedLogCapture logs;
        EXPECT_EQ(UpdateAppPopup::IsUpdateDue(c.bundle, c.latest, c.os, c.minimum), c.due);
        EXPECT_EQ(logs->Contains("Failed to parse versions for comparison: "), c.logged);
    }
}

TEST_F(CharacterPopupsTest, CancellingTheRatingStoresTheTogglesAnswer) {
    struct Case {
        bool tapToggle;
        bool neverAsk;
        // The expected result and the ask-again answer, split at the semicolon to build the logged
        // line.
        const char* values;
    };
    for (const Case c : {Case{false, false, "Cancel;Ask again"}, Case{true, true, "Cancel;Do not ask again"}}) {
        SCOPED_TRACE(c.values);
        // Starts from the opposite of the expected answer, so the check passes only if the popup
        // wrote the value. The first row also shows that an untouched toggle means "Ask again"
        // even when the save said otherwise.
        PreferencesSave::SetNeverAskForRating(!c.neverAsk);
        // Emptied so that finding the bundle version afterwards proves that cancelling stored it.
        UserSave::SetLastVersionRated("");
        Open(UIScreens::RATING_POPUP);
        if (c.tapToggle) TapButton(UIScreens::RATING_POPUP, "NotAgain/CheckBox");
        TapButton(UIScreens::RATING_POPUP, "CancelButton");
        EXPECT_TRUE(controller->IsPopupQueueEmpty());
        EXPECT_EQ(PreferencesSave::neverAskForRating(), c.neverAsk);
        EXPECT_EQ(UserSave::lastVersionRated(),
                  Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
        const std::string values = c.values;
        EXPECT_TRUE(Logged("Rate the app popup Result=" + values.substr(0, values.find(';')) +
                           " Should ask again=" + values.substr(values.find(';') + 1)));
        // Rebuilds the whole fixture for the next row. Ending on SetUp keeps the pairing right,
        // because the framework runs TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

// The toggle is not touched here: choosing to rate is enough to stop further asking, while
// cancelling leaves that to the toggle.
TEST_F(CharacterPopupsTest, RatingStoresNeverAskAgain) {
    Open(UIScreens::RATING_POPUP);
    TapButton(UIScreens::RATING_POPUP, "RateButton");
    EXPECT_TRUE(PreferencesSave::neverAskForRating());
    EXPECT_TRUE(Logged("Rate the app popup Result=Ok Should ask again=Do not ask again"));
}

TEST_F(CharacterPopupsTest, TheHoverboardGuideGivesThreeBoardsOnceAShowingHoweverItCloses) {
    // Later amounts are measured from this one, so the test does not depend on how many boards the
    // save starts with.
    const int32_t before = InventorySave::GetAmount(UpgradeType::hoverboard);
    Open(UIScreens::TUTORIAL_HOVERBOARDS);
    TapButton(UIScreens::TUTORIAL_HOVERBOARDS, "CloseButton");
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), before + 3);
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::CONSUMABLES_POPUP);
    EXPECT_TRUE(Logged("POPUP Screen GuidelineHoverboardNeverUsed Result=Cancel"));
    // Closing the guide brought up the consumables popup, which has to go before the guide can be
    // opened again as the current popup.
    controller->CloseAllPopups();
    Frames(3);

    Open(UIScreens::TUTORIAL_HOVERBOARDS);
    TapButton(UIScreens::TUTORIAL_HOVERBOARDS, "ActionButton");
    // Three boards from the first showing and three from this one. Both buttons give the same
    // amount, and a second gift within one showing would make the sum too large.
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), before + 6);
    EXPECT_TRUE(Logged("POPUP Screen GuidelineHoverboardNeverUsed Result=Ok"));
}

// Whether the player ever rode a board is the hoverboard achievement's count, not the
// onboarding's own counter.
TEST_F(CharacterPopupsTest, TheHoverboardGuideTellsNeverUsedFromTheHoverboardAchievement) {
    const int32_t k = Achievements::Instance().GetAchievementIndexInArray(MissionType::HoverBoard);
    // A negative index means the achievement was not found. Cast to size_t below, it would become
    // a huge number and write outside the vector.
    ASSERT_GE(k, 0);
    // The two counters disagree in both rows, so the logged name shows which one was read. With 0
    // in the achievement and 3 in the onboarding the guide reports NeverUsed; with 1 and 0 it
    // reports NeverBought.
    const struct {
        int32_t achievementCount;
        int32_t onboardingCount;
        const char* logged;
    } cases[] = {
        {0, 3, "POPUP Screen GuidelineHoverboardNeverUsed Result=Cancel"},
        {1, 0, "POPUP Screen GuidelineHoverboardNeverBought Result=Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.achievementCount);
        std::vector<int32_t> progress(Achievements::ACHIEVEMENT_COUNT, 0);
        progress[static_cast<size_t>(k)] = c.achievementCount;
        PlayerSave::LoadAchievementProgress(progress);
        ASSERT_EQ(Achievements::Instance().GetNumberOfHoverboardsUsed(), c.achievementCount);
        OnboardingSave::SetNumberOfHoverboardsUsed(c.onboardingCount);
        // Logged searches everything recorded so far, so lines from the row before must not stay
        // in the list.
        analytics.events.clear();
        Open(UIScreens::TUTORIAL_HOVERBOARDS);
        TapButton(UIScreens::TUTORIAL_HOVERBOARDS, "CloseButton");
        EXPECT_TRUE(Logged(c.logged));
        controller->CloseAllPopups();
        Frames(3);
    }
}

// The action button has to do three things: log the result, put the challenges screen on top and
// leave no popup waiting over it.
TEST_F(CharacterPopupsTest, TheMissionGuideReportsAndOpensTheChallenges) {
    Open(UIScreens::TUTORIAL_MISSION);
    TapButton(UIScreens::TUTORIAL_MISSION, "ActionButton");
    EXPECT_TRUE(Logged("POPUP Screen GuidelineMissionPopup Result=Ok"));
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::CHALLENGES_SCREEN);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

// No token count is set, so the test relies on the save it starts with still having tokens to
// collect.
TEST_F(CharacterPopupsTest, ClosingTheWelcomeHandsOverToTheFreeTokenBoxWhileTokensRemain) {
    Open(UIScreens::WELCOME_POPUP);
    TapButton(UIScreens::WELCOME_POPUP, "OkButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::TOKEN_MYSTERY_BOX_POPUP);
}

// A change of the welcome theme's colours repaints the loaded welcome popup.
TEST_F(CharacterPopupsTest, TheWelcomeThemesNewColoursRepaintTheLoadedWelcome) {
    ScreenControllerScreenRequests requests;
    // Installed by address before the theme is refreshed, and removed at the end because the
    // object is local to this test.
    ScreenRequests::Install(&requests);
    Open(UIScreens::WELCOME_POPUP);
    auto* welcome =
        controller->GetScreenFromCache(UIScreens::WELCOME_POPUP)->gameObject()->GetComponent<WelcomePopup>();
    ASSERT_NE(welcome, nullptr);
    // A reference into the shared theme, so the writes below change it for everyone. The copy on
    // the next line is what puts the authored colours back at the end.
    std::vector<Info::WelcomePopupTheme::Color>& colors = Info::WelcomePopupTheme::instance().colors;
    const std::vector<Info::WelcomePopupTheme::Color> authored = colors;
    // Entry 0 paints the callout's background and its triangle, entry 1 its text. The two differ
    // in every colour channel, so swapped entries would be noticed.
    colors[0] = {10, 20, 30, 255};
    colors[1] = {200, 100, 50, 255};
    Info::WelcomePopupTheme::RefreshWelcomePopup();
    const engine::Color callout = engine::Color32{10, 20, 30, 255};
    const engine::Color text = engine::Color32{200, 100, 50, 255};
    EXPECT_EQ(welcome->_calloutBackgroundSprite->color(), callout);
    EXPECT_EQ(welcome->_calloutBackgroundTriangleSprite->color(), callout);
    EXPECT_EQ(welcome->_calloutLabel->color(), text);
    colors = authored;
    ScreenRequests::Remove(&requests);
}

// The guide opened at the end of a run hands its character to the focus: a popup
// pushed over it takes the character away, and closing that one brings it back.
// The other guides keep theirs through a popup on top.
TEST_F(CharacterPopupsTest, TheEndGameGuidesCharacterFollowsTheFocus) {
    // The guides take their character from this model controller, so its anchor and prefab have to
    // be set before the first guide opens.
    engine::GameObject* menu = engine::GameObject::Create("MenuModels");
    engine::GameObject* anchor = engine::GameObject::Create("TutorialPopupAnchor");
    anchor->transform()->SetParent(menu->transform(), false);
    engine::GameObject* figure = engine::GameObject::CreateAsset("Figure");
    auto* models = menu->AddComponent<Menus::UIModelController>();
    models->TutorialPopupAnchor = engine::Ref<engine::GameObject>(anchor);
    models->ModelPrefab = engine::Ref<engine::GameObject>(figure);
    struct Case {
        std::string_view guide;
        // Whether the character stays visible while another popup lies over the guide.
        bool shownUnderAnother;
    };
    for (const Case& c :
         {Case{UIScreens::TUTORIAL_END_GAME_MISSIONS, false}, Case{UIScreens::TUTORIAL_MISSION, true}}) {
        SCOPED_TRACE(std::string(c.guide));
        Open(c.guide);
        auto* guide = controller->GetScreenFromCache(c.guide)->gameObject()->GetComponent<CharacterPopup>();
        ASSERT_NE(guide, nullptr);
        const engine::GameObject* character = guide->characterModel();
        ASSERT_NE(character, nullptr);
        EXPECT_TRUE(character->activeInHierarchy());
        // Pushed, not queued as in Open: the guide stays open underneath, and the assertion below
        // makes sure the other popup really is in front before the character is checked.
        controller->PushPopup(UIScreens::CONSUMABLES_POPUP);
        Frames(3);
        ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::CONSUMABLES_POPUP);
        EXPECT_EQ(character->activeInHierarchy(), c.shownUnderAnother);
        controller->ClosePopup(UIScreens::CONSUMABLES_POPUP);
        Frames(3);
        ASSERT_EQ(controller->GetCurrentPopupName(), c.guide);
        EXPECT_TRUE(character->activeInHierarchy());
        controller->CloseAllPopups();
        Frames(3);
        // Looks at the character's own switch, so a hidden parent would not be enough to pass. The
        // pointer is read after the guide has closed, which means closing may switch the model off
        // but must not destroy it.
        EXPECT_FALSE(character->activeSelf());
    }
}

// A guide's callout sits over its subtitle (the two guides that show both), stacked by
// the texts' printed heights.
TEST_F(CharacterPopupsTest, AGuidesCalloutStandsOverItsSubtitle) {
    // The shipped English texts, whose heights the layout stacks.
    Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
    // Locale data and strings are both reset before Init, so the texts are loaded anew and do not
    // depend on what an earlier test left. The language is set before a guide opens, because the
    // layout measures the texts.
    Strings::ResetForTests();
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::defaultLanguage());
    for (std::string_view guide : {UIScreens::TUTORIAL_END_GAME_MISSIONS, UIScreens::TUTORIAL_HOVERBOARDS}) {
        SCOPED_TRACE(std::string(guide));
        Open(guide);
        auto* popup = dynamic_cast<TutorialPopup*>(controller->GetScreenFromCache(guide));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->_calloutLabel && popup->_calloutSubtitle);
        engine::Transform* callout = popup->_calloutLabel->transform();
        engine::Transform* subtitle = popup->_calloutSubtitle->transform();
        const engine::ui::Label* top = popup->_calloutLabel.get();
        const engine::ui::Label* below = popup->_calloutSubtitle.get();
        // An empty text has no meaningful height, and the distances below would then prove
        // nothing.
        ASSERT_FALSE(top->text().empty());
        ASSERT_FALSE(below->text().empty());
        // Positions are the labels' centres and y grows upwards, so half the printed height gives
        // the edge. A callout centred at 50 and 20 high ends at 40; a subtitle centred at 30 and
        // 16 high starts at 38. The gap of 2 lies within the allowed 0 to 4.
        const float topBottom = callout->position().y - top->printedSize().y / 2;
        const float belowTop = subtitle->position().y + below->printedSize().y / 2;
        EXPECT_GE(topBottom, belowTop) << "the callout covers its subtitle";
        EXPECT_LE(topBottom - belowTop, 4.0f) << "the subtitle belongs under its callout";
        EXPECT_FLOAT_EQ(callout->position().x, subtitle->position().x);
        controller->CloseAllPopups();
        Frames(5);
    }
    // Drops the loaded texts again, so that later tests do not start with them.
    Strings::ResetForTests();
}

} // namespace
