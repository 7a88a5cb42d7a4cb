#pragma once
#include "cloudsave/sync/CloudCommitAnswer.h"
#include "cloudsave/sync/CloudFileSwap.h"
#include "cloudsave/sync/CloudItemNames.h"
#include "cloudsave/sync/CloudWorkingCopyRecords.h"
#include "cloudsave/sync/ICloudConflict.h"
#include "cloudsave/sync/ICloudServer.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/serialization/ISerializer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The local half of the sync engine: named item files in one directory, kept in step
// with one account's items on a cloud server. Per tracked item it remembers the
// server revision the file last matched, a CRC-32 of that pristine content, whether
// the file changed since and whether the server holds a newer revision; the records
// live in ".cloudsave" beside the items and are rewritten after every change.
//
// An update asks for the server's newer revisions, hands items changed on both
// sides to a resolver as conflicts, then swaps the new files in: every new file is
// written beside its target (".cloudtemp"), then the swap's intent (the new records
// and which files it replaces) beside ".cloudsave"; the old files are moved aside
// (".cloudbak"), the new ones moved in, and the new records saved over ".cloudsave"
// in one atomic replace, which is the commit point. A failure before it rolls every
// file back. A process killed anywhere in the swap is put right by the next
// construction from the intent: back to the old files while ".cloudsave" still holds
// the old records, forward to the new ones once it holds the new.
//
// Server item names choose which files are written or deleted, so an update or a
// listing takes a server item only when its name is tracked and is one plain file
// name inside the directory that is none of the engine's own files.
//
// One operation at a time (update, commit, metadata refresh; a synchronisation runs
// an update and then a commit); each comes as a routine reporting once through its
// handler and as a blocking call that throws CloudException. Always held by
// shared_ptr: routines keep the working copy alive. Main thread. The records and
// their file, the item names, the swap and the reading of commit answers are parts
// of their own.
namespace Tessal::Common::Backend::Cloud {

class CloudWorkingCopy : public std::enable_shared_from_this<CloudWorkingCopy> {
    class LocalItem;
    class Conflict;

public:
    using CompleteHandler = std::function<void(bool success, const std::optional<std::string>& error)>;
    using SynchronizeCompleteHandler =
        std::function<void(bool updateSuccess, bool commitSuccess, const std::optional<std::string>& error)>;
    using ItemUpdatedHandler = std::function<void(CloudWorkingCopy& sender, const CloudItemUpdatedArgs& args)>;

    // Subscribers are shielded from each other: one that throws is logged and the
    // rest still hear of the item.
    class ItemUpdatedEvent {
    public:
        engine::Connection Subscribe(ItemUpdatedHandler handler);
        bool HasSubscribers() const { return m_event.HasSubscribers(); }

    private:
        friend class CloudWorkingCopy;
        engine::Event<CloudWorkingCopy&, const CloudItemUpdatedArgs&> m_event;
    };

    static constexpr const char* METADATA_FILE = WorkingCopy::METADATA_FILE;
    static constexpr const char* TEMP_SUFFIX = WorkingCopy::TEMP_SUFFIX;
    static constexpr const char* BAK_SUFFIX = WorkingCopy::BAK_SUFFIX;
    // A local file with changes of its own that an update replaced is kept as
    // NAME.replaced1 (the newest) to NAME.replaced3; an older one falls out.
    static constexpr const char* REPLACED_SUFFIX = WorkingCopy::REPLACED_SUFFIX;
    static constexpr int32_t REPLACED_GENERATIONS = WorkingCopy::REPLACED_GENERATIONS;

    // Raised after a successful update, once per item it wrote.
    ItemUpdatedEvent itemUpdated;

    // Missing arguments are ArgumentNullExceptions naming "cloudServer", "directory"
    // or "serializer". Puts right an interrupted swap, loads the records and scans
    // the files for local changes; their CloudExceptions pass on.
    CloudWorkingCopy(int32_t dataVersion, std::shared_ptr<ICloudServer> cloudServer,
                     std::shared_ptr<Utility::IDirectory> directory, std::shared_ptr<Utility::ISerializer> serializer,
                     std::optional<std::string> installationId);

    static void DeleteWorkingCopy(Utility::IDirectory& directory);

    // The account the tracked items belong to; none until a server answer tells it.
    const std::optional<std::string>& tessalTag() const { return _meta.tessalTag; }
    const std::string& sourceDescription() const { return m_sourceDescription; }
    void SetSourceDescription(std::string description) { m_sourceDescription = std::move(description); }
    bool operationInProcess() const { return _isUpdating || _isCommitting || _isMetadataUpdating; }
    bool isModified() const;
    bool isOutOfDate() const;
    // Some server copy was written by a newer data version than this build's.
    bool isIncompatible() const;
    // Both accounts are known and differ.
    bool isAccountMismatch() const;

