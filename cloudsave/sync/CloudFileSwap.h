#pragma once
#include "cloudsave/sync/CloudWorkingCopyRecords.h"
#include "cloudsave/sync/ICloudItem.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

// The swap that puts an update's files in place: every new file written beside its
// target (".cloudtemp"), then the swap's intent beside ".cloudsave"; the old files
// moved aside (".cloudbak"), the new ones moved in, and the new records saved over
// ".cloudsave" in one atomic replace, the commit point. A failure before it rolls
// every file back; a swap killed anywhere is put right from its intent. An old file
// with changes of its own is kept as a generation. Part of CloudWorkingCopy; main
// thread only.
namespace Tessal::Common::Backend::Cloud {

class CloudItemNames;

class CloudFileSwap {
public:
    // One item the update takes; `write` is false when its bytes already are the local file.
    struct Item {
        CloudItemPtr item;
        bool write = true;
    };

    CloudFileSwap(const std::shared_ptr<Utility::IDirectory>& directory,
                  const std::shared_ptr<Utility::ISerializer>& serializer, const WorkingCopy::RecordsFile& records,
                  const CloudItemNames& names)
        : _directory(directory), _serializer(serializer), _records(records), _names(names) {}
    CloudFileSwap(const CloudFileSwap&) = delete;
    CloudFileSwap& operator=(const CloudFileSwap&) = delete;

    // A swap killed before its commit point goes back to the old files, one killed
    // after it keeps the new ones; what else is left beside the files belongs to no swap.
    void RecoverInterrupted();
    struct Result {
        WorkingCopy::Metadata metadata;
        // One per file moved in.
        std::vector<CloudItemUpdatedArgs> events;
    };
    // The records after the swap of the items over the current ones, which are left
    // as they are. CloudException when the swap was rolled back.
    Result Apply(const WorkingCopy::Metadata& current, const std::vector<Item>& items);

private:
    // One file of the swap.
    struct ItemUpdate {
        CloudItemPtr item;
        std::shared_ptr<Utility::IFile> file;
        std::shared_ptr<Utility::IFile> tempFile;
        std::shared_ptr<Utility::IFile> bakFile;
        bool fileRenamedToBak = false;
        bool tempFileRenamed = false;
        bool replacesLocalChanges = false; // the old file becomes a kept generation
    };

    // The old files and the intent are put back, and the failure passes on.
    [[noreturn]] static void RollBack(std::vector<ItemUpdate>& updates, bool intentWritten, Utility::IFile& intentFile,
                                      const std::exception_ptr& cause);
    // The files set aside go, or become kept generations, and so does the intent.
    void CleanUp(const std::vector<ItemUpdate>& updates, Utility::IFile& intentFile);
    // The old file, set aside at `bak`, becomes NAME.replaced1; the others move up one.
    void KeepReplacedGeneration(const std::string& name, Utility::IFile& bak);
    static int32_t SaveItemData(const ICloudItem& item, Utility::IFile& file, bool computeCrc);

    const std::shared_ptr<Utility::IDirectory>& _directory;
    const std::shared_ptr<Utility::ISerializer>& _serializer;
    const WorkingCopy::RecordsFile& _records;
    const CloudItemNames& _names;
};

} // namespace Tessal::Common::Backend::Cloud
