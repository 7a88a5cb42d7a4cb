/*
 * Keeps a set of local files in step with a cloud server through one metadata record per file,
 * held in _meta. An update sends the known revisions, sorts the answer into plain saves and
 * conflicts, has the conflicts resolved, then swaps files and raises itemUpdated. A commit rescans
 * the files and sends the modified ones; a synchronisation is an update followed by a commit. Each
 * operation has a blocking form that throws and a coroutine form that reports to a handler, built
 * on shared Prepare and Process steps. Running flags refuse overlapping operations, so preparation
 * must succeed before a flag is raised.
 */
#include "cloudsave/sync/CloudWorkingCopy.h"

#include "cloudsave/sync/CloudException.h"
#include "engine/native/SystemInfo.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/Exceptions.h"
#include "storage/util/Checksum.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tessal::Common::Backend::Cloud {

using Utility::Stream;

namespace {

// A revision that is absent and one of zero length mean the same to the callers: the item has no
// revision on the server.
bool IsEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// The operation's failure to its handler, then to the log.
void ReportFailure(const CloudWorkingCopy::CompleteHandler& completeHandler, std::string_view operation,
                   const std::string& message) {
    // The handler is optional; without one the failure still reaches the log.
    if (completeHandler) completeHandler(false, message);
    WorkingCopy::LogError(std::string(operation) + " failed: " + message);
}

// Success to the handler, or the failure as ReportFailure does.
void ReportOutcome(const CloudWorkingCopy::CompleteHandler& completeHandler, std::string_view operation,
                   const std::optional<std::string>& failure) {
    // The test is whether a failure is present, not what it says, so a failure with a blank
    // message still counts as one.
    if (failure)
        ReportFailure(completeHandler, operation, *failure);
    else if (completeHandler)
        completeHandler(true, std::nullopt);
}

} // namespace

// ---- Local items and conflicts

class CloudWorkingCopy::LocalItem : public PlainCloudItem {
public:
    using GetDataStreamFunction = std::function<std::unique_ptr<Stream>(const LocalItem& item)>;

    // The values are a snapshot of the record at this moment. Only the bytes are fetched later,
    // through the function, so a later change to _meta does not show in an item already handed
    // out.
    LocalItem(std::string name, std::optional<std::string> revision, std::optional<DateTime> lastModified,
              bool isModified, bool isOutOfDate, std::optional<std::string> sourceDescription,
              std::optional<std::string> sourceInstallationId, int32_t dataVersion,
              std::shared_ptr<const ICloudUserData> userData, bool bytesAreSaved, GetDataStreamFunction function)
        : PlainCloudItem({.name = std::move(name),
                          .revision = std::move(revision),
                          .lastModified = lastModified,
                          .isModified = isModified,
                          .isOutOfDate = isOutOfDate,
                          .sourceDescription = std::move(sourceDescription),
                          .sourceInstallationId = std::move(sourceInstallationId),
                          .dataVersion = dataVersion,
                          .userData = std::move(userData)}),
          m_bytesAreSaved(bytesAreSaved), _getDataStreamFunction(std::move(function)) {}

    // Runs the function anew on each call and hands the stream to the caller. The result may be
    // null, either because no function was given or because the function found no file.
    std::unique_ptr<Stream> GetDataStream() const override {
        return _getDataStreamFunction ? _getDataStreamFunction(*this) : nullptr;
    }
    // The bytes already are the local file: applying the item writes nothing.
    bool bytesAreSaved() const { return m_bytesAreSaved; }

private:
    // Read by ApplyUpdate to decide whether the swap has to write this item's bytes.
    bool m_bytesAreSaved;
    GetDataStreamFunction _getDataStreamFunction;
};

// Pairs the local and the server version of one file until a Resolve method picks the item to
// keep. ApplyUpdate then treats that item like any other save, so each Resolve method has to leave
// both a resolution and a method behind.
class CloudWorkingCopy::Conflict : public ICloudConflict {
public:
    // Both sides are required, because the Resolve methods read fields from each of them without
    // checking again.
    Conflict(CloudItemPtr mine, CloudItemPtr theirs) : m_mine(std::move(mine)), m_theirs(std::move(theirs)) {
        if (!m_mine) throw Utility::ArgumentNullException("mine");
        if (!m_theirs) throw Utility::ArgumentNullException("theirs");
    }

    std::string name() const override { return m_mine->name(); }
    CloudItemPtr mine() const override { return m_mine; }
    CloudItemPtr theirs() const override { return m_theirs; }
    CloudItemPtr resolution() const override { return m_resolution; }
    CloudConflictResolution resolveMethod() const override { return m_resolveMethod; }

