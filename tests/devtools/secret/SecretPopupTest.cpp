// The diagnostic popup as support staff meet it: opened by taps on the invisible
// control, tabs and copy button tapped through the hit test; and the texts its rows
// are made of.
#include "devtools/secret/SecretPopup.h"
#include "devtools/secret/DiagnosticControlSource.h"
#include "devtools/secret/HiddenSecretButton.h"
#include "devtools/secret/SecretPopupTabHelper.h"

#include "ads/setup/AdSystemManager.h"
#include "devtools/DevToolsPopupTestSupport.h"
#include "engine/loop/Application.h"
#include "engine/resources/Resources.h"
#include "foundation/utilities/files/FileUtility.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "startup/config/ABTestManager.h"
#include "startup/records/Globals.h"
#include "storage/save/services/AnalyticsSave.h"
#include "support/FileTestSupport.h"
#include "ui/menus/settings/SettingsPopups.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using DevTools::HiddenSecretButton;
using DevTools::PageContent;
using DevTools::SecretCellType;
using DevTools::SecretHelper;
using DevTools::SecretPopup;
using DevTools::SecretPopupTabHelper;
using DevTools::TabNumber;
using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;
// One name serves the screen cache, PushPopup, TapPart and the end of the template path, so these
// must keep agreeing.
constexpr std::string_view kPopup = "SecretPopup";

// Splits at newlines with getline, so a final newline adds no empty entry: "A: 1\nB: 2\n" gives
// two lines, and empty text gives none. The copy test relies on this when it compares line counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Adds the popup's template to the shared fixture and puts back the process-wide state these tests
// change: the debug flag, the simulated advertising answer and the temporary cache path. Tests set
// that state first and then call Open, which works through the hidden button rather than pushing
// the popup itself.
class SecretPopupTest : public DevToolsPopupTest {
protected:
    // The base runs first because the path is added to its list, registered. The debug flag is
    // saved here, before a test body can change it.
    void SetUp() override {
        DevToolsPopupTest::SetUp();
        engine::Resources::RegisterTemplate<SecretPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(kPopup));
        debug = Globals::DEBUG;
    }
    // Static values outlive the fixture, so they are put back here, and this also runs when an
    // ASSERT has ended a test early. The base teardown comes last, the reverse of SetUp.
    void TearDown() override {
        Globals::DEBUG = debug;
        DeviceUtilitySimulated::ResetAdvertisingIdAnswer();
        engine::Application::SetTemporaryCachePath("");
        DevToolsPopupTest::TearDown();
    }

    // Puts the button in the same place on each call, 200 units down from the root. A test that
    // makes a second one has to destroy the first, or the two would lie on top of each other for
    // the hit test.
    HiddenSecretButton* MakeHiddenButton() {
        HiddenSecretButton* button = HiddenSecretButton::Create(*root, 120, 60);
        button->transform()->SetLocalPosition({0, -200, 0});
        Frame();
        return button;
    }
    // Being in the cache is not enough: a closed popup keeps its screen there, and the reopening
    // test gets the same instance back. Hence the second condition. isShowingPopup names no popup,
    // so where another one may be up, GetCurrentPopupName tells which it is.
    SecretPopup* Shown() const {
        UIScreen* screen = controller->GetScreenFromCache(kPopup);
        return screen && controller->isShowingPopup() ? screen->GetComponent<SecretPopup>() : nullptr;
    }
    // Set Globals::DEBUG before calling, since the number of taps is chosen from it: one in a
    // debug build, three otherwise. The result is null if the taps did not open the popup, so
    // callers assert on it before use.
    SecretPopup* Open() {
        HiddenSecretButton* button = MakeHiddenButton();
        const int32_t taps = Globals::DEBUG ? 1 : 3;
        for (int32_t i = 0; i < taps; ++i)
            TapReachable(*button->gameObject(), "the hidden button");
        Frames(3);
        return Shown();
    }
    // The 30 frames give the popup time to go away; callers check straight afterwards that Shown
    // returns null.
    void Close() {
        TapPart(kPopup, "CloseButton");
        Frames(30);
    }
    // The value the list shows beside that label.
    std::string ShownValue(const std::string& label) const {
        // Gives "?" both when the popup was never cached and when no active cell has the label, so
        // a test can also use it to show that a row is absent. Only the tab on show can answer.
        UIScreen* screen = controller->GetScreenFromCache(kPopup);
        if (!screen) return "?";
        for (auto* cell : screen->gameObject()->GetComponentsInChildren<SecretHelper>()) {
            // Text left in inactive cells must not count as shown.
            if (!cell->gameObject()->activeInHierarchy()) continue;
            if (cell->infoLabel && cell->infoLabel->text() == label) return cell->valueLabel->text();
            // A cell can carry two label and value pairs, so the second pair is searched too.
            if (cell->info2Label && cell->info2Label->text() == label) return cell->value2Label->text();
        }
        return "?";
    }
    // Collects the first label of each row. The second label of a DoubleInfo row is not in the
    // result, so a test for absence does well to search the copied text too.
    static std::vector<std::string> Keys(const SecretPopup& popup, TabNumber tab) {
        std::vector<std::string> keys;
        for (const PageContent& row : popup.Content(tab))
            keys.push_back(row.key);
        return keys;
    }
    static bool Has(const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    // The flag's value from before the test, written back in TearDown.
    bool debug = false;
};

