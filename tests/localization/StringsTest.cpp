/*
 * Checks how Strings picks a language and serves its texts, using small locale files written for
 * each test. The usual path is a saved preference or a device culture, then Init with the locale
 * list, DetermineBestLanguage, and SetLanguage, which puts the table in place that Get reads. All
 * of this is static state shared by the whole process, so the fixture resets it before and after
 * each test. Other tests follow the language into the change event, the refresh signal, online
 * settings, cultures and legal texts.
 */
#include "localization/Strings.h"

#include "LocalizationFixture.h"
#include "foundation/extensions/MiscExtensions.h"
#include "localization/LegalTextData.h"
#include "localization/LocaleData.h"
#include "localization/StringID.h"
#include "localization/StringsLookup.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "platform/CultureInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/records/Globals.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/PreferencesSave.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Tessal::Common::LocalizationManager::LegalTextData;
using Tessal::Common::LocalizationManager::Locale;
using Tessal::Common::LocalizationManager::LocaleData;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// One row of a language choice: the saved preference, the device's culture, and the combined code
// of the supported entry that should win.
struct BestLanguageCase {
    const char* preference;
    const char* device;
    const char* chosen;
};

class StringsTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        Strings::ResetForTests();
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
        // The order counts: tests expect en at index 0, as the default, and pt-BR at index 2. The
        // last argument of the Brazilian entry lists PT as a further region it serves.
        WriteLocales(Entry("en", "", "English") + "," + Entry("de", "", "Deutsch") + "," +
                     Entry("pt", "BR", "Português (Brasil)", true, "\"PT\""));
        // The gaps are deliberate: de lacks ONLY_ENGLISH, and pt-BR lacks both that and GREETING.
        // The tests on fallback and on the count of lacking texts depend on them.
        WriteText("en", R"({"OK": "OK", "CANCEL": "Cancel", "ONLY_ENGLISH": "Only here", "GREETING": "Hello!"})");
        WriteText("de", R"({"OK": "OK", "CANCEL": "Abbrechen", "GREETING": "Grüße"})");
        WriteText("pt-BR", R"({"OK": "OK", "CANCEL": "Cancelar"})");
    }
    void TearDown() override {
        Strings::ResetForTests();
        DeviceUtility::ResetForTests();
        LegalTextData::ResetForTests();
        // The developer switch and the current culture belong to the process and not to the
        // fixture, so a value left behind would steer the language choice of later tests.
        Globals::DEBUG_FORCE_SPECIFIC_LOCALE = false;
        CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
        LocalizationFixture::TearDown();
    }
    void WriteText(const std::string& code, const std::string& json) {
        resources.Write("Tessal/LocalizationManager/text/" + code + "_locale.json", json);
    }
    static void Device(const char* culture) { CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(culture)); }
    // Builds a separate object with only a locale and no resource path. Passing it to SetLanguage
    // shows that the supported entry is found by locale and not by pointer.
    static Strings::Language LanguageOf(const char* code) {
        return std::make_shared<const Strings::StringsLanguage>(Strings::StringsLanguage{Locale::Parse(code), ""});
    }
    static std::string Code(const Strings::Language& language) {
        return language && language->locale ? language->locale->combined : "<none>";
    }
    // Keeps a lookup without a value, shown as "<null>", apart from one that found an empty text.
    // The result is a copy, so it can outlive a change of language.
    static std::string Text(std::string_view key) {
        std::optional<std::string_view> text = Strings::Get(key);
        return text ? std::string(*text) : "<null>";
    }
    // Calls Init once and then only changes the inputs from row to row. A test with its own locale
    // list must write it before calling this, because a later Init has no effect.
    static void ExpectBestLanguages(const std::vector<BestLanguageCase>& cases) {
        Strings::Init(LocaleData::instance());
        for (const BestLanguageCase& c : cases) {
            PreferencesSave::SetLanguage(c.preference);
            // The device is set even where the preference decides, so that such a row also proves
            // the device was ignored.
            CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(c.device));
            EXPECT_EQ(Code(Strings::DetermineBestLanguage()), c.chosen)
                << "preference '" << c.preference << "', device " << c.device;
        }
    }
    // The choice is made here, so the preference or device culture has to be set before the call.
    void Start() {
        Strings::Init(LocaleData::instance());
        Strings::SetLanguage(Strings::DetermineBestLanguage());
    }
};