    // Keeps the local data as the successor of the server's revision.
    void ResolveUsingMine() override {
        // The lambda below holds this local pointer rather than the conflict, so the resolution
        // can still open its stream after the conflict has been destroyed.
        CloudItemPtr mine = m_mine;
        // If the local edit was based on "r1" and the server now has "r2", the resolution carries
        // "r2", modified and not out of date. The next commit therefore goes out on top of "r2"
        // instead of being held back as stale. The bytes are flagged as saved since they are the
        // local file itself.
        m_resolution = std::make_shared<LocalItem>(mine->name(), m_theirs->revision(), mine->lastModified(), true,
                                                   false, mine->sourceDescription(), mine->sourceInstallationId(),
                                                   mine->dataVersion(), mine->userData(), true,
                                                   [mine](const LocalItem&) { return mine->GetDataStream(); });
        m_resolveMethod = CloudConflictResolution::UsingMine;
    }
    void ResolveUsingTheirs() override {
        // The server item is not a LocalItem, so ApplyUpdate will have its bytes written over the
        // local file.
        m_resolution = m_theirs;
        m_resolveMethod = CloudConflictResolution::UsingTheirs;
    }
    void ResolveWith(std::span<const uint8_t> data, std::shared_ptr<const ICloudUserData> userData) override {
        // The span only borrows the caller's buffer, which may be gone when the stream is opened,
        // so the bytes are copied and the lambda shares ownership of the copy.
        auto copy = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
        // Merged data succeeds the server's revision just as local data does and stays modified so
        // that it is committed. Unlike ResolveUsingMine, it passes false for the saved bytes,
        // since the merge exists only in memory and must be written to the file.
        m_resolution = std::make_shared<LocalItem>(
            m_mine->name(), m_theirs->revision(), m_theirs->lastModified(), true, false, m_mine->sourceDescription(),
            m_mine->sourceInstallationId(), m_mine->dataVersion(), std::move(userData), false,
            [copy](const LocalItem&) { return std::make_unique<Utility::MemoryStream>(*copy, false); });
        m_resolveMethod = CloudConflictResolution::UsingCustom;
    }

private:
    CloudItemPtr m_mine;
    CloudItemPtr m_theirs;
    // Null until a Resolve method runs. UpdateCoroutine polls it to learn when to go on, and a
    // later Resolve call simply replaces the earlier choice.
    CloudItemPtr m_resolution;
    CloudConflictResolution m_resolveMethod = CloudConflictResolution::NotResolved;
};

// Lowers an operation's running flag and its abort flag on every way out, exceptions and early
// returns included. It does not raise the running flag; the operation does that just before
// creating the guard.
class CloudWorkingCopy::FlagGuard {
public:
    FlagGuard(bool& flag, bool& abort) : m_flag(&flag), m_abort(&abort) {}
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    ~FlagGuard() { Release(); }
    // The ending clears the flags itself, before it reports: a handler may start the
    // next operation at once.
    void Release() {
        // Dropping the pointers afterwards makes a second call do nothing. This matters when a
        // completion handler starts a new operation: the destructor of the old guard runs later
        // and must not clear the flag the new operation has raised.
        if (m_flag) *m_flag = false;
        if (m_abort) *m_abort = false;
        m_flag = m_abort = nullptr;
    }

private:
    // Borrowed, so the flags must outlive the guard. The coroutines ensure this by holding a
    // shared_ptr to the working copy for their whole run.
    bool* m_flag;
    bool* m_abort;
};

engine::Connection CloudWorkingCopy::ItemUpdatedEvent::Subscribe(ItemUpdatedHandler handler) {
    // Each handler is wrapped separately, so a std::exception thrown by one is logged here and
    // does not break off the update that raised the event.
    return m_event.Subscribe(
        [handler = std::move(handler)](CloudWorkingCopy& sender, const CloudItemUpdatedArgs& args) {
            try {
                handler(sender, args);
            } catch (const std::exception& e) {
                LogError(std::string("Exception in itemUpdated handler: ") + e.what());
            }
        });
}

// ---- Construction, loading and saving

CloudWorkingCopy::CloudWorkingCopy(int32_t dataVersion, std::shared_ptr<ICloudServer> cloudServer,
                                   std::shared_ptr<Utility::IDirectory> directory,
                                   std::shared_ptr<Utility::ISerializer> serializer,
                                   std::optional<std::string> installationId)
    : _cloudServer(std::move(cloudServer)), _directory(std::move(directory)), _serializer(std::move(serializer)),
      _installationId(std::move(installationId)), _dataVersion(dataVersion) {
    // These checks come before the recovery, loading and scanning below, which depend on the
    // collaborators.
    if (!_cloudServer) throw Utility::ArgumentNullException("cloudServer");
    if (!_directory) throw Utility::ArgumentNullException("directory");
    if (!_serializer) throw Utility::ArgumentNullException("serializer");
    const std::string& deviceName = engine::SystemInfo::deviceName();
    // When the device name is reported as "<unknown>", the model describes the source instead; any
    // other name is used as it is.
    m_sourceDescription = deviceName == "<unknown>" ? engine::SystemInfo::deviceModel() : deviceName;
    // The order counts: recovery runs before anything else looks at the stored state, and the scan
    // needs the loaded records to compare the files against.
    _swap.RecoverInterrupted();
    LoadWorkingCopy();
    ScanForLocalModifications();
}

void CloudWorkingCopy::DeleteWorkingCopy(Utility::IDirectory& directory) {
    // Only the metadata file goes; the tracked files themselves stay in the directory.
    directory.File(METADATA_FILE)->Delete();
}

