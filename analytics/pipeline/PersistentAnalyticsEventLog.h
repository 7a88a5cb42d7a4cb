#pragma once
#include "analytics/pipeline/EncryptedCTRStream.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The analytics events kept on the device until the backend took them: a buffer
// file being filled and closed chunk files 0, 1, ... (0 the oldest), each an
// encrypted stream file (EncryptedCTRStream.h) holding a JSON array of event texts
// ("[" e1 "," e2 ... "]"; the buffer without its "]"). The buffer becomes the next
// chunk once it holds more than the threshold; storage is bounded by the limit
// (about the limit plus one event, in at most limit / threshold + 1 chunks), beyond
// which new events are dropped until a chunk is consumed.
//
// Threads: the main thread calls every operation; one worker thread, started by the
// first Append, chunk request or consume, owns the files. Append only encodes and
// queues; the worker writes one event per pass, serves a consume before a chunk
// request, and sleeps when nothing is asked of it. A chunk request is a result
// record the worker fills (length, MD5, gzip of chunk 0), lets go of, and then marks
// ready; the main thread polls it once per frame. A chunk that cannot be read completes its
// request with ExceptionOccured and no result and is set aside (renamed to the
// damaged-chunk file, which keeps only the latest), so the next request goes on
// with the chunk after it.
namespace VARNOK::Components::Analytics {

struct AsyncRes {
    bool ExceptionOccured = false;
    int32_t ChunkLength = 0;                    // bytes of the decrypted chunk text
    std::string UncompressedMD5Hash;            // Base64 of the MD5 of that text
    std::optional<std::vector<uint8_t>> Result; // gzip of that text; none when nothing was sent
    std::atomic<bool> IsReady{false};           // set last
};

class PersistentAnalyticsEventLog {
public:
    static constexpr const char* LogFilePrefix = "Varnok_Analytics";
    static constexpr const char* WriteFilename = "Varnok_Analytics_Buffer.log";
    static constexpr const char* ChunkFilenameFormat = "Varnok_Analytics_Chunk_{0}.log";
    static constexpr const char* DamagedFilename = "Varnok_Analytics_Damaged.log";
    static constexpr int32_t DefaultQueueSize = 16;
    static constexpr uint8_t LogBegin = 91;     // [
    static constexpr uint8_t LogSeperator = 44; // ,
    static constexpr uint8_t LogEnd = 93;       // ]

    // Creates the folder, renumbers the chunk files to 0..n-1, and counts their sizes.
    PersistentAnalyticsEventLog(const std::string& storagePath, int32_t chunkSizeThresholdKB, int32_t storageLimitKB);
    ~PersistentAnalyticsEventLog();
    PersistentAnalyticsEventLog(const PersistentAnalyticsEventLog&) = delete;
    PersistentAnalyticsEventLog& operator=(const PersistentAnalyticsEventLog&) = delete;

    // Queues one event text. A text longer than the threshold is dropped with an
    // error; while the log is full every event is dropped.
    void Append(std::string_view eventData);
    // Throws std::logic_error while a request is still pending.
    std::shared_ptr<AsyncRes> GetNextChunkForServerAsync();
    // Deletes chunk 0 (the server took or refused it).
    void ConsumeChunk();
    // Deletes every file of the log on the calling thread; for before the first Append.
    void Wipe();
    // Stops the worker (events still queued are not written) and closes the buffer,
    // which is continued on the next start.
    void Shutdown();
    // Replacing a user id inside stored events is not supported: throws while the log
    // holds data.
    void Replace(std::string_view current, std::string_view replacement);

    bool HasData() const { return _hasData.load(); }
    void SetHasData(bool value);
    bool IsWorking() const { return _isWorking.load(); }
    bool HasWorkerThread() const { return _workerThreadExists.load(); }
    // Nothing queued, nothing asked, the worker waiting (or not started).
    bool IsIdle() const;
    bool IsFull() const { return _full.load(); }
    int32_t ChunkCount() const { return _chunkCount.load(); }
    int32_t MaxChunkCount() const { return _maxChunkCount; }
    int64_t StorageLimitBytes() const { return _storageLimitBytes; }
    const std::string& LogWriteFilePath() const { return _writeFilePath; }
    std::string GetChunkFilename(int32_t chunkIdx) const;
    // Base64 of the MD5 digest (24 characters).
    static std::string GetMD5Hash(std::span<const uint8_t> data);

private:
    class WaitEvent {
    public:
        void Set();
        void Wait();
        // True, and cleared, when it was set.
        bool TryReset();

    private:
        std::mutex _mutex;
        std::condition_variable _signal;
        bool _set = false;
    };

    void StartWorkerIfNeeded();
    void Wake();
    void WorkerLoop();
    void WorkerPass();
    bool GetWriteStream(bool openForAppend);
    void CloseBufferIntoChunk();
    void UpdateChunkSizes();
    void ConsumeChunkZero();
    // With the first chunk gone, the others move down one place.
    void CloseChunkZeroGap();
    void ServeChunkRequest(AsyncRes& request);
    std::vector<uint8_t> ReadChunkZero();
    void SetChunkZeroAside();
    bool QueueEmpty();

    std::string _storagePath;
    std::string _writeFilePath;
    int32_t _chunkSizeThresholdBytes;
    int32_t _maxChunkCount;
    int64_t _storageLimitBytes;

    mutable std::mutex _queueLock;
    std::deque<std::vector<uint8_t>> _events;                // guarded by _queueLock
    std::unique_ptr<Crypt::EncryptedCTRStream> _writeStream; // worker only (and Wipe, Shutdown)
    std::unique_ptr<WaitEvent> _workerThreadEvent;
    std::thread _workerThread;
    std::atomic<int32_t> _chunkCount{0};
    std::atomic<bool> _full{false};
    std::atomic<bool> _workerThreadExists{false};
    std::atomic<bool> _workerThreadRunning{false};
    std::atomic<bool> _consumeChunk{false};
    std::atomic<bool> _isWorking{false};
    std::atomic<bool> _hasData{false};
    std::shared_ptr<AsyncRes> _getChunkAsyncRes; // guarded by _requestLock
    mutable std::mutex _requestLock;
    int64_t _chunkSizes = 0; // worker only (and the constructor)
};

} // namespace VARNOK::Components::Analytics