TEST_F(StringsTest, BeforeInitEveryKeyIsEmptyAndNothingIsMapped) {
    EXPECT_EQ(Text(""), "<null>");
    EXPECT_EQ(Text(std::string_view()), "<null>");
    EXPECT_EQ(Text("OK"), "");
    EXPECT_EQ(Strings::GetDefault("OK"), std::optional<std::string_view>(""));
    EXPECT_FALSE(Strings::IsMapped("OK"));
    // Before Init the current language is an object without a locale and can be dereferenced,
    // whereas the default language is a null pointer.
    EXPECT_FALSE(Strings::language()->locale.has_value());
    EXPECT_EQ(Strings::defaultLanguage(), nullptr);
}

TEST_F(StringsTest, LookupGivesTheCurrentTextsWithoutFallingBackToTheDefault) {
    PreferencesSave::SetLanguage("de");
    Start();
    struct Case {
        const char* key;
        const char* text;
        const char* defaultText;
    };
    // Under German, ONLY_ENGLISH is blank although GetDefault finds "Only here", so a caller that
    // wants the English text must ask for it. Keys are case-sensitive: "cancel" finds nothing.
    const Case cases[] = {
        {"CANCEL", "Abbrechen", "Cancel"}, {"ONLY_ENGLISH", "", "Only here"}, {"NOT_A_KEY", "", ""}, {"cancel", "", ""},
        {"", "<null>", "<null>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.key), c.text) << c.key;
        std::optional<std::string_view> byDefault = Strings::GetDefault(c.key);
        EXPECT_EQ(byDefault ? std::string(*byDefault) : "<null>", c.defaultText) << c.key;
    }
    EXPECT_TRUE(Strings::IsMapped("CANCEL"));
    EXPECT_FALSE(Strings::IsMapped("ONLY_ENGLISH"));
}

// What the catalogues and the save's migration read once the lookup is installed:
// the current language's texts, and no default-language fallback.
TEST_F(StringsTest, TheInstalledLookupGivesTheCataloguesAndTheSaveTheCurrentTable) {
    PreferencesSave::SetLanguage("de");
    Start();
    // The lookup is a local object whose address is handed to two holders, so both are told to
    // remove it before the test ends.
    StringsLookup lookup;
    CatalogueText::Install(&lookup);
    SaveTextKeys::Install(&lookup);
    struct Case {
        const char* key;
        const char* text;
        bool mapped;
    };
    const Case cases[] = {
        {"CANCEL", "Abbrechen", true},
        {"ONLY_ENGLISH", "", false},
        {"NOT_A_KEY", "", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CatalogueText::Get(c.key), c.text) << c.key;
        EXPECT_EQ(SaveTextKeys::IsMapped(c.key), c.mapped) << c.key;
    }
    // The language changes without a new Install, which shows that the lookup reads the current
    // table on each call and keeps no copy.
    PreferencesSave::SetLanguage("en");
    Strings::SetLanguage(Strings::DetermineBestLanguage());
    EXPECT_EQ(CatalogueText::Get("ONLY_ENGLISH"), "Only here") << "the language in use, not the one at install";
    CatalogueText::Remove(&lookup);
    SaveTextKeys::Remove(&lookup);
}

TEST_F(StringsTest, GibberishReplacesFoundTextsCharacterForCharacter) {
    PreferencesSave::SetLanguage("de");
    Start();
    // The flag is raised after the German table was loaded and still takes effect, so the
    // replacement happens at lookup and not at loading.
    Strings::gibberish = true;
    // Characters are counted, not bytes: in UTF-8 this word takes seven bytes, because ü and ß
    // need two each.
    EXPECT_EQ(Text("GREETING"), "xxxxx") << "Grüße has five characters";
    EXPECT_EQ(Text("CANCEL"), "xxxxxxxxx");
    // A text that is not found stays empty, so a missing key can still be told from a replaced
    // text.
    EXPECT_EQ(Text("ONLY_ENGLISH"), "");
    PreferencesSave::SetLanguage("en");
    Strings::SetLanguage(Strings::DetermineBestLanguage());
    EXPECT_EQ(Text("GREETING"), "xxxxxx");
}

TEST_F(StringsTest, InitRunsOnce) {
    Strings::Init(LocaleData::instance());
    ASSERT_EQ(Strings::languages.size(), 3u);
    Strings::Language first = Strings::languages[0];
    // The copy loses its last locale, so a second Init that took effect would leave two languages
    // instead of three.
    LocaleData other = LocaleData::instance();
    other.supportedLocales.pop_back();
    Strings::Init(other);
    EXPECT_EQ(Strings::languages.size(), 3u);
    // Compares pointers: the entries must be the same objects, not equal ones built again.
    EXPECT_EQ(Strings::languages[0], first);
    EXPECT_EQ(Strings::defaultLanguage(), first);
    // The path has no file extension, although the file on disk ends in .json.
    EXPECT_EQ(Strings::languages[2]->resourcesPath, "Tessal/LocalizationManager/text/pt-BR_locale");
    EXPECT_FALSE(Strings::language()->locale.has_value()) << "Init chooses no language";
}

TEST_F(StringsTest, TheSetterPicksTheSupportedEntryAndRaisesOncePerChange) {
    Strings::Init(LocaleData::instance());
    std::vector<std::string> seen;
    // The handler looks up a text while the event is being raised, so it records whether the new
    // table is already in place at that moment.
    engine::Connection listening = Strings::languageChanged.Subscribe([&] { seen.push_back(Text("CANCEL")); });
    struct Case {
        Strings::Language value;
        const char* chosen;
        bool raised;
    };
    // The rows run in sequence and each starts from the language the last one left. "DE" selects
    // de and raises; "de" then changes nothing and is silent. A null value or the unsupported
    // fr-FR gives the default, and "pt_br" shows that case and separator do not matter.
    const Case cases[] = {
        {LanguageOf("DE"), "de", true},       {LanguageOf("de"), "de", false},   {nullptr, "en", true},
        {LanguageOf("pt_br"), "pt-BR", true}, {LanguageOf("fr-FR"), "en", true}, {LanguageOf("en"), "en", false},
    };
    for (const Case& c : cases) {
        seen.clear();
        Strings::SetLanguage(c.value);
        EXPECT_EQ(Code(Strings::language()), c.chosen) << Code(c.value);
        EXPECT_EQ(seen.size(), c.raised ? 1u : 0u) << Code(c.value);
        // The current language must be one of the supported entries, which carry the resource
        // path, and never the object passed in.
        EXPECT_TRUE(std::find(Strings::languages.begin(), Strings::languages.end(), Strings::language()) !=
                    Strings::languages.end());
    }
    // The loop ends on en with nothing recorded, so this change is the only one in the list.
    Strings::SetLanguage(LanguageOf("pt-BR"));
    EXPECT_EQ(seen.back(), "Cancelar") << "handlers see the new texts";
}

TEST_F(StringsTest, BestLanguagePrefersExactThenExtraRegionThenLanguageOnlyThenDefault) {
    WriteLocales(Entry("en", "", "English") + "," + Entry("es", "", "Español") + "," +
                 Entry("es", "MX", "Español (México)", true, "\"AR\""));
    // es-AR has no entry of its own, but es-MX lists AR as a further region and wins over plain
    // es. es-ES matches neither the exact nor the further region and takes plain es. No entry
    // shares a language with fr-FR, so it gets the default.
    ExpectBestLanguages({
        {"", "es-AR", "es-MX"},
        {"", "es-ES", "es"},
        {"", "es-MX", "es-MX"},
        {"", "es", "es"},
        {"", "fr-FR", "en"},
        {"", "", "en"}, // the invariant culture reports en-US
        {"es_ar", "de-DE", "es-MX"},
        {"es", "es-MX", "es"}, // the preference rules over the device
    });
}

TEST_F(StringsTest, BestLanguageOfARegionWithoutALanguageOnlyEntry) {
    WriteLocales(Entry("en", "", "English") + "," + Entry("pt", "BR", "Português", true, "\"PT\""));
    // A request for bare pt does not settle for the regional pt-BR entry and gets the default,
    // while pt-PT reaches that entry through its listed region.
    ExpectBestLanguages({
        {"pt_PT", "en-US", "pt-BR"},
        {"", "pt-PT", "pt-BR"},
        {"pt", "de-DE", "en"},
        {"", "pt", "en"},
    });
}

TEST_F(StringsTest, AnUnreadablePreferenceGivesTheDefaultWithoutAskingTheDevice) {
    // zh-Hant-TW has three parts and -DE has no language, so neither can be read. They give en
    // although the device is German: a bad preference still counts as a preference, and only an
    // empty one hands the choice to the device.
    ExpectBestLanguages({
        {"zh-Hant-TW", "de-DE", "en"},
        {"-DE", "de-DE", "en"},
        {"de", "pt-BR", "de"},
        {"", "de-DE", "de"}, // the language-only entry serves every region
        {"", "de", "de"},
    });
}

TEST_F(StringsTest, TheDeveloperSwitchForcesBrazilianPortuguese) {
    Globals::DEBUG_FORCE_SPECIFIC_LOCALE = true;
    // Preference and device agree on German here, so nothing but the switch can lead to pt-BR.
    ExpectBestLanguages({{"de", "de", "pt-BR"}});
}

TEST_F(StringsTest, AUIRefreshChoosesAgainAsAtStartUp) {
    Device("de");
    Start();
    ASSERT_EQ(Code(Strings::language()), "de");
    // Moves away from the device's language without saving a preference, so that a refresh that
    // chooses again has a visible effect.
    Strings::SetLanguage(LanguageOf("en"));
    AppRefresh::refresh.Invoke(RefreshType::Data);
    EXPECT_EQ(Code(Strings::language()), "en") << "only the UI flag acts";
    AppRefresh::refresh.Invoke(RefreshType::UI);
    EXPECT_EQ(Code(Strings::language()), "de") << "an empty preference means the device's locale";
    PreferencesSave::SetLanguage("pt-BR");
    SaveManager::Save(); // a Data refresh reloads the records from their files
    // Combines two flags, so the handler has to test for the UI bit and not for equality with it.
    AppRefresh::refresh.Invoke(RefreshType::UI | RefreshType::Data);
    EXPECT_EQ(Code(Strings::language()), "pt-BR");
    EXPECT_EQ(Text("CANCEL"), "Cancelar");
}

// Stands in for the online settings: it answers from values and notes in asked each key it is
// queried for, in order and with repeats. A key is noted before it is looked up, so queries that
// miss are recorded too.
class RecordingOnlineSettings : public IOnlineSettingsLookup {
public:
    std::string GetValue(std::string_view key, std::string_view defaultValue) override {
        asked.emplace_back(key);
        auto found = values.find(std::string(key));
        return found == values.end() ? std::string(defaultValue) : found->second;
    }
    bool HasValue(std::string_view key) override {
        asked.emplace_back(key);
        return values.contains(std::string(key));
    }
    bool TryGetValue(std::string_view key, std::string& valueString) override {
        asked.emplace_back(key);
        auto found = values.find(std::string(key));
        // A miss leaves the caller's string as it was.
        if (found == values.end()) return false;
        valueString = found->second;
        return true;
    }
    std::map<std::string, std::string> values;
    std::vector<std::string> asked;
};

TEST_F(StringsTest, LocalizedOnlineSettingsCarryTheLanguageSuffix) {
    EXPECT_EQ(Strings::GetLocalizedOnlineSettings("event_popup_title_first", "fallback"), "fallback")
        << "without online settings every key is missing";
    RecordingOnlineSettings settings;
    settings.values = {{"event_popup_title_first_de", "Titel"}, {"event_popup_title_first", "Title"}};
    // The settings object is a local, so it is installed for this test only and removed again
    // further down.
    OnlineSettingsLookup::Install(&settings);
    struct Case {
        const char* language;
        const char* key;
    };
    Strings::Init(LocaleData::instance());
    EXPECT_FALSE(Strings::HasLocalizedOnlineSettings("x"));
    // The suffix is the language code in lower case without its hyphen, so pt-BR becomes _ptbr.
    // English, the default language, uses the plain key.
    const Case cases[] = {{"de", "event_popup_title_first_de"},
                          {"pt-BR", "event_popup_title_first_ptbr"},
                          {"en", "event_popup_title_first"}};
    for (const Case& c : cases) {
        Strings::SetLanguage(LanguageOf(c.language));
        settings.asked.clear();
        std::string value;
        Strings::GetLocalizedOnlineSettings("event_popup_title_first", "default");
        Strings::HasLocalizedOnlineSettings("event_popup_title_first");
        Strings::TryGetLocalizedOnlineSettings("event_popup_title_first", value);
        // Three calls must give exactly three queries with the suffixed key. A second try with the
        // plain key after a miss would make the list longer.
        EXPECT_EQ(settings.asked, std::vector<std::string>(3, c.key)) << c.language;
    }
    Strings::SetLanguage(LanguageOf("de"));
    std::string value;
    EXPECT_TRUE(Strings::TryGetLocalizedOnlineSettings("event_popup_title_first", value));
    EXPECT_EQ(value, "Titel");
    // No German value exists for this key, so the caller's default comes back.
    EXPECT_EQ(Strings::GetLocalizedOnlineSettings("event_popup_description_first", "from Get"), "from Get");
    OnlineSettingsLookup::Remove(OnlineSettingsLookup::instance());
    EXPECT_FALSE(Strings::TryGetLocalizedOnlineSettings("event_popup_title_first", value));
}

TEST_F(StringsTest, TheDefaultMapStaysLoadedAndOtherMapsAreReadEachTime) {
    Strings::Init(LocaleData::instance());
    Strings::SetLanguage(LanguageOf("de"));
    std::filesystem::remove(resources / "Tessal/LocalizationManager/text/en_locale.json");
    std::filesystem::remove(resources / "Tessal/LocalizationManager/text/de_locale.json");
    // Deleting the files is not enough while loaded resources may still be held. After unloading,
    // any further read has to fail, which shows which switches read a file.
    engine::Resources::UnloadAll();
    engine::ScopedLogCapture log;
    Strings::SetLanguage(LanguageOf("en"));
    EXPECT_EQ(Text("CANCEL"), "Cancel");
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u) << "switching to the default reads no resource";
    // Unlike the default's table, the German one is not kept once another language is chosen.
    // Coming back reads the file again, finds none, and leaves blank texts and an error.
    Strings::SetLanguage(LanguageOf("de"));
    EXPECT_EQ(Text("CANCEL"), "");
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "no text resource at \"Tessal/LocalizationManager/text/de_locale\""));
}

