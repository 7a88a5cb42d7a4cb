/*
 * Tests the popups reached from the settings: ad consent and its withdrawal, the language list and
 * the age gate. The base fixture brings up a front screen with all their templates and lets a
 * tracker fake record the typed events. Two derived fixtures narrow the data, one to three
 * languages and one to English legal texts. Tests open a popup by name, act on its parts through
 * taps at their centres, and then read the save data, the logged events and the popup queue, whose
 * first entry is the popup on top.
 */
#include "ui/menus/settings/SettingsPopups.h"
#include "engine/resources/Resources.h"
#include "ui/menus/settings/AgeRestrictionPopup.h"
#include "ui/menus/settings/ConsentPopup.h"
#include "ui/menus/settings/LanguageSelectionPopup.h"
#include "ui/menus/settings/WithdrawConsentPopup.h"

#include "engine/loop/Application.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LegalLanguage.h"
#include "localization/LegalTextData.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "startup/AppRefreshHandler.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/RemoteConfigAnalytics.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"
#include "support/DeviceTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/screens/UIScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Tessal::Common::LocalizationManager::LegalTextData;
using Tessal::Common::LocalizationManager::Locale;
using Tessal::Common::LocalizationManager::LocaleData;
using UI::Popups::LanguageSelectionPopupInternal::LanguageCellController;

// The publisher tracker's typed events as the slot hears them.
class TrackedEvents : public IRemoteConfigAnalytics {
public:
    // Flattens an event into one string: the type's number, then a space or the word forced
    // between spaces, then the extra text. Type 9 with the extra Yes becomes "9 Yes", and type 8
    // with no extra becomes "8 " with the space kept.
    void LogEvent(EventType type, bool overrideSample, std::string_view extra) override {
        events.push_back(std::to_string(static_cast<int32_t>(type)) + (overrideSample ? " forced " : " ") +
                         std::string(extra));
    }
    void SetAge(int32_t) override {}
    std::vector<std::string> events;
};