// Each case goes one tap short of the limit, sees nothing open, then adds the last tap. For three
// taps the loops run twice; for one tap they do not run at all, and the checks after them only
// confirm that the popup is still closed.
TEST_F(SecretPopupTest, ThreeTapsOpenItForPlayersOneInADebugBuildWithNoTimeLimit) {
    struct Case {
        bool debug;
        int32_t taps;
    };
    for (const Case& c : {Case{false, 3}, Case{true, 1}}) {
        Globals::DEBUG = c.debug;
        HiddenSecretButton* button = MakeHiddenButton();
        for (int32_t i = 1; i < c.taps; ++i) {
            TapReachable(*button->gameObject(), "the hidden button");
            // Ten frames of 30 seconds make five minutes after each early tap, so a counter that
            // timed out would fail the case.
            Frames(10, 30.0); // however long between the taps
        }
        EXPECT_EQ(Shown(), nullptr) << c.taps;
        TapReachable(*button->gameObject(), "the hidden button");
        Frames(3);
        ASSERT_NE(Shown(), nullptr) << c.taps;
        // The button's count is back at zero while the popup is still open, not only after it
        // closes.
        EXPECT_EQ(button->taps(), 0);
        Close();
        ASSERT_EQ(Shown(), nullptr);
        // The count started again when the popup opened.
        for (int32_t i = 1; i < c.taps; ++i)
            TapReachable(*button->gameObject(), "the hidden button");
        Frames(3);
        EXPECT_EQ(Shown(), nullptr) << c.taps;
        // The next case puts its button in the same place, so this one has to be gone before the
        // taps start again.
        engine::Destroy(button->gameObject());
        Frame();
    }
}

