/*
 * Answers text lookups by key from two maps, one for the current and one for the default language.
 * Init builds the language records and loads the default map; until SetLanguage has run, the
 * current map is an empty one and finds no key. A UI refresh goes through OnRefresh to
 * DetermineBestLanguage and on to SetLanguage, which swaps in the map that LoadLanguageMap and
 * DeserializeObject produce and then tells the listeners. All of this works on one unlocked State
 * and the public statics of the class.
 */
#include "localization/Strings.h"

#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "localization/LegalTextData.h"
#include "localization/StringID.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/records/Globals.h"
#include "storage/Exceptions.h"
#include "storage/Value.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/serialization/ConversionHelper.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

#include <algorithm>
#include <exception>
#include <map>

using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::LocalizationManager::LegalTextData;
using Tessal::Common::LocalizationManager::Locale;
using Tessal::Common::LocalizationManager::LocaleData;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Serialization::TessalSerializer;
using Tessal::Common::Utility::JsonSerializerExtensions;

namespace {

// Both maps and `language` start non-null, so lookups dereference them without a check even before
// Init. Only `defaultLanguage` may be null, which means that no supported locale equalled the
// default one. A new field needs a start value that holds before Init, because ResetForTests
// assigns a fresh State.
struct State {
    std::shared_ptr<Strings::TextMap> currentLanguageMap = std::make_shared<Strings::TextMap>();
    std::shared_ptr<Strings::TextMap> defaultLanguageMap = std::make_shared<Strings::TextMap>();
    Strings::Language language = std::make_shared<const Strings::StringsLanguage>();
    Strings::Language defaultLanguage;
    bool hasInited = false;
    engine::Connection onRefresh;
};

// Built at the first call, so it can be used whatever the order in which other statics are
// initialized.
State& S() {
    static State state;
    return state;
}

TessalSerializer& JsonConverter() {
    static TessalSerializer serializer = [] {
        TessalSerializer s;
        s.serializerFormat = Tessal::Common::Serialization::TessalSerializerFormat::Json;
        // Also applies where DeserializeObject turns a nested value back into text, since reading
        // and writing share this serializer.
        s.indent = true;
        // Keys are compared exactly: "OK" and "ok" are two keys.
        s.ignoreCase = false;
        return s;
    }();
    return serializer;
}

void LogError(const std::string& message) {
    SDebug::LogError("[Strings] " + message);
}

// Characters as the texts count them (UTF-16 units).
size_t CharacterCount(std::string_view text) {
    // "é" is two bytes in UTF-8 but counts as one; an emoji of four bytes counts as two.
    return engine::Utf8::Utf16Length(text);
}

// Texts of letters x by length; map nodes never move, so views into them stay valid.
std::string_view Gibberish(size_t length) {
    static std::map<size_t, std::string> texts;
    // A string is filled only when its length is first asked for and not changed afterwards, so
    // views handed out earlier keep their text.
    auto [entry, added] = texts.try_emplace(length);
    if (added) entry->second.assign(length, 'x');
    return entry->second;
}

} // namespace

// Only the first call has an effect; a later one returns at once, even with other locale data.
void Strings::Init(const LocaleData& data) {
    State& s = S();
    if (s.hasInited) return;
    s.hasInited = true;
    languages.clear();
    languages.reserve(data.supportedLocales.size());
    std::optional<Locale> defaultLocale = data.defaultLocale();
    for (const Locale& locale : data.supportedLocales) {
        // A locale whose combined code is "de" gets the path
        // "Tessal/LocalizationManager/text/de_locale". Nothing is read here, so a missing resource
        // shows up only when the language is loaded.
        auto lang = std::make_shared<const StringsLanguage>(
            StringsLanguage{locale, std::string(RESOURCE_FOLDER_PATH) + "/" + locale.combined + LOCALE_FILE_ENDING});
        languages.push_back(lang);
        // The default language is the same object as its entry in `languages`; SetLanguage and
        // LoadLanguageMap recognise it by pointer. If the default locale occurs twice, the first
        // entry wins.
        if (!s.defaultLanguage && defaultLocale && locale == *defaultLocale) s.defaultLanguage = lang;
    }
    // The load has to be forced: `defaultLanguage` is already set, so without it LoadLanguageMap
    // would hand back the still empty default map.
    if (s.defaultLanguage) s.defaultLanguageMap = LoadLanguageMap(s.defaultLanguage, true);
    s.onRefresh = AppRefresh::refresh.Subscribe([](RefreshType type) { OnRefresh(type); });
    // The foundation's time texts ask for their unit texts here from now on (main thread, like every lookup).
    Tessal::Common::Extensions::MiscExtensions::SetLocalizedTextLookup([](std::string_view key) {
        // The text is copied because the view points into a map that the next language change may
        // free. An empty key and a missing key both become the empty string here.
        std::optional<std::string_view> text = Get(key);
        return text ? std::string(*text) : std::string();
    });
}