// The controller over a front screen with the settings family's templates.
class SettingsPopupsTest : public ScreenControllerTest {
protected:
    // Unlike a test that starts its own screen, this already pushes the front screen at the end,
    // so a test may open popups at once. Data that must be there when the front screen comes up
    // belongs before that push.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        devicetest::UseSimulatedLocale("de-DE");
        // Works on a copy of the build's configuration and swaps it in whole, so the other
        // settings keep their values. The privacy address set here is the one the consent text's
        // link must open; TearDown restores the original.
        BuildConfiguration config = BuildConfiguration::Get();
        config.allowedHosts = {"localhost"};
        config.privacyPolicyUrl = "https://localhost/privacy";
        BuildConfiguration::Replace(config);
        Info::OnlineSettings::ResetForTests();
        LocaleData::ResetForTests();
        LegalTextData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(LocaleData::instance());
        // The simulated device is German while the game is set to English. Tests that look for a
        // change of language rely on this known start.
        Use("en");
        UserSave::SetAgeRestrictionInputMonth(0);
        UserSave::SetAgeRestrictionInputYear(0);
        AdsSave::SetBehavioralAdsAllowed(false);
        Info::AgeRestriction::ResetForTests();
        RemoteConfigAnalytics::Install(&tracked);
        // Variant and requested locale are static, so they outlive the popup and the test. They
        // are cleared here and in TearDown to keep an earlier question from showing up in a later
        // confirmation.
        ConfirmationPopup::variant = ConfirmationPopupVariant::NotSet;
        ConfirmationPopup::requestedLocale.reset();
        engine::Resources::RegisterTemplate<ConfirmationPopup>();
        // The confirmation popup is registered by hand, so its full resource path is noted by hand
        // as well; the settings family supplies its own paths below.
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) +
                             std::string(UIScreens::CONFIRMATION_POPUP));
        SettingsPopups::Register();
        for (const std::string& path : SettingsPopups::TemplatePaths())
            registered.push_back(path);
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
        Controller().PushScreen(UIScreens::FRONT_SCREEN);
        Frames(5);
    }
    void TearDown() override {
        // The slot points at a member of the fixture, so it is emptied first. The text and locale
        // data are reset only after the base fixture has taken down the screens that show them.
        RemoteConfigAnalytics::Remove(&tracked);
        ConfirmationPopup::variant = ConfirmationPopupVariant::NotSet;
        ConfirmationPopup::requestedLocale.reset();
        AppRefreshHandler::ResetForTests();
        ScreenControllerTest::TearDown();
        Strings::ResetForTests();
        LegalTextData::ResetForTests();
        LocaleData::ResetForTests();
        Info::AgeRestriction::ResetForTests();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
    }
    static void Use(const char* code) {
        // Matches on the combined code, such as "en", and skips entries without a locale. A code
        // that no language has changes nothing and reports nothing.
        for (const Strings::Language& language : Strings::languages)
            if (language->locale && language->locale->combined == code) Strings::SetLanguage(language);
    }
    // Returns void so that the fatal check may be used, and requires the popup to be on top, not
    // merely in the queue.
    void Open(std::string_view popup) {
        controller->PushPopup(popup);
        Frames(5);
        ASSERT_EQ(controller->GetCurrentPopupName(), popup);
    }
    template <class P>
    P& Popup(std::string_view name) {
        // A popup missing from the cache is reported by name here before the pointer is used.
        UIScreen* screen = controller->GetScreenFromCache(name);
        EXPECT_NE(screen, nullptr) << name;
        return *screen->GetComponent<P>();
    }
    // The active part of the popup of the name, wherever the house frame put it.
    engine::GameObject* Part(std::string_view popup, const std::string& name) {
        // Takes the first active object of the name below the popup's root, so hidden ones are
        // passed over. If there is none, the test is marked as failed and the result is null.
        const engine::Transform* root = controller->GetScreenFromCache(popup)->transform();
        for (engine::GameObject* go : engine::ui::Query::FindByName(name))
            if (go->transform()->IsChildOf(root) && go->activeInHierarchy()) return go;
        ADD_FAILURE() << name << " not in " << popup;
        return nullptr;
    }
    // Whether a tap on the part's centre reaches the part.
    bool Tappable(std::string_view popup, const std::string& path) {
        engine::GameObject* part = Part(popup, path);
        // An absent or inactive part has already been reported as a failure by Part. Expecting
        // false from this method therefore means that the part is on show but does not take the
        // tap, as with a greyed button.
        if (!part) return false;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*part);
        return engine::ui::Query::HitTest(centre.x, centre.y).object == part;
    }
    void TapPart(std::string_view popup, const std::string& path) {
        // Checked before tapping, so that the tap cannot land on whatever covers the part.
        ASSERT_TRUE(Tappable(popup, path)) << path << " is covered or off";
        Tap(engine::ui::Query::ScreenCenter(*Part(popup, path)));
        Frames(3);
    }
    std::string Text(std::string_view popup, const std::string& path) {
        // Gives an empty string when the part is not there or has no label. Only the first of
        // these is reported as a failure, through Part.
        engine::GameObject* part = Part(popup, path);
        const engine::ui::Label* label = part ? part->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : std::string();
    }
    // Compares whole lines, so the caller has to give the event with its parameters exactly as
    // logged.
    int Logged(const std::string& line) const {
        return static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(), line));
    }

    TrackedEvents tracked;
};

constexpr std::string_view kConsent = UIScreens::CONSENT_POPUP;
constexpr std::string_view kWithdraw = UIScreens::WITHDRAW_CONSENT_POPUP;
constexpr std::string_view kLanguages = UIScreens::LANGUAGE_SELECTION_POPUP;