TEST_F(StringsTest, LoadingALanguageTellsHowManyDefaultTextsItLacks) {
    Strings::Init(LocaleData::instance());
    struct Case {
        const char* code;
        const char* warning; // nullptr: none
    };
    // The default has four texts. German has three of them and Brazilian Portuguese two, which
    // gives the counts 1 and 2. The default is not measured against itself.
    const Case cases[] = {
        {"de", "[Strings] de lacks 1 of the default language's 4 texts"},
        {"pt-BR", "[Strings] pt-BR lacks 2 of the default language's 4 texts"},
        {"en", nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps an earlier warning out of the count.
        engine::ScopedLogCapture log;
        Strings::SetLanguage(LanguageOf(c.code));
        ASSERT_EQ(Code(Strings::language()), c.code);
        EXPECT_EQ(log->Count(engine::LogType::Warning), c.warning ? 1u : 0u) << c.code;
        if (c.warning) {
            EXPECT_TRUE(log->Contains(engine::LogType::Warning, c.warning)) << c.code;
        }
    }
}

TEST_F(StringsTest, TextResourcesThatDoNotReadGiveAnEmptyMapWithAnError) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"CANCEL": "Abbrechen", )", "not valid JSON"},
        {"null", "Deserialized JSon is null."},
        {R"(["CANCEL"])", "not a JSON object"},
        {"", "Deserialized JSon is null."},
    };
    Strings::Init(LocaleData::instance());
    for (const Case& c : cases) {
        // Setting the language already in use does nothing, so each row first leaves German.
        // Otherwise only the first row would read its file.
        Strings::SetLanguage(LanguageOf("en"));
        WriteText("de", c.json);
        engine::Resources::UnloadAll();
        engine::ScopedLogCapture log;
        Strings::SetLanguage(LanguageOf("de"));
        // An unreadable file does not undo the switch: German becomes current with an empty table,
        // and the error is only logged.
        EXPECT_EQ(Code(Strings::language()), "de") << c.json;
        EXPECT_EQ(Text("CANCEL"), "") << c.json;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error)) << c.json;
    }
}

