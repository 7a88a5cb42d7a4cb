/*
 * Checks how the legal texts pick their language, culture and terms, and how the editing helpers
 * of a legal language handle pasted and missing data. Most tests write small JSON assets into the
 * fixture's resource folder, set the player's preference or the device culture, and only then call
 * LegalTextData::instance(), so that the choice is made from those inputs. The instance, the
 * device bridge and the current culture are shared by the process, so the fixture resets them
 * around each test.
 */
#include "localization/LegalTextData.h"

#include "LocalizationFixture.h"
#include "engine/loop/Application.h"
#include "localization/LegalLanguage.h"
#include "platform/CultureInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/PreferencesSave.h"

#include <string>
#include <vector>

namespace {

using Tessal::Common::LocalizationManager::LegalLanguage;
using Tessal::Common::LocalizationManager::LegalTextData;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

constexpr const char* kFolder = "Tessal/LocalizationManager/Legal/";

// Adds legal assets to the resource folder of the base fixture. The key list is written in SetUp,
// because the data asset made by WriteData refers to it; languages and data are left to each test.
class LegalTextDataTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
        LegalTextData::ResetForTests();
        resources.Write(std::string(kFolder) + "TermKeys.json", R"({"keys": ["ConsentOK", "ConsentDetails"]})");
    }
    void TearDown() override {
        LegalTextData::ResetForTests();
        DeviceUtility::ResetForTests();
        // The current culture outlives the test, so a test that chose de-DE must not pass it on to
        // the next.
        CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
        LocalizationFixture::TearDown();
    }
    // A legal language asset named `name` with its culture, codes and "ConsentOK" text.
    void WriteLanguage(const std::string& name, const std::string& culture, const std::string& codes,
                       const std::string& ok) {
        // The culture and the text are quoted here, but the codes are pasted into the array as
        // they are, so callers pass them with their own quotes and commas, such as "de-DE",
        // "de-AT".
        resources.Write(std::string(kFolder) + name + ".json",
                        R"({"_localeId": ")" + culture + R"(", "affectedLocales": [)" + codes +
                            R"(], "terms": [{"key": "ConsentOK", "value": ")" + ok + R"("}]})");
    }
    // Takes bare asset names and puts the folder in front. The order of the languages is kept and
    // has meaning: when two list the same code, the earlier one is chosen.
    void WriteData(const std::string& fallback, const std::vector<std::string>& languages) {
        std::string list;
        for (const std::string& name : languages)
            list += (list.empty() ? "\"" : ",\"") + std::string(kFolder) + name + "\"";
        resources.Write("Tessal/LocalizationManager/LegalTextData.json",
                        R"({"termKeys": ")" + std::string(kFolder) + R"(TermKeys", "_fallbackLanguage": ")" + kFolder +
                            fallback + R"(", "legalLanguages": [)" + list + "]}");
    }
    // The overlaps are deliberate: both French assets list fr-FR, which tests the order, while
    // only the second lists fr-CA. German lists no plain "de", which shows that codes are matched
    // whole. No asset has a text for ConsentDetails, though the key list names it.
    void StandardLanguages() {
        WriteLanguage("english", "en-US", R"("en", "en-US", "en-GB")", "OK");
        WriteLanguage("german", "de-DE", R"("de-DE", "de-AT")", "Einverstanden");
        WriteLanguage("french", "fr-FR", R"("fr-FR")", "D'accord");
        WriteLanguage("french-too", "fr-FR", R"("fr-FR", "fr-CA")", "Oui");
        WriteData("english", {"german", "french", "french-too", "english"});
    }
};

TEST_F(LegalTextDataTest, TheLegalLanguageIsChosenByExactCodeFromPreferenceOrDevice) {
    struct Case {
        const char* preference;
        const char* deviceCulture; // nullptr: no device bridge, an empty device locale
        const char* chosen;
    };
    const Case cases[] = {
        {"de", "de-DE", "english"},   // the preference rules and "de" is listed nowhere
        {"de-AT", "en-US", "german"}, // preference first
        {"", "de-DE", "german"},      // else the device locale
        {"", "de", "english"},        // no language-only matching
        {"fr-FR", "", "french"},      // the earlier of two listing the code
        {"fr-CA", "", "french-too"},  {"zh-Hant-TW", "de-DE", "english"}, // unreadable: en-XX, which nobody lists
        {"", nullptr, "english"},
    };
    StandardLanguages();
    for (const Case& c : cases) {
        // Without a fresh instance a case could keep the language chosen in the case before.
        LegalTextData::ResetForTests();
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(c.deviceCulture != nullptr);
        engine::Application::SetFlavour(c.deviceCulture ? engine::DeviceFlavour::Android : engine::DeviceFlavour::IOS);
        // The last case has no culture to set, so de-DE from the case before is still current.
        // English is expected all the same, which shows that the current culture is not used when
        // there is no device bridge.
        if (c.deviceCulture) CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(c.deviceCulture));
        PreferencesSave::SetLanguage(c.preference);
        engine::ScopedLogCapture log;
        ASSERT_NE(LegalTextData::instance().currentLanguage(), nullptr) << c.preference;
        EXPECT_EQ(LegalTextData::instance().currentLanguage()->id, c.chosen) << c.preference << " " << c.deviceCulture;
    }
}