TEST_F(SettingsPopupsTest, TheAllowButtonFollowsTheBoxThroughTickUntickAndTick) {
    Open(kConsent);
    EXPECT_FALSE(Tappable(kConsent, "AllowButton")) << "unticked at first";
    // The third step matters: it shows that the button comes back after the box has been cleared,
    // and not just after the first tick.
    const bool ticked[] = {true, false, true};
    for (bool expected : ticked) {
        SCOPED_TRACE(expected ? "ticked" : "unticked");
        TapPart(kConsent, "CheckBox");
        // Gives the check mark time to fade, since its alpha is compared with exactly 1 or 0
        // below. The check mark stays active while unticked and is only transparent, which is why
        // Part still finds it.
        Frames(20);
        EXPECT_EQ(Popup<ConsentPopup>(kConsent).isAcceptChecked(), expected);
        EXPECT_EQ(Tappable(kConsent, "AllowButton"), expected);
        EXPECT_EQ(Text(kConsent, "AcceptLabel"),
                  Strings::GetLegal(expected ? "ConsentAcceptChecked" : "ConsentAcceptUnchecked"));
        const auto* tick = Part(kConsent, "CheckMark")->GetComponent<engine::ui::Sprite>();
        EXPECT_FLOAT_EQ(tick->color().a, expected ? 1.0f : 0.0f);
    }
}

TEST_F(SettingsPopupsTest, SwitchingTheLegalLanguageRedrawsTheTextsAndKeepsTheBox) {
    Open(kConsent);
    TapPart(kConsent, "CheckBox");
    // Chooses English explicitly, so the comparison does not depend on which legal language the
    // popup starts with.
    TapPart(kConsent, "English");
    const std::string english = Text(kConsent, "ConsentAffirmation");
    TapPart(kConsent, "German");
    const std::string german = Text(kConsent, "ConsentAffirmation");
    EXPECT_NE(german, english);
    // The label for the ticked box must be redrawn in the new language and not fall back to the
    // unticked text. The box's state is thus kept apart from its wording.
    EXPECT_EQ(Text(kConsent, "AcceptLabel"), Strings::GetLegal("ConsentAcceptChecked"));
    TapPart(kConsent, "English");
    EXPECT_EQ(Text(kConsent, "ConsentAffirmation"), english);
    EXPECT_TRUE(Popup<ConsentPopup>(kConsent).isAcceptChecked());
    EXPECT_TRUE(Tappable(kConsent, "AllowButton"));
    ASSERT_TRUE(Strings::language()->locale);
    // The buttons switch only the legal texts; the language of the rest of the game is a separate
    // setting and must not follow.
    EXPECT_EQ(Strings::language()->locale->combined, "en") << "the game's language stays";
}

