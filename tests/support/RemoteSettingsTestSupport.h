#pragma once
#include "progression/hooks/RemoteSettings.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace settingstest {

// The key=value online settings the game reads through its remote-settings slot; a key
// the test did not set is missing, and a number that does not read is its default.
class RemoteMap : public IRemoteSettings {
public:
    bool HasValue(std::string_view key) const override { return values.contains(std::string(key)); }
    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto found = values.find(std::string(key));
        if (found == values.end()) return false;
        value = found->second;
        return true;
    }
    int32_t GetValue(std::string_view key, int32_t defaultValue) const override {
        const auto found = values.find(std::string(key));
        if (found == values.end()) return defaultValue;
        try {
            return std::stoi(found->second);
        } catch (...) {
            return defaultValue;
        }
    }
    std::map<std::string, std::string> values;
};

} // namespace settingstest