TEST_F(StringsTest, ResourceValuesBecomeTexts) {
    engine::ScopedLogCapture log;
    // Values that are not strings are turned into text, so 5 becomes "5" and true becomes "True"
    // with a capital. A null value is dropped and logged, and keys that differ only in case stay
    // apart.
    std::shared_ptr<Strings::TextMap> map = Strings::DeserializeObject(
        R"({"TEXT": "Hi {0}", "NUMBER": 5, "FRACTION": 1.5, "FLAG": true, "NOTHING": null, "ok": "lower", "OK": "upper"})");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->at("TEXT"), "Hi {0}");
    EXPECT_EQ(map->at("NUMBER"), "5");
    EXPECT_EQ(map->at("FRACTION"), "1.5");
    EXPECT_EQ(map->at("FLAG"), "True");
    EXPECT_EQ(map->count("NOTHING"), 0u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "\"NOTHING\" is null"));
    EXPECT_EQ(map->at("ok"), "lower");
    EXPECT_EQ(map->at("OK"), "upper");
    // The map holds only texts by now, so the number is written out as the string "5" and reads
    // back equal.
    std::shared_ptr<Strings::TextMap> again = Strings::DeserializeObject(Strings::SerializeObject(*map));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(*again, *map);
}

TEST_F(StringsTest, WithoutAnyLanguageEveryKeyIsBlank) {
    // The flag set to false takes English, the only entry, out of the choice, so no supported
    // language is left.
    WriteLocales(Entry("en", "", "English", false));
    engine::ScopedLogCapture log;
    int changes = 0;
    engine::Connection listening = Strings::languageChanged.Subscribe([&] { ++changes; });
    Start();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[Strings] No language found"));
    // The change is announced once even though no language was found, so listeners still refresh
    // their texts.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Strings::language()->locale.has_value());
    for (std::string_view key : {StringID::OK, StringID::LOADING_PROGRESS_TEXT, StringID::entries.back()}) {
        // The table used in this case holds the declared keys with blank texts, so they count as
        // mapped. That differs from the state before Init, where OK is blank but not mapped.
        EXPECT_TRUE(Strings::IsMapped(key)) << key;
        EXPECT_EQ(Text(key), "") << key;
    }
    EXPECT_EQ(Strings::GetLocalizedOnlineSettings("key", "d"), "d");
    EXPECT_TRUE(Strings::cultureInfo().IsInvariant());
}

