#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The A/B test that tunes the revive offer: its payload "GROUP_NUMBER" names the
// test group (how the key price grows) and the number of video revives a run may
// have; the online key cap bounds the price where group "B" keeps doubling it.
class InfiniteReviveManager {
public:
    static constexpr const char* ONLINESETTINGS_KEYCAP = "revive_key_cap";
    static constexpr int32_t ONLINESETTINGS_KEYCAP_DEFAULT_VALUE = 1024;

    static int32_t keyCap();
    // The text before the payload's first underscore; `defaultValue` when that is empty.
    static std::string GetTestGroup(std::string_view defaultValue);
    // Group "D" takes the maximum of video revives from the online settings.
    static bool CanBeOverriddenByOnlineSettings();
    // The number after the first underscore; `defaultValue` without one or when it does not read.
    static int32_t GetMaxNumberOfRevives(int32_t defaultValue);
    static bool NeedsKeyIncreaseWhenUsingVideos();
    static bool NeedsKeyIncreaseWhenUsingKeys();
};