// The view points into `map` or, in gibberish mode, into the table of x texts: "Hello" then reads
// "xxxxx". A missing key stays empty in that mode too, so it still stands out in a layout test.
std::optional<std::string_view> Strings::GetFromMap(std::string_view key, const TextMap& map) {
    if (key.empty()) return std::nullopt;
    auto found = map.find(key);
    if (found == map.end()) return std::string_view();
    if (gibberish) return Gibberish(CharacterCount(found->second));
    return std::string_view(found->second);
}

std::optional<std::string_view> Strings::Get(std::string_view key) {
    return GetFromMap(key, *S().currentLanguageMap);
}

std::optional<std::string_view> Strings::GetDefault(std::string_view key) {
    return GetFromMap(key, *S().defaultLanguageMap);
}

// Tells a key with an empty text from a missing one, which Get answers alike. Between Init and the
// first SetLanguage it is false for every key, as the current map is still empty.
bool Strings::IsMapped(std::string_view keyString) {
    return S().hasInited && S().currentLanguageMap->find(keyString) != S().currentLanguageMap->end();
}

const Strings::Language& Strings::language() {
    return S().language;
}

const Strings::Language& Strings::defaultLanguage() {
    return S().defaultLanguage;
}

// Only the locale of `value` counts; the record that becomes current is the one from `languages`,
// which keeps the pointer comparisons valid. A null value, one without a locale or an unsupported
// one leads to the default language.
void Strings::SetLanguage(const Language& value) {
    State& s = S();
    Language candidate;
    if (value && value->locale) {
        auto found = std::find_if(languages.begin(), languages.end(),
                                  [&](const Language& lang) { return lang->locale == value->locale; });
        if (found != languages.end()) candidate = *found;
    }
    if (!candidate) candidate = s.defaultLanguage;
    // The blank record of a fresh State is not in `languages`, so the first choice always gets
    // past this line. Without any candidate there is no early return: the blank map is rebuilt and
    // the listeners are told on each call.
    if (candidate && candidate == s.language) return;

    if (candidate) {
        // Replacing the pointer frees the former map unless it is the default one, and with it the
        // strings that earlier views point into.
        s.currentLanguageMap = LoadLanguageMap(candidate, false);
        s.language = candidate;
    } else {
        LogError("No language found");
        auto blank = std::make_shared<TextMap>();
        // With these entries IsMapped holds for the known keys once Init has run, although each
        // text is empty.
        for (std::string_view key : StringID::entries)
            blank->emplace(key, std::string());
        s.currentLanguageMap = std::move(blank);
        // A record without a locale instead of null: cultureInfo and AddLocaleSuffix dereference
        // the language and test only its locale.
        s.language = std::make_shared<const StringsLanguage>();
    }
    languageChanged.Invoke();
}