void CloudWorkingCopy::LoadWorkingCopy() {
    _meta = _records.Load();
}

void CloudWorkingCopy::SaveWorkingCopy() {
    _records.Save(_meta);
}

// Gives a coroutine its own share of the object, so that it survives while a request is pending
// even if the owner lets go. The method name is used only for the error text.
std::shared_ptr<CloudWorkingCopy> CloudWorkingCopy::Self(const char* method) {
    std::shared_ptr<CloudWorkingCopy> self = weak_from_this().lock();
    if (!self)
        throw Utility::InvalidOperationException(std::string(method) +
                                                 ": the working copy must be held by a shared_ptr.");
    return self;
}

// ---- State

bool CloudWorkingCopy::isModified() const {
    // Answers from the recorded flags without looking at the disk. An edit made since the last
    // scan does not show until ScanForLocalModifications runs again. With no items the answer is
    // false.
    return std::any_of(_meta.items.begin(), _meta.items.end(),
                       [](const auto& entry) { return entry.second.isModified; });
}

bool CloudWorkingCopy::isOutOfDate() const {
    return std::any_of(_meta.items.begin(), _meta.items.end(),
                       [](const auto& entry) { return entry.second.isOutOfDate; });
}

bool CloudWorkingCopy::isIncompatible() const {
    // Only a server version above the local one is incompatible: with _dataVersion 2, an item
    // recorded at 3 makes this true, while 2 or 1 does not.
    return std::any_of(_meta.items.begin(), _meta.items.end(),
                       [this](const auto& entry) { return entry.second.serverDataVersion > _dataVersion; });
}

bool CloudWorkingCopy::isAccountMismatch() const {
    const std::optional<std::string> serverTag = _cloudServer->tessalTag();
    // A mismatch needs both tags to be known. A working copy not yet bound to an account, or a
    // server that reports no tag, does not count as one.
    return _meta.tessalTag && serverTag && *_meta.tessalTag != *serverTag;
}

// ---- Local bookkeeping

bool CloudWorkingCopy::InternalAdd(const std::string& file) {
    const std::string name = _names.ItemName(file);
    // An existing record is left alone, since replacing it would lose its revision and checksum.
    // The false result also lets Add skip a needless save.
    if (_meta.items.contains(name)) return false;
    ItemMetadata record;
    // A file already on disk has never been sent, so it starts as modified; a name without a file
    // has nothing to commit yet.
    record.isModified = _directory->File(name)->exists();
    _meta.items.insert_or_assign(name, std::move(record));
    return true;
}

void CloudWorkingCopy::Add(const std::string& file) {
    if (InternalAdd(file)) SaveWorkingCopy();
}

bool CloudWorkingCopy::IsFileAdded(const std::string& file) const {
    return _meta.items.contains(_names.NameOf(file));
}

void CloudWorkingCopy::SetUserData(const std::string& file, const std::string& key,
                                   const std::optional<std::string>& value) {
    const std::string name = _names.ItemName(file);
    auto found = _meta.items.find(name);
    // Starts from the existing record so that its revision and other fields survive. An untracked
    // file gets a fresh record, which means that setting user data also begins tracking it.
    ItemMetadata record = found != _meta.items.end() ? found->second : ItemMetadata{};
    // The item counts as modified even when the value is unchanged, because user data travels with
    // the item and would otherwise not be committed when the file's bytes are the same.
    _meta.items.insert_or_assign(name, record.WithUserData(key, value).WithIsModified(true));
    SaveWorkingCopy();
}

void CloudWorkingCopy::SetUserData(const std::string& file, const std::optional<IgnoreCaseStringMap>& userData) {
    const std::string name = _names.ItemName(file);
    auto found = _meta.items.find(name);
    ItemMetadata record = found != _meta.items.end() ? found->second : ItemMetadata{};
    // Replaces the user data as a whole, where the overload with a key changes a single entry.
    _meta.items.insert_or_assign(name, record.WithUserData(userData).WithIsModified(true));
    SaveWorkingCopy();
}

void CloudWorkingCopy::SetUserData(const std::string& file, const std::shared_ptr<const ICloudUserData>& userData) {
    std::optional<IgnoreCaseStringMap> dict;
    // A null pointer leaves the dictionary unset, and that is passed on to the overload above as
    // no user data.
    if (userData) dict = CloudUserDataExtensions::ToDictionary(*userData);
    SetUserData(file, dict);
}

