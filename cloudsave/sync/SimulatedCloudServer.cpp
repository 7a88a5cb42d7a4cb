/*
 * Plays a cloud server out of a local directory: a data file per item that has bytes, and a JSON
 * metadata file per item in a subdirectory. Reload builds the item map from the metadata; after
 * that, changes to the map go through Store, which saves the metadata and then swaps in a new
 * Item. Items hold no bytes but a function that reads the data file when asked. The routine and
 * the blocking form of an operation wait out the simulated latency and then share one Internal
 * method, so both give the same answer. The tools at the end alter stored items to stage what a
 * client may meet.
 */
#include "cloudsave/sync/SimulatedCloudServer.h"

#include "cloudsave/sync/CloudServer2.h"
#include "engine/loop/Debug.h"
#include "engine/native/SystemInfo.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/Exceptions.h"
#include "storage/files/FileSystemExtensions.h"
#include "storage/util/Checksum.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace Tessal::Common::Backend::Cloud {

using Utility::FileSystemExtensions;

namespace {

// Returned by reference so that instance() can fill the holder and ResetForTests can empty it.
std::shared_ptr<SimulatedCloudServer>& Instance() {
    static std::shared_ptr<SimulatedCloudServer> instance;
    return instance;
}

// The constructor and DeleteServerDebug both take the path from here, so what is deleted is what a
// server on the same user data path opens.
std::string RepositoryPath(const std::string& userDataPath) {
    return (std::filesystem::path(userDataPath) / SimulatedCloudServer::REPOSITORY_DIR).string();
}

// A commit takes both its revision and its modification time from this value, so digits below a
// millisecond reach neither: 0.1239 s becomes 0.123 s.
DateTime NowToTheMillisecond() {
    return Utility::TimeUtility::TrimToWholeMilliSeconds(DateTime::UtcNow());
}

// Marks the answer as failed while errors are simulated; true when it did.
template <class Result>
bool FailedBySimulation(bool simulateError, Result& result) {
    // Only the status is set; items and errorMessage stay none.
    if (simulateError) result.status = CloudServerStatus::Error;
    return simulateError;
}

} // namespace

// ---- Items

SimulatedCloudServer::Item::Item(std::string name, std::optional<std::string> revision,
                                 std::optional<DateTime> lastModified, std::optional<std::string> sourceDescription,
                                 std::optional<std::string> sourceInstallationId, int32_t dataVersion,
                                 std::shared_ptr<const ICloudUserData> userData, GetBytesFunction getBytesFunction)
    : PlainCloudItem({.name = std::move(name),
                      .revision = std::move(revision),
                      .lastModified = lastModified,
                      .sourceDescription = sourceDescription ? std::move(sourceDescription) : DeviceName(),
                      .sourceInstallationId = std::move(sourceInstallationId),
                      .dataVersion = dataVersion,
                      .userData = std::move(userData)}),
      _getBytesFunction(std::move(getBytesFunction)) {}

// No source function, an empty name or a source that finds nothing all mean no data. Empty bytes
// still give a stream, one with nothing in it. The source runs on each call, so the stream holds
// what the data file contains at that moment, not when the item was made.
std::unique_ptr<Utility::Stream> SimulatedCloudServer::Item::GetDataStream() const {
    if (!_getBytesFunction || fields().name.empty()) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = _getBytesFunction(fields().name);
    if (!bytes) return nullptr;
    return std::make_unique<Utility::MemoryStream>(std::move(*bytes), false);
}

// ---- Instance and repository

std::shared_ptr<SimulatedCloudServer> SimulatedCloudServer::instance() {
    std::shared_ptr<SimulatedCloudServer>& instance = Instance();
    if (!instance)
        instance = std::make_shared<SimulatedCloudServer>(Plugins::DeviceUtility::DeviceUtility::GetUserDataPath());
    return instance;
}

// Lets go of the shared server without touching its files; the next instance() call makes a new
// one that loads them again. Whoever still holds the old pointer keeps the old server.
void SimulatedCloudServer::ResetForTests() {
    Instance().reset();
}

// Removes the files only. A server already created keeps its loaded items until Reload.
void SimulatedCloudServer::DeleteServerDebug() {
    const std::string path = RepositoryPath(Plugins::DeviceUtility::DeviceUtility::GetUserDataPath());
    // With an error_code the filesystem calls report failure there instead of throwing, and the
    // code is not looked at, so a failed removal passes silently.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) std::filesystem::remove_all(path, ec);
}

