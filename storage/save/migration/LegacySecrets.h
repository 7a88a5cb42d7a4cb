#pragma once
#include <string_view>

namespace Data::Migration {

// The check secrets of the legacy player-data and side files: compatibility
// constants that the slot-file check mixes into each file's check value. They give
// tamper evidence only, not authentication, and are never logged or shown.
struct LegacySecrets {
    static constexpr std::string_view PLAYER_INFO_SECRET = "oyq85Gm3Vf1QoeDPLoYQkGdRVo1WCCqAx4uQaoBBZ4KV0CWDhZM";
    static constexpr std::string_view ZURERA_SALT = "T6uBrbIOIVNiNgr8rvFBO28tFz#oTS";
    static constexpr std::string_view ADSYSTEM_FILE_SECRET = "NIJIEyOXingJfoUijlmSFgyycuXFfQFfzDjw";
    static constexpr std::string_view SOCIALDATA_SECRET = "0ltzgmius5g2urt2bdko9bo3px3iq9nkrb375pzvplsxm340";
};

} // namespace Data::Migration