CloudItemPtr CloudWorkingCopy::GetLocalItem(const std::string& name) const {
    auto found = _meta.items.find(name);
    // An untracked name yields null rather than an exception, which GetItem passes on to its
    // callers.
    if (found == _meta.items.end()) return nullptr;
    const ItemMetadata& record = found->second;
    std::shared_ptr<const ICloudUserData> userData;
    if (record.userData) userData = CloudUserDataExtensions::ToUserData(*record.userData);
    // The stream function captures the directory and the name, not this object, so the item can be
    // read after the working copy is gone.
    std::shared_ptr<Utility::IDirectory> directory = _directory;
    return std::make_shared<LocalItem>(name, record.revision, record.lastModified, record.isModified,
                                       record.isOutOfDate, m_sourceDescription, _installationId, _dataVersion,
                                       std::move(userData), true,
                                       [directory, name](const LocalItem&) -> std::unique_ptr<Stream> {
                                           // The file is looked up when the stream is asked for,
                                           // not when the item is made. The stream therefore
                                           // delivers the bytes on disk at that time, or null if
                                           // the file has been removed since.
                                           auto file = directory->File(name);
                                           if (!file->exists()) return nullptr;
                                           return file->OpenRead();
                                       });
}

std::vector<CloudItemPtr> CloudWorkingCopy::GetItems() const {
    std::vector<CloudItemPtr> items;
    items.reserve(_meta.items.size());
    for (const auto& [name, record] : _meta.items)
        items.push_back(GetLocalItem(name));
    return items;
}

CloudItemPtr CloudWorkingCopy::GetItem(const std::string& file) const {
    return GetLocalItem(_names.NameOf(file));
}

std::vector<std::string> CloudWorkingCopy::GetFiles() const {
    std::vector<std::string> files;
    files.reserve(_meta.items.size());
    for (const auto& [name, record] : _meta.items)
        files.push_back(name);
    return files;
}

void CloudWorkingCopy::Clear(bool keepFiles) {
    if (!keepFiles) {
        // The files have to go first, since the records about to be dropped are the only list of
        // their names.
        for (const auto& [name, record] : _meta.items)
            _directory->File(name)->Delete();
    }
    // Replacing all of the metadata also drops the account tag, so the next successful update can
    // bind the working copy to whichever account the server then reports.
    _meta = Metadata{};
    SaveWorkingCopy();
}

void CloudWorkingCopy::ResetFile(const std::string& file) {
    // The file on disk is not touched. Its record loses the revision, so the next update no longer
    // lists it among the known items; a name not tracked before becomes tracked.
    _meta.items.insert_or_assign(_names.ItemName(file), ItemMetadata{});
    SaveWorkingCopy();
}

void CloudWorkingCopy::RefreshIsModified() {
    // One modified item already settles the answer, so the cost of reading files is saved. Further
    // edits are then left unflagged here, which is why a commit runs the full scan itself.
    if (!isModified()) ScanForLocalModifications();
}

void CloudWorkingCopy::ScanForLocalModifications() {
    SettleFiles();
    // Changes are gathered first and applied after the loop, so a read error halfway leaves every
    // record as it was.
    std::vector<std::pair<std::string, ItemMetadata>> modified;
    try {
        for (const auto& [name, record] : _meta.items) {
            // Nothing in the scan clears the flag, so an item already modified need not be read
            // again.
            if (record.isModified) continue;
            auto file = _directory->File(name);
            bool changed;
            // A checksum of zero stands for no recorded state. With a recorded checksum, a missing
            // file or a different CRC is a change; without one, the mere presence of a file is a
            // change and its absence is not.
            if (record.pristineCrc32 != 0) {
                if (!file->exists()) {
                    changed = true;
                } else {
                    std::unique_ptr<Stream> stream = file->OpenRead();
                    changed = Utility::Checksum::ComputeCrc32(*stream) != record.pristineCrc32;
                }
            } else {
                changed = file->exists();
            }
            if (changed) modified.emplace_back(name, record.WithIsModified(true));
        }
    } catch (...) {
        // The original exception is kept inside the new one, so the cause stays available to the
        // caller.
        throw CloudException("Error scanning for local modifications.", std::current_exception());
    }
    // Without changes there is nothing to write, so a scan that finds none leaves the stored
    // metadata alone.
    if (modified.empty()) return;
    for (auto& [name, record] : modified)
        _meta.items.insert_or_assign(name, std::move(record));
    SaveWorkingCopy();
}

// ---- Update

CloudWorkingCopy::UpdateContext CloudWorkingCopy::PrepareUpdateContext(const std::string& method,
                                                                       CloudConflictResolver conflictResolver) {
    // All refusals come before the caller raises its running flag, so a refused call cannot
    // disturb the operation already under way.
    if (_isUpdating || _isCommitting || _isMetadataUpdating)
        throw CloudException(method + ": Cannot update while another update or commit operation is running.");
    if (isAccountMismatch()) throw CloudException(method + ": Working copy belongs to another account.");
    if (isIncompatible())
        throw CloudException(method + ": Cannot update because working copy is incompatible with server data version.");
    UpdateContext context;
    context.method = method;
    context.conflictResolver = std::move(conflictResolver);
    // Only items with a revision are listed, since the server can compare nothing else. An item
    // that was added but never committed is left out.
    for (const auto& [name, record] : _meta.items)
        if (!IsEmpty(record.revision)) context.localItemsWithRevisionIds.push_back(GetLocalItem(name));
    return context;
}

