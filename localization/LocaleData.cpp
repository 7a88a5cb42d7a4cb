/*
 * Loading turns the enabled entries of the asset into Locale values and then indexes their native
 * names by code. The Locale constructor reads that index for locales made without a name.
 */
#include "localization/LocaleData.h"

#include "engine/resources/Resources.h"
#include "foundation/logging/SDebug.h"

namespace Tessal::Common::LocalizationManager {

LocaleData& LocaleData::instance() {
    if (!_instance) {
        // A copy of the asset: Load fills it, and the engine's cached record stays as read.
        _instance = std::make_shared<LocaleData>(*engine::Resources::LoadSettings<LocaleData>(RESOURCE_PATH));
        // The instance is assigned before this call, so a request for it during the load gets this
        // object instead of starting another load.
        _instance->Load();
    }
    return *_instance;
}

void LocaleData::Load() {
    supportedLocales.clear();
    nativeNames.clear();
    for (const SerializableLocale& entry : _locales) {
        if (!entry.isEnabled) continue;
        supportedLocales.push_back(Locale::Create(entry.language, entry.region, entry.extraRegions, entry.nativeName));
    }
    // If two enabled entries share a code, both stay supported and the later one's name wins in
    // the table.
    for (const Locale& locale : supportedLocales)
        nativeNames[locale.combined] = locale.nativeName;
    if (supportedLocales.empty())
        SDebug::LogError(std::string("[LocaleData] \"") + RESOURCE_PATH +
                         "\" enables no locale: there is no default locale, the game runs without a language");
}

std::optional<Locale> LocaleData::defaultLocale() const {
    if (supportedLocales.empty()) return std::nullopt;
    return supportedLocales.front();
}

void LocaleData::ResetForTests() {
    _instance.reset();
}

} // namespace Tessal::Common::LocalizationManager
