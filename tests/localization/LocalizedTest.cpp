/*
 * Checks the lookup of a text by its key in the current language, as a string through Localized
 * and as a view through LocalizedView, which must agree. A caller chooses what a missing text
 * gives: nothing, which is the default, or the key itself. The fixture writes an English and a
 * German table, and Start loads the languages and selects one; before that every lookup counts as
 * missing.
 */
#include "localization/Localized.h"

#include "LocalizationFixture.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"

#include <string>

namespace {

using Localization::Localized;
using Localization::LocalizedView;
using Localization::MissingText;
using Tessal::Common::LocalizationManager::LocaleData;

// The German table lacks ONLY_ENGLISH, and BLANK is empty in both tables, so tests can tell an
// absent key from one with an empty text.
class LocalizedTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // The languages and the current choice are static, so they are reset on both sides of a
        // test.
        Strings::ResetForTests();
        WriteLocales(Entry("en", "", "English") + "," + Entry("de", "", "Deutsch"));
        WriteText("en", R"({"GREETING": "Hello!", "BLANK": "", "ONLY_ENGLISH": "Only here"})");
        WriteText("de", R"({"GREETING": "Hallo!", "BLANK": ""})");
    }
    void TearDown() override {
        Strings::ResetForTests();
        LocalizationFixture::TearDown();
    }
    void WriteText(const std::string& code, const std::string& json) {
        resources.Write("Tessal/LocalizationManager/text/" + code + "_locale.json", json);
    }
    // Init has to come first, as it fills the list searched here. A code that is not among the
    // supported locales matches nothing, and no language is selected by this call.
    static void Start(const char* code) {
        Strings::Init(LocaleData::instance());
        for (const Strings::Language& language : Strings::languages)
            if (language->locale && language->locale->combined == code) Strings::SetLanguage(language);
    }
};

TEST_F(LocalizedTest, AMissingOrEmptyTextIsBlankUnlessTheKeyIsAskedFor) {
    Start("de");
    struct Case {
        const char* key;
        const char* blank;
        const char* orKey;
    };
    const Case cases[] = {
        {"GREETING", "Hallo!", "Hallo!"},     // present in the current language
        {"BLANK", "", "BLANK"},               // present with an empty text
        {"ONLY_ENGLISH", "", "ONLY_ENGLISH"}, // only the default language has it
        {"NOWHERE", "", "NOWHERE"},           // in no language
        {"", "", ""},                         // the empty key
    };
    // Each key is also asked for with MissingText::Empty spelled out, which ties the default
    // argument to that rule.
    for (const Case& c : cases) {
        EXPECT_EQ(Localized(c.key), c.blank) << c.key;
        EXPECT_EQ(Localized(c.key, MissingText::Empty), c.blank) << c.key;
        EXPECT_EQ(Localized(c.key, MissingText::Key), c.orKey) << c.key;
        EXPECT_EQ(LocalizedView(c.key), c.blank) << c.key;
        EXPECT_EQ(LocalizedView(c.key, MissingText::Empty), c.blank) << c.key;
        EXPECT_EQ(LocalizedView(c.key, MissingText::Key), c.orKey) << c.key;
    }
}

// A view is the table's own text, not a copy, and a key shown for a missing text
// is the caller's key: neither leaves anything to free.
TEST_F(LocalizedTest, AViewPointsIntoTheTableOrAtTheCallersKey) {
    Start("de");
    const std::string_view greeting = LocalizedView("GREETING");
    // data() yields plain character pointers, and EXPECT_EQ compares those by address, not by
    // content. An equal copy of the text would fail here.
    EXPECT_EQ(greeting.data(), LocalizedView("GREETING", MissingText::Key).data());
    EXPECT_EQ(greeting.data(), Strings::Get("GREETING")->data());
    // BLANK does exist in the table, but its empty text counts as missing, so the view points at
    // the key passed in and is valid only as long as that key's characters are.
    for (const std::string_view key : {std::string_view("BLANK"), std::string_view("NOWHERE")})
        EXPECT_EQ(LocalizedView(key, MissingText::Key).data(), key.data()) << key;
}

// The layout switch reads every found text as letters x; a missing or empty
// text keeps its rule.
TEST_F(LocalizedTest, TheLayoutSwitchKeepsEachRule) {
    Start("de");
    Strings::gibberish = true;
    struct Case {
        const char* key;
        const char* blank;
        const char* orKey;
    };
    // "Hallo!" has six characters, so six letters are expected, the exclamation mark included. A
    // key shown in place of a text is not replaced: BLANK stays readable.
    const Case cases[] = {
        {"GREETING", "xxxxxx", "xxxxxx"},
        {"BLANK", "", "BLANK"},
        {"NOWHERE", "", "NOWHERE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localized(c.key), c.blank) << c.key;
        EXPECT_EQ(LocalizedView(c.key), c.blank) << c.key;
        EXPECT_EQ(Localized(c.key, MissingText::Key), c.orKey) << c.key;
        EXPECT_EQ(LocalizedView(c.key, MissingText::Key), c.orKey) << c.key;
    }
}

// Start is not called, so the tables written by SetUp are not in use yet. The lookup must cope
// with having no current language.
TEST_F(LocalizedTest, BeforeALanguageIsChosenEveryTextIsMissing) {
    EXPECT_EQ(Localized("GREETING"), "");
    EXPECT_EQ(Localized("GREETING", MissingText::Key), "GREETING");
    EXPECT_EQ(LocalizedView("GREETING"), "");
    EXPECT_EQ(LocalizedView("GREETING", MissingText::Key), "GREETING");
}

TEST_F(LocalizedTest, ATextFollowsTheLanguage) {
    Start("en");
    EXPECT_EQ(Localized("GREETING"), "Hello!");
    EXPECT_EQ(Localized("ONLY_ENGLISH"), "Only here");
    // Switching in the same test shows that a text is looked up in the language current at the
    // call. ONLY_ENGLISH turns blank, as German does not borrow from the default language.
    Start("de");
    EXPECT_EQ(Localized("GREETING"), "Hallo!");
    EXPECT_EQ(Localized("ONLY_ENGLISH"), "");
    EXPECT_EQ(LocalizedView("ONLY_ENGLISH"), "");
}

} // namespace