TEST_F(SettingsPopupsTest, AllowingStoresTheConsentLogsBothEventsAndRaisesTheChangeOnce) {
    int changes = 0;
    // Counts how often the change is raised. The connection is kept in a local for the length of
    // the test, and the counter it refers to is declared before it.
    engine::Connection changed = Info::AgeRestriction::restrictionChanged().Subscribe([&] { ++changes; });
    Open(kConsent);
    BackKey();
    EXPECT_EQ(controller->GetCurrentPopupName(), kConsent) << "the back key is no way out";
    TapPart(kConsent, "CheckBox");
    TapPart(kConsent, "AllowButton");
    EXPECT_TRUE(AdsSave::behavioralAdsAllowed());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Logged("Consent given"), 1);
    EXPECT_EQ(tracked.events, (std::vector<std::string>{"8 "}));
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(SettingsPopupsTest, TheLinkWrapsThePlacedWordsAndABrokenTextStaysAsWritten) {
    struct Case {
        const char* details;
        const char* shown;
        bool logged;
    };
    // The first placeholder becomes the opening tags with the address, the second the closing
    // tags, and the words between stay. A text without placeholders passes through unlogged. An
    // unclosed brace or a placeholder numbered 2, for which there is no value, brings back the
    // whole text as written, with its {1} left in place, and logs it.
    const Case cases[] = {
        {"Read the {0}policy{1}.", "Read the [u][c][2572A8][url=https://x/p]policy[/url][-][/c][/u].", false},
        {"No link here.", "No link here.", false},
        {"Read the {0policy{1}.", "Read the {0policy{1}.", true},
        {"Read the {2}policy.", "Read the {2}policy.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details);
        engine::ScopedLogCapture logs;
        EXPECT_EQ(ConsentPopup::LinkedDetails(c.details, "https://x/p"), c.shown);
        EXPECT_EQ(logs->Contains("placeholders do not parse"), c.logged);
    }
}

TEST_F(SettingsPopupsTest, OnlyTheConfiguredPolicyLinkOpensFromTheConsentText) {
    struct Case {
        const char* name;
        std::string details;
        bool opened;
    };
    // The tap goes to the centre of the label, so the linked words must be long enough to lie
    // under it. Sixty characters see to that, where a single word could be missed.
    const std::string filler(60, 'x');
    // In the second case the text has a link of its own and the placed link encloses nothing, so
    // the tap falls on the foreign link and must open nothing. The third has plain words under the
    // tap and again an empty placed link.
    const Case cases[] = {
        {"the placed link", "{0}" + filler + "{1}", true},
        {"a link the text brings along", "[url=https://elsewhere/]" + filler + "[/url]{0}{1}", false},
        {"no link", filler + "{0}{1}", false},
    };
    LegalTextData::instance().SetLocale("en-US");
    const std::shared_ptr<Tessal::Common::LocalizationManager::LegalLanguage>& legal =
        LegalTextData::instance().currentLanguage();
    ASSERT_NE(legal, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes the loaded legal language in place, before the popup is opened, so its label is
        // built from the case's text. LegalTextData is reset in TearDown, which drops the change.
        for (auto& term : legal->terms)
            if (term.key == "ConsentDetails") term.value = c.details;
        Open(kConsent);
        TapPart(kConsent, "English");
        // The count of opened addresses runs on across the cases, so each case compares with its
        // own starting value. The logged events are cleared at the end of the round for the same
        // reason.
        const int32_t before = engine::Application::openedURLCount();
        TapPart(kConsent, "ConsentDetails");
        EXPECT_EQ(engine::Application::openedURLCount() - before, c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(engine::Application::lastOpenedURL(), "https://localhost/privacy");
        }
        EXPECT_EQ(Logged("Consent Privacy Policy link opened"), c.opened ? 1 : 0);
        analytics.events.clear();
        controller->ClosePopup();
        Frames(3);
    }
}

TEST_F(SettingsPopupsTest, WithdrawingClosesBothPopupsAndAsksForConsentAgain) {
    AdsSave::SetBehavioralAdsAllowed(true);
    RecordEvents();
    Open(UIScreens::SETTINGS_POPUP);
    Open(kWithdraw);
    // Discards the calls recorded while the two popups were opening, so only the withdrawal is
    // judged below.
    Take();
    TapPart(kWithdraw, "WithdrawButton");
    Frames(3);
    EXPECT_FALSE(AdsSave::behavioralAdsAllowed());
    // Both the question and the settings beneath it must be gone, leaving the consent popup alone
    // in the queue.
    EXPECT_EQ(controller->popupQueue(), (std::vector<std::string>{std::string(kConsent)}));
    EXPECT_EQ(Logged("Consent withdrawn Result=Yes"), 1);
    EXPECT_EQ(tracked.events, (std::vector<std::string>{"9 Yes"}));
    const std::vector<std::string> calls = Take();
    // The popups change over without the queue being reported as empty in between. Anything
    // waiting for the last popup to close would otherwise start while consent is still being
    // asked.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LastPopupClosed"), 0);
}

TEST_F(SettingsPopupsTest, WithdrawingOverAnotherPopupLeavesThatPopupOpen) {
    RegisterPopup(std::string(UIScreens::STORE_POPUP));
    // Opens and closes the settings first, so they have been shown once but are no longer in the
    // queue. Withdrawing must go by what is open now, and not close the store popup in the
    // settings' place.
    Open(UIScreens::SETTINGS_POPUP);
    controller->ClosePopup();
    Frames(3);
    Open(UIScreens::STORE_POPUP);
    Open(kWithdraw);
    TapPart(kWithdraw, "WithdrawButton");
    Frames(3);
    EXPECT_EQ(controller->popupQueue(),
              (std::vector<std::string>{std::string(kConsent), std::string(UIScreens::STORE_POPUP)}));
}

TEST_F(SettingsPopupsTest, NoAndCloseLogTheirAnswerAndReturnToTheSettings) {
    struct Case {
        std::string button;
        const char* result;
    };
    // Both buttons leave the consent as it is and differ only in what is logged: No for the button
    // and Cancel for the cross. The two lines differ, so neither count needs the events cleared
    // between rounds.
    for (const Case& c : {Case{"NoButton", "No"}, Case{"CloseButton", "Cancel"}}) {
        SCOPED_TRACE(c.result);
        AdsSave::SetBehavioralAdsAllowed(true);
        Open(UIScreens::SETTINGS_POPUP);
        Open(kWithdraw);
        engine::GameObject* button = Part(kWithdraw, c.button);
        ASSERT_NE(button, nullptr);
        // Taps the centre directly, without TapPart's demand that the button itself be the topmost
        // hit there.
        Tap(engine::ui::Query::ScreenCenter(*button));
        Frames(3);
        EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::SETTINGS_POPUP);
        EXPECT_TRUE(AdsSave::behavioralAdsAllowed());
        EXPECT_EQ(Logged(std::string("Consent withdrawn Result=") + c.result), 1);
        controller->ClosePopup();
        Frames(3);
    }
}

