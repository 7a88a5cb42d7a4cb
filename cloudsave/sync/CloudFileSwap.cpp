/*
 * Replaces a set of local files and their records as one step that can be undone. Apply goes
 * through writing, saving the intent, moving and saving the records; an exception on the way leads
 * to RollBack, success to CleanUp. The flags in each ItemUpdate tell both of them how far that
 * file got. RecoverInterrupted does the same work from disk after a kill, when the flags are gone:
 * it compares the saved records with those in the intent to choose between going back and going
 * on. It has to run before a new Apply writes over the intent.
 */
#include "cloudsave/sync/CloudFileSwap.h"

#include "cloudsave/sync/CloudException.h"
#include "cloudsave/sync/CloudItemNames.h"
#include "storage/files/FileSystemExtensions.h"
#include "storage/files/StreamExtensions.h"

#include <zlib.h>

#include <utility>

namespace Tessal::Common::Backend::Cloud {

using Serialization::Parsing::ValueRef;
using Utility::FileSystemExtensions;
using Utility::IFile;
using Utility::Stream;
using namespace WorkingCopy;

namespace {

// Items are copied in pieces of this size, so the checksum loop does not need the whole item in
// memory.
constexpr size_t kCopyChunk = 16384;

} // namespace

void CloudFileSwap::RecoverInterrupted() {
    try {
        const std::string meta = METADATA_FILE;
        auto intentFile = _directory->File(meta + TEMP_SUFFIX);
        if (intentFile->exists()) {
            const auto intent = FileSystemExtensions::LoadObject<SwapIntent>(*intentFile, *_serializer);
            // The intent holds the full new records, so finding the same ones saved proves that
            // the swap passed its commit point.
            const bool committed = _records.Holds(intent.metadata);
            for (const SwapEntry& entry : intent.entries) {
                if (_names.NameFault(entry.name)) continue; // never an item of ours
                auto file = _directory->File(entry.name);
                auto bak = _directory->File(entry.name + BAK_SUFFIX);
                if (!committed) {
                    // Three cases. Without an old file, whatever is at the target came from the
                    // swap and goes. With an old file and a bak, the bak is the old file and
                    // returns. With an old file but no bak, the target was not touched yet, or an
                    // earlier recovery already restored it, and it stays.
                    if (!entry.hadFile) {
                        file->Delete();
                    } else if (bak->exists()) {
                        file->Delete();
                        bak->MoveTo(*file);
                    }
                }
                bak->Delete();
                _directory->File(entry.name + TEMP_SUFFIX)->Delete();
            }
            // Deleted last, so a recovery that is itself killed starts again from the same intent.
            intentFile->Delete();
            LogWarning(std::string("Recovered an interrupted update: ") +
                       (committed ? "kept the updated files." : "restored the previous files."));
        }
        int32_t leftovers = 0;
        // Reached only when no intent is left to deal with. If reading the intent throws, this
        // sweep is skipped and the files set aside stay on disk.
        for (const auto& file : _directory->GetFiles()) {
            const std::string name = file->name();
            if (name.ends_with(TEMP_SUFFIX) || name.ends_with(BAK_SUFFIX)) {
                ++leftovers;
                file->Delete();
            }
        }
        if (leftovers > 0)
            LogWarning("Removed " + std::to_string(leftovers) + " leftover files of an interrupted update.");
        // The file system's own temporary file of an intent it did not finish saving.
        _directory->File(meta + TEMP_SUFFIX + Utility::SafeFileSystem::TEMP_SUFFIX)->Delete();
    } catch (...) {
        throw CloudException("Error recovering an interrupted update.", std::current_exception());
    }
}

CloudFileSwap::Result CloudFileSwap::Apply(const Metadata& current, const std::vector<Item>& items) {
    const std::string meta = METADATA_FILE;
    auto metaFile = _directory->File(meta);
    auto intentFile = _directory->File(meta + TEMP_SUFFIX);
    SwapIntent intent;
    intent.metadata = current;
    // A reference into the intent, not a copy: the records written to the intent and those saved
    // at the end are the same object, which is what lets recovery compare them.
    Metadata& newMeta = intent.metadata;
    std::vector<ItemUpdate> updates;
    std::vector<CloudItemUpdatedArgs> events;
    bool intentWritten = false;
    try {
        for (const auto& [item, write] : items) {
            const std::string name = item->name();
            int32_t crc = 0;
            // An item with `write` false changes only its record, and its checksum is recorded as
            // 0.
            if (write) {
                ItemUpdate& update = updates.emplace_back();
                update.item = item;
                update.file = _directory->File(name);
                update.tempFile = _directory->File(name + TEMP_SUFFIX);
                update.bakFile = _directory->File(name + BAK_SUFFIX);
                // Looked up in the current records, since the new ones are about to lose the old
                // modified flag.
                const auto record = current.items.find(name);
                update.replacesLocalChanges = record != current.items.end() && record->second.isModified;
                crc = SaveItemData(*item, *update.tempFile, !item->isModified());
            }
            newMeta.items.insert_or_assign(name, ItemMetadata(*item, crc));
        }
        // Taken after all temporary files are written and before the first move, while the target
        // still shows whether an old file existed. An item without data has no temporary file.
        for (const ItemUpdate& update : updates)
            intent.entries.push_back({update.item->name(), update.file->exists(), update.tempFile->exists()});
        // Has to be on disk before the first move, or a kill between two moves would leave nothing
        // to tell how to go back.
        FileSystemExtensions::SaveObject(*intentFile, ValueRef::Of(intent), *_serializer);
        intentWritten = true;
        // The old file leaves before the new one takes its name. An item without data only has its
        // old file set aside and so ends up with no local file. Each flag is set after its move
        // succeeded, so RollBack undoes just the moves that took place.
        for (ItemUpdate& update : updates) {
            if (update.file->exists()) {
                update.bakFile->Delete(); // a stale one would refuse the move
                update.file->MoveTo(*update.bakFile);
                update.fileRenamedToBak = true;
            }
            if (update.tempFile->exists()) {
                update.tempFile->MoveTo(*update.file);
                update.tempFileRenamed = true;
            }
            events.emplace_back(update.item, update.item->name());
        }
        try {
            FileSystemExtensions::SaveObject(*metaFile, ValueRef::Of(newMeta), *_serializer);
        } catch (...) {
            // A save that failed only after its replace (syncing the folder) did commit.
            if (!_records.Holds(newMeta)) throw;
        }
    } catch (...) {
        // Does not return, so the lines below run only once the records are committed.
        RollBack(updates, intentWritten, *intentFile, std::current_exception());
    }
    // Logs its file errors instead of throwing them: the swap is already committed and must not be
    // reported as rolled back.
    CleanUp(updates, *intentFile);
    return Result{std::move(newMeta), std::move(events)};
}

void CloudFileSwap::RollBack(std::vector<ItemUpdate>& updates, bool intentWritten, IFile& intentFile,
                             const std::exception_ptr& cause) {
    // Each file has its own try, so one that cannot be restored is logged and the others still get
    // their turn.
    for (ItemUpdate& update : updates) {
        try {
            // The target must be free before the bak moves back. If the new file was already moved
            // in, it is deleted there; otherwise it still lies at its temporary name.
            if (update.tempFileRenamed)
                update.file->Delete();
            else
                update.tempFile->Delete();
            if (update.fileRenamedToBak) update.bakFile->MoveTo(*update.file);
        } catch (const std::exception& e) {
            LogError("Error rolling back \"" + update.item->name() + "\": " + e.what());
        }
    }
    try {
        // After the files, so that a kill during the rollback still leaves the intent for
        // RecoverInterrupted.
        if (intentWritten) intentFile.Delete();
    } catch (const std::exception& e) {
        LogError(std::string("Error rolling back the update's intent: ") + e.what());
    }
    throw CloudException("Failed to apply update.", cause);
}

void CloudFileSwap::CleanUp(const std::vector<ItemUpdate>& updates, IFile& intentFile) {
    try {
        for (const ItemUpdate& update : updates) {
            // Both conditions are needed: the record had local changes, and there really was an
            // old file to set aside.
            if (update.replacesLocalChanges && update.fileRenamedToBak) {
                try {
                    KeepReplacedGeneration(update.item->name(), *update.bakFile);
                } catch (const std::exception& e) {
                    LogError("Error keeping the replaced \"" + update.item->name() + "\": " + e.what());
                }
            } else {
                update.bakFile->Delete();
            }
        }
        // Last again: a kill before this point leaves an intent whose records are already saved,
        // and recovery then keeps the new files.
        intentFile.Delete();
    } catch (const std::exception& e) {
        LogError(std::string("Error deleting bak files: ") + e.what());
    }
}

void CloudFileSwap::KeepReplacedGeneration(const std::string& name, Utility::IFile& bak) {
    const auto generation = [&](int32_t n) { return _directory->File(name + REPLACED_SUFFIX + std::to_string(n)); };
    if (auto oldest = generation(REPLACED_GENERATIONS); oldest->exists()) oldest->Delete();
    // Runs from the highest number down so that each target name is free. With a limit of 3, file
    // 3 is deleted, 2 becomes 3, 1 becomes 2, and the bak then takes 1.
    for (int32_t n = REPLACED_GENERATIONS - 1; n >= 1; --n) {
        auto older = generation(n);
        if (older->exists()) older->MoveTo(*generation(n + 1));
    }
    bak.MoveTo(*generation(1));
}

int32_t CloudFileSwap::SaveItemData(const ICloudItem& item, IFile& file, bool computeCrc) {
    std::unique_ptr<Stream> stream = item.GetDataStream();
    // No data means no file: a temporary file left at this name must go, or the swap would move it
    // in as the item's content.
    if (!stream) {
        file.Delete();
        return 0;
    }
    std::unique_ptr<Stream> out = file.OpenWrite(true);
    // The caller asks for no checksum when the item is modified; 0 is recorded then.
    if (!computeCrc) {
        Utility::StreamExtensions::CopyTo(*stream, *out);
        out->Flush();
        return 0;
    }
    std::vector<uint8_t> chunk(kCopyChunk);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const int32_t n = stream->Read(chunk, 0, static_cast<int32_t>(chunk.size()));
        if (n <= 0) break;
        crc = crc32(crc, chunk.data(), static_cast<uInt>(n));
        out->Write(chunk, 0, n);
    }
    out->Flush();
    // Goes through 32 bits because uLong can be wider. The bit pattern is kept, so 0xFFFFFFFF is
    // recorded as -1.
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

} // namespace Tessal::Common::Backend::Cloud
