#pragma once
#include "engine/loop/Event.h"
#include "localization/LocaleData.h"
#include "platform/CultureInfo.h"
#include "storage/save/AppRefresh.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Every visible text of the game by its localization key, in the current language.
// One language per supported locale, each with a JSON text resource
// ("Tessal/LocalizationManager/text/<code>_locale") of key → text; the default
// language's map stays loaded for the process, another language's map is read when
// it becomes current. A key the current map lacks gives the empty text: there is
// no fallback to the default language.
//
// The language is chosen at start-up from the player's preference or else the
// device locale (DetermineBestLanguage), and chosen again the same way whenever an
// app-wide refresh redraws the UI; `languageChanged` tells views to refresh. Main
// thread only.
class Strings {
public:
    struct StringsLanguage {
        std::optional<Tessal::Common::LocalizationManager::Locale> locale;
        std::string resourcesPath;
    };
    // Languages are compared by locale when chosen, and by identity when set.
    using Language = std::shared_ptr<const StringsLanguage>;

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using TextMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    static constexpr const char* LOCALE_FILE_ENDING = "_locale";
    static constexpr const char* RESOURCE_FOLDER_PATH = "Tessal/LocalizationManager/text";

    // Layout test switch: every found text reads as as many letters x as it has characters.
    static inline bool gibberish = false;
    // After the current language changed; handlers already see the new texts.
    static inline engine::Event<> languageChanged;
    // One per supported locale, in the locale data's order; empty until Init.
    static inline std::vector<Language> languages;

    // Builds the languages, loads the default map and listens to app refreshes;
    // once per process. It does not choose the current language.
    static void Init(const Tessal::Common::LocalizationManager::LocaleData& data);

    // None for an empty key; the empty text for a key the current map lacks. The
    // text stays valid until the language changes: copy it to keep it.
    static std::optional<std::string_view> Get(std::string_view key);
    // The same in the default language, whatever the current one.
    static std::optional<std::string_view> GetDefault(std::string_view key);
    static bool IsMapped(std::string_view keyString);

    // Never null: an empty record until a language is set.
    static const Language& language();
    // The supported language whose locale equals `value`'s, else the default one;
    // nothing happens when that is the current language already.
    static void SetLanguage(const Language& value);
    // Null until Init found it.
    static const Language& defaultLanguage();

    // The preference's locale, else the device's: its exact language, else a
    // same-language one that lists its region as an extra region, else the
    // same-language one without region, else the default language.
    static Language DetermineBestLanguage();

    // The culture of the current language; the invariant culture without one.
    static CultureInfo cultureInfo();
    static std::string GetLegal(std::string_view key);
    static CultureInfo GetLegalCultureInfo();

    // Remote-configuration values under the key with the current language's suffix
    // ("_de", "_ptbr"; none for the default language).
    static std::string GetLocalizedOnlineSettings(std::string_view key, std::string_view defaultValue);
    static bool HasLocalizedOnlineSettings(std::string_view key);
    static bool TryGetLocalizedOnlineSettings(std::string_view key, std::string& valueString);

    // A text resource's map: strings as they are, other values as their text.
    // None, with an error, for JSON null, a text that is not a JSON object, or one
    // that is not valid JSON.
    static std::shared_ptr<TextMap> DeserializeObject(std::string_view s);
    static std::string SerializeObject(const TextMap& data);

    // Back to the state of process start (tests).
    static void ResetForTests();

private:
    static std::optional<std::string_view> GetFromMap(std::string_view key, const TextMap& map);
    static std::string AddLocaleSuffix(std::string_view key);
    static std::shared_ptr<TextMap> LoadLanguageMap(const Language& lang, bool forceLoad);
    static void OnRefresh(RefreshType refreshType);
};