// Cuts the supported languages to three, so that the list is shorter than the popup's rows and its
// padding shows.
class LanguageListTest : public SettingsPopupsTest {
protected:
    void SetUp() override {
        SettingsPopupsTest::SetUp();
        // A reference into the shared locale data, so the cut is seen by each list opened
        // afterwards; TearDown resets it. The size check that follows keeps begin() + 3 within the
        // vector.
        std::vector<Locale>& supported = LocaleData::instance().supportedLocales;
        ASSERT_GE(supported.size(), 3u);
        supported.erase(supported.begin() + 3, supported.end());
    }
    std::vector<LanguageCellController*> Rows() {
        std::vector<LanguageCellController*> rows =
            controller->GetScreenFromCache(kLanguages)->gameObject()->GetComponentsInChildren<LanguageCellController>();
        return rows;
    }
    LanguageCellController* Row(const std::string& code) {
        // Padding rows have no locale and are passed over. The result is null for a language
        // outside the three that were kept.
        for (LanguageCellController* row : Rows())
            if (row->locale() && row->locale()->combined == code) return row;
        return nullptr;
    }
    void TapRow(LanguageCellController* row) {
        ASSERT_NE(row, nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*row->gameObject());
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, row->gameObject());
        Tap(centre);
        Frames(3);
    }
};

TEST_F(LanguageListTest, ThreeLanguagesArePaddedWithFourEmptyRowsThatIgnoreTaps) {
    Open(kLanguages);
    // The entries are optional locales, with an empty optional for each padding row: 3 languages
    // and 4 empties make 7.
    const auto& entries = Popup<LanguageSelectionPopup>(kLanguages).entries();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), std::nullopt), 4);
    const std::vector<LanguageCellController*> rows = Rows();
    LanguageCellController* empty = nullptr;
    for (LanguageCellController* row : rows)
        if (!row->locale()) empty = row;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->_languageLabel.get()->text(), "");
    // An empty row is a real object that takes the tap, as TapRow insists on hitting it. It must
    // do nothing with it: no confirmation opens and no language is saved.
    TapRow(empty);
    EXPECT_EQ(controller->GetCurrentPopupName(), kLanguages);
    EXPECT_EQ(PreferencesSave::language(), "");
}

TEST_F(LanguageListTest, TheCurrentLanguageIsStoredWithoutAQuestion) {
    PreferencesSave::SetLanguage("");
    Open(kLanguages);
    LanguageCellController* current = Row("en");
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->marked());
    // The game already runs in English, so there is nothing to confirm or reload. The tap only
    // writes the choice to the preferences, and the list stays open with the row still marked.
    TapRow(current);
    EXPECT_EQ(PreferencesSave::language(), "en");
    EXPECT_EQ(controller->GetCurrentPopupName(), kLanguages);
    EXPECT_TRUE(Row("en")->marked());
}