engine::RoutineHandle CloudWorkingCopy::UpdateAsync(CloudConflictResolver conflictResolver,
                                                    CompleteHandler completeHandler) {
    // Self runs before the coroutine starts, so a working copy not held by a shared_ptr makes this
    // call throw instead of reporting through the handler.
    return Utility::CoroutineUtil::StartCoroutine(
        UpdateCoroutine(Self("UpdateAsync"), std::move(conflictResolver), std::move(completeHandler)));
}

engine::Routine CloudWorkingCopy::UpdateCoroutine(std::shared_ptr<CloudWorkingCopy> self,
                                                  CloudConflictResolver conflictResolver,
                                                  CompleteHandler completeHandler) {
    UpdateContext context;
    std::optional<std::string> failure =
        CloudFailureOf([&] { context = self->PrepareUpdateContext("UpdateAsync", std::move(conflictResolver)); });
    // No guard exists yet, so this path leaves the flags alone; they may belong to the operation
    // that caused the refusal.
    if (failure) {
        ReportFailure(completeHandler, "Update", *failure);
        co_return;
    }
    // Clearing the abort flag before raising the running flag keeps a leftover request from
    // stopping this run.
    self->_abortUpdate = false;
    self->_isUpdating = true;
    FlagGuard running(self->_isUpdating, self->_abortUpdate);
    // The answer lives in shared storage because the callback may outlast this coroutine, and a
    // reference to a local would then dangle.
    auto answer = std::make_shared<std::optional<CloudServerResult>>();
    // Handles go into locals before they are awaited: temporaries in a suspending
    // expression are not safe with every compiler.
    engine::RoutineHandle asking =
        self->_cloudServer->UpdateItemsAsync(self->_meta.tessalTag, context.localItemsWithRevisionIds,
                                             [answer](const CloudServerResult& result) { *answer = result; });
    co_yield asking;
    // If the callback never ran, the result stays empty and ProcessUpdateResult turns that into a
    // failed request.
    context.result = *answer;
    // An abort during the request skips the answer entirely, so no record or file has changed at
    // that point.
    if (!self->_abortUpdate) {
        failure = CloudFailureOf([&] { self->ProcessUpdateResult(context); });
        if (failure) {
            // Released before reporting, so that the handler can start a new update straight away.
            running.Release();
            ReportFailure(completeHandler, "Update", *failure);
            co_return;
        }
        for (const CloudConflictPtr& conflict : context.conflicts) {
            // The resolver may settle conflicts long after it has returned, for instance from a
            // dialog. The coroutine yields until the conflict has a resolution, and an abort ends
            // the wait for this and all remaining conflicts.
            while (!conflict->resolution() && !self->_abortUpdate)
                co_yield {};
        }
    }
    // An abort up to here leaves the files unwritten, though the records may already be saved as
    // out of date. They keep their old revision, so commits are refused and the next update asks
    // about the same items again.
    if (!self->_abortUpdate) {
        failure = CloudFailureOf([&] { self->ApplyUpdate(context); });
        if (failure) {
            running.Release();
            ReportFailure(completeHandler, "Update", *failure);
            co_return;
        }
    }
    if (self->_abortUpdate) {
        running.Release();
        ReportFailure(completeHandler, "Update", "Update was aborted.");
        co_return;
    }
    // Raised while the running flag is still up: a subscriber that tries to start an update or
    // commit here is refused, whereas the completion handler below may do so.
    self->RaiseItemUpdatedWithArgs(context.itemUpdatedEventArgs);
    running.Release();
    if (completeHandler) completeHandler(true, std::nullopt);
}

// Unlike the coroutine, this form cannot wait for a decision. The resolver has to settle every
// conflict before it returns, or ApplyUpdate throws.
void CloudWorkingCopy::Update(const CloudConflictResolver& conflictResolver) {
    UpdateContext context = PrepareUpdateContext("Update", conflictResolver);
    _abortUpdate = false;
    _isUpdating = true;
    FlagGuard running(_isUpdating, _abortUpdate);
    context.result = _cloudServer->UpdateItems(_meta.tessalTag, context.localItemsWithRevisionIds);
    if (_abortUpdate) return;
    ProcessUpdateResult(context);
    ApplyUpdate(context);
    RaiseItemUpdatedWithArgs(context.itemUpdatedEventArgs);
}

void CloudWorkingCopy::Abort() {
    // Each request is recorded only while its operation runs, so a stray call does not cancel a
    // later one. During a synchronisation's update both flags are set. A commit has no abort
    // check, so once sent it runs to its end.
    if (_isUpdating) _abortUpdate = true;
    if (_isSynchronizing) _abortSynchronize = true;
}