Strings::Language Strings::DetermineBestLanguage() {
    std::string localeString = PreferencesSave::language();
    if (localeString.empty()) localeString = DeviceUtility::GetUnfilteredLocale();
    if (Globals::DEBUG_FORCE_SPECIFIC_LOCALE) localeString = "pt-BR";

    std::optional<Locale> parsed;
    // An unreadable locale code ends in the default language, which may be null; SetLanguage
    // accepts that.
    if (!Locale::TryParse(std::string_view(localeString), parsed)) return S().defaultLanguage;
    // Among several matches the earliest in `languages` wins, so the order of the supported
    // locales matters.
    auto first = [](auto matches) -> Language {
        auto found = std::find_if(languages.begin(), languages.end(), matches);
        return found == languages.end() ? nullptr : *found;
    };
    // The lambdas below dereference each language's locale unchecked; they rely on Init giving
    // every record one.
    if (Language exact = first([&](const Language& lang) { return lang->locale == parsed; })) return exact;

    Language best = S().defaultLanguage;
    if (Language languageOnly = first([&](const Language& lang) {
            return lang->locale->language == parsed->language &&
                   lang->locale->localeType == Locale::LocaleType::Language;
        }))
        best = languageOnly;
    // Runs last and overwrites the language-only match, so it outranks it. With "es" and an
    // "es-AR" that lists MX as an extra region, "es-MX" has no exact match, finds "es" first and
    // ends with "es-AR".
    if (Language extraRegion = first([&](const Language& lang) {
            const auto& regions = lang->locale->extraRegions;
            return lang->locale->language == parsed->language &&
                   std::find(regions.begin(), regions.end(), parsed->region) != regions.end();
        }))
        best = extraRegion;
    return best;
}

// Refreshes without the UI flag leave the language alone. With it, SetLanguage still returns early
// when the choice is unchanged, so an ordinary redraw loads no map and raises no event.
void Strings::OnRefresh(RefreshType refreshType) {
    if (!AppRefresh::HasFlag(refreshType, RefreshType::UI)) return;
    // The same choice as at start-up: an empty preference means the device's locale.
    SetLanguage(DetermineBestLanguage());
}

CultureInfo Strings::cultureInfo() {
    const Language& current = S().language;
    if (!current->locale) return CultureInfo::InvariantCulture();
    try {
        // Throws for a code that lacks the language-script-region form or whose language is not in
        // its table. The result is not kept, so each call parses the code again and logs the error
        // again.
        return CultureInfo::GetCultureInfo(current->locale->combined);
    } catch (const Tessal::Common::Utility::ArgumentException& e) {
        LogError(std::string("no culture for the current language: ") + e.what());
        return CultureInfo::InvariantCulture();
    }
}

std::string Strings::GetLegal(std::string_view key) {
    return LegalTextData::instance().GetLegalText(key);
}

CultureInfo Strings::GetLegalCultureInfo() {
    return LegalTextData::instance().GetLegalCulture();
}

std::string Strings::AddLocaleSuffix(std::string_view key) {
    const Language& current = S().language;
    // The default language is recognised by pointer, and its values live under the bare key, as
    // they do when no language is set.
    if (!current->locale || current == S().defaultLanguage) return std::string(key);
    const Locale& locale = *current->locale;
    switch (locale.localeType) {
    case Locale::LocaleType::Language:
        return std::string(key) + "_" + locale.language;
    case Locale::LocaleType::LanguageAndRegion:
        // Only the region is lowered, the language goes in as stored: "news" for language "pt" and
        // region "BR" becomes "news_ptbr".
        return std::string(key) + "_" + locale.language + StringExtensions::ToLowerInvariant(locale.region);
    }
    // Reached only when `localeType` holds a value outside the two cases.
    LogError("Unhandled localeType: " + std::to_string(static_cast<int32_t>(locale.localeType)));
    return std::string(key);
}

// Asks once, under the suffixed key; there is no second try here with the bare key before
// `defaultValue` applies.
std::string Strings::GetLocalizedOnlineSettings(std::string_view key, std::string_view defaultValue) {
    return OnlineSettingsLookup::GetValue(AddLocaleSuffix(key), defaultValue);
}

bool Strings::HasLocalizedOnlineSettings(std::string_view key) {
    return OnlineSettingsLookup::HasValue(AddLocaleSuffix(key));
}

bool Strings::TryGetLocalizedOnlineSettings(std::string_view key, std::string& valueString) {
    return OnlineSettingsLookup::TryGetValue(AddLocaleSuffix(key), valueString);
}

