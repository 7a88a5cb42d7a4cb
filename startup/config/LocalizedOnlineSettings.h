#pragma once
#include "startup/config/OnlineSettingsData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The backend settings record seen in the current language: each localized map
// gives its entry for the current language's locale, else the default locale's,
// else none (readers then show their built-in texts). Both codes are taken when the
// view is built; the manager builds a new view when the record or language changes.
namespace Info::Localization {

class LocalizedOnlineSettings {
public:
    explicit LocalizedOnlineSettings(std::shared_ptr<const OnlineSettingsData> data);
    // The view over given locale codes (the manager passes the current and default ones).
    LocalizedOnlineSettings(std::shared_ptr<const OnlineSettingsData> data, std::string combinedLocale,
                            std::string defaultLocale);

    std::optional<std::string> loadScreenTitle() const { return FetchOrDefault(_data->loadScreenTitle); }
    std::optional<std::vector<UserTip>> userTips() const { return FetchOrDefault(_data->userTips); }
    std::optional<std::string> latestVersionChangelog() const { return FetchOrDefault(_data->latestVersionChangelog); }
    // The id must be a key of socialLinkOverrides; none otherwise.
    std::optional<std::string> getLinkLocalizedTitle(const std::string& Id) const;
    std::optional<std::string> getLinkLocalizedButtonString(const std::string& Id) const;

    template <class V>
    std::optional<V> FetchOrDefault(const std::optional<std::map<std::string, V>>& localizedFieldValue) const {
        if (!localizedFieldValue) return std::nullopt;
        if (auto it = localizedFieldValue->find(_combinedLocale); it != localizedFieldValue->end()) return it->second;
        if (auto it = localizedFieldValue->find(_defaultLocale); it != localizedFieldValue->end()) return it->second;
        return std::nullopt;
    }

    const std::string& combinedLocale() const { return _combinedLocale; }
    const std::string& defaultLocale() const { return _defaultLocale; }

private:
    const SocialLinkOverrideInfo* Override(const std::string& Id) const;

    std::string _defaultLocale;
    std::string _combinedLocale;
    std::shared_ptr<const OnlineSettingsData> _data;
};

} // namespace Info::Localization
