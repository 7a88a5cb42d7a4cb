#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Event.h"
#include "foundation/HookSlot.h"

// What the collection reads of the key=value online settings: texts by exact key,
// whole numbers with a default, and a notice after every download. Installed by
// the remote configuration's start-up (the online settings, startup/); until then
// no key is present, every number reads as its default and no download ends.
class IRemoteSettings {
public:
    virtual ~IRemoteSettings() = default;
    virtual bool HasValue(std::string_view key) const = 0;
    // The raw text under the key; false and no text when the key is missing.
    virtual bool TryGetValue(std::string_view key, std::string& value) const = 0;
    // The key's decimal number; the default when it is missing or unreadable.
    virtual int32_t GetValue(std::string_view key, int32_t defaultValue) const = 0;
};

class RemoteSettings : public HookSlot<IRemoteSettings> {
public:
    // Raised by the online settings each time a download has finished.
    static inline Event<> finishedDownloading;
    // Raised after each download attempt: true on success, false on failure.
    static inline Event<bool> downloadResult;

    static bool HasValue(std::string_view key) { return Call<&IRemoteSettings::HasValue>(key); }
    static bool TryGetValue(std::string_view key, std::string& value) {
        return Call<&IRemoteSettings::TryGetValue>(key, value);
    }
    static int32_t GetValue(std::string_view key, int32_t defaultValue) {
        return CallOr<&IRemoteSettings::GetValue>(defaultValue, key, defaultValue);
    }
    // The key's number in the invariant culture, its flag ("true" or "false" in any
    // letter case, white space around it allowed) or its text; the default when it is missing, and after a logged
    // error when it does not read.
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetFlag(std::string_view key, bool defaultValue);
    static std::string GetText(std::string_view key, std::string_view defaultValue);
};