SimulatedCloudServer::SimulatedCloudServer(const std::string& userDataPath)
    : _localDir(Utility::SafeFileSystem::Create(RepositoryPath(userDataPath), std::nullopt, 0)),
      _metadataDir(_localDir->Subdirectory(METADATA_DIR)),
      _jsonSerializer(std::make_shared<Serialization::TessalSerializer>()) {
    // Needs the directories and the serializer, which the initialisers have set by now.
    Reload();
}

// The file name is the item's name. Data files are not opened here, so an item is listed even if
// its bytes cannot be read later.
void SimulatedCloudServer::Reload() {
    // Emptied first so that items whose metadata file has gone do not linger.
    _items.clear();
    std::vector<std::shared_ptr<Utility::IFile>> files = _metadataDir->GetFiles();
    // Loads in name order, whatever order the directory gives the files in.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
    const std::string tempSuffix = Utility::SafeFileSystem::TEMP_SUFFIX;
    for (const auto& file : files) {
        const std::string name = file->name();
        // A save the file system did not finish.
        if (name.size() > tempSuffix.size() && name.ends_with(tempSuffix)) continue;
        // One try per file: a record that does not load is logged and left out, and the others
        // still load.
        try {
            auto metadata = FileSystemExtensions::LoadJsonValue<Metadata>(*file, *_jsonSerializer);
            std::shared_ptr<const ICloudUserData> userData;
            if (metadata.userdata) userData = CloudUserDataExtensions::ToUserData(*metadata.userdata);
            _items.insert_or_assign(name,
                                    std::make_shared<Item>(name, metadata.revision, metadata.lastModified,
                                                           metadata.sourceDescription, metadata.sourceInstallationId,
                                                           metadata.dataVersion, userData, DataFileSource()));
        } catch (const std::exception& e) {
            LogError("LoadMetadata: Error loading \"" + name + "\", " + e.what());
        }
    }
}

// Null when the name is unknown.
std::shared_ptr<SimulatedCloudServer::Item> SimulatedCloudServer::GetItem(const std::string& name) const {
    auto found = _items.find(name);
    return found == _items.end() ? nullptr : found->second;
}

// The vector is the caller's own, but the items in it are the stored ones, data source included.
std::vector<std::shared_ptr<SimulatedCloudServer::Item>> SimulatedCloudServer::GetItems() const {
    std::vector<std::shared_ptr<Item>> items;
    for (const auto& [name, item] : _items)
        items.push_back(item);
    return items;
}

