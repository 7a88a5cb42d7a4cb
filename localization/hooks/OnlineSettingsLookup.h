#pragma once
#include <string>
#include <string_view>

#include "foundation/HookSlot.h"

// What the text lookup needs of the remote configuration: texts by exact key.
// Installed by the remote configuration's start-up (the online settings,
// startup/config/); until then no key is present and every lookup gives its default.
class IOnlineSettingsLookup {
public:
    virtual ~IOnlineSettingsLookup() = default;
    // The setting's text, or the default when the key is missing.
    virtual std::string GetValue(std::string_view key, std::string_view defaultValue) = 0;
    virtual bool HasValue(std::string_view key) = 0;
    virtual bool TryGetValue(std::string_view key, std::string& valueString) = 0;
};

class OnlineSettingsLookup : public HookSlot<IOnlineSettingsLookup> {
public:
    static std::string GetValue(std::string_view key, std::string_view defaultValue) {
        return CallOr<&IOnlineSettingsLookup::GetValue>(std::string(defaultValue), key, defaultValue);
    }
    static bool HasValue(std::string_view key) { return Call<&IOnlineSettingsLookup::HasValue>(key); }
    static bool TryGetValue(std::string_view key, std::string& valueString) {
        return Call<&IOnlineSettingsLookup::TryGetValue>(key, valueString);
    }
};
