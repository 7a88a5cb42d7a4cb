#pragma once
#include "cloudsave/sync/CloudWorkingCopy.h"
#include "cloudsave/sync/ICloudServer.h"
#include "engine/loop/Debug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/Exceptions.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/util/Checksum.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cloudtest {

using namespace Tessal::Common::Backend::Cloud;

// Copies the characters one to one, with no terminator added, so embedded zero bytes survive.
inline std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A stream read front to back that cannot seek or tell its length.
class ForwardOnly : public Tessal::Common::Utility::Stream {
public:
    // Takes ownership of the inner stream, which lives as long as this wrapper. Reads go straight
    // to it; whatever needs a length or a position throws, so code that sizes its buffer from
    // Length() fails here instead of passing by luck.
    explicit ForwardOnly(std::unique_ptr<Tessal::Common::Utility::Stream> inner) : m_inner(std::move(inner)) {}
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        return m_inner->Read(buffer, offset, count);
    }
    void Write(std::span<const uint8_t>, int32_t, int32_t) override {
        throw Tessal::Common::Utility::NotSupportedException();
    }
    int64_t Seek(int64_t, Tessal::Common::Utility::SeekOrigin) override {
        throw Tessal::Common::Utility::NotSupportedException();
    }
    int64_t Length() const override { throw Tessal::Common::Utility::NotSupportedException(); }
    void SetLength(int64_t) override { throw Tessal::Common::Utility::NotSupportedException(); }
    int64_t Position() const override { throw Tessal::Common::Utility::NotSupportedException(); }
    void SetPosition(int64_t) override { throw Tessal::Common::Utility::NotSupportedException(); }
    void Flush() override {}

private:
    std::unique_ptr<Tessal::Common::Utility::Stream> m_inner;
};

// An item with fixed members, as a server would send it.
class TestItem : public ICloudItem {
public:
    // A missing revision or missing data is different from an empty string: without data,
    // GetDataStream returns null, while an empty string gives a stream of zero bytes. The default
    // data version of 1 is below the fixture's kDataVersion, so such an item counts as older data.
    TestItem(std::string name, std::optional<std::string> revision, std::optional<std::string> data,
             int32_t dataVersion = 1, std::optional<std::string> installation = std::nullopt,
             std::shared_ptr<const ICloudUserData> userData = nullptr)
        : m_name(std::move(name)), m_revision(std::move(revision)), m_data(std::move(data)), m_dataVersion(dataVersion),
          m_installation(std::move(installation)), m_userData(std::move(userData)) {}
    std::string name() const override { return m_name; }
    std::optional<std::string> revision() const override { return m_revision; }
    std::optional<DateTime> lastModified() const override { return lastModifiedAt; }
    bool isModified() const override { return modified; }
    bool isOutOfDate() const override { return false; }
    std::optional<std::string> sourceDescription() const override { return std::string("other phone"); }
    std::optional<std::string> sourceInstallationId() const override { return m_installation; }
    int32_t dataVersion() const override { return m_dataVersion; }
    std::shared_ptr<const ICloudUserData> userData() const override { return m_userData; }
    // Each successful call builds a new stream over a fresh copy of the data, so an item can be
    // read repeatedly.
    std::unique_ptr<Tessal::Common::Utility::Stream> GetDataStream() const override {
        // Counted before the checks below, so calls that return null or throw are included.
        ++opened;
        // This comes before failReads, so an item without data returns null even when reads are
        // set to fail.
        if (!m_data) return nullptr;
        if (failReads) throw Tessal::Common::Utility::IOException("the data cannot be read");
        auto stream = std::make_unique<Tessal::Common::Utility::MemoryStream>(Bytes(*m_data), false);
        if (seekable) return stream;
        return std::make_unique<ForwardOnly>(std::move(stream));
    }

    std::optional<DateTime> lastModifiedAt;
    bool modified = false;
    bool failReads = false;
    bool seekable = true; // false: a stream that cannot tell its length
    // Mutable because GetDataStream is const and still has to count.
    mutable int opened = 0;

private:
    std::string m_name;
    std::optional<std::string> m_revision;
    std::optional<std::string> m_data;
    int32_t m_dataVersion;
    std::optional<std::string> m_installation;
    std::shared_ptr<const ICloudUserData> m_userData;
};

// Returns the concrete type rather than CloudItemPtr, so a test can still set the public fields,
// such as modified or seekable, before handing the item over.
inline std::shared_ptr<TestItem> Item(std::string name, std::optional<std::string> revision,
                                      std::optional<std::string> data, int32_t dataVersion = 1,
                                      std::optional<std::string> installation = std::nullopt,
                                      std::shared_ptr<const ICloudUserData> userData = nullptr) {
    return std::make_shared<TestItem>(std::move(name), std::move(revision), std::move(data), dataVersion,
                                      std::move(installation), std::move(userData));
}