    // `file` is a path inside the directory; items are named by it relative to the
    // directory. Paths outside it are the directory's ArgumentException; a file in a
    // subfolder or one named like the engine's or the file system's own files
    // (".cloudsave", "*.cloudtemp", "*.cloudbak", "*.temp", "*.bak") cannot be tracked
    // (ArgumentException).
    void Add(const std::string& file);
    bool IsFileAdded(const std::string& file) const;
    // Marks the item modified (tracking it when needed) so the next commit sends the
    // user data; a value of none removes the key.
    void SetUserData(const std::string& file, const std::string& key, const std::optional<std::string>& value);
    void SetUserData(const std::string& file, const std::optional<IgnoreCaseStringMap>& userData);
    void SetUserData(const std::string& file, const std::shared_ptr<const ICloudUserData>& userData);
    std::vector<CloudItemPtr> GetItems() const;
    CloudItemPtr GetItem(const std::string& file) const;
    static std::string GetFile(const ICloudItem& item) { return item.name(); }
    std::vector<std::string> GetFiles() const;
    // Forgets the account and every record; unless `keepFiles`, deletes the item files first.
    void Clear(bool keepFiles);
    // The item's record starts over: no revision, nothing known of the server.
    void ResetFile(const std::string& file);
    void RefreshIsModified();
    void ScanForLocalModifications();
    // Runs before the files are read for a scan or replaced by an update, so that
    // writes of the files' owner still on their way land first and are what the
    // scan sees, not what an update's copies overwrite later.
    void SetBeforeFileAccess(std::function<void()> settle) { m_beforeFileAccess = std::move(settle); }

    engine::RoutineHandle UpdateAsync(CloudConflictResolver conflictResolver, CompleteHandler completeHandler);
    // The resolver must resolve every conflict during its call.
    void Update(const CloudConflictResolver& conflictResolver);
    // Stops a running update (or synchronisation) at its next step.
    void Abort();
    engine::RoutineHandle CommitAsync(CompleteHandler completeHandler);
    void Commit();
    engine::RoutineHandle UpdateMetadataAsync(CompleteHandler completeHandler);
    void UpdateMetadata();
    engine::RoutineHandle SynchronizeAsync(CloudConflictResolver conflictResolver,
                                           SynchronizeCompleteHandler completeHandler);
    void Synchronize(const CloudConflictResolver& conflictResolver);

private:
    void SettleFiles() const {
        if (m_beforeFileAccess) m_beforeFileAccess();
    }

    using ItemMetadata = WorkingCopy::ItemMetadata;
    using Metadata = WorkingCopy::Metadata;

    struct UpdateContext {
        std::string method;
        CloudConflictResolver conflictResolver;
        std::vector<CloudItemPtr> localItemsWithRevisionIds;
        std::optional<CloudServerResult> result;
        std::vector<CloudConflictPtr> conflicts;
        std::vector<CloudItemPtr> saveItems;
        std::vector<CloudItemUpdatedArgs> itemUpdatedEventArgs;
    };

    struct CommitContext {
        std::string method;
        std::vector<CloudItemPtr> modifiedLocalItems;
        std::optional<CloudServerCommitResult> result;
    };

    // Clears its flag when the routine holding it goes without reaching an ending.
    class FlagGuard;

    static engine::Routine UpdateCoroutine(std::shared_ptr<CloudWorkingCopy> self,
                                           CloudConflictResolver conflictResolver, CompleteHandler completeHandler);
    static engine::Routine CommitCoroutine(std::shared_ptr<CloudWorkingCopy> self, CompleteHandler completeHandler);
    static engine::Routine UpdateMetadataCoroutine(std::shared_ptr<CloudWorkingCopy> self,
                                                   CompleteHandler completeHandler);
    static engine::Routine SynchronizeCoroutine(std::shared_ptr<CloudWorkingCopy> self,
                                                CloudConflictResolver conflictResolver,
                                                SynchronizeCompleteHandler completeHandler);
    std::shared_ptr<CloudWorkingCopy> Self(const char* method);

    void LoadWorkingCopy();
    void SaveWorkingCopy();
    bool InternalAdd(const std::string& file);
    CloudItemPtr GetLocalItem(const std::string& name) const;

    UpdateContext PrepareUpdateContext(const std::string& method, CloudConflictResolver conflictResolver);
    void ProcessUpdateResult(UpdateContext& context);
    void ApplyUpdate(UpdateContext& context);
    void RaiseItemUpdatedWithArgs(const std::vector<CloudItemUpdatedArgs>& args);

    CommitContext PrepareCommitContext(const std::string& method);
    CommitContext PrepareUpdateMetadataContext(const std::string& method);
    void ProcessCommitResult(CommitContext& context);

    static void LogError(const std::string& message);
    static void LogWarning(const std::string& message);

    std::string m_sourceDescription;
    std::function<void()> m_beforeFileAccess;
    std::shared_ptr<ICloudServer> _cloudServer;
    std::shared_ptr<Utility::IDirectory> _directory;
    std::shared_ptr<Utility::ISerializer> _serializer;
    std::optional<std::string> _installationId;
    int32_t _dataVersion = 0;
    Metadata _meta;
    bool _abortUpdate = false;
    bool _abortSynchronize = false;
    bool _isMetadataUpdating = false;
    bool _isUpdating = false;
    bool _isCommitting = false;
    bool _isSynchronizing = false;
    WorkingCopy::RecordsFile _records{_directory, _serializer};
    CloudItemNames _names{_directory, _meta};
    CloudFileSwap _swap{_directory, _serializer, _records, _names};
    CloudCommitAnswer _answer{_meta, _records, _names, _cloudServer};
};

} // namespace Tessal::Common::Backend::Cloud
