/*
 * Supplies the locale codes that a view looks texts up by, and resolves a social link's texts in
 * two steps: first the override stored for the id, then the localized map inside it. A missing
 * override table, id, map or translation ends as none instead of an error.
 */
#include "startup/config/LocalizedOnlineSettings.h"

#include "localization/LocaleData.h"
#include "localization/Strings.h"

namespace Info::Localization {

namespace {

std::string CurrentLocale() {
    const Strings::Language& language = Strings::language();
    return language && language->locale ? language->locale->combined : std::string();
}

std::string DefaultLocale() {
    auto locale = Tessal::Common::LocalizationManager::LocaleData::instance().defaultLocale();
    return locale ? locale->combined : std::string();
}

} // namespace

LocalizedOnlineSettings::LocalizedOnlineSettings(std::shared_ptr<const OnlineSettingsData> data)
    : LocalizedOnlineSettings(std::move(data), CurrentLocale(), DefaultLocale()) {}

LocalizedOnlineSettings::LocalizedOnlineSettings(std::shared_ptr<const OnlineSettingsData> data,
                                                 std::string combinedLocale, std::string defaultLocale)
    : _defaultLocale(std::move(defaultLocale)), _combinedLocale(std::move(combinedLocale)), _data(std::move(data)) {}

// The pointer leads into the record's own map and stays valid only while the record lives, which
// this view ensures by sharing it. Both callers copy the text out before they return, so no
// pointer leaves the class.
const SocialLinkOverrideInfo* LocalizedOnlineSettings::Override(const std::string& Id) const {
    if (!_data->socialLinkOverrides) return nullptr;
    auto it = _data->socialLinkOverrides->find(Id);
    return it == _data->socialLinkOverrides->end() ? nullptr : &it->second;
}

std::optional<std::string> LocalizedOnlineSettings::getLinkLocalizedTitle(const std::string& Id) const {
    const SocialLinkOverrideInfo* info = Override(Id);
    return info ? FetchOrDefault(info->title) : std::nullopt;
}

std::optional<std::string> LocalizedOnlineSettings::getLinkLocalizedButtonString(const std::string& Id) const {
    const SocialLinkOverrideInfo* info = Override(Id);
    return info ? FetchOrDefault(info->buttonString) : std::nullopt;
}

} // namespace Info::Localization
