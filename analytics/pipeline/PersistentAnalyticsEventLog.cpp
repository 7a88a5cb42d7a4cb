#include "analytics/pipeline/PersistentAnalyticsEventLog.h"

#include "analytics/pipeline/GZip.h"
#include "engine/loop/Debug.h"
#include "foundation/logging/Log.h"
#include "storage/Exceptions.h"
#include "storage/io/FileStream.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace VARNOK::Components::Analytics {

namespace fs = std::filesystem;
using Crypt::EncryptedCTRStream;
using Tessal::Common::Utility::FileAccess;
using Tessal::Common::Utility::FileMode;
using Tessal::Common::Utility::FileStream;

namespace {

// The text's length as the platform counts characters (UTF-16 units).
size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
        if (c >= 0xF0) ++count; // a four-byte sequence is two units
    }
    return count;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

} // namespace

void PersistentAnalyticsEventLog::WaitEvent::Set() {
    {
        std::lock_guard lock(_mutex);
        _set = true;
    }
    _signal.notify_one();
}

void PersistentAnalyticsEventLog::WaitEvent::Wait() {
    std::unique_lock lock(_mutex);
    _signal.wait(lock, [this] { return _set; });
    _set = false;
}

bool PersistentAnalyticsEventLog::WaitEvent::TryReset() {
    std::lock_guard lock(_mutex);
    const bool wasSet = _set;
    _set = false;
    return wasSet;
}

PersistentAnalyticsEventLog::PersistentAnalyticsEventLog(const std::string& storagePath, int32_t chunkSizeThresholdKB,
                                                         int32_t storageLimitKB)
    : _storagePath(storagePath), _writeFilePath((fs::path(storagePath) / WriteFilename).string()),
      _chunkSizeThresholdBytes(chunkSizeThresholdKB * 1024), _maxChunkCount(storageLimitKB / chunkSizeThresholdKB + 1),
      _storageLimitBytes(static_cast<int64_t>(storageLimitKB) * 1024) {
    fs::create_directories(storagePath);
    // Chunk files with gaps (one was deleted by hand, a rename failed) close up.
    int32_t count = 0;
    for (int32_t i = 0; i < _maxChunkCount; ++i) {
        const std::string name = GetChunkFilename(i);
        if (!Exists(name)) continue;
        if (i != count) fs::rename(name, GetChunkFilename(count));
        ++count;
    }
    _chunkCount = count;
    UpdateChunkSizes();
    _hasData = count > 0 || Exists(_writeFilePath);
}

PersistentAnalyticsEventLog::~PersistentAnalyticsEventLog() {
    Shutdown();
}

std::string PersistentAnalyticsEventLog::GetChunkFilename(int32_t chunkIdx) const {
    return (fs::path(_storagePath) / ("Varnok_Analytics_Chunk_" + std::to_string(chunkIdx) + ".log")).string();
}

std::string PersistentAnalyticsEventLog::GetMD5Hash(std::span<const uint8_t> data) {
    return Tessal::Common::Serialization::InvariantText::ToBase64(Tessal::Common::Utility::Checksum::ComputeMD5(data));
}

void PersistentAnalyticsEventLog::SetHasData(bool value) {
    std::lock_guard lock(_queueLock);
    _hasData = value;
}

bool PersistentAnalyticsEventLog::QueueEmpty() {
    std::lock_guard lock(_queueLock);
    return _events.empty();
}

bool PersistentAnalyticsEventLog::IsIdle() const {
    {
        std::lock_guard lock(_queueLock);
        if (!_events.empty()) return false;
    }
    {
        std::lock_guard lock(_requestLock);
        if (_getChunkAsyncRes) return false;
    }
    return !_consumeChunk.load() && !_isWorking.load();
}

void PersistentAnalyticsEventLog::Append(std::string_view eventData) {
    const size_t length = CharacterCount(eventData);
    if (length > static_cast<size_t>(_chunkSizeThresholdBytes)) {
        Log::Analytics().LogErrorFormat(
            "Trying to add supersized analytics event to log! Event data is {0} bytes, max chunk size {2}, "
            "content:\n{1}",
            length, eventData, _chunkSizeThresholdBytes);
        return;
    }
    if (_full) return;
    std::vector<uint8_t> bytes(eventData.begin(), eventData.end());
    StartWorkerIfNeeded();
    {
        std::lock_guard lock(_queueLock);
        _hasData = true;
        _events.push_back(std::move(bytes));
    }
    Wake();
}