TEST_F(LegalTextDataTest, AListedEnXXServesUnreadableLocales) {
    WriteLanguage("english", "en-US", R"("en-US")", "OK");
    WriteLanguage("unknown", "en-US", R"("en-XX")", "OK?");
    WriteData("english", {"unknown"});
    // A code without a language part cannot be read and is looked up as en-XX. The two texts tell
    // the outcomes apart: "OK?" comes from the asset listing en-XX, "OK" would come from the
    // fallback.
    PreferencesSave::SetLanguage("-US");
    EXPECT_EQ(LegalTextData::instance().GetLegalText("ConsentOK"), "OK?");
}

TEST_F(LegalTextDataTest, SetLocaleLastsUntilTheNextAppRefresh) {
    StandardLanguages();
    // The preference is still empty here, so the device culture selects German.
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    LegalTextData& data = LegalTextData::instance();
    EXPECT_EQ(data.GetLegalText("ConsentOK"), "Einverstanden");
    data.SetLocale("fr-FR");
    EXPECT_EQ(data.GetLegalText("ConsentOK"), "D'accord");
    data.SetLocale("pt-BR");
    EXPECT_EQ(data.GetLegalText("ConsentOK"), "OK") << "unlisted: the fallback";
    data.SetLocale("not-a-locale-at-all");
    EXPECT_EQ(data.currentLanguage()->id, "english");
    data.SetLocale("fr-FR");
    // The refresh drops the locale given to SetLocale and the choice falls back to the device
    // culture. The reference taken earlier is used on, so the same object has to change its
    // language.
    AppRefresh::hasRefreshed.Invoke(RefreshType::Data);
    EXPECT_EQ(data.GetLegalText("ConsentOK"), "Einverstanden");
}

TEST_F(LegalTextDataTest, AMissingTermIsEmptyEvenWhenTheFallbackHasIt) {
    StandardLanguages();
    // Replaces the English asset before the first call of instance(), giving the fallback a text
    // for ConsentDetails that German lacks.
    resources.Write(std::string(kFolder) + "english.json",
                    R"({"_localeId": "en-US", "affectedLocales": ["en-US"], "terms": [
                        {"key": "ConsentOK", "value": "OK"}, {"key": "ConsentDetails", "value": "Details"}]})");
    PreferencesSave::SetLanguage("de-DE");
    LegalTextData& data = LegalTextData::instance();
    // A missing term is not looked up in the fallback; that language only steps in as a whole,
    // when no listed one matches.
    EXPECT_EQ(data.GetLegalText("ConsentDetails"), "");
    EXPECT_EQ(data._fallbackLanguage->operator[]("ConsentDetails"), "Details");
    EXPECT_EQ(data.GetLegalText("NoSuchTerm"), "");
}

TEST_F(LegalTextDataTest, TheCultureFallsBackToTheFallbackLanguagesAndThenTheInvariant) {
    struct Case {
        const char* current;
        const char* fallback;
        const char* culture;
        bool error;
    };
    // The chosen language's own culture comes first. If xx-YY cannot be used, the fallback's en-US
    // is taken without an error; if that is qq, the result is the invariant culture, whose name is
    // empty, and one error is logged.
    const Case cases[] = {
        {"de-DE", "en-US", "de-DE", false}, {"xx-YY", "en-US", "en-US", false}, {"xx-YY", "qq", "", true}};
    for (const Case& c : cases) {
        LegalTextData::ResetForTests();
        // Each case rewrites assets under the same names, so those already loaded have to go or
        // the old contents could be served.
        engine::Resources::UnloadAll();
        WriteLanguage("english", c.fallback, R"("en-US")", "OK");
        // Only the culture varies; the listed code stays de-DE, so German is chosen even when its
        // culture is unusable.
        WriteLanguage("german", c.current, R"("de-DE")", "Einverstanden");
        WriteData("english", {"german"});
        PreferencesSave::SetLanguage("de-DE");
        engine::ScopedLogCapture log;
        EXPECT_EQ(LegalTextData::instance().GetLegalCulture().Name(), c.culture) << c.current;
        EXPECT_EQ(log->Count(engine::LogType::Error), c.error ? 1u : 0u) << c.current;
    }
}