// Server items are taken only under tracked names (see CloudItemNames::RefusalOf), so every item
// below has a record: a server item whose local file exists and was never in step
// (the record of Add, SetUserData or a reset) meets it as a conflict, and one with
// no local file is simply taken.
void CloudWorkingCopy::ProcessUpdateResult(UpdateContext& context) {
    if (!context.result || context.result->status != CloudServerStatus::OK)
        throw CloudException("Update request failed.");
    // One file swapped twice would lose the only copy the first swap set aside:
    // such an answer is refused whole, before any record or file is touched.
    if (context.result->items) {
        if (std::optional<std::string> repeated = CloudItemNames::RepeatedName(*context.result->items))
            throw CloudException("Update answer names \"" + *repeated + "\" more than once.");
    }
    context.conflicts.clear();
    context.saveItems.clear();
    bool incompatible = false;
    const bool anyItems = context.result->items && !context.result->items->empty();
    if (anyItems) {
        // Rescans before sorting the items, because the files may have been edited while the
        // request was pending. An edit missed here would be taken for an unmodified file and
        // overwritten by the server's data.
        ScanForLocalModifications();
        for (const CloudItemPtr& theirs : *context.result->items) {
            if (!theirs) continue;
            const std::string name = theirs->name();
            if (!_names.AcceptServerItem(name, context.method)) continue;
            const ItemMetadata record = _meta.items.at(name);
            ItemMetadata updated;
            // Tested first, since data in a newer format must be neither saved nor offered as a
            // conflict. With _dataVersion 2 and an item at 3, the version is recorded and
            // isIncompatible refuses later updates.
            if (theirs->dataVersion() > _dataVersion) {
                updated = record.WithIsOutOfDate(true).WithServerDataVersion(theirs->dataVersion());
                // Only noted for now; the exception waits until every item has been recorded and
                // saved.
                incompatible = true;
            } else if (IsEmpty(theirs->revision())) {
                // The server does not hold it: the local file is to be committed again.
                updated = record.WithIsModified(true).WithIsOutOfDate(false).WithRevision(std::nullopt);
            } else if (record.isModified) {
                // Suppose the record has "r1" with further edits and the server has "r2" from this
                // same installation. The record moves to "r2" without a conflict, and the next
                // commit sends the newer edits on top of it. Without a previous revision, or from
                // another installation, the item is a conflict.
                if (_installationId && theirs->sourceInstallationId() == _installationId && !IsEmpty(record.revision)) {
                    // Committed from here: the file already holds it and stays modified.
                    updated = record.WithRevision(theirs->revision()).WithIsOutOfDate(false);
                } else {
                    updated = record.WithIsOutOfDate(true);
                    context.conflicts.push_back(std::make_shared<Conflict>(GetLocalItem(name), theirs));
                }
            } else {
                // Out of date until the swap has succeeded, so an abort or failure before then
                // still blocks commits.
                updated = record.WithIsOutOfDate(true);
                context.saveItems.push_back(theirs);
            }
            _meta.items.insert_or_assign(name, std::move(updated));
        }
    }
    const std::optional<std::string> serverTag = _cloudServer->tessalTag();
    // The first update to see a server tag binds the working copy to that account, even if no
    // items came back. From then on isAccountMismatch can compare.
    if (!_meta.tessalTag && serverTag) {
        _meta.tessalTag = serverTag;
        SaveWorkingCopy();
    } else if (anyItems) {
        SaveWorkingCopy();
    }
    // Thrown after the save, so the recorded versions are kept even though this update goes no
    // further.
    if (incompatible) throw CloudException("Incompatible data version.");
    if (!context.conflicts.empty() && context.conflictResolver) {
        try {
            // The resolver may settle the conflicts at once or keep the pointers and settle them
            // later; only UpdateCoroutine waits for the latter.
            context.conflictResolver(context.conflicts);
        } catch (...) {
            throw CloudException("Conflict resolver exception.", std::current_exception());
        }
    }
}

void CloudWorkingCopy::ApplyUpdate(UpdateContext& context) {
    // Settled conflicts join the plain saves and the rest are kept apart. One left over stops the
    // whole update before any file is swapped.
    std::vector<CloudConflictPtr> unresolved;
    for (const CloudConflictPtr& conflict : context.conflicts) {
        if (conflict->resolveMethod() != CloudConflictResolution::NotResolved && conflict->resolution())
            context.saveItems.push_back(conflict->resolution());
        else
            unresolved.push_back(conflict);
    }
    context.conflicts = std::move(unresolved);
    if (!context.conflicts.empty()) throw CloudException("Update has unresolved conflicts");
    // The answer was already checked for repeats, but the list now also holds resolutions, so it
    // is checked again as a whole before the swap.
    if (std::optional<std::string> repeated = CloudItemNames::RepeatedName(context.saveItems))
        throw CloudException("Update would write \"" + *repeated + "\" more than once.");
    SettleFiles();

    std::vector<CloudFileSwap::Item> items;
    for (const CloudItemPtr& item : context.saveItems) {
        // Tells apart what needs writing: a server item is not a LocalItem and is written, as is
        // custom merged data, while a resolution that keeps the local file changes only its
        // record.
        const auto* local = dynamic_cast<const LocalItem*>(item.get());
        items.push_back({item, !local || !local->bytesAreSaved()});
    }
    CloudFileSwap::Result swapped = _swap.Apply(_meta, items);
    // Reached only when the swap has returned, so an exception from it skips this assignment of
    // the new metadata and no events are passed on.
    _meta = std::move(swapped.metadata);
    context.itemUpdatedEventArgs = std::move(swapped.events);
}

