#pragma once
#include "engine/loop/Event.h"
#include "localization/LegalLanguage.h"
#include "localization/Locale.h"
#include "localization/TermKeys.h"
#include "platform/CultureInfo.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The legal texts (data consent, age gate, withdrawal of consent), kept apart from
// the game texts: a few legal languages, each serving a list of locale codes, and
// a fallback language for every other locale. The asset
// "Tessal/LocalizationManager/LegalTextData" names its term key list and its
// languages by resource path. The legal language is chosen from the player's
// language preference or else the device locale, by exact code only, when the
// asset is first used and again at the end of every app-wide refresh; SetLocale
// chooses one until then. Main thread only.
namespace Tessal::Common::LocalizationManager {

class LegalTextData {
public:
    static constexpr const char* RESOURCE_PATH = "Tessal/LocalizationManager/LegalTextData";
    // Matches only a legal language that lists it: the locale of an unreadable text.
    static constexpr const char* kUnknownLocale = "en-XX";

    // What the asset stores: resource paths of the key list and the languages.
    struct Stored {
        std::string termKeys;
        std::string _fallbackLanguage;
        std::vector<std::string> legalLanguages;
    };

    static LegalTextData& instance();

    // Chooses the legal language of a locale text (the consent popup's language buttons).
    void SetLocale(std::string_view localeString);
    // The current legal language's text; empty when it has no term of the key.
    std::string GetLegalText(std::string_view key) const;
    // The current legal language's culture, else the fallback language's, else
    // (logged as an error) the invariant culture.
    CultureInfo GetLegalCulture() const;
    const std::shared_ptr<LegalLanguage>& currentLanguage() const { return _currentLanguage; }

    // Editor actions. Rebuilds the terms of every legal language and then of the
    // fallback language from the key list, keeping the texts of kept keys.
    void SyncLanguageKeys();
    void SyncLanguage(LegalLanguage& lang) const;
    // Fills the empty texts of every legal language (not the fallback) from the fallback.
    void FillEmptyTermsWithFallback();
    void FillMissingLanguageWithFallback(LegalLanguage& lang) const;

    std::shared_ptr<TermKeys> termKeys;
    std::shared_ptr<LegalLanguage> _fallbackLanguage;
    // In priority order: the first that serves a locale wins. Unreadable entries are none.
    std::vector<std::shared_ptr<LegalLanguage>> legalLanguages;

    // Forgets the loaded asset and its refresh subscription (tests).
    static void ResetForTests();

private:
    void Load();
    void DetectLocale();
    void SetLanguage(const std::optional<Locale>& locale);

    std::shared_ptr<LegalLanguage> _currentLanguage;
    engine::Connection m_onRefreshed;

    static inline std::unique_ptr<LegalTextData> _instance;
};

BOOST_DESCRIBE_STRUCT(LegalTextData::Stored, (), (termKeys, _fallbackLanguage, legalLanguages))

} // namespace Tessal::Common::LocalizationManager