// An absent items list and an empty one are different answers: std::nullopt means that the server
// named no list, as with an error, and an empty vector means a list with nothing in it.
inline CloudServerResult Result(CloudServerStatus status, std::optional<std::vector<CloudItemPtr>> items,
                                std::optional<std::string> error = std::nullopt) {
    CloudServerResult result;
    result.status = status;
    result.items = std::move(items);
    result.errorMessage = std::move(error);
    return result;
}

// A server whose answers the test queues: each call takes the next answer of its
// kind (an Error without one). The routines answer a frame later, or once `hold` is
// cleared. Calls are recorded.
class ScriptedCloudServer : public ICloudServer, public std::enable_shared_from_this<ScriptedCloudServer> {
public:
    // What tessalTag() reports. A test changes it between calls to act as another account.
    std::optional<std::string> tag;
    std::deque<CloudServerResult> updates, lists;
    std::deque<CloudServerCommitResult> commits;
    // A commit answered from what was sent: every item gets `nextRevision`.
    bool acceptCommits = false;
    std::string nextRevision = "1B0000000000";
    bool hold = false;

    // Filled when a call is answered, not when an Async method is called, so a held request does
    // not show here yet.
    std::vector<Items> updateCalls, commitCalls;
    // Shared by list, update and commit calls, in the order in which they were answered.
    std::vector<std::optional<std::string>> tagsSent;
    int listCalls = 0;

    std::optional<std::string> tessalTag() const override { return tag; }
    engine::RoutineHandle ListItemsAsync(const std::optional<std::string>& forTessalTag,
                                         ResultHandler completeHandler) override {
        // The lambda copies its arguments because it runs on a later frame, when the caller's
        // references may be gone. The raw this stays valid because AnswerRoutine holds a shared
        // pointer to the server.
        return Answer([this, forTessalTag, completeHandler] { completeHandler(ListItems(forTessalTag)); });
    }
    CloudServerResult ListItems(const std::optional<std::string>& forTessalTag) override {
        tagsSent.push_back(forTessalTag);
        ++listCalls;
        return Next(lists);
    }
    engine::RoutineHandle UpdateItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                           ResultHandler completeHandler) override {
        return Answer(
            [this, forTessalTag, items, completeHandler] { completeHandler(UpdateItems(forTessalTag, items)); });
    }
    CloudServerResult UpdateItems(const std::optional<std::string>& forTessalTag, const Items& items) override {
        tagsSent.push_back(forTessalTag);
        updateCalls.push_back(items);
        return Next(updates);
    }
    engine::RoutineHandle CommitItemsAsync(const std::optional<std::string>& forTessalTag, Items items,
                                           CommitHandler completeHandler) override {
        return Answer(
            [this, forTessalTag, items, completeHandler] { completeHandler(CommitItems(forTessalTag, items)); });
    }
    CloudServerCommitResult CommitItems(const std::optional<std::string>& forTessalTag, const Items& items) override {
        tagsSent.push_back(forTessalTag);
        commitCalls.push_back(items);
        if (acceptCommits) return Accepted(items);
        // Commits have a result type of their own, so the fallback in Next cannot serve them and
        // is repeated here.
        if (commits.empty()) {
            CloudServerCommitResult result;
            result.status = CloudServerStatus::Error;
            result.errorMessage = "nothing scripted";
            return result;
        }
        CloudServerCommitResult result = commits.front();
        commits.pop_front();
        return result;
    }

    // What the service answers to a commit it stores.
    CloudServerCommitResult Accepted(const Items& items) const {
        CloudServerCommitResult result;
        result.items.emplace();
        result.commitInfo.emplace();
        for (const CloudItemPtr& item : items) {
            // Reads the data through the item's own stream, as a real upload would. If there are
            // no bytes, the commit info of the item keeps its default values.
            auto bytes = CloudItemExtensions::GetBytes(*item);
            std::optional<std::string> data;
            if (bytes) data = std::string(bytes->begin(), bytes->end());
            result.items->push_back(
                Item(item->name(), nextRevision, std::nullopt, item->dataVersion(), item->sourceInstallationId()));
            CloudServerCommitInfo info;
            if (bytes) {
                const auto size = static_cast<int32_t>(bytes->size());
                // The checksum is taken over the bytes as sent, and the same byte count fills both
                // size fields. For "v2" that is 2 and 2.
                info = {Tessal::Common::Utility::Checksum::ComputeCrc32(*bytes), size, size};
            }
            (*result.commitInfo)[item->name()] = info;
        }
        return result;
    }