void CloudWorkingCopy::RaiseItemUpdatedWithArgs(const std::vector<CloudItemUpdatedArgs>& args) {
    // Called by both update forms after the new metadata is in place, so subscribers see the
    // updated records. Each updated item gets its own event, in list order.
    if (args.empty() || !itemUpdated.HasSubscribers()) return;
    for (const CloudItemUpdatedArgs& entry : args)
        itemUpdated.m_event.Invoke(*this, entry);
}

// ---- Commit and metadata refresh

CloudWorkingCopy::CommitContext CloudWorkingCopy::PrepareCommitContext(const std::string& method) {
    if (_isUpdating || _isCommitting || _isMetadataUpdating)
        throw CloudException(method + ": Cannot commit while another update or commit operation is running.");
    if (isAccountMismatch()) throw CloudException(method + ": Working copy belongs to another account.");
    // Committing on top of a stale revision would pass over the server's newer data, so an update
    // has to clear the out-of-date flags first.
    if (isOutOfDate()) throw CloudException(method + ": Cannot commit when working copy is out of date. Update first.");
    // Picks up edits made since the last scan; without it they would be missing from the list
    // built below.
    ScanForLocalModifications();
    CommitContext context;
    context.method = method;
    for (const auto& [name, record] : _meta.items)
        if (record.isModified) context.modifiedLocalItems.push_back(GetLocalItem(name));
    return context;
}

CloudWorkingCopy::CommitContext CloudWorkingCopy::PrepareUpdateMetadataContext(const std::string& method) {
    // Has no out-of-date check and gathers no items, because a refresh sends no local data. The
    // list of modified items stays empty when it reaches ProcessCommitResult.
    if (_isUpdating || _isCommitting || _isMetadataUpdating)
        throw CloudException(method + ": Cannot update metadata while another update or commit operation is running.");
    if (isAccountMismatch()) throw CloudException(method + ": Working copy belongs to another account.");
    CommitContext context;
    context.method = method;
    return context;
}

engine::RoutineHandle CloudWorkingCopy::CommitAsync(CompleteHandler completeHandler) {
    return Utility::CoroutineUtil::StartCoroutine(CommitCoroutine(Self("CommitAsync"), std::move(completeHandler)));
}

engine::Routine CloudWorkingCopy::CommitCoroutine(std::shared_ptr<CloudWorkingCopy> self,
                                                  CompleteHandler completeHandler) {
    CommitContext context;
    std::optional<std::string> failure = CloudFailureOf([&] { context = self->PrepareCommitContext("CommitAsync"); });
    if (failure) {
        ReportFailure(completeHandler, "Commit", *failure);
        co_return;
    }
    // With nothing to send, the commit succeeds without contacting the server or raising the
    // running flag.
    if (context.modifiedLocalItems.empty()) {
        if (completeHandler) completeHandler(true, std::nullopt);
        co_return;
    }
    bool noAbort = false;
    self->_isCommitting = true;
    FlagGuard running(self->_isCommitting, noAbort);
    auto answer = std::make_shared<std::optional<CloudServerCommitResult>>();
    engine::RoutineHandle sending =
        self->_cloudServer->CommitItemsAsync(self->_meta.tessalTag, context.modifiedLocalItems,
                                             [answer](const CloudServerCommitResult& result) { *answer = result; });
    co_yield sending;
    context.result = *answer;
    failure = CloudFailureOf([&] { self->ProcessCommitResult(context); });
    // The flag is lowered by hand before the report, for success and failure alike, so the handler
    // finds the working copy free.
    running.Release();
    ReportOutcome(completeHandler, "Commit", failure);
}

void CloudWorkingCopy::Commit() {
    CommitContext context = PrepareCommitContext("Commit");
    if (context.modifiedLocalItems.empty()) return;
    bool noAbort = false;
    _isCommitting = true;
    FlagGuard running(_isCommitting, noAbort);
    context.result = _cloudServer->CommitItems(_meta.tessalTag, context.modifiedLocalItems);
    ProcessCommitResult(context);
}

engine::RoutineHandle CloudWorkingCopy::UpdateMetadataAsync(CompleteHandler completeHandler) {
    return Utility::CoroutineUtil::StartCoroutine(
        UpdateMetadataCoroutine(Self("UpdateMetadataAsync"), std::move(completeHandler)));
}

engine::Routine CloudWorkingCopy::UpdateMetadataCoroutine(std::shared_ptr<CloudWorkingCopy> self,
                                                          CompleteHandler completeHandler) {
    CommitContext context;
    std::optional<std::string> failure =
        CloudFailureOf([&] { context = self->PrepareUpdateMetadataContext("UpdateMetadataAsync"); });
    if (failure) {
        ReportFailure(completeHandler, "Update metadata", *failure);
        co_return;
    }
    bool noAbort = false;
    self->_isMetadataUpdating = true;
    FlagGuard running(self->_isMetadataUpdating, noAbort);
    auto answer = std::make_shared<std::optional<CloudServerResult>>();
    engine::RoutineHandle listing = self->_cloudServer->ListItemsAsync(
        self->_meta.tessalTag, [answer](const CloudServerResult& result) { *answer = result; });
    co_yield listing;
    // A listing that never arrived leaves the result empty. One that did is converted to the form
    // of a commit answer, so both operations share ProcessCommitResult.
    if (*answer) context.result = CloudCommitAnswer::FromListing(**answer);
    failure = CloudFailureOf([&] { self->ProcessCommitResult(context); });
    running.Release();
    ReportOutcome(completeHandler, "Update metadata", failure);
}