std::shared_ptr<AsyncRes> PersistentAnalyticsEventLog::GetNextChunkForServerAsync() {
    auto request = std::make_shared<AsyncRes>();
    {
        std::lock_guard lock(_requestLock);
        if (_getChunkAsyncRes)
            throw std::logic_error("Varnok Analytics: Only one GetNextChunkForServerAsync request allowed at a time.");
        _getChunkAsyncRes = request;
    }
    StartWorkerIfNeeded();
    Wake();
    return request;
}

void PersistentAnalyticsEventLog::ConsumeChunk() {
    _consumeChunk = true;
    StartWorkerIfNeeded();
    Wake();
}

void PersistentAnalyticsEventLog::StartWorkerIfNeeded() {
    if (_workerThreadExists) return;
    _workerThreadRunning = true;
    _isWorking = true;
    {
        std::lock_guard lock(_queueLock);
        _events.clear();
    }
    _workerThreadEvent = std::make_unique<WaitEvent>();
    _workerThreadExists = true;
    _workerThread = std::thread([this] { WorkerLoop(); });
}

void PersistentAnalyticsEventLog::Wake() {
    _isWorking = true;
    _workerThreadEvent->Set();
}

void PersistentAnalyticsEventLog::WorkerLoop() {
    while (_workerThreadRunning) {
        try {
            WorkerPass();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
    _isWorking = false;
}

void PersistentAnalyticsEventLog::WorkerPass() {
    bool idle = true;
    std::optional<std::vector<uint8_t>> event;
    {
        std::lock_guard lock(_queueLock);
        if (!_events.empty()) {
            event = std::move(_events.front());
            _events.pop_front();
        }
    }
    if (event) {
        // A full log drops the event.
        if (!GetWriteStream(true)) return;
        _writeStream->Write(std::span<const uint8_t>(*event));
        idle = false;
        const int64_t length = _writeStream->Length();
        if (length > _chunkSizeThresholdBytes || length + _chunkSizes >= _storageLimitBytes) {
            CloseBufferIntoChunk();
            UpdateChunkSizes();
        }
    }

    if (_consumeChunk) {
        _consumeChunk = false;
        ConsumeChunkZero();
        return;
    }

    std::shared_ptr<AsyncRes> request;
    {
        std::lock_guard lock(_requestLock);
        request = _getChunkAsyncRes;
    }
    if (request) {
        if (_chunkCount == 0 && HasData()) {
            // Queued events are written first; the request is served on a later pass.
            if (!QueueEmpty()) return;
            if (GetWriteStream(false)) CloseBufferIntoChunk();
        }
        ServeChunkRequest(*request);
        // Cleared before the answer shows, so that a new request made on seeing it
        // is never refused as a second one.
        {
            std::lock_guard lock(_requestLock);
            _getChunkAsyncRes.reset();
        }
        request->IsReady.store(true, std::memory_order_release);
        return;
    }

    if (idle) {
        if (_workerThreadEvent->TryReset()) return;
        _isWorking = false;
        _workerThreadEvent->Wait();
        _isWorking = true;
    }
}

bool PersistentAnalyticsEventLog::GetWriteStream(bool openForAppend) {
    static constexpr uint8_t kSeparator[] = {LogSeperator};
    static constexpr uint8_t kBegin[] = {LogBegin};
    if (_writeStream) {
        if (openForAppend) _writeStream->Write(std::span<const uint8_t>(kSeparator));
        return true;
    }
    if (_chunkCount >= _maxChunkCount) {
        _full = true;
        return false;
    }
    if (Exists(_writeFilePath)) {
        _writeStream = EncryptedCTRStream::WriteStream(
            std::make_unique<FileStream>(_writeFilePath, FileMode::Open, FileAccess::ReadWrite));
        if (openForAppend) _writeStream->Write(std::span<const uint8_t>(kSeparator));
        return true;
    }
    _writeStream = EncryptedCTRStream::WriteStream(
        std::make_unique<FileStream>(_writeFilePath, FileMode::CreateNew, FileAccess::ReadWrite));
    _writeStream->Write(std::span<const uint8_t>(kBegin));
    return true;
}

void PersistentAnalyticsEventLog::CloseBufferIntoChunk() {
    static constexpr uint8_t kEnd[] = {LogEnd};
    _writeStream->Write(std::span<const uint8_t>(kEnd));
    _writeStream->Flush();
    _writeStream.reset();
    const int32_t index = _chunkCount;
    _chunkCount = index + 1;
    fs::rename(_writeFilePath, GetChunkFilename(index));
}

void PersistentAnalyticsEventLog::UpdateChunkSizes() {
    int64_t sizes = 0;
    for (int32_t i = 0; i < _chunkCount; ++i) {
        std::error_code error;
        const auto size = fs::file_size(GetChunkFilename(i), error);
        if (!error) sizes += static_cast<int64_t>(size);
    }
    _chunkSizes = sizes;
    if (sizes >= _storageLimitBytes) _full = true;
}

void PersistentAnalyticsEventLog::ConsumeChunkZero() {
    // Nothing to delete (the log was wiped meanwhile): the count must not go below zero.
    if (_chunkCount == 0) return;
    std::error_code error;
    fs::remove(GetChunkFilename(0), error);
    if (error) throw fs::filesystem_error("Could not delete the oldest analytics chunk", error);
    CloseChunkZeroGap();
}

void PersistentAnalyticsEventLog::CloseChunkZeroGap() {
    for (int32_t i = 1; i < _chunkCount; ++i)
        fs::rename(GetChunkFilename(i), GetChunkFilename(i - 1));
    _chunkCount = _chunkCount - 1;
    UpdateChunkSizes();
    if (_chunkCount == 0) {
        std::lock_guard lock(_queueLock);
        _hasData = _writeStream != nullptr || !_events.empty();
    }
    _full = false;
}

void PersistentAnalyticsEventLog::ServeChunkRequest(AsyncRes& request) {
    if (_chunkCount == 0) return;
    try {
        std::vector<uint8_t> text = ReadChunkZero();
        std::vector<uint8_t> compressed = Compression::GZip::CompressBytes(text);
        request.ChunkLength = static_cast<int32_t>(text.size());
        request.UncompressedMD5Hash = GetMD5Hash(text);
        request.Result = std::move(compressed);
    } catch (const std::exception& e) {
        // Left as it is, the chunk would fail every request: it goes aside and the
        // request ends with nothing to send.
        Log::Analytics().LogErrorFormat("An analytics chunk could not be read and is set aside: {0}", e.what());
        request.ExceptionOccured = true;
        request.ChunkLength = 0;
        request.UncompressedMD5Hash.clear();
        request.Result.reset();
        SetChunkZeroAside();
    }
}

std::vector<uint8_t> PersistentAnalyticsEventLog::ReadChunkZero() {
    auto stream = EncryptedCTRStream::ReadStream(
        std::make_unique<FileStream>(GetChunkFilename(0), FileMode::Open, FileAccess::Read));
    const int64_t length = stream->Length();
    if (length > std::numeric_limits<int32_t>::max()) throw Tessal::Common::Utility::OverflowException();
    std::vector<uint8_t> data(static_cast<size_t>(length));
    size_t done = 0;
    while (done < data.size()) {
        const int32_t n = stream->Read(data, static_cast<int32_t>(done), static_cast<int32_t>(data.size() - done));
        if (n <= 0) throw Tessal::Common::Utility::EndOfStreamException("The analytics chunk ended early");
        done += static_cast<size_t>(n);
    }
    stream->Dispose();
    return data;
}

void PersistentAnalyticsEventLog::SetChunkZeroAside() {
    try {
        fs::rename(GetChunkFilename(0), fs::path(_storagePath) / DamagedFilename);
        CloseChunkZeroGap();
    } catch (const std::exception& e) {
        Log::Analytics().LogErrorFormat("The damaged analytics chunk could not be set aside: {0}", e.what());
    }
}

void PersistentAnalyticsEventLog::Wipe() {
    std::error_code error;
    for (int32_t i = 0; i < 2 * _maxChunkCount; ++i)
        fs::remove(GetChunkFilename(i), error);
    _chunkCount = 0;
    if (_writeStream) {
        _writeStream->Flush();
        _writeStream.reset();
    }
    fs::remove(_writeFilePath, error);
    fs::remove(fs::path(_storagePath) / DamagedFilename, error);
    _chunkSizes = 0;
    // Nothing is stored any more, so nothing keeps new events out.
    _full = false;
    SetHasData(false);
}

void PersistentAnalyticsEventLog::Shutdown() {
    if (_workerThreadExists && _workerThreadRunning) {
        _workerThreadRunning = false;
        _workerThreadEvent->Set();
        _workerThread.join();
        _workerThreadExists = false;
        if (_writeStream) {
            try {
                _writeStream->Flush();
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
            }
            _writeStream.reset();
        }
    }
}

void PersistentAnalyticsEventLog::Replace(std::string_view, std::string_view) {
    if (HasData()) throw std::logic_error("Replacing a user id in stored analytics events is not implemented.");
}

} // namespace VARNOK::Components::Analytics
