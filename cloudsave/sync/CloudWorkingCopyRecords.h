#pragma once
#include "cloudsave/sync/CloudUserData.h"
#include "cloudsave/sync/ICloudItem.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/serialization/ISerializer.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The working copy's records and their file: one tracking record per item, the
// content of ".cloudsave", a swap's saved intent, the engine's own file names and
// the working copy's log lines. What the working copy and its parts share.
namespace Tessal::Common::Backend::Cloud::WorkingCopy {

inline constexpr const char* METADATA_FILE = ".cloudsave";
inline constexpr const char* TEMP_SUFFIX = ".cloudtemp";
inline constexpr const char* BAK_SUFFIX = ".cloudbak";
inline constexpr const char* REPLACED_SUFFIX = ".replaced";
inline constexpr int32_t REPLACED_GENERATIONS = 3;

// One tracking record; every change makes a new one.
struct ItemMetadata {
    std::optional<std::string> revision; // none or empty: never in step, or gone from the server
    std::optional<DateTime> lastModified;
    bool isOutOfDate = false;
    bool isModified = false;
    int32_t serverDataVersion = 0; // 0: unknown
    int32_t pristineCrc32 = 0;     // 0: unknown
    std::optional<IgnoreCaseStringMap> userData;

    ItemMetadata() = default;
    ItemMetadata(std::optional<std::string> revision, std::optional<DateTime> lastModified, bool isOutOfDate,
                 bool isModified, int32_t serverDataVersion, int32_t pristineCrc32,
                 std::optional<IgnoreCaseStringMap> userData);
    ItemMetadata(const ICloudItem& item, int32_t crc);
    ItemMetadata WithRevision(std::optional<std::string> value) const;
    ItemMetadata WithIsOutOfDate(bool value) const;
    ItemMetadata WithIsModified(bool value) const;
    ItemMetadata WithServerDataVersion(int32_t value) const;
    ItemMetadata WithUserData(std::optional<IgnoreCaseStringMap> value) const;
    ItemMetadata WithUserData(const std::string& key, const std::optional<std::string>& value) const;

    friend bool operator==(const ItemMetadata&, const ItemMetadata&) = default;

    BOOST_DESCRIBE_CLASS(ItemMetadata, (),
                         (revision, lastModified, isOutOfDate, isModified, serverDataVersion, pristineCrc32, userData),
                         (), ())
};

// The content of ".cloudsave".
struct Metadata {
    std::optional<std::string> tessalTag;
    OrderedMap<std::string, ItemMetadata> items;

    friend bool operator==(const Metadata&, const Metadata&) = default;

    BOOST_DESCRIBE_CLASS(Metadata, (), (tessalTag, items), (), ())
};

// One file a swap replaces: whether it was there before, and whether a new one
// waits beside it (an item without data leaves none, and its file goes).
struct SwapEntry {
    std::string name;
    bool hadFile = false;
    bool written = false;

    BOOST_DESCRIBE_CLASS(SwapEntry, (), (name, hadFile, written), (), ())
};
// What a swap is about to do, saved before it touches a file.
struct SwapIntent {
    Metadata metadata;
    std::vector<SwapEntry> entries;

    BOOST_DESCRIBE_CLASS(SwapIntent, (), (metadata, entries), (), ())
};

// ".cloudsave" in the working copy's directory.
class RecordsFile {
public:
    RecordsFile(const std::shared_ptr<Utility::IDirectory>& directory,
                const std::shared_ptr<Utility::ISerializer>& serializer)
        : _directory(directory), _serializer(serializer) {}

    // Empty records when there is no file; CloudException when it cannot be read.
    Metadata Load() const;
    // CloudException when it cannot be written.
    void Save(const Metadata& metadata) const;
    // Whether the file holds these records.
    bool Holds(const Metadata& metadata) const;

private:
    const std::shared_ptr<Utility::IDirectory>& _directory;
    const std::shared_ptr<Utility::ISerializer>& _serializer;
};

void LogError(const std::string& message);
void LogWarning(const std::string& message);

} // namespace Tessal::Common::Backend::Cloud::WorkingCopy
