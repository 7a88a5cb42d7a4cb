#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "foundation/extensions/StringExtensions.h"
#include "foundation/random/containers/ArrayUtil.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/Exceptions.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"

// Slot files: a payload stored with a SHA-1 check value (optionally over a caller's
// secret text first), written as one plain file P or as numbered copies P.0, P.1 ...
// that rotate through a fixed number of slots, and loaded by trying every copy,
// newest first, until one passes its check. Layout, little-endian:
//   int32 N (20) | N-byte check value | int32 L | L-byte payload
// The check value only detects damage; the secrets the legacy callers pass are
// compatibility constants, not keys, and are never logged.
//
// Each copy is written to a temporary sibling, flushed and renamed into place, so a
// crash never leaves a half-written copy behind. Safe from any thread as long as one
// base path is used by one thread at a time.
namespace Tessal::Common::Utility {

class FileUtil {
public:
    struct FileRecord {
        std::string FullName; // the path as listed
        std::string Name;     // last component
        ::DateTime LastWriteTimeUtc;
        bool Exists = false;
    };

    static void Save(const std::string& path, std::span<const uint8_t> data, std::string_view secret = {},
                     int32_t offset = 0, int32_t length = -1, int32_t redundancy = 0, int32_t slots = 0,
                     const std::optional<std::string>& alternatePath = std::nullopt, int32_t alternateRedundancy = 0,
                     int32_t alternateSlots = 0);
    // The payload of the newest copy that passes its check. IOException "File is
    // corrupt along with all redundant files" when copies exist but none is valid,
    // FileNotFoundException when there is none.
    static std::vector<uint8_t> Load(const std::string& path, std::string_view secret = {},
                                     const std::optional<std::string>& alternatePath = std::nullopt,
                                     bool useLastModifiedPathIfNoSlots = false);
    // The payload of that one file, or nothing when it fails its check or cannot be read.
    static std::optional<std::vector<uint8_t>> TryLoadFile(const std::string& path,
                                                           std::span<const uint8_t> secretBytes = {});

    // The plain file and the numbered copies of a base path, newest first. Only the
    // name itself or the name, ".", digits count as copies.
    static std::vector<FileRecord> GetFilesForPath(const std::string& path, bool slotsOnly = false);
    static int32_t GetMostRecentSlot(const std::string& path, bool fixTimestamps);
    // The slot number of a name's last extension when it is all digits, else -1.
    static int32_t GetSlotForPath(const std::string& path);

    // One plain file through "_new" and "_old" siblings; the game does not call it.
    static void SafeSave(const std::string& path, std::span<const uint8_t> data, std::string_view secret = {},
                         int32_t offset = 0, int32_t length = -1);

    // Binary dictionaries, the building blocks of slot payloads: an int32 entry count,
    // then per entry the key and the value. Texts are 7-bit-length-prefixed UTF-8;
    // enumeration keys are written as their member names (T must be described with
    // BOOST_DESCRIBE_ENUM). A later equal key replaces an earlier one.
    template <class Map>
    static void WriteStringStringDictionary(BinaryWriter& writer, const Map& dict);
    static OrderedMap<std::string, std::string> ReadStringStringDictionary(BinaryReader& reader);
    // A key that is no named member raises IOException "Key is not enum constant".
    template <class T, class Map>
    static void WriteEnumIntDictionary(BinaryWriter& writer, const Map& dict);
    // Unknown names are logged and skipped.
    template <class T>
    static OrderedMap<T, int32_t> ReadEnumIntDictionary(BinaryReader& reader);
    template <class T, class Map>
    static void WriteEnumStringDictionary(BinaryWriter& writer, const Map& dict);
    // Only entries naming a member exactly are kept; others are skipped silently.
    template <class T>
    static OrderedMap<T, std::string> ReadEnumStringDictionary(BinaryReader& reader);

    static std::vector<uint8_t> ReadAllBytes(const std::string& filename);
    static void WriteAllBytes(const std::string& filename, std::span<const uint8_t> bytes);

    template <class T>
    static bool ArraysAreEqual(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b) {
        return ArrayUtil::ArraysAreEqual(a, b);
    }

    static void CopyFileOrDirectory(const std::string& from, const std::string& to, bool copySubDirs = true);
    static void CopyDirectory(const std::string& sourceDirName, const std::string& destDirName, bool copySubDirs);

    static ::DateTime GetLastWriteTimeUtc(const FileRecord& file);
    static void SetLastWriteTimeUtc(const FileRecord& file, ::DateTime time);