// Never returns null: a missing or unreadable resource is logged and gives an empty map, so the
// maps in State stay dereferenceable. `lang` itself must not be null.
std::shared_ptr<Strings::TextMap> Strings::LoadLanguageMap(const Language& lang, bool forceLoad) {
    if (!forceLoad && lang == S().defaultLanguage) return S().defaultLanguageMap;
    std::optional<std::string> text = engine::Resources::LoadText(lang->resourcesPath);
    if (!text) {
        LogError("no text resource at \"" + lang->resourcesPath + "\": the language has no texts");
        return std::make_shared<TextMap>();
    }
    std::shared_ptr<TextMap> map = DeserializeObject(*text);
    if (!map) {
        LogError("\"" + lang->resourcesPath + "\" could not be read: the language has no texts");
        return std::make_shared<TextMap>();
    }
    // Such a key shows as the empty text: worth a line when a language is loaded.
    if (lang != S().defaultLanguage) {
        // Counts one way only: keys that this language has and the default lacks are not reported.
        size_t lacking = 0;
        for (const auto& [key, value] : *S().defaultLanguageMap)
            if (!map->contains(key)) ++lacking;
        if (lacking > 0)
            SDebug::LogWarning("[Strings] " + (lang->locale ? lang->locale->combined : lang->resourcesPath) +
                               " lacks " + std::to_string(lacking) + " of the default language's " +
                               std::to_string(S().defaultLanguageMap->size()) + " texts");
    }
    return map;
}

// Parses into a generic value first and converts member by member, so one odd member does not cost
// the whole map. From {"a":"x","b":3,"c":null} come "a" and "b" with their texts, while "c" is
// dropped with an error.
std::shared_ptr<Strings::TextMap> Strings::DeserializeObject(std::string_view s) {
    storage::Value parsed;
    try {
        parsed = JsonSerializerExtensions::FromJson<storage::Value>(JsonConverter(), s);
    } catch (const std::exception& e) {
        LogError(std::string("the text is not valid JSON: ") + e.what());
        return nullptr;
    }
    if (parsed.IsNull()) {
        LogError("Deserialized JSon is null.");
        return nullptr;
    }
    const std::shared_ptr<storage::ValueDict>& members = parsed.AsDict();
    if (!members) {
        LogError("the text is not a JSON object of texts");
        return nullptr;
    }
    auto map = std::make_shared<TextMap>();
    map->reserve(members->size());
    using Tessal::Common::Serialization::Parsing::ConversionHelper;
    using Tessal::Common::Serialization::Parsing::ValueRef;
    for (const auto& [key, value] : *members) {
        // A key left out counts as missing: IsMapped is false for it, whereas an empty string
        // would have made it mapped.
        if (value.IsNull()) {
            LogError("the text of \"" + key + "\" is null; the key is left out");
            continue;
        }
        // Tried in order: a string as it is, then a scalar's text, and for what is left, such as a
        // nested object, its JSON.
        std::string text;
        if (const std::string* plain = value.AsString())
            text = *plain;
        else if (std::optional<std::string> scalar = ConversionHelper::ValueAsString(ValueRef::Of(value)))
            text = std::move(*scalar);
        else
            text = JsonSerializerExtensions::ToJson(JsonConverter(), ValueRef::Of(value));
        (*map)[key] = std::move(text);
    }
    return map;
}

std::string Strings::SerializeObject(const TextMap& data) {
    // Sorted, so the same map always gives the same text.
    std::map<std::string, std::string> sorted(data.begin(), data.end());
    return JsonSerializerExtensions::ToJson(JsonConverter(), sorted);
}

void Strings::ResetForTests() {
    // Has to come before the state is replaced, since `hasInited` tells whether Init installed the
    // lookup.
    if (S().hasInited) Tessal::Common::Extensions::MiscExtensions::SetLocalizedTextLookup(nullptr);
    // Clears `hasInited` as well, so that Init can run again, and releases both maps; views taken
    // earlier end here.
    S() = State{};
    languages.clear();
    gibberish = false;
}