TEST_F(LegalTextDataTest, AMissingLanguageAssetIsLoggedAndSkipped) {
    StandardLanguages();
    WriteData("english", {"missing", "german"});
    PreferencesSave::SetLanguage("de-DE");
    // The capture has to start before instance() is first called, since the missing asset is
    // reported while the data loads.
    engine::ScopedLogCapture log;
    LegalTextData& data = LegalTextData::instance();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Tessal/LocalizationManager/Legal/missing"));
    EXPECT_EQ(data.currentLanguage()->id, "german");
}

TEST_F(LegalTextDataTest, SyncingFollowsTheKeyListAndKeepsTexts) {
    resources.Write(std::string(kFolder) + "TermKeys.json", R"({"keys": ["A", "B"]})");
    resources.Write(std::string(kFolder) + "english.json",
                    R"({"_localeId": "en-US", "terms": [{"key": "B", "value": "bee"}, {"key": "X", "value": "ex"}]})");
    resources.Write(std::string(kFolder) + "german.json",
                    R"({"_localeId": "de-DE", "terms": [{"key": "A", "value": "ah"}]})");
    WriteData("english", {"german"});
    LegalTextData& data = LegalTextData::instance();
    data.SyncLanguageKeys();
    auto termsOf = [](const LegalLanguage& language) {
        std::vector<std::string> texts;
        for (const auto& term : language.terms)
            texts.push_back(term.key + "=" + term.value);
        return texts;
    };
    // The key list decides both content and order: A is added with an empty text, B keeps "bee",
    // and X is dropped because the list does not name it.
    EXPECT_EQ(termsOf(*data._fallbackLanguage), (std::vector<std::string>{"A=", "B=bee"}));
    EXPECT_EQ(termsOf(*data.legalLanguages[0]), (std::vector<std::string>{"A=ah", "B="}));
    // Gives the fallback a text for A as well, to show that filling leaves German's own "ah" alone
    // and only replaces the empty B.
    data._fallbackLanguage->terms[0].value = "a";
    data.FillEmptyTermsWithFallback();
    EXPECT_EQ(termsOf(*data.legalLanguages[0]), (std::vector<std::string>{"A=ah", "B=bee"}));
}

TEST(LegalLanguage, PastedLocaleCodesAreAddedOnce) {
    LegalLanguage language;
    language.affectedLocales = {"de-DE"};
    // The double space yields no empty code, de-DE is skipped because it is already listed, and
    // "at" is added as written. The paste field is emptied afterwards.
    language._pasteLocaleList = "de-DE  at de-DE";
    language.ImportLocalePaste();
    EXPECT_EQ(language.affectedLocales, (std::vector<std::string>{"de-DE", "at"}));
    EXPECT_EQ(language._pasteLocaleList, "");
}

TEST(LegalLanguage, PastedValuesFillTheTermsInOrder) {
    struct Case {
        const char* paste;
        std::vector<std::string> values;
        bool accepted;
    };
    // Empty and blank lines are skipped, the carriage return is cut off, and lines beyond the last
    // term are ignored. Two values for three terms are refused as a whole: no term is filled, the
    // paste stays in its field and one error is logged.
    const Case cases[] = {
        {"one\n\n  \ntwo\r\nthree\nextra", {"one", "two", "three"}, true},
        {"one\ntwo", {"", "", ""}, false},
    };
    for (const Case& c : cases) {
        LegalLanguage language;
        language.terms = {{"A", ""}, {"B", ""}, {"C", ""}};
        language._pasteTermValues = c.paste;
        engine::ScopedLogCapture log;
        language.ImportValuePaste();
        std::vector<std::string> values;
        for (const auto& term : language.terms)
            values.push_back(term.value);
        EXPECT_EQ(values, c.values) << c.paste;
        EXPECT_EQ(language._pasteTermValues.empty(), c.accepted) << c.paste;
        EXPECT_EQ(log->Count(engine::LogType::Error), c.accepted ? 0u : 1u) << c.paste;
    }
}

} // namespace
