/*
 * Loads and saves the legacy side files below the user-data folder. A load builds the path,
 * fetches the payload through LoadIfPresent with the secret of that kind of file, and decodes it
 * as JSON text or as the binary friend list; a save encodes first and passes the bytes to
 * FileUtil::Save with the same secret. Standard exceptions from reading, decoding or writing end
 * in the log, so a caller sees a damaged file as an empty answer and gets no sign of a failed
 * save. The methods share no state between calls.
 */
#include "storage/save/migration/LegacySideFiles.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"
#include "storage/Exceptions.h"
#include "storage/files/FileUtil.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/json/text/JsonObject.h"
#include "storage/json/text/TessalJson.h"
#include "storage/save/migration/LegacySecrets.h"

namespace Data::Migration {

namespace {

using Tessal::Common::Serialization::Parsing::TessalJson;
using Tessal::Common::Utility::BinaryReader;
using Tessal::Common::Utility::BinaryWriter;
using Tessal::Common::Utility::FileNotFoundException;
using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::IOException;
using Tessal::Common::Utility::MemoryStream;

constexpr size_t kPayloadCapacity = 8192;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
// The kind as it sits in the top two bits: 1 for UTC, 2 for local. An unspecified kind adds
// nothing and leaves both bits 0.
constexpr uint64_t kKindUtc = uint64_t{1} << 62;
constexpr uint64_t kKindLocal = uint64_t{2} << 62;
// The shortest friend record of each version: an empty id, the count and the date(s).
constexpr int64_t kFriendRecordMinimumV1 = 1 + 4 + 8;
// Version 2 holds 8 more bytes per friend, so its shortest record is 21 bytes against 13 in
// version 1.
constexpr int64_t kFriendRecordMinimumV2 = kFriendRecordMinimumV1 + 8;

// The path operator inserts a separator only where the folder lacks one. An absolute `name` would
// replace the folder altogether, so names have to be relative.
std::string Join(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// A byte-for-byte copy without any check of the text encoding; Bytes is the inverse.
std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The payload, none when there is no copy at all (nothing logged); other failures raise.
std::optional<std::vector<uint8_t>> LoadIfPresent(const std::string& path, std::string_view secret) {
    try {
        return FileUtil::Load(path, secret, std::nullopt, false);
    } catch (const FileNotFoundException&) {
        return std::nullopt;
    }
}

} // namespace

// Callers test the answer for empty before joining a name to it, because joining to an empty
// folder would give a path relative to the working directory.
std::string LegacySideFiles::UserDataPath() {
    return engine::Application::persistentDataPath();
}

// ---- Tournament files

storage::Value LegacySideFiles::LoadZurEraJsonFile(const std::string& file) {
    // A missing folder, a missing file and a failed read all give the empty value, and of these
    // only the failure is logged. The result need not be a dictionary: whatever the JSON text
    // holds is returned.
    const std::string folder = UserDataPath();
    if (folder.empty()) return {};
    try {
        std::optional<std::vector<uint8_t>> payload = LoadIfPresent(Join(folder, file), LegacySecrets::ZURERA_SALT);
        if (!payload) return {};
        return TessalJson::Deserialize(Text(*payload), false);
    } catch (const std::exception& error) {
        SDebug::LogError("LoadJsonFile failed: " + boost::core::demangle(typeid(error).name()) + ": " + error.what());
        return {};
    }
}

// A null dictionary deletes the file, while an empty one is still written as JSON.
void LegacySideFiles::SaveZurEraJsonFile(const std::string& file, const JsonDict& json) {
    const std::string folder = UserDataPath();
    if (folder.empty()) {
        SDebug::LogError("SaveJsonFile failed: no user-data folder");
        return;
    }
    const std::string path = Join(folder, file);
    try {
        if (!json) {
            std::error_code error;
            std::filesystem::remove(path, error);
            // Removing a file that is already absent sets no error, so this is reached only when a
            // deletion really failed; the catch below logs it.
            if (error) throw IOException(error.message());
            return;
        }
        const std::string text = TessalJson::Serialize(storage::Value(json), nullptr, false);
        FileUtil::Save(path, Bytes(text), LegacySecrets::ZURERA_SALT, 0, -1, 0, 0, std::nullopt);
    } catch (const std::exception& error) {
        SDebug::LogError("SaveJsonFile failed: " + boost::core::demangle(typeid(error).name()) + ": " + error.what());
    }
}

// ---- Friends file

std::optional<std::string> LegacySideFiles::GetSocialDataSavePath() {
    const std::string folder = UserDataPath();
    if (folder.empty()) return std::nullopt;
    return Join(folder, SOCIALDATA_FILENAME);
}

// No result means no folder, no file or an unreadable one. A valid file without friends gives an
// empty map instead, so a caller can tell the two apart.
std::optional<LegacySideFiles::FriendMap> LegacySideFiles::LoadSocialDataFile() {
    std::optional<std::string> path = GetSocialDataSavePath();
    if (!path) return std::nullopt;
    try {
        std::optional<std::vector<uint8_t>> payload = LoadIfPresent(*path, LegacySecrets::SOCIALDATA_SECRET);
        if (!payload) return std::nullopt;
        MemoryStream stream(std::move(*payload), false);
        return ReadSocialData(stream);
    } catch (const std::exception& error) {
        SDebug::LogError(std::string("Could not social load data: ") + error.what());
        return std::nullopt;
    }
}

// The layout is a version byte and a 32-bit count, then for each friend the id, a 32-bit number
// and a 64-bit date. Version 2 appends another 64-bit value to each record.
LegacySideFiles::FriendMap LegacySideFiles::ReadSocialData(Tessal::Common::Utility::Stream& stream) {
    BinaryReader reader(stream);
    const uint8_t version = reader.ReadByte();
    if (version != 1 && version != 2) throw IOException("Unsupported playerdata file version");
    const int32_t count = reader.ReadInt32();
    // The count comes from the file: it must fit the bytes that are left.
    const int64_t minimum = version == 2 ? kFriendRecordMinimumV2 : kFriendRecordMinimumV1;
    // With 50 bytes left, a version 2 count of 2 passes (50 / 21 = 2) and 3 is refused before any
    // record is read. A stream that cannot seek is not held to this bound, and too high a count
    // then fails when the data runs out.
    if (count < 0 || (stream.CanSeek() && count > (stream.Length() - stream.Position()) / minimum))
        throw IOException("Invalid friend count " + std::to_string(count));
    FriendMap friends;
    for (int32_t i = 0; i < count; ++i) {
        std::string id = reader.ReadString();
        Friend::Status status;
        status.gamesCashedIn = reader.ReadInt32();
        status.lastPokeTime = FromBinary(reader.ReadInt64());
        if (version == 2) reader.ReadInt64(); // reserved
        // Tested only after the whole record has been read, so that skipping it leaves the stream
        // at the start of the next one.
        if (id.empty()) continue;
        // An id that occurs twice keeps the later status.
        friends[std::move(id)] = status;
    }
    return friends;
}

void LegacySideFiles::SaveSocialDataFile(const std::optional<FriendMap>& friendStatus) {
    try {
        std::optional<std::string> path = GetSocialDataSavePath();
        // Raised inside the try, so a missing folder is logged in the same way as a failed write.
        if (!path) throw Tessal::Common::Utility::InvalidOperationException("No user-data folder");
        std::vector<uint8_t> reserved;
        reserved.reserve(kPayloadCapacity);
        MemoryStream stream(std::move(reserved));
        WriteSocialData(stream, friendStatus);
        const std::vector<uint8_t> bytes = stream.ToArray();
        FileUtil::Save(*path, bytes, LegacySecrets::SOCIALDATA_SECRET, 0, static_cast<int32_t>(bytes.size()), 0, 0,
                       std::nullopt);
    } catch (const std::exception& error) {
        SDebug::LogError("Error saving social data: " + boost::core::demangle(typeid(error).name()) + ": " +
                         error.what() + "\n");
    }
}

// The output has the version 2 layout whichever version the map was loaded from. No map gives the
// same five bytes as an empty one, a version byte and a zero count, and so reads back as an empty
// map.
void LegacySideFiles::WriteSocialData(Tessal::Common::Utility::Stream& stream,
                                      const std::optional<FriendMap>& friendStatus) {
    BinaryWriter writer(stream);
    writer.Write(SOCIALDATA_VERSION);
    if (!friendStatus) {
        writer.Write(int32_t{0});
        return;
    }
    writer.Write(static_cast<int32_t>(friendStatus->size()));
    for (const auto& [id, status] : *friendStatus) {
        writer.Write(std::string_view(id));
        writer.Write(status.gamesCashedIn);
        writer.Write(ToBinary(status.lastPokeTime));
        // This second copy fills the 8 bytes that ReadSocialData steps over in version 2. Without
        // it, the following record would be read from the wrong offset.
        writer.Write(ToBinary(status.lastPokeTime));
    }
}

// UTC ticks of 1000 become 2^62 + 1000, and an unspecified value is stored as its bare ticks. A
// local value sets the top bit, so its stored number is negative.
int64_t LegacySideFiles::ToBinary(DateTime value) {
    switch (value.Kind()) {
    case DateTimeKind::Utc:
        return static_cast<int64_t>(static_cast<uint64_t>(value.Ticks()) | kKindUtc);
    case DateTimeKind::Local:
        // Local times are stored as UTC ticks; FromBinary relies on this when it converts back.
        return static_cast<int64_t>(static_cast<uint64_t>(value.ToUniversalTime().Ticks()) | kKindLocal);
    case DateTimeKind::Unspecified:
        break;
    }
    return value.Ticks();
}

DateTime LegacySideFiles::FromBinary(int64_t data) {
    const auto bits = static_cast<uint64_t>(data);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    // The shift is done on the unsigned value, so it yields 0 to 3 without sign extension. Both 2
    // and 3 are read as local.
    switch (bits >> 62) {
    case 0:
        return DateTime(ticks, DateTimeKind::Unspecified);
    case 1:
        return DateTime(ticks, DateTimeKind::Utc);
    default:
        // The stored ticks are UTC, so the value is first labelled as such and then converted;
        // labelling it local directly would shift the time by the zone offset.
        return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    }
}

// ---- Interstitial statistics

std::optional<std::string> LegacySideFiles::GetAdSystemFolderPath() {
    const std::string folder = UserDataPath();
    if (folder.empty()) return std::nullopt;
    return Join(folder, ADSYSTEM_FOLDER);
}

std::string LegacySideFiles::GetAdSystemFilePath(const std::string& folderPath) {
    return Join(folderPath, ADSYSTEM_FILENAME);
}

LegacySideFiles::JsonDict LegacySideFiles::LoadAdSystemDataFile() {
    std::optional<std::string> folder = GetAdSystemFolderPath();
    if (!folder) return nullptr;
    // A text the parser rejects is logged like a damaged file: failing the whole load
    // here would keep every other legacy value from ever being migrated.
    try {
        std::optional<std::vector<uint8_t>> payload =
            LoadIfPresent(GetAdSystemFilePath(*folder), LegacySecrets::ADSYSTEM_FILE_SECRET);
        if (!payload) return nullptr;
        storage::Value json = TessalJson::Deserialize(Text(*payload), false);
        // Valid JSON that is not a dictionary at the top also gives null, without a log entry.
        return json.IsDict() ? json.AsDict() : nullptr;
    } catch (const std::exception& error) {
        SDebug::LogError(std::string("Could not load interstitial stats ") + error.what());
        return nullptr;
    }
}

// Null is ignored and leaves an existing file as it is, unlike in SaveZurEraJsonFile, where null
// deletes the file.
void LegacySideFiles::SaveAdSystemDataFile(const JsonDict& adSystemData) {
    if (!adSystemData) return;
    std::optional<std::string> folder = GetAdSystemFolderPath();
    if (!folder) {
        SDebug::LogError("[AdSystem] Could not save interstitial stats data: no user-data folder");
        return;
    }
    try {
        // The file lives in a subfolder that may not exist yet; for an existing one this call does
        // nothing.
        std::filesystem::create_directories(*folder);
        // The version list is kept flattened, "id:version," per entry; a list that
        // is already text (as the loader returns it) stays as it is.
        if (storage::Value* list = adSystemData->Find("listVersionForID"); list && list->IsDict()) {
            // Entries a = 3 and b = 1 become "a:3,b:1,", with a comma after the last entry too.
            std::string flat;
            for (const auto& [id, version] : *list->AsDict())
                flat += id + ":" + Tessal::Common::JsonObject::ConvertValue<std::string>(version) + ",";
            // The dictionary is shared with the caller, who sees the list replaced by text. Saving
            // the same dictionary again then skips this block.
            adSystemData->Set("listVersionForID", storage::Value(flat));
        }
        const std::string text = TessalJson::Serialize(storage::Value(adSystemData), nullptr, false);
        FileUtil::Save(GetAdSystemFilePath(*folder), Bytes(text), LegacySecrets::ADSYSTEM_FILE_SECRET, 0, -1, 0, 0,
                       std::nullopt);
    } catch (const std::exception& error) {
        SDebug::LogError(std::string("[AdSystem] Could not save interstitial stats data: ") + error.what());
    }
}

} // namespace Data::Migration