TEST_F(SecretPopupTest, TheLimitTierAndSlotTextsRead) {
    struct LimitCase {
        int32_t limit;
        bool reached;
        const char* text;
    };
    // The largest int32 means no limit and wins over the reached flag. Zero and -1 have no special
    // meaning and are printed as they are, with the flag choosing the ending.
    for (const LimitCase& c : {LimitCase{2147483647, true, "No limit"}, LimitCase{5, true, "5 (reached)"},
                               LimitCase{-1, false, "-1 (not reached)"}, LimitCase{0, false, "0 (not reached)"}})
        EXPECT_EQ(SecretPopup::LimitText(c.limit, c.reached), c.text) << c.limit;

    // The short names are passed in as a function, so the expected texts depend on these two
    // entries and not on a provider table elsewhere. An unknown id gives "?".
    const auto shortId = [](const std::string& id) -> std::string {
        if (id == "adcolony") return "AC";
        if (id == "chartboost") return "CB";
        return "?";
    };
    struct TierCase {
        const char* tier;
        const char* text;
    };
    // The tier is read as provider, number and an optional saved mark, split at underscores.
    // "chartboost_3_(saved)" becomes CB, then 3, then brackets for the mark: "(CB3)". The number
    // is cut to two characters, so 123 reads 12. Empty text, "none", a single letter and a mark
    // with nothing before it all read "none".
    const TierCase tiers[] = {
        {"", "none"},
        {"none", "none"},
        {"a", "none"},
        {"_(saved)", "none"},
        {"adcolony_12", "AC12"},
        {"adcolony_123", "AC12"},
        {"adcolony_7", "AC7"},
        {"chartboost_3_(saved)", "(CB3)"},
        {"adcolony", "?"}, // one part: no provider, no suffix
    };
    for (const TierCase& c : tiers)
        EXPECT_EQ(SecretPopup::TruncateProviderTier(c.tier, shortId), c.text) << c.tier;

    struct SlotCase {
        SecretPopup::CacheSlotFacts facts;
        const char* line;
    };
    // Fills each part of the line: lastPlayed puts the star before lp, lastShowedTier follows lp
    // in brackets because it is saved, currentTier follows cp, and highestCachedTier follows nsp.
    SecretPopup::CacheSlotFacts ready;
    ready.available = ready.cached = ready.lastPlayed = true;
    ready.lastShowedTier = "adcolony_12_(saved)";
    ready.currentTier = "chartboost_3";
    ready.highestCachedTier = "none";
    // Both listWrapped and caching are set, and the expected word is "pending", so the wrapped
    // list is tested before caching. The tiers are left at their defaults, which read "none".
    SecretPopup::CacheSlotFacts pending;
    pending.available = pending.listWrapped = pending.caching = true;
    SecretPopup::CacheSlotFacts caching;
    caching.available = caching.caching = true;
    SecretPopup::CacheSlotFacts idle;
    idle.available = true;
    // Cached but not available: the line must read "n/a", so availability is decided before any
    // other state.
    SecretPopup::CacheSlotFacts off;
    off.cached = true;
    const SlotCase slots[] = {
        {ready, "ready    *lp: (AC12)    cp: CB3    nsp: none"},
        {pending, "pending    lp: none    cp: none    nsp: none"},
        {caching, "caching    lp: none    cp: none    nsp: none"},
        {idle, "not cached    lp: none    cp: none    nsp: none"},
        {off, "n/a    lp: none    cp: none    nsp: none"},
    };
    for (const SlotCase& c : slots)
        EXPECT_EQ(SecretPopup::CacheSlotStatusLine(c.facts, shortId), c.line);
}

// The manager's state is static. The first reset makes the result independent of tests that ran
// earlier, and the last one matters to the copy test, which expects "ABT: Not initialized".
TEST_F(SecretPopupTest, TheABTestRowTellsNotInitializedFromNoneActive) {
    ABTest::ABTestManager::ResetForTests();
    EXPECT_EQ(SecretPopup::ActiveABTestsText(), "Not initialized");
    ABTest::ABTestManager::Initialize();
    EXPECT_EQ(SecretPopup::ActiveABTestsText(), "None"); // no test has settings here
    ABTest::ABTestManager::ResetForTests();
}

