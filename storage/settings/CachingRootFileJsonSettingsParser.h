#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "storage/settings/ISettingsParser.h"

// Reads every settings object of a root settings type at once and keeps one per
// settings type: fields stored apart come from their own texts (and the texts
// their marked fields name), the others from the members of the root text. A text
// that is missing, malformed or holds a bad number gives the type's defaults.
// A type that was not read gets a default object on first request, kept from then on.
namespace VARNOK::Components::Settings {

class CachingRootFileJsonSettingsParser : public ISettingsParser {
public:
    using GetFileTextFunc = std::function<std::optional<std::string>(const std::string& path)>;

    CachingRootFileJsonSettingsParser(GetFileTextFunc getFileText, const storage::TypeDescriptor& rootSettingsType,
                                      const std::string& rootSettingsPath);

    std::shared_ptr<void> ReflectionReadSettings(const storage::TypeDescriptor& settingsType) override;
    std::optional<std::string> GetFileText(const std::string& path) const;

private:
    GetFileTextFunc _getFileText;
    std::mutex m_cacheMutex; // a type not read at load may be asked for from any thread
    std::map<const storage::TypeDescriptor*, std::shared_ptr<void>> _cachedSettings;
};

} // namespace VARNOK::Components::Settings