TEST_F(LanguageListTest, ASavedChoiceOfAnotherLanguageMarksNoRow) {
    // The saved choice is German while the game is still running in English. The mark must then
    // not fall back to the running language, so even the English row stays unmarked.
    PreferencesSave::SetLanguage("de");
    Open(kLanguages);
    for (LanguageCellController* row : Rows())
        EXPECT_FALSE(row->marked()) << (row->locale() ? row->locale()->combined : "empty");
}

TEST_F(LanguageListTest, ConfirmingAnotherLanguageStoresItRefreshesAndReopensTheList) {
    Open(UIScreens::SETTINGS_POPUP);
    Open(kLanguages);
    LanguageCellController* other = nullptr;
    // Any language but the current one will do; with two candidates the loop ends up with the
    // later one.
    for (LanguageCellController* row : Rows())
        if (row->locale() && row->locale()->combined != "en") other = row;
    ASSERT_NE(other, nullptr);
    // Copied before the tap, because confirming closes and reopens the list and the old row should
    // not be read after that.
    const std::string code = other->locale()->combined;
    TapRow(other);
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::CONFIRMATION_POPUP);
    EXPECT_EQ(ConfirmationPopup::variant, ConfirmationPopupVariant::LanguageSelection);
    TapPart(UIScreens::CONFIRMATION_POPUP, "GreenButton");
    Frames(5);
    EXPECT_EQ(PreferencesSave::language(), code);
    ASSERT_TRUE(Strings::language()->locale);
    EXPECT_EQ(Strings::language()->locale->combined, code);
    // The refresh must put back what the player was looking at, with the language list on top of
    // the settings.
    EXPECT_EQ(controller->popupQueue(),
              (std::vector<std::string>{std::string(kLanguages), std::string(UIScreens::SETTINGS_POPUP)}));
}

// ---- the age gate

constexpr std::string_view kAgeGate = UIScreens::AGE_RESTRICTION_POPUP;
constexpr int32_t kNone = AgeRestrictionPopup::kPlaceholderValue;

TEST(AgeRestrictionPopupDates, OnlyARealMonthOfAFourDigitYearIsValid) {
    struct Case {
        int32_t year;
        int32_t month;
        bool valid;
    };
    // The month must lie between 1 and 12, and a placeholder on either wheel makes the pair
    // invalid. Among the years, 0, negative ones and 10000 are turned down, while 999 and 9999
    // pass. The wheels themselves only offer 1900 to 2018.
    const Case cases[] = {
        {2005, 3, true},
        {1900, 1, true},
        {2018, 12, true},
        {2005, 0, false},
        {2005, 13, false},
        {2005, -1, false},
        {kNone, 3, false},
        {2005, kNone, false},
        {kNone, kNone, false},
        {0, 6, false},
        {999, 6, true},
        {9999, 12, true},
        {10000, 1, false},
        {-2005, 3, false},
        {2005, 100, false},
        // The check is of form only: a month still to come reads as a date, and
        // the gate then counts the player as under age.
        {2099, 7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeRestrictionPopup::IsValidDateTime(c.year, c.month), c.valid) << c.year << " " << c.month;
}

// Fixes the legal texts to English, so the month cells read Jan to Dec whatever the simulated
// device language.
class AgeGateTest : public SettingsPopupsTest {
protected:
    void SetUp() override {
        SettingsPopupsTest::SetUp();
        LegalTextData::instance().SetLocale("en-US");
    }
    AgeRestrictionPopup& Gate() { return Popup<AgeRestrictionPopup>(kAgeGate); }
    // The text of the cell a wheel is centring on.
    std::string Centred(const char* wheel) {
        // Goes from the wheel to its centring component, to the selected cell and to that cell's
        // label. If a link of this chain is not there the answer is "none", which cannot be
        // mistaken for the placeholder's dashes.
        engine::GameObject* list = Part(kAgeGate, wheel);
        const auto* centring = list ? list->GetComponent<UI::CenterOnChild>() : nullptr;
        const engine::GameObject* cell = centring ? centring->selectedObject() : nullptr;
        const auto* helper =
            cell ? cell->GetComponent<UI::Popups::AgeRestrictionPopupInternal::ListElementHelper>() : nullptr;
        const engine::ui::Label* label = helper ? helper->_label.get() : nullptr;
        return label ? label->text() : std::string("none");
    }
    void Arrow(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            TapPart(kAgeGate, name);
            // Lets the wheel come to rest on the next cell before it is tapped again, so that each
            // tap counts as one full step.
            Frames(30);
        }
    }
};