    // Debug aid: replaces the file with a slot file that never verifies. Only while
    // the debug switch is on.
    static void DebugCorruptFile(const std::string& path);

    // Seams to subsystems built elsewhere: the analytics event of a failed write
    // (event, parameter key, parameter value) and the game's debug switch.
    using AnalyticsEventFunc = std::function<void(const std::string&, const std::string&, const std::string&)>;
    static void SetAnalyticsEvent(AnalyticsEventFunc func);
    static void SetDebugSwitch(std::function<bool()> isDebug);

private:
    template <class T>
    static const char* MemberName(T value) {
        return boost::describe::enum_to_string(value, static_cast<const char*>(nullptr));
    }
    // The entries keyed by member name, each value written as `Stored`.
    template <class T, class Stored, class Map>
    static void WriteEnumKeyedDictionary(BinaryWriter& writer, const Map& dict);
    template <class T>
    static std::optional<T> ParseIgnoringCase(std::string_view name);
    template <class T>
    static bool IsMemberName(std::string_view name);
    static int32_t CheckedCount(size_t size);

    struct Target {
        std::string path;
        int64_t* familyNewest = nullptr; // rotating copies: the time the copy must sort after
    };
    static int32_t MostRecentSlot(const std::string& path, bool fixTimestamps, int64_t* newestTicks);
    static void AddTargets(std::vector<Target>& targets, const std::string& path, int32_t redundancy, int32_t slots,
                           int64_t& familyNewest);
    static std::span<const uint8_t> CheckedPayload(std::span<const uint8_t> data, int32_t offset, int32_t length,
                                                   const std::string& path);
    static std::vector<uint8_t> BuildSlotFile(std::span<const uint8_t> payload, std::string_view secret);
    static void LogError(const std::string& message);
};

template <class Map>
void FileUtil::WriteStringStringDictionary(BinaryWriter& writer, const Map& dict) {
    writer.Write(CheckedCount(dict.size()));
    for (const auto& [key, value] : dict) {
        writer.Write(std::string_view(key));
        writer.Write(std::string_view(value));
    }
}

template <class T, class Stored, class Map>
void FileUtil::WriteEnumKeyedDictionary(BinaryWriter& writer, const Map& dict) {
    writer.Write(CheckedCount(dict.size()));
    for (const auto& [key, value] : dict) {
        const char* name = MemberName<T>(key);
        if (name == nullptr) throw IOException("Key is not enum constant");
        writer.Write(std::string_view(name));
        writer.Write(static_cast<Stored>(value));
    }
}

template <class T, class Map>
void FileUtil::WriteEnumIntDictionary(BinaryWriter& writer, const Map& dict) {
    WriteEnumKeyedDictionary<T, int32_t>(writer, dict);
}

template <class T, class Map>
void FileUtil::WriteEnumStringDictionary(BinaryWriter& writer, const Map& dict) {
    WriteEnumKeyedDictionary<T, std::string_view>(writer, dict);
}

template <class T>
std::optional<T> FileUtil::ParseIgnoringCase(std::string_view name) {
    std::optional<T> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto e) {
        if (!found && Extensions::StringExtensions::EqualsIgnoreCase(e.name, name)) found = e.value;
    });
    return found;
}

template <class T>
bool FileUtil::IsMemberName(std::string_view name) {
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>(
        [&](auto e) { found = found || e.name == name; });
    return found;
}

template <class T>
OrderedMap<T, int32_t> FileUtil::ReadEnumIntDictionary(BinaryReader& reader) {
    OrderedMap<T, int32_t> dict;
    int32_t count = reader.ReadInt32();
    for (int32_t i = 0; i < count; ++i) {
        std::string name = reader.ReadString();
        int32_t value = reader.ReadInt32(); // read before parsing, so the stream stays in step
        if (auto key = ParseIgnoringCase<T>(name))
            dict[*key] = value;
        else
            LogError("Enum Parse Failed Requested value '" + name + "' was not found.");
    }
    return dict;
}

template <class T>
OrderedMap<T, std::string> FileUtil::ReadEnumStringDictionary(BinaryReader& reader) {
    OrderedMap<T, std::string> dict;
    int32_t count = reader.ReadInt32();
    for (int32_t i = 0; i < count; ++i) {
        std::string name = reader.ReadString();
        std::string value = reader.ReadString();
        if (IsMemberName<T>(name)) dict[*ParseIgnoringCase<T>(name)] = std::move(value);
    }
    return dict;
}

} // namespace Tessal::Common::Utility
