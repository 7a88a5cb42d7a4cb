#pragma once
#include "cloudsave/sync/CloudWorkingCopyRecords.h"
#include "cloudsave/sync/ICloudItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Which names the working copy takes as items: one plain file name inside its
// directory that is none of the engine's or the file system's own files, and for a
// server item also a tracked one. Server item names choose which files are written
// or deleted. Part of CloudWorkingCopy; main thread only.
namespace Tessal::Common::Backend::Cloud {

class CloudItemNames {
public:
    CloudItemNames(const std::shared_ptr<Utility::IDirectory>& directory, const WorkingCopy::Metadata& meta)
        : _directory(directory), _meta(meta) {}
    CloudItemNames(const CloudItemNames&) = delete;
    CloudItemNames& operator=(const CloudItemNames&) = delete;

    // The file's path relative to the directory.
    std::string NameOf(const std::string& file) const;
    // Why a name cannot be an item: not one plain file name inside the directory, or
    // one of the engine's or the file system's own files. None when it can.
    std::optional<std::string> NameFault(const std::string& name) const;
    // The item name of a file to track; ArgumentException when it cannot be one.
    std::string ItemName(const std::string& file) const;
    // Why a server item of this name is not taken (also: not tracked); none when it is.
    std::optional<std::string> RefusalOf(const std::string& name) const;
    // Logs the refusal of one that is not taken.
    bool AcceptServerItem(const std::string& name, const std::string& method) const;
    // The first name that two of the items share.
    static std::optional<std::string> RepeatedName(const std::vector<CloudItemPtr>& items);

private:
    const std::shared_ptr<Utility::IDirectory>& _directory;
    const WorkingCopy::Metadata& _meta;
};

} // namespace Tessal::Common::Backend::Cloud
