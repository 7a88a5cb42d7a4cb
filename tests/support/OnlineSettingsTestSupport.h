#pragma once
#include "localization/hooks/OnlineSettingsLookup.h"

#include <map>
#include <string>
#include <string_view>

namespace settingstest {

// Remote settings a test sets by key; a key it did not set reads as missing.
class MapSettings : public IOnlineSettingsLookup {
public:
    std::string GetValue(std::string_view key, std::string_view defaultValue) override {
        auto found = values.find(std::string(key));
        return found == values.end() ? std::string(defaultValue) : found->second;
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }
    bool TryGetValue(std::string_view key, std::string& value) override {
        auto found = values.find(std::string(key));
        if (found == values.end()) return false;
        value = found->second;
        return true;
    }
    std::map<std::string, std::string> values;
};

} // namespace settingstest