void CloudWorkingCopy::UpdateMetadata() {
    CommitContext context = PrepareUpdateMetadataContext("UpdateMetadata");
    bool noAbort = false;
    _isMetadataUpdating = true;
    FlagGuard running(_isMetadataUpdating, noAbort);
    context.result = CloudCommitAnswer::FromListing(_cloudServer->ListItems(_meta.tessalTag));
    ProcessCommitResult(context);
}

void CloudWorkingCopy::ProcessCommitResult(CommitContext& context) {
    _answer.Apply(context.method, context.modifiedLocalItems, context.result);
}

// ---- Synchronisation

engine::RoutineHandle CloudWorkingCopy::SynchronizeAsync(CloudConflictResolver conflictResolver,
                                                         SynchronizeCompleteHandler completeHandler) {
    return Utility::CoroutineUtil::StartCoroutine(
        SynchronizeCoroutine(Self("SynchronizeAsync"), std::move(conflictResolver), std::move(completeHandler)));
}

engine::Routine CloudWorkingCopy::SynchronizeCoroutine(std::shared_ptr<CloudWorkingCopy> self,
                                                       CloudConflictResolver conflictResolver,
                                                       SynchronizeCompleteHandler completeHandler) {
    // The first argument tells the handler how far the run got: true means the update had already
    // taken effect when a later step failed.
    auto fail = [&](bool updateSuccess, const std::string& message) {
        if (completeHandler) completeHandler(updateSuccess, false, message);
        LogError("Synchronize failed: " + message);
    };
    if (self->_isSynchronizing || self->operationInProcess()) {
        fail(false, "Cannot synchronize while another update or commit operation is running.");
        co_return;
    }
    self->_abortSynchronize = false;
    self->_isSynchronizing = true;
    FlagGuard running(self->_isSynchronizing, self->_abortSynchronize);
    // Collects what a step reported to its handler. It is shared between that handler and this
    // coroutine, so it stays valid whichever ends first.
    struct Step {
        bool done = false;
        bool success = false;
        std::optional<std::string> error;
    };
    auto recordInto = [](const std::shared_ptr<Step>& step) -> CompleteHandler {
        return [step](bool success, const std::optional<std::string>& e) {
            step->done = true;
            step->success = success;
            step->error = e;
        };
    };
    // Success starts as false, so a step that ends without calling its handler is treated as
    // failed, with the fallback message below.
    auto update = std::make_shared<Step>();
    CompleteHandler onUpdate = recordInto(update);
    engine::RoutineHandle updating =
        Utility::CoroutineUtil::StartCoroutine(UpdateCoroutine(self, std::move(conflictResolver), std::move(onUpdate)));
    co_yield updating;
    if (!update->success) {
        running.Release();
        fail(false, update->error.value_or("Update did not complete."));
        co_return;
    }
    // Catches an abort that came too late to stop the update, such as one from an itemUpdated
    // subscriber. The updated files stay and only the commit is skipped.
    if (self->_abortSynchronize) {
        running.Release();
        fail(true, "Synchronize was aborted.");
        co_return;
    }
    auto commit = std::make_shared<Step>();
    CompleteHandler onCommit = recordInto(commit);
    engine::RoutineHandle committing =
        Utility::CoroutineUtil::StartCoroutine(CommitCoroutine(self, std::move(onCommit)));
    co_yield committing;
    // The commit has finished, so the guard is released once here, ahead of both the failure and
    // the success report.
    running.Release();
    if (!commit->success) {
        fail(true, commit->error.value_or("Commit did not complete."));
        co_return;
    }
    if (completeHandler) completeHandler(true, true, std::nullopt);
}

void CloudWorkingCopy::Synchronize(const CloudConflictResolver& conflictResolver) {
    if (_isSynchronizing || operationInProcess())
        throw CloudException("Synchronize: Cannot synchronize while another update or commit operation is running.");
    _abortSynchronize = false;
    _isSynchronizing = true;
    FlagGuard running(_isSynchronizing, _abortSynchronize);
    Update(conflictResolver);
    // An aborted Update returns without throwing and clears only its own abort flag. Abort has set
    // this second flag as well, and checking it keeps the commit from running after a cancelled
    // update.
    if (_abortSynchronize) throw CloudException("Synchronize was aborted.");
    Commit();
}

// ---- Logs

void CloudWorkingCopy::LogError(const std::string& message) {
    WorkingCopy::LogError(message);
}

void CloudWorkingCopy::LogWarning(const std::string& message) {
    WorkingCopy::LogWarning(message);
}

} // namespace Tessal::Common::Backend::Cloud
