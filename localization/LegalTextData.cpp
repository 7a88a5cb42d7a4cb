/*
 * The first call of instance() reads the stored paths, loads the key list and the languages, and
 * then picks the current language. Both DetectLocale and SetLocale end in SetLanguage, the one
 * place that assigns it, and the text and culture getters read the result. The Sync and Fill
 * methods change the loaded languages in place.
 */
#include "localization/LegalTextData.h"

#include "engine/resources/Resources.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/Exceptions.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/PreferencesSave.h"

#include <algorithm>

namespace Tessal::Common::LocalizationManager {

using Plugins::DeviceUtility::DeviceUtility;

namespace {

void LogError(const std::string& message) {
    SDebug::LogError("[LegalTextData] " + message);
}

// A sub-asset by resource path; none, with an error, when there is no such resource.
template <class T>
std::shared_ptr<T> LoadAsset(const std::string& path) {
    // The resource's existence is tested first, so a wrong path is reported with its name and
    // yields null instead of going on to LoadSettings.
    if (path.empty() || !engine::Resources::LoadText(path)) {
        LogError("no asset at \"" + path + "\"");
        return nullptr;
    }
    return engine::Resources::LoadSettings<T>(path);
}

std::shared_ptr<LegalLanguage> LoadLanguage(const std::string& path) {
    std::shared_ptr<LegalLanguage> language = LoadAsset<LegalLanguage>(path);
    // The id is the last path segment: "Legal/German" gives "German". A path without a slash is
    // kept whole, since npos + 1 wraps to 0.
    if (language) language->OnValidate(path.substr(path.rfind('/') + 1));
    return language;
}

} // namespace

LegalTextData& LegalTextData::instance() {
    if (!_instance) {
        auto stored = engine::Resources::LoadSettings<Stored>(RESOURCE_PATH);
        _instance = std::make_unique<LegalTextData>();
        _instance->termKeys = LoadAsset<TermKeys>(stored->termKeys);
        _instance->_fallbackLanguage = LoadLanguage(stored->_fallbackLanguage);
        // A language that fails to load still takes its place in the list as null, which is why
        // the loops over `legalLanguages` test each entry.
        for (const std::string& path : stored->legalLanguages)
            _instance->legalLanguages.push_back(LoadLanguage(path));
        // Comes last because it chooses the current language at once and needs the list and the
        // fallback in place.
        _instance->Load();
    }
    return *_instance;
}

void LegalTextData::Load() {
    // The callback holds a plain `this`; the connection is a member, so it belongs to the same
    // object.
    m_onRefreshed = AppRefresh::hasRefreshed.Subscribe([this](RefreshType) { DetectLocale(); });
    DetectLocale();
}

void LegalTextData::DetectLocale() {
    std::string localeString = PreferencesSave::language();
    if (localeString.empty()) localeString = DeviceUtility::GetLocale();
    std::optional<Locale> locale;
    if (!Locale::TryParse(std::string_view(localeString), locale)) locale = Locale::Parse(kUnknownLocale);
    SetLanguage(locale);
}

void LegalTextData::SetLocale(std::string_view localeString) {
    SetLanguage(Locale::Parse(localeString));
}

void LegalTextData::SetLanguage(const std::optional<Locale>& locale) {
    // The fallback is set first, so an unparsed locale and one that no language lists both end up
    // with it.
    _currentLanguage = _fallbackLanguage;
    if (!locale) return;
    for (const std::shared_ptr<LegalLanguage>& language : legalLanguages) {
        if (!language) continue;
        const auto& codes = language->affectedLocales;
        // Compares the whole normalised code: "pt_br" is parsed to "pt-BR", which a language
        // listing just "pt" does not match.
        if (std::find(codes.begin(), codes.end(), locale->combined) != codes.end()) {
            _currentLanguage = language;
            return;
        }
    }
}

std::string LegalTextData::GetLegalText(std::string_view key) const {
    return _currentLanguage ? (*_currentLanguage)[key] : std::string();
}

CultureInfo LegalTextData::GetLegalCulture() const {
    // A culture the platform does not know throws, and the loop moves on to the fallback. When the
    // fallback is already current, it is simply tried twice.
    for (const auto* language : {_currentLanguage.get(), _fallbackLanguage.get()}) {
        if (!language) continue;
        try {
            return language->GetCulture();
        } catch (const Utility::ArgumentException&) {
        }
    }
    LogError("no legal language names a known culture; using the invariant culture");
    return CultureInfo::InvariantCulture();
}

void LegalTextData::SyncLanguageKeys() {
    for (const std::shared_ptr<LegalLanguage>& language : legalLanguages)
        if (language) SyncLanguage(*language);
    if (_fallbackLanguage) SyncLanguage(*_fallbackLanguage);
}

// Builds the new terms in key list order, the order ImportValuePaste relies on. With keys A, B and
// old terms B = "x", C = "y" the result is A = "", B = "x"; the text of C is dropped. Without a
// key list nothing is touched, as an empty list would wipe all texts.
void LegalTextData::SyncLanguage(LegalLanguage& lang) const {
    if (!termKeys) {
        LogError("no term key list: the terms of " + lang.id + " stay as they are");
        return;
    }
    std::vector<LegalLanguage::Term> synced;
    synced.reserve(termKeys->keys.size());
    for (const std::string& key : termKeys->keys) {
        LegalLanguage::Term term{key, {}};
        auto old = std::find_if(lang.terms.begin(), lang.terms.end(), [&](const auto& t) { return t.key == key; });
        if (old != lang.terms.end()) term.value = old->value;
        synced.push_back(std::move(term));
    }
    lang.terms = std::move(synced);
}

void LegalTextData::FillEmptyTermsWithFallback() {
    for (const std::shared_ptr<LegalLanguage>& language : legalLanguages)
        if (language) FillMissingLanguageWithFallback(*language);
}

void LegalTextData::FillMissingLanguageWithFallback(LegalLanguage& lang) const {
    // A key the fallback lacks as well stays empty.
    for (LegalLanguage::Term& term : lang.terms)
        if (term.value.empty() && _fallbackLanguage) term.value = (*_fallbackLanguage)[term.key];
}

void LegalTextData::ResetForTests() {
    // References taken from instance() dangle after this; the next call loads the asset afresh.
    _instance.reset();
}

} // namespace Tessal::Common::LocalizationManager
