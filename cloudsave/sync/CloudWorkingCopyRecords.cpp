/*
 * Builds the tracking records of items and keeps them in one file of the working copy's directory.
 * A record is changed by making an altered copy, so a change takes effect only once the caller
 * puts the copy in the old one's place. Load and Save turn whatever is thrown below them into a
 * CloudException carrying the cause, while Holds answers false to a std::exception. The log
 * helpers put one common prefix before the working copy's messages.
 */
#include "cloudsave/sync/CloudWorkingCopyRecords.h"

#include "cloudsave/sync/CloudException.h"
#include "engine/loop/Debug.h"
#include "storage/files/FileSystemExtensions.h"

#include <exception>
#include <utility>

namespace Tessal::Common::Backend::Cloud::WorkingCopy {

using Serialization::Parsing::ValueRef;
using Utility::FileSystemExtensions;

ItemMetadata::ItemMetadata(std::optional<std::string> revision_, std::optional<DateTime> lastModified_,
                           bool isOutOfDate_, bool isModified_, int32_t serverDataVersion_, int32_t pristineCrc32_,
                           std::optional<IgnoreCaseStringMap> userData_)
    : revision(std::move(revision_)), lastModified(lastModified_), isOutOfDate(isOutOfDate_), isModified(isModified_),
      serverDataVersion(serverDataVersion_), pristineCrc32(pristineCrc32_), userData(std::move(userData_)) {}

// The item tells no checksum, so the caller passes it; crc has to belong to the same content as
// the revision taken here.
ItemMetadata::ItemMetadata(const ICloudItem& item, int32_t crc)
    : revision(item.revision()), lastModified(item.lastModified()), isOutOfDate(item.isOutOfDate()),
      isModified(item.isModified()), serverDataVersion(item.dataVersion()), pristineCrc32(crc) {
    // Stays none when the item has none; operator== treats none and an empty map as different.
    if (auto data = item.userData()) userData = CloudUserDataExtensions::ToDictionary(*data);
}

// The whole record is copied first, so the fields not named carry over and the original stays as
// it was.
ItemMetadata ItemMetadata::WithRevision(std::optional<std::string> value) const {
    ItemMetadata copy = *this;
    copy.revision = std::move(value);
    return copy;
}
ItemMetadata ItemMetadata::WithIsOutOfDate(bool value) const {
    ItemMetadata copy = *this;
    copy.isOutOfDate = value;
    return copy;
}
ItemMetadata ItemMetadata::WithIsModified(bool value) const {
    ItemMetadata copy = *this;
    copy.isModified = value;
    return copy;
}
ItemMetadata ItemMetadata::WithServerDataVersion(int32_t value) const {
    ItemMetadata copy = *this;
    copy.serverDataVersion = value;
    return copy;
}
ItemMetadata ItemMetadata::WithUserData(std::optional<IgnoreCaseStringMap> value) const {
    ItemMetadata copy = *this;
    copy.userData = std::move(value);
    return copy;
}
// Removing a key from a record without a map leaves it none, while removing the last key leaves an
// empty map: {a=1} without a becomes {}.
ItemMetadata ItemMetadata::WithUserData(const std::string& key, const std::optional<std::string>& value) const {
    ItemMetadata copy = *this;
    if (value) {
        if (!copy.userData) copy.userData.emplace();
        copy.userData->insert_or_assign(key, *value);
    } else if (copy.userData) {
        copy.userData->erase(key);
    }
    return copy;
}

Metadata RecordsFile::Load() const {
    try {
        auto file = _directory->File(METADATA_FILE);
        if (file->exists()) return FileSystemExtensions::LoadObject<Metadata>(*file, *_serializer);
        return Metadata{};
    } catch (...) {
        throw CloudException("Error loading working copy metadata", std::current_exception());
    }
}

void RecordsFile::Save(const Metadata& metadata) const {
    try {
        FileSystemExtensions::SaveObject(*_directory->File(METADATA_FILE), ValueRef::Of(metadata), *_serializer);
    } catch (...) {
        throw CloudException("Error saving working copy metadata.", std::current_exception());
    }
}

// The account tag counts as well as the items, so one differing field gives false. A missing file
// and one that fails to load give the same false.
bool RecordsFile::Holds(const Metadata& metadata) const {
    try {
        auto file = _directory->File(METADATA_FILE);
        return file->exists() && FileSystemExtensions::LoadObject<Metadata>(*file, *_serializer) == metadata;
    } catch (const std::exception&) {
        return false;
    }
}

void LogError(const std::string& message) {
    engine::Debug::LogError("[CloudWorkingCopy] " + message);
}

void LogWarning(const std::string& message) {
    engine::Debug::LogWarning("[CloudWorkingCopy] " + message);
}

} // namespace Tessal::Common::Backend::Cloud::WorkingCopy