private:
    // Takes the queue by reference and removes the answer it returns, so each queued answer serves
    // one call.
    static CloudServerResult Next(std::deque<CloudServerResult>& queue) {
        if (queue.empty()) return Result(CloudServerStatus::Error, std::nullopt, "nothing scripted");
        CloudServerResult result = queue.front();
        queue.pop_front();
        return result;
    }
    // Static, with its parameters taken by value, so that the coroutine frame owns both the server
    // and the answer. The routine can then outlive the test's own pointer, for example when a
    // fixture replaces its server while a request is held.
    static engine::Routine AnswerRoutine(std::shared_ptr<ScriptedCloudServer> self, std::function<void()> answer) {
        // Yields before looking at hold, so the answer does not arrive inside the call that asked
        // for it.
        co_yield {};
        while (self->hold)
            co_yield {};
        answer();
    }
    engine::RoutineHandle Answer(std::function<void()> answer) {
        // shared_from_this needs the server to be owned by a shared_ptr, so create it with
        // std::make_shared, as the fixture does.
        return Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
            AnswerRoutine(shared_from_this(), std::move(answer)));
    }
};

// A working copy over a fresh folder and a scripted server, on a stepped engine.
class WorkingCopyTest : public EngineTest {
protected:
    static constexpr int32_t kDataVersion = 3;
    static constexpr const char* kInstallation = "install-1";

    // Builds a new copy over the same folder and the server set at that moment. Opening a second
    // one is how tests see what the first has saved to disk, apart from what it holds in memory.
    // Pass std::nullopt for a copy without an installation id.
    std::shared_ptr<CloudWorkingCopy> Open(std::optional<std::string> installation = std::string(kInstallation)) {
        return std::make_shared<CloudWorkingCopy>(kDataVersion, server, directory, serializer, installation);
    }

public:
    // For the tables of cases that change the folder.
    std::string Path(const std::string& name) const { return folder / name; }
    void Write(const std::string& name, const std::string& text) { folder.Write(name, text); }
    std::string Read(const std::string& name) const { return folder.Read(name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder.path() / name); }
    // Every file of the folder, sorted.
    std::vector<std::string> Files() const {
        // Directory iteration has no defined order, so the names are sorted to compare with a
        // fixed list.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

protected:
    // What a completion handler reported. The count of calls lets a test notice a handler that
    // runs twice, which the flags alone would hide.
    struct Outcome {
        bool done = false;
        bool success = false;
        std::optional<std::string> error;
        int calls = 0;
    };
    CloudWorkingCopy::CompleteHandler Into(std::shared_ptr<Outcome> outcome) {
        // Holds the outcome by shared pointer, so a report that comes after the waiting helper has
        // given up still writes to live memory.
        return [outcome](bool success, const std::optional<std::string>& error) {
            outcome->done = true;
            outcome->success = success;
            outcome->error = error;
            ++outcome->calls;
        };
    }
    // Steps frames until the outcome is in (at most `limit` frames), then two more so
    // a second report would show.
    void FramesUntil(const Outcome& outcome, int limit = 600) {
        // The limit keeps an operation that never reports from hanging the run; done then stays
        // false. A refusal that reports at once skips this loop.
        for (int i = 0; i < limit && !outcome.done; ++i)
            Frame();
        Frames(2);
    }
    // Starts the operation, steps frames and returns a copy of what was reported. The answer must
    // be queued first, or the server replies with its "nothing scripted" error.
    Outcome UpdateNow(CloudWorkingCopy& copy, CloudConflictResolver resolver = {}) {
        auto outcome = std::make_shared<Outcome>();
        copy.UpdateAsync(std::move(resolver), Into(outcome));
        FramesUntil(*outcome);
        return *outcome;
    }
    Outcome CommitNow(CloudWorkingCopy& copy) {
        auto outcome = std::make_shared<Outcome>();
        copy.CommitAsync(Into(outcome));
        FramesUntil(*outcome);
        return *outcome;
    }
    Outcome UpdateMetadataNow(CloudWorkingCopy& copy) {
        auto outcome = std::make_shared<Outcome>();
        copy.UpdateMetadataAsync(Into(outcome));
        FramesUntil(*outcome);
        return *outcome;
    }

    // Declared before directory, whose initializer uses its path; members are initialized in the
    // order of declaration.
    TempFolder folder;
    std::shared_ptr<Tessal::Common::Utility::SafeFileSystem> directory =
        Tessal::Common::Utility::SafeFileSystem::Create(folder.path().string());
    std::shared_ptr<Tessal::Common::Serialization::TessalSerializer> serializer =
        std::make_shared<Tessal::Common::Serialization::TessalSerializer>();
    std::shared_ptr<ScriptedCloudServer> server = std::make_shared<ScriptedCloudServer>();
    engine::ScopedLogCapture log;
};

} // namespace cloudtest