TEST_F(AgeGateTest, TheWheelsHoldTheLegalMonthsAndTheYearsWithThePlaceholderBefore2000) {
    LegalTextData::instance().SetLocale("de-DE");
    const std::vector<AgeRestrictionPopup::ListContentElement> months = AgeRestrictionPopup::MonthEntries();
    // The placeholder and twelve months. With the placeholder at index 0, each month's index
    // equals its number, so index 3 is March, written here as UTF-8 bytes.
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[0].content, "----");
    EXPECT_EQ(months[0].value, kNone);
    EXPECT_EQ(months[3].content, "M\xC3\xA4rz");
    for (int32_t month = 1; month <= 12; ++month)
        EXPECT_EQ(months[static_cast<size_t>(month)].value, month);

    const std::vector<AgeRestrictionPopup::ListContentElement> years = AgeRestrictionPopup::YearEntries();
    // The years 1900 to 2018 are 119 entries, and the placeholder makes 120. It sits between 1999
    // at index 99 and 2000 at index 101, so a year from 2000 on lies one place further along than
    // its distance from 1900.
    ASSERT_EQ(years.size(), 120u);
    EXPECT_EQ(years.front().value, 1900);
    EXPECT_EQ(years[99].content, "1999");
    EXPECT_EQ(years[100].content, "----");
    EXPECT_EQ(years[100].value, kNone);
    EXPECT_EQ(years[101].value, 2000);
    EXPECT_EQ(years.back().content, "2018");
}

TEST_F(AgeGateTest, AcceptIsAvailableOnlyWhileBothWheelsStandOnARealMonth) {
    Open(kAgeGate);
    EXPECT_EQ(Centred("Month"), "----");
    EXPECT_EQ(Centred("Year"), "----");
    EXPECT_FALSE(Tappable(kAgeGate, "AcceptButton")) << "both on the placeholder at first";

    // Up moves to the next entry and down to the one before. From the placeholder, up gives
    // January on the month wheel, and down gives 1999 on the year wheel.
    Arrow("MonthArrowUp");
    EXPECT_EQ(Centred("Month"), "Jan");
    EXPECT_FALSE(Tappable(kAgeGate, "AcceptButton")) << "the year is still unset";
    Arrow("YearArrowDown");
    EXPECT_EQ(Centred("Year"), "1999");
    EXPECT_TRUE(Tappable(kAgeGate, "AcceptButton"));
    Arrow("YearArrowUp");
    EXPECT_EQ(Centred("Year"), "----") << "1999 then up is the placeholder, not 2000";
    // The button has to go off again when a wheel returns to the placeholder, not only start off.
    EXPECT_FALSE(Tappable(kAgeGate, "AcceptButton"));

    BackKey();
    Frames(5);
    EXPECT_EQ(controller->GetCurrentPopupName(), kAgeGate) << "the back key never closes the gate";
}

