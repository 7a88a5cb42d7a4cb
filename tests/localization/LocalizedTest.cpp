#include "localization/Localized.h"

#include "LocalizationFixture.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"

#include <string>

namespace {

using Localization::Localized;
using Localization::MissingText;
using Tessal::Common::LocalizationManager::LocaleData;

class LocalizedTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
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
    for (const Case& c : cases) {
        EXPECT_EQ(Localized(c.key), c.blank) << c.key;
        EXPECT_EQ(Localized(c.key, MissingText::Empty), c.blank) << c.key;
        EXPECT_EQ(Localized(c.key, MissingText::Key), c.orKey) << c.key;
    }
}

TEST_F(LocalizedTest, BeforeALanguageIsChosenEveryTextIsMissing) {
    EXPECT_EQ(Localized("GREETING"), "");
    EXPECT_EQ(Localized("GREETING", MissingText::Key), "GREETING");
}

TEST_F(LocalizedTest, ATextFollowsTheLanguage) {
    Start("en");
    EXPECT_EQ(Localized("GREETING"), "Hello!");
    EXPECT_EQ(Localized("ONLY_ENGLISH"), "Only here");
    Start("de");
    EXPECT_EQ(Localized("GREETING"), "Hallo!");
    EXPECT_EQ(Localized("ONLY_ENGLISH"), "");
}

} // namespace
