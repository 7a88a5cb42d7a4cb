#pragma once
// The online settings as their cache file holds them, for tests that need the
// settings the game reads at its lookups (Info::OnlineSettings).
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/files/FileUtil.h"
#include "storage/io/BinaryWriter.h"
#include "storage/io/Stream.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace settingscache {

inline constexpr const char* kFileSecret = "ingame-test-file-secret";

// The build's file secret for the cache; `ratingUrl` as the store rating link.
inline void UseBuild(const std::string& ratingUrl = {}) {
    BuildConfiguration config;
    config.settingsFileSecret = kFileSecret;
    config.ratingUrlAndroid = ratingUrl;
    BuildConfiguration::Replace(config);
}

// The cache file at `path` holding these entries, sealed with `secret`, as a
// download leaves it.
inline void Write(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                  std::string_view secret) {
    using namespace Tessal::Common::Utility;
    OrderedMap<std::string, std::string> settings;
    for (const auto& [key, value] : entries)
        settings[key] = value;
    MemoryStream stream;
    BinaryWriter writer(stream);
    writer.Write(Info::OnlineSettings::FILEFORMAT_VERSION);
    FileUtil::WriteStringStringDictionary(writer, settings);
    FileUtil::Save(path, stream.Data(), secret);
}

// The next lookup reads these entries, and only these.
inline void Use(const std::vector<std::pair<std::string, std::string>>& entries) {
    Write(Info::OnlineSettings::GetSaveDataPath(), entries, kFileSecret);
    Info::OnlineSettings::ResetForTests();
}

} // namespace settingscache
