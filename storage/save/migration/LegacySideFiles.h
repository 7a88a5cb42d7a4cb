#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "social/records/Friend.h"
#include "storage/Value.h"
#include "storage/io/Stream.h"

namespace Data::Migration {

// The side files of the legacy player data, read and written beside the player-data
// file in the user-data folder: three tournament JSON files, the friends' poke state
// in a small binary file and the interstitial statistics. Without a user-data folder
// no path is built. Part of PlayerInfoMigrator.
class LegacySideFiles {
public:
    using FriendMap = OrderedMap<std::string, Friend::Status>;
    using JsonDict = std::shared_ptr<storage::ValueDict>;

    static constexpr uint8_t SOCIALDATA_VERSION = 2;
    static constexpr const char* SOCIALDATA_FILENAME = "socialdata";
    static constexpr const char* ADSYSTEM_FOLDER = "AdSystem";
    static constexpr const char* ADSYSTEM_FILENAME = "showlimits";

    static std::string UserDataPath();

    static storage::Value LoadZurEraJsonFile(const std::string& file);
    static void SaveZurEraJsonFile(const std::string& file, const JsonDict& json);
    static std::optional<std::string> GetSocialDataSavePath();
    static std::optional<FriendMap> LoadSocialDataFile();
    // Raises for an unsupported version, a bad count or a payload that ends early.
    static FriendMap ReadSocialData(Tessal::Common::Utility::Stream& stream);
    static void SaveSocialDataFile(const std::optional<FriendMap>& friendStatus);
    static void WriteSocialData(Tessal::Common::Utility::Stream& stream, const std::optional<FriendMap>& friendStatus);
    static std::optional<std::string> GetAdSystemFolderPath();
    static std::string GetAdSystemFilePath(const std::string& folderPath);
    static JsonDict LoadAdSystemDataFile();
    static void SaveAdSystemDataFile(const JsonDict& adSystemData);
    // The binary date-time form: ticks in the low 62 bits, the kind in the top two.
    static int64_t ToBinary(DateTime value);
    static DateTime FromBinary(int64_t data);
};

} // namespace Data::Migration