// The sign is written once and hours and minutes come from the size of the offset: -210 is three
// hours and thirty minutes, "GMT-03:30", where rounding down would give -4 hours. Both parts have
// two digits, and zero takes a plus.
TEST_F(SecretPopupTest, TheTimeZoneReadsItsSignHoursAndMinutes) {
    struct Case {
        int32_t minutes;
        const char* text;
    };
    // A half-hour zone is not rounded to the next hour.
    const Case cases[] = {{330, "GMT+05:30"},  {0, "GMT+00:00"},   {120, "GMT+02:00"}, {-300, "GMT-05:00"},
                          {-210, "GMT-03:30"}, {345, "GMT+05:45"}, {840, "GMT+14:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(SecretPopup::TimeZoneText(TimeSpan::FromMinutes(c.minutes)), c.text) << c.minutes;
}

// Devices are sorted by date, latest first; a and c share a date and stay in the order a, c. Dates
// are written month first, so 7 June 2025 reads 06/07/2025. No devices gives empty text.
TEST_F(SecretPopupTest, KnownDevicesAreListedLatestFirstAndCredentialsAreMasked) {
    const DateTime early(2024, 1, 2, 3, 4, 5);
    const DateTime late(2025, 6, 7, 8, 9, 10);
    EXPECT_EQ(SecretPopup::KnownDevicesText({{"a", early}, {"b", late}, {"c", early}}),
              "b(06/07/2025 08:09:10),a(01/02/2024 03:04:05),c(01/02/2024 03:04:05)");
    EXPECT_EQ(SecretPopup::KnownDevicesText({}), "");

    struct Case {
        const char* text;
        const char* masked;
    };
    // The mask keeps the length: abc123 becomes six stars and hunter2 seven. Names match in either
    // case and at the end of a longer word, as in loginToken, with a colon or equals sign after
    // them and spaces allowed around it. Quotes stay outside the mask, and a value ends at a
    // space, semicolon or closing quote. The last two rows must come through unchanged: "monkey"
    // and "tokens" have no separator after them, and a date's colons follow no credential name.
    const Case cases[] = {
        {"state=Commit;loginToken=abc123;score=5", "state=Commit;loginToken=******;score=5"},
        {"{\"accessToken\": \"xyz\", \"n\": 1}", "{\"accessToken\": \"***\", \"n\": 1}"},
        {"password:hunter2 next", "password:******* next"},
        {"Secret = s3 & key=K9", "Secret = ** & key=**"},
        {"monkey business, tokens counted 4", "monkey business, tokens counted 4"},
        {"Pixel(01/02/2024 03:04:05)", "Pixel(01/02/2024 03:04:05)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecretPopup::MaskCredentials(c.text), c.masked) << c.text;
}

// The map is ordered by tab number, so Tab1 is written before Tab3 although Tab3 is filled in
// first. An empty tab adds nothing, not even a blank line.
TEST_F(SecretPopupTest, TheCopyHasALinePerSingleRowAndTwoPerDoubleRowInTabOrder) {
    std::map<TabNumber, std::vector<PageContent>> content;
    int32_t reads = 0;
    // Returns a higher number at each read, so a stored value could not pass for a fresh one.
    content[TabNumber::Tab3] = {{"C", [&] { return std::to_string(++reads); }, SecretCellType::Info, {}, {}}};
    // The second row has a second label but is not a DoubleInfo, so "unused" must not appear and
    // its empty second function must not be called. The row type decides, not whether the fields
    // are filled.
    content[TabNumber::Tab1] = {
        {"A", [] { return std::string("1"); }, SecretCellType::DoubleInfo, "A2", [] { return std::string("2"); }},
        {"B", [] { return std::string("long"); }, SecretCellType::ClampedInfo, "unused", {}},
    };
    content[TabNumber::Tab2] = {};
    EXPECT_EQ(SecretPopup::CopyText(content), "A: 1\nA2: 2\nB: long\nC: 1\n");
    // Values are read at each copy.
    EXPECT_EQ(SecretPopup::CopyText(content), "A: 1\nA2: 2\nB: long\nC: 2\n");
}

TEST_F(SecretPopupTest, TappingCopyPutsEveryValueOnTheClipboardAndShowsTheNoticeForAMoment) {
    Globals::DEBUG = true;
    SecretPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    TapPart(kPopup, "CopyButton");
    const std::string copied = DeviceUtilitySimulated::clipboardText();
    EXPECT_EQ(copied, popup->copiedText());
    // The expected count comes from the popup's own rows, two for each DoubleInfo and one for any
    // other: one double and one single row make three lines. A value containing a newline would
    // break the match.
    size_t expectedLines = 0;
    for (TabNumber tab : {TabNumber::Tab1, TabNumber::Tab2, TabNumber::Tab3, TabNumber::Tab4})
        for (const PageContent& row : popup->Content(tab))
            expectedLines += row.infoType == SecretCellType::DoubleInfo ? 2 : 1;
    const std::vector<std::string> lines = Lines(copied);
    EXPECT_EQ(lines.size(), expectedLines);
    ASSERT_FALSE(lines.empty());
    // The first row of Tab1 has to come first in the copied text, so this also pins the tab order
    // with real content.
    EXPECT_EQ(lines.front(), "Version: " + std::string(DeviceUtilitySimulated::kBundleVersion) + " (1)");
    // These rows show what a tester reads when nothing has been set up: each has a readable text
    // in place of an empty value. "Debug: ON" follows from the flag set at the top of the test.
    for (const char* expected :
         {"Platform: Android", "Debug: ON", "Battery Level: Unknown", "Battery Temperature: Unknown",
          "Account Tag: Not set", "ABT: Not initialized", "A.MEM Limit: Unknown", "Disk Used: Unknown"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;

    // The notice takes the place of the button, so the two are checked as opposites, now and again
    // after the fade.
    EXPECT_TRUE(Shows(kPopup, "CopiedNotice"));
    EXPECT_FALSE(Shows(kPopup, "CopyButton"));
    Frames(30, 0.05); // 1.5 s: held 0.6 s, faded over 0.7 s
    // Hold and fade end after 1.3 s, which is 26 of the 30 frames, so four frames are left as
    // margin.
    EXPECT_FALSE(Shows(kPopup, "CopiedNotice"));
    EXPECT_TRUE(Shows(kPopup, "CopyButton"));
}

// Checks the rows and the copied text separately. Keys sees only first labels, while the search
// for "VUID:" and "VDID:" in the copy would also find them as second labels.
TEST_F(SecretPopupTest, OutsideDebugBuildsOnlyTheStudioAnalyticsIdsAreLeftOut) {
    Globals::DEBUG = false;
    DeviceUtilitySimulated::AdvertisingIdAnswer tracked;
    tracked.advertisingId = "ad-456";
    tracked.trackingEnabled = true;
    DeviceUtilitySimulated::SetAdvertisingIdAnswer(tracked);
    SecretPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> keys = Keys(*popup, TabNumber::Tab3);
    EXPECT_TRUE(Has(keys, "Facebook ID"));
    EXPECT_TRUE(Has(keys, "AID"));
    EXPECT_TRUE(Has(keys, "Account Tag"));
    EXPECT_FALSE(Has(Keys(*popup, TabNumber::Tab2), "VUID"));
    EXPECT_FALSE(Has(Keys(*popup, TabNumber::Tab4), "VDID"));
    TapPart(kPopup, "CopyButton");
    const std::string copied = DeviceUtilitySimulated::clipboardText();
    // The newline in the searched text makes the value match to its end, so a longer id would
    // fail.
    EXPECT_NE(copied.find("AID: ad-456\n"), std::string::npos);
    EXPECT_NE(copied.find("Facebook ID: Not logged in to Facebook\n"), std::string::npos);
    EXPECT_NE(copied.find("Account Tag: Not set\n"), std::string::npos);
    EXPECT_EQ(copied.find("VUID:"), std::string::npos);
    EXPECT_EQ(copied.find("VDID:"), std::string::npos);
}

// The device answers with an id and with tracking off. The refusal must win, so "ad-123" is not
// shown.
TEST_F(SecretPopupTest, InADebugBuildTheAdvertisingIdShowsAsTheDeviceAnswers) {
    Globals::DEBUG = true;
    DeviceUtilitySimulated::AdvertisingIdAnswer optedOut;
    optedOut.advertisingId = "ad-123";
    optedOut.trackingEnabled = false;
    DeviceUtilitySimulated::SetAdvertisingIdAnswer(optedOut);
    SecretPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->advertisingIdentifier(), "User opted out");
    EXPECT_TRUE(Has(Keys(*popup, TabNumber::Tab3), "Facebook ID"));
    // ShownValue reads drawn cells, so the tab has to be chosen first; Keys reads the content and
    // needs no tap.
    TapPart(kPopup, "Tab3");
    EXPECT_EQ(ShownValue("AID"), "User opted out");
    EXPECT_EQ(ShownValue("Facebook ID"), "Not logged in to Facebook");
}

// The kind of answer decides here, so the id and the tracking flag are left at their defaults.
TEST_F(SecretPopupTest, WithoutAnAdvertisingServiceTheIdReadsPlatformNotSupported) {
    Globals::DEBUG = true;
    DeviceUtilitySimulated::AdvertisingIdAnswer none;
    none.kind = DeviceUtilitySimulated::AdvertisingIdAnswer::Kind::NotSupported;
    DeviceUtilitySimulated::SetAdvertisingIdAnswer(none);
    SecretPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->advertisingIdentifier(), "Platform not supported");
}

// The popup object survives closing, and the tab and the scroll position are kept with it. The
// pointer from the first opening can therefore be compared and used again after the second.
TEST_F(SecretPopupTest, ItReopensOnTheLastTabScrolledWhereItWasLeft) {
    Globals::DEBUG = true;
    SecretPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lastTabOpen(), TabNumber::Tab1);
    EXPECT_EQ(ShownValue("Version"), std::string(DeviceUtilitySimulated::kBundleVersion) + " (1)");

    TapPart(kPopup, "Tab2");
    EXPECT_EQ(popup->lastTabOpen(), TabNumber::Tab2);
    EXPECT_EQ(ShownValue("ATH Attempt"), "None");
    UIScreen* screen = controller->GetScreenFromCache(kPopup);
    auto* tabs = screen->gameObject()->GetComponentInChildren<SecretPopupTabHelper>();
    ASSERT_NE(tabs, nullptr);
    for (size_t i = 0; i < tabs->tabs.size(); ++i) {
        // Tabs count from zero, so index 1 is Tab2. Exactly one tab may look chosen, and each
        // background must be the opposite of the other.
        const bool chosen = i == 1;
        EXPECT_EQ(tabs->tabs[i].activeBackground->activeSelf(), chosen) << i;
        EXPECT_EQ(tabs->tabs[i].inactiveBackground->activeSelf(), !chosen) << i;
        const engine::Color colour = tabs->tabs[i].label->color();
        // One colour channel is enough to tell the states apart: the label's blue drops from 1 to
        // 156/255 when chosen, and the effect's red rises from 0 to 1.
        EXPECT_NEAR(colour.b, chosen ? 156.0f / 255.0f : 1.0f, 1e-6f) << i;
        EXPECT_NEAR(tabs->tabs[i].label->effectColor().r, chosen ? 1.0f : 0.0f, 1e-6f) << i;
    }

    // The tester scrolls the long tab down to its sixth row, then leaves.
    popup->_scrollView->SetSelection(5, UI::TScrollView::ContainerPivot::Top, 0.0f);
    Frame();
    Close();
    ASSERT_EQ(Shown(), nullptr);

    // Pushed directly, without the hidden button, so what is restored comes from the popup itself.
    // Index 5 is the sixth row, the one scrolled to the top before closing.
    controller->PushPopup(kPopup);
    Frames(3);
    ASSERT_EQ(Shown(), popup);
    EXPECT_EQ(popup->lastTabOpen(), TabNumber::Tab2);
    const UI::TScrollView::Container* first = popup->_scrollView->GetFirstVisibleContainerOnScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->positionIndex, 5);
}

// The sampling key is used as a probe: it changes without notice to the popup, so a new number in
// the list proves a redraw. 0.125, 0.25 and 0.5 are exact in a float and print without rounding.
TEST_F(SecretPopupTest, AnAdCachingChangeRedrawsTabTwoOnlyWhileItShows) {
    Globals::DEBUG = true;
    SecretPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    AnalyticsSave::SetAnalyticsSamplingKey(0.125f);
    TapPart(kPopup, "Tab2");
    EXPECT_EQ(ShownValue("SK"), "0.125000");
    AnalyticsSave::SetAnalyticsSamplingKey(0.25f);
    Frame();
    EXPECT_EQ(ShownValue("SK"), "0.125000"); // read when shown, not every frame
    // Two different ad events are tried, each after a new key value, so each has to cause its own
    // redraw: the first brings 0.25, the second 0.5.
    AdSystemManager::onPriorityListWrapped.Invoke(std::string("pool1_videos"));
    Frame();
    EXPECT_EQ(ShownValue("SK"), "0.250000");
    AnalyticsSave::SetAnalyticsSamplingKey(0.5f);
    AdSystemManager::onFailedToCacheVideo.Invoke(nullptr);
    Frame();
    EXPECT_EQ(ShownValue("SK"), "0.500000");

    TapPart(kPopup, "Tab4");
    // A third event arrives while Tab4 is open. It must neither switch back to Tab2 nor draw its
    // rows, hence the "?" for SK.
    AdSystemManager::onChangedProvider.Invoke(std::string("adcolony"));
    Frame();
    EXPECT_EQ(popup->lastTabOpen(), TabNumber::Tab4);
    EXPECT_EQ(ShownValue("SK"), "?");
    // Hidden, it listens to nothing.
    Close();
    AnalyticsSave::SetAnalyticsSamplingKey(0.75f);
    AdSystemManager::onPriorityListWrapped.Invoke(std::string("pool1_videos"));
    // An event after closing must leave the remembered tab alone, or the popup would reopen on
    // another one.
    EXPECT_EQ(popup->lastTabOpen(), TabNumber::Tab4);
}

// The four files have 5, 2, 0 and 7 bytes and lie at three depths. In the listing a folder's own
// files come before its subfolders, so z.txt stands ahead of sub/b.txt.
TEST_F(SecretPopupTest, TheFileListingGivesKindPathDatesAndSizeDepthFirstThenTheTotal) {
    TempFolder cache;
    cache.Write("a.bin", "12345");
    cache.Write("sub/b.txt", "xy");
    cache.Write("sub/deeper/c.txt", "");
    cache.Write("z.txt", "1234567");
    engine::Application::SetTemporaryCachePath(cache.path().string());
    Globals::DEBUG = true;
    ASSERT_NE(Open(), nullptr);
    TapPart(kPopup, "Files");
    const std::vector<std::string> lines = Lines(DeviceUtilitySimulated::clipboardText());
    ASSERT_FALSE(lines.empty());

    // The files' own dates (the engine clock of the test is not the file system's).
    const auto dates = [&](const std::string& relative) {
        // Only the day is compared, in the same format as the listing.
        const auto details = VARNOK::Components::Utilities::FileUtility::GetFileDetails(cache / relative);
        return details
                   ? details->creationTime.ToString("yyyy-MM-dd") + "," + details->lastWriteTime.ToString("yyyy-MM-dd")
                   : std::string("?");
    };
    std::vector<std::string> ours;
    uint64_t total = 0;
    // The last line is the total and has no size field, so the loop stops before it. Writing i + 1
    // on the left avoids the unsigned wrap that size() - 1 would have on an empty list.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The size is the last field, so the search runs from the end and commas in a path do no
        // harm.
        const size_t last = line.rfind(',');
        ASSERT_NE(last, std::string::npos) << line;
        // Adds up the size of every listed line, also those outside this test's folder, because
        // the total covers the whole listing.
        total += std::stoull(line.substr(last + 1));
        // rfind with position 0 tests for a prefix. It keeps just the lines of this test's folder,
        // in their listed order.
        if (line.rfind("Cache," + cache.path().string() + "/", 0) == 0) ours.push_back(line);
    }
    // The cache folder is listed twice on the simulated phone: as the engine's
    // temporary cache and as the device's cache folder.
    const std::vector<std::string> once = {
        "Cache," + cache / "a.bin" + "," + dates("a.bin") + ",5",
        "Cache," + cache / "z.txt" + "," + dates("z.txt") + ",7",
        "Cache," + cache / "sub/b.txt" + "," + dates("sub/b.txt") + ",2",
        "Cache," + cache / "sub/deeper/c.txt" + "," + dates("sub/deeper/c.txt") + ",0",
    };
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(ours, twice);
    // Megabytes here are 1000 times 1000 bytes. Files listed twice count twice: the four files
    // alone give 28 bytes, which prints as 0.00.
    char expectedTotal[64];
    std::snprintf(expectedTotal, sizeof expectedTotal, "Total overall size is %.2f MB",
                  static_cast<double>(total) / 1000.0 / 1000.0);
    EXPECT_EQ(lines.back(), expectedTotal);
}

// Goes the way a player does: front screen, settings, then three taps on the version text. The
// debug flag is off, so a single tap is not enough.
TEST_F(SecretPopupTest, ThreeTapsOnTheSettingsVersionTextOpenIt) {
    Globals::DEBUG = false;
    DevTools::DiagnosticControlSource control;
    // Installed before the settings popup is pushed, since the hidden button must be in that popup
    // when it is looked up below.
    DiagnosticControl::Install(&control);
    SettingsPopups::Register();
    for (const std::string& path : SettingsPopups::TemplatePaths())
        registered.push_back(path);
    RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frames(5);
    controller->PushPopup(UIScreens::SETTINGS_POPUP);
    Frames(5);
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::SETTINGS_POPUP);
    engine::GameObject* hidden = PartOf(UIScreens::SETTINGS_POPUP, "HiddenSecretButton");
    // The source can go once the button exists; the taps that follow show that the button works
    // without it. It is a local object, so its pointer must not stay installed after the test.
    DiagnosticControl::Remove(&control);
    ASSERT_NE(hidden, nullptr);
    // Over the version text, the text's size.
    EXPECT_EQ(hidden->transform()->parent()->gameObject()->name(), "Version");
    // Two taps leave the settings popup on top; the third one changes the current popup.
    for (int32_t tap = 0; tap < 2; ++tap)
        TapReachable(*hidden, "the version text");
    Frames(3);
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::SETTINGS_POPUP);
    TapReachable(*hidden, "the version text");
    Frames(3);
    EXPECT_EQ(controller->GetCurrentPopupName(), kPopup);
    EXPECT_NE(Shown(), nullptr);
}

} // namespace