// Each wheel's cells sit over that wheel: a tap on one reaches it, not the other wheel's.
TEST_F(AgeGateTest, TappingAWheelCellCentresThatWheelOnIt) {
    using UI::Popups::AgeRestrictionPopupInternal::ListElementHelper;
    struct Case {
        const char* wheel;
        const char* cell;
        const char* other;
    };
    // The order matters: the first round leaves the month on January, and the second expects it to
    // be still there after the year was tapped. Both cells sit next to the placeholder, so they
    // are in view when the gate opens.
    const Case cases[] = {{"Month", "Jan", "Year"}, {"Year", "1999", "Month"}};
    Open(kAgeGate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        engine::GameObject* target = nullptr;
        for (ListElementHelper* cell : Part(kAgeGate, c.wheel)->GetComponentsInChildren<ListElementHelper>())
            if (cell->_label.get()->text() == c.cell) target = cell->gameObject();
        ASSERT_NE(target, nullptr) << "a neighbour of the placeholder is on show";
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*target);
        // The hit must be the cell itself. If the other wheel's cells lay over it, the tap would
        // move the wrong wheel.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, target) << "a tap there reaches the cell";
        Tap(centre);
        Frames(30);
        EXPECT_EQ(Centred(c.wheel), c.cell);
        EXPECT_EQ(Centred(c.other), c.other == std::string("Year") ? "----" : "Jan") << "the other wheel stays";
    }
    EXPECT_EQ(Gate().selectedMonth(), 1);
    EXPECT_EQ(Gate().selectedYear(), 1999);
    EXPECT_TRUE(Tappable(kAgeGate, "AcceptButton"));
}

TEST_F(AgeGateTest, TheEndlessMonthWheelWrapsBothWaysAndTheYearWheelStopsAtItsEnds) {
    Open(kAgeGate);
    // On the endless wheel the placeholder is the neighbour of both January and December, so a
    // full turn passes over it each time.
    Arrow("MonthArrowDown");
    EXPECT_EQ(Centred("Month"), "Dec") << "before the placeholder comes December";
    Arrow("MonthArrowUp");
    EXPECT_EQ(Centred("Month"), "----") << "after December comes the placeholder";
    Arrow("MonthArrowUp");
    EXPECT_EQ(Centred("Month"), "Jan");

    // The placeholder is at index 100 and 2018 at index 119, so 19 steps reach the end exactly and
    // the next one must change nothing.
    Arrow("YearArrowUp", 19);
    EXPECT_EQ(Centred("Year"), "2018");
    Arrow("YearArrowUp");
    EXPECT_EQ(Centred("Year"), "2018") << "the year wheel does not wrap";
    EXPECT_EQ(Gate().selectedYear(), 2018);
}

TEST_F(AgeGateTest, AcceptingMarch2005RegistersItsFirstDayAndAsksForConsent) {
    Open(kAgeGate);
    Arrow("MonthArrowUp", 3);
    // Six steps up from index 100 lead to index 106, which is 2005, as 2000 is at 101.
    Arrow("YearArrowUp", 6);
    EXPECT_EQ(Centred("Month"), "Mar");
    EXPECT_EQ(Centred("Year"), "2005");
    TapPart(kAgeGate, "AcceptButton");
    Frames(5);
    // The wheels give only a month and a year, so the birthday is taken as the first of that
    // month, while the save keeps the two numbers as chosen.
    EXPECT_EQ(Info::AgeRestriction::GetUserBirthday(), ::DateTime(2005, 3, 1));
    EXPECT_EQ(UserSave::ageRestrictionInputMonth(), 3);
    EXPECT_EQ(UserSave::ageRestrictionInputYear(), 2005);
    EXPECT_EQ(controller->popupQueue(), (std::vector<std::string>{std::string(kConsent)}))
        << "of age without consent: the gate gives way to the consent popup";
}

TEST_F(AgeGateTest, AcceptingWithConsentGivenOnlyClosesTheGate) {
    AdsSave::SetBehavioralAdsAllowed(true);
    // Consent was changed after the fixture's SetUp had already reset the restriction state, so it
    // is reset once more before the gate opens.
    Info::AgeRestriction::ResetForTests();
    Open(kAgeGate);
    // One step down from the placeholder wraps to December, and ten steps down from index 100 give
    // index 90, which is 1990. The birthday is therefore the first of December 1990.
    Arrow("MonthArrowDown");
    Arrow("YearArrowDown", 10);
    EXPECT_EQ(Centred("Year"), "1990");
    TapPart(kAgeGate, "AcceptButton");
    Frames(5);
    EXPECT_EQ(Info::AgeRestriction::GetUserBirthday(), ::DateTime(1990, 12, 1));
    // With consent already stored there is nothing left to ask, so no popup takes the gate's
    // place.
    EXPECT_TRUE(controller->popupQueue().empty());
}

} // namespace