TEST_F(StringsTest, TheCultureFollowsTheCurrentLanguage) {
    EXPECT_TRUE(Strings::cultureInfo().IsInvariant());
    PreferencesSave::SetLanguage("pt-BR");
    Start();
    EXPECT_EQ(Strings::cultureInfo().Name(), "pt-BR");
}

TEST_F(StringsTest, TheFoundationsTimeTextsUseTheCurrentLanguage) {
    using Tessal::Common::Extensions::MiscExtensions;
    // Written before Start, which reads the German file. The two texts replace the fixture's
    // German ones.
    WriteText("de", R"({"TIME_SHORTFORM_DAY": "T", "TIME_SHORTFORM_HOURS": "Std"})");
    PreferencesSave::SetLanguage("de");
    Start();
    // The span is 2 days and 5 hours, so each number is joined to its German unit: "2T" and
    // "5Std".
    EXPECT_EQ(MiscExtensions::NicifyTimeString(TimeSpan(2, 5, 0, 0)), "2T 5Std");
    // The reset also takes away the lookup that the time formatting uses, so it falls back to
    // showing the keys themselves.
    Strings::ResetForTests();
    EXPECT_EQ(MiscExtensions::NicifyTimeString(TimeSpan(2, 5, 0, 0)), "2TIME_SHORTFORM_DAY 5TIME_SHORTFORM_HOURS")
        << "without the lookup the keys show";
}

TEST_F(StringsTest, LegalTextsAreForwarded) {
    resources.Write("Tessal/LocalizationManager/Legal/TermKeys.json", R"({"keys": ["ConsentOK"]})");
    resources.Write("Tessal/LocalizationManager/Legal/en-US.json",
                    R"({"_localeId": "en-US", "affectedLocales": ["en-US"],
                        "terms": [{"key": "ConsentOK", "value": "Accept"}]})");
    // The data file points to the other two by path without extension, and all three are written
    // before the first legal lookup. The list of languages is empty, so both answers come from the
    // fallback, and neither needs Strings::Init.
    resources.Write("Tessal/LocalizationManager/LegalTextData.json",
                    R"({"termKeys": "Tessal/LocalizationManager/Legal/TermKeys",
                        "_fallbackLanguage": "Tessal/LocalizationManager/Legal/en-US", "legalLanguages": []})");
    EXPECT_EQ(Strings::GetLegal("ConsentOK"), "Accept");
    EXPECT_EQ(Strings::GetLegalCultureInfo().Name(), "en-US");
}

} // namespace