// Captures the directory and not the server, so Reload can use it from the constructor, where
// shared_from_this would not work yet. The weak pointer keeps an item that outlives the server
// from holding the directory.
SimulatedCloudServer::GetBytesFunction SimulatedCloudServer::DataFileSource() {
    std::weak_ptr<Utility::SafeFileSystem> dir = _localDir;
    return [dir](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        auto locked = dir.lock();
        // Once the directory is gone, the item reads as one without data.
        if (!locked) return std::nullopt;
        try {
            // A read that throws also counts as no data, so a caller cannot tell a failed read
            // from an item that has none.
            return FileSystemExtensions::LoadRawData(*locked->File(name));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
}

// The name is not part of the record; it is the file's name, and Reload takes it from there.
void SimulatedCloudServer::SaveItemMetadata(const Item& item) {
    Metadata metadata;
    metadata.revision = item.revision();
    metadata.lastModified = item.lastModified();
    metadata.sourceDescription = item.sourceDescription();
    metadata.sourceInstallationId = item.sourceInstallationId();
    metadata.dataVersion = item.dataVersion();
    if (auto userData = item.userData()) metadata.userdata = CloudUserDataExtensions::ToDictionary(*userData);
    FileSystemExtensions::SaveJsonValue(*_metadataDir->File(item.name()),
                                        Serialization::Parsing::ValueRef::Of(metadata), *_jsonSerializer);
}

// The metadata is saved before the map changes, so when saving throws, the map still holds the
// former item.
void SimulatedCloudServer::Store(std::shared_ptr<Item> item) {
    SaveItemMetadata(*item);
    _items.insert_or_assign(item->name(), std::move(item));
}

// Item's constructor falls back on this when it is given no source description.
std::string SimulatedCloudServer::DeviceName() {
    return engine::SystemInfo::deviceName();
}

void SimulatedCloudServer::LogError(const std::string& message) {
    engine::Debug::LogError("[SimulatedCloudServer] " + message);
}

// ---- Operations

void SimulatedCloudServer::SleepForLatency() const {
    // Blocks the calling thread. The value is in seconds, so 0.25 sleeps 250 ms; zero or less does
    // not wait.
    if (simulatedLatency > 0) std::this_thread::sleep_for(std::chrono::duration<float>(simulatedLatency));
}

// The parameters live in the coroutine's frame, so self keeps the server alive through the wait
// even if the caller lets go of it.
engine::Routine SimulatedCloudServer::AnswerCoroutine(std::shared_ptr<SimulatedCloudServer> self,
                                                      std::function<void()> answer) {
    if (self->simulatedLatency > 0) co_yield engine::WaitForSeconds{self->simulatedLatency};
    // The answer is worked out after the wait and so reflects the items as they are then,
    // including changes made meanwhile.
    answer();
}

// The account is not looked at; one set of items serves every account.
engine::RoutineHandle SimulatedCloudServer::ListItemsAsync(const std::optional<std::string>&,
                                                           ResultHandler completeHandler) {
    // Checked before the routine starts, so the caller gets the exception directly.
    if (!completeHandler) throw Utility::ArgumentNullException("completeHandler");
    // Requires the server to be owned by a shared_ptr; otherwise this throws std::bad_weak_ptr.
    auto self = shared_from_this();
    return Utility::CoroutineUtil::StartCoroutine(
        AnswerCoroutine(self, [self, completeHandler]() { completeHandler(self->InternalListItems()); }));
}

engine::RoutineHandle SimulatedCloudServer::UpdateItemsAsync(const std::optional<std::string>&, Items items,
                                                             ResultHandler completeHandler) {
    if (!completeHandler) throw Utility::ArgumentNullException("completeHandler");
    auto self = shared_from_this();
    return Utility::CoroutineUtil::StartCoroutine(
        AnswerCoroutine(self, [self, items = std::move(items), completeHandler]() {
            completeHandler(self->InternalUpdateItems(items));
        }));
}

engine::RoutineHandle SimulatedCloudServer::CommitItemsAsync(const std::optional<std::string>&, Items items,
                                                             CommitHandler completeHandler) {
    if (!completeHandler) throw Utility::ArgumentNullException("completeHandler");
    auto self = shared_from_this();
    return Utility::CoroutineUtil::StartCoroutine(
        AnswerCoroutine(self, [self, items = std::move(items), completeHandler]() {
            completeHandler(self->InternalCommitItems(items));
        }));
}

CloudServerResult SimulatedCloudServer::ListItems(const std::optional<std::string>&) {
    SleepForLatency();
    return InternalListItems();
}

CloudServerResult SimulatedCloudServer::UpdateItems(const std::optional<std::string>&, const Items& items) {
    SleepForLatency();
    return InternalUpdateItems(items);
}

CloudServerCommitResult SimulatedCloudServer::CommitItems(const std::optional<std::string>&, const Items& items) {
    SleepForLatency();
    return InternalCommitItems(items);
}

// Copies the items with a null byte source: a listing tells revisions and user data, but
// GetDataStream gives none.
std::vector<CloudItemPtr> SimulatedCloudServer::StatusList() const {
    std::vector<CloudItemPtr> list;
    list.reserve(_items.size());
    for (const auto& [name, item] : _items)
        list.push_back(std::make_shared<Item>(item->name(), item->revision(), item->lastModified(),
                                              item->sourceDescription(), item->sourceInstallationId(),
                                              item->dataVersion(), item->userData(), nullptr));
    return list;
}

CloudServerResult SimulatedCloudServer::InternalListItems() {
    CloudServerResult result;
    if (FailedBySimulation(simulateError, result)) return result;
    result.items = StatusList();
    return result;
}

// Answers what the caller has to change. Given A and B at r1 while the server has B at r2 and C at
// r1, the answer is A without a revision, then B and C with their data. Had the caller held B at
// r2, B would be left out.
CloudServerResult SimulatedCloudServer::InternalUpdateItems(const Items& items) {
    CloudServerResult result;
    if (FailedBySimulation(simulateError, result)) return result;
    std::vector<CloudItemPtr> list;
    // An item the caller names and the server lacks comes back without revision or data, which
    // tells the caller it is gone. Null entries are skipped.
    for (const CloudItemPtr& given : items) {
        if (given && !_items.contains(given->name()))
            list.push_back(std::make_shared<Item>(given->name(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                  0, nullptr, nullptr));
    }
    for (const auto& entry : _items) {
        // The pair, not its bindings: clang 14 does not let a lambda name a structured binding.
        const bool same = std::any_of(items.begin(), items.end(), [&](const CloudItemPtr& given) {
            // The revisions are compared as optionals, so none and an empty string count as
            // different.
            return given && given->name() == entry.first && given->revision() == entry.second->revision();
        });
        // The stored item itself is handed out, since its byte source is what lets the caller
        // fetch the data.
        if (!same) list.push_back(entry.second);
    }
    // The missing items were added first; sorting merges both groups into one order by name.
    std::stable_sort(list.begin(), list.end(),
                     [](const CloudItemPtr& a, const CloudItemPtr& b) { return a->name() < b->name(); });
    result.items = std::move(list);
    return result;
}

// Works in three passes: read all bytes, check all revisions, then store. Nothing is written until
// every item has passed the check, so an OutOfDate answer leaves the server unchanged. The
// pointers in items must not be null.
CloudServerCommitResult SimulatedCloudServer::InternalCommitItems(const Items& items) {
    CloudServerCommitResult result;
    if (FailedBySimulation(simulateError, result)) return result;
    std::map<std::string, CloudServerCommitInfo> commitInfo;
    std::map<std::string, std::optional<std::vector<uint8_t>>> bytesByName;
    for (const CloudItemPtr& item : items) {
        // Kept for the last pass, so the checksum reported and the bytes saved come from the same
        // read.
        std::optional<std::vector<uint8_t>> bytes = CloudItemExtensions::GetBytes(*item);
        CloudServerCommitInfo info;
        if (bytes) {
            const auto size = static_cast<int32_t>(bytes->size());
            // Nothing is compressed here, so both sizes are the same: 10 bytes give 10 and 10. An
            // item without data keeps its zeros.
            info = {Utility::Checksum::ComputeCrc32(*bytes), size, size};
        }
        // When a name occurs twice, the later item's entry replaces the earlier one's, here and in
        // bytesByName.
        commitInfo[item->name()] = info;
        bytesByName[item->name()] = std::move(bytes);
    }
    for (const CloudItemPtr& item : items) {
        auto stored = _items.find(item->name());
        const std::optional<std::string> revision = item->revision();
        // With the server at r2, an item based on r2 passes, while one based on r1 or on none
        // conflicts. If the server lacks the item, none or an empty revision passes as new, but r1
        // conflicts because that item no longer exists here.
        const bool conflict = stored != _items.end() ? stored->second->revision() != revision
                                                     : revision.has_value() && !revision->empty();
        if (conflict) {
            result.status = CloudServerStatus::OutOfDate;
            // The current list goes along, so the caller can see which revisions it is behind.
            result.items = StatusList();
            result.commitInfo = std::move(commitInfo);
            return result;
        }
    }
    // Taken once, so all items of one commit share the same time and revision.
    const DateTime now = NowToTheMillisecond();
    const std::optional<std::string> revision = CloudServer2::ToRevision(now);
    for (const CloudItemPtr& item : items) {
        auto stored =
            std::make_shared<Item>(item->name(), revision, now, item->sourceDescription(), item->sourceInstallationId(),
                                   item->dataVersion(), item->userData(), DataFileSource());
        // Saves the metadata and replaces the map's entry; the bytes follow below and are found
        // through the item's data source.
        Store(stored);
        // The first pass made an entry for each item, so this lookup does not add one.
        const auto& bytes = bytesByName[item->name()];
        auto file = _localDir->File(item->name());
        // An item without data keeps no data file, so it reads back as no data.
        if (bytes)
            FileSystemExtensions::SaveRawData(*file, *bytes);
        else
            file->Delete();
    }
    // Built after the stores, so it carries the new revisions the caller has to remember.
    result.items = StatusList();
    result.commitInfo = std::move(commitInfo);
    return result;
}

// ---- Tools

std::shared_ptr<SimulatedCloudServer::Item> SimulatedCloudServer::Existing(const std::string& name,
                                                                           const char* label) const {
    std::shared_ptr<Item> item = GetItem(name);
    // Callers stop at the null, so a tool used on an unknown name only leaves this line in the
    // log.
    if (!item) LogError(std::string(label) + ": Item \"" + name + "\" not found");
    return item;
}

// Items do not change once made, so the tools store a changed copy. The revision stays, so a
// client holding it is not sent the item by an update; the new time shows in listings.
void SimulatedCloudServer::SetItemLastModified(const std::string& name, DateTime lastModified) {
    // A missing item is logged under this label, not under the method's name.
    auto item = Existing(name, "SetItemTimestamp");
    if (!item) return;
    // Brought to UTC and whole milliseconds, the form a commit stores.
    const DateTime utc = Utility::TimeUtility::TrimToWholeMilliSeconds(lastModified.ToUniversalTime());
    Store(std::make_shared<Item>(name, item->revision(), utc, item->sourceDescription(), item->sourceInstallationId(),
                                 item->dataVersion(), item->userData(), DataFileSource()));
}

// The bytes stay the same. A client holding the former revision is sent the item by its next
// update, and its commit on that revision is answered OutOfDate.
void SimulatedCloudServer::SetItemRevision(const std::string& name, std::optional<std::string> revision) {
    auto item = Existing(name, "SetItemRevision");
    if (!item) return;
    Store(std::make_shared<Item>(name, std::move(revision), item->lastModified(), item->sourceDescription(),
                                 item->sourceInstallationId(), item->dataVersion(), item->userData(),
                                 DataFileSource()));
}

void SimulatedCloudServer::SetItemSourceDescription(const std::string& name, std::optional<std::string> text) {
    auto item = Existing(name, "SetItemSourceDescription");
    if (!item) return;
    // Passing none does not clear the text: Item's constructor puts the device name in its place.
    Store(std::make_shared<Item>(name, item->revision(), item->lastModified(), std::move(text),
                                 item->sourceInstallationId(), item->dataVersion(), item->userData(),
                                 DataFileSource()));
}

// Passing none does clear this one, as it has no fallback.
void SimulatedCloudServer::SetItemSourceInstallationId(const std::string& name, std::optional<std::string> text) {
    auto item = Existing(name, "SetItemSourceInstallationId");
    if (!item) return;
    Store(std::make_shared<Item>(name, item->revision(), item->lastModified(), item->sourceDescription(),
                                 std::move(text), item->dataVersion(), item->userData(), DataFileSource()));
}

// Changes only the version number; the bytes and the revision stay.
void SimulatedCloudServer::SetItemDataVersion(const std::string& name, int32_t version) {
    auto item = Existing(name, "SetItemDataVersion");
    if (!item) return;
    Store(std::make_shared<Item>(name, item->revision(), item->lastModified(), item->sourceDescription(),
                                 item->sourceInstallationId(), version, item->userData(), DataFileSource()));
}

// Stands for a commit by someone else that left the content alone: new revision and time, same
// bytes and source.
void SimulatedCloudServer::SimulateNewRevision(const std::string& name) {
    auto item = Existing(name, "SimulateCommitExisting");
    if (!item) return;
    const DateTime now = DateTime::UtcNow();
    Store(std::make_shared<Item>(name, Utility::TimeUtility::ToJSON(now), now, item->sourceDescription(),
                                 item->sourceInstallationId(), item->dataVersion(), item->userData(),
                                 DataFileSource()));
}

// Also creates the item when the name is unknown, so no existence check is made. Empty bytes are
// saved as data, not as an item without any.
void SimulatedCloudServer::SimulateNewRevision(const std::string& name, const std::vector<uint8_t>& bytes,
                                               std::optional<std::string> sourceDescription,
                                               std::optional<std::string> sourceInstallationId, int32_t dataVersion,
                                               std::shared_ptr<const ICloudUserData> userData) {
    // Saved before Store, so if this throws, the metadata and the map still show the former
    // revision.
    FileSystemExtensions::SaveRawData(*_localDir->File(name), bytes);
    const DateTime now = DateTime::UtcNow();
    Store(std::make_shared<Item>(name, Utility::TimeUtility::ToJSON(now), now, std::move(sourceDescription),
                                 std::move(sourceInstallationId), dataVersion, std::move(userData), DataFileSource()));
}

} // namespace Tessal::Common::Backend::Cloud
