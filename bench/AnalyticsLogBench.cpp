// The analytics event log's costs against plain peers on the same bytes:
//  - the encrypted stream writing 512 KB, against OpenSSL's own AES-128 counter mode;
//  - preparing a 512 KB chunk for upload (read, decrypt, MD5, gzip on the worker,
//    handed to the main thread), against the same steps done inline with OpenSSL
//    and zlib;
//  - 1000 appends on the main thread while the worker writes them, against pushing
//    the same texts into a locked queue.
// Repetitions are interleaved; the ratios (ours / peer) are printed at the end.
#include "BenchFolder.h"
#include "analytics/pipeline/EncryptedCTRStream.h"
#include "analytics/pipeline/PersistentAnalyticsEventLog.h"
#include "bench/RatioReporter.h"
#include "engine/loop/Debug.h"
#include "storage/io/FileStream.h"
#include "storage/io/Stream.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

using VARNOK::Components::Analytics::AsyncRes;
using VARNOK::Components::Analytics::PersistentAnalyticsEventLog;
using VARNOK::Components::Crypt::EncryptedCTRStream;
namespace fs = std::filesystem;

namespace {

constexpr size_t kChunkBytes = 512 * 1024;
constexpr int kAppends = 1000;

BenchFolder& TheFolder() {
    static BenchFolder folder("analytics-log-bench");
    return folder;
}

// Event texts as the game writes them: JSON of a few hundred bytes.
std::string EventText(int index) {
    return R"({"name":"run_summary","event":{"uid":"3f6c2a80-6a0e-4d2b-9a77-1b0c3e5d7f90","id":"6c1d0e2f-)" +
           std::to_string(100000 + index) +
           R"(-4a1b-8c2d-3e4f5a6b7c8d","client_version":"5.12.0","created_at":"2026-01-01T00:00:00.007Z",)"
           R"("session_no":3,"session_delta":1200,"event_no":)" +
           std::to_string(index) + R"(,"game_no":1,"score":)" + std::to_string(index * 37 % 90000) +
           R"(,"coins_modified":581,"coins_collected":290,"coins_spawned":412,"stumbles":2,"fps":59}})";
}

// The chunk text of about 512 KB: a JSON array of events.
const std::vector<uint8_t>& ChunkText() {
    static const std::vector<uint8_t> text = [] {
        std::string json = "[";
        for (int i = 0; json.size() < kChunkBytes; ++i)
            json += (i ? "," : "") + EventText(i);
        json += "]";
        return std::vector<uint8_t>(json.begin(), json.end());
    }();
    return text;
}

// Where the encrypted bytes go: one buffer, as the peer's output, so that only
// the streams' own work is compared.
class BufferSink final : public Tessal::Common::Utility::Stream {
public:
    explicit BufferSink(std::vector<uint8_t>& buffer) : m_buffer(buffer) {}
    bool CanRead() const override { return false; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return true; }
    int32_t Read(std::span<uint8_t>, int32_t, int32_t) override { return 0; }
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override {
        if (m_length + static_cast<size_t>(count) > m_buffer.size()) std::abort();
        std::memcpy(m_buffer.data() + m_length, buffer.data() + offset, static_cast<size_t>(count));
        m_length += static_cast<size_t>(count);
    }
    int64_t Seek(int64_t, Tessal::Common::Utility::SeekOrigin) override { return Position(); }
    int64_t Length() const override { return static_cast<int64_t>(m_length); }
    void SetLength(int64_t) override {}
    int64_t Position() const override { return static_cast<int64_t>(m_length); }
    void SetPosition(int64_t) override {}
    void Flush() override {}

private:
    std::vector<uint8_t>& m_buffer;
    size_t m_length = 0;
};

void BM_EncryptedStreamWrite512KB(benchmark::State& state) {
    const std::vector<uint8_t>& data = ChunkText();
    std::vector<uint8_t> out(data.size() + EncryptedCTRStream::HeaderSize);
    for (auto _ : state) {
        auto stream = EncryptedCTRStream::WriteStream(std::make_unique<BufferSink>(out));
        stream->Write(data);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_EncryptedStreamWrite512KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OpenSslCtrWrite512KB(benchmark::State& state) {
    const std::vector<uint8_t>& data = ChunkText();
    std::vector<uint8_t> out(data.size());
    unsigned char key[16] = {1, 2, 3}, counter[16] = {4, 5, 6};
    for (auto _ : state) {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(context, EVP_aes_128_ctr(), nullptr, key, counter);
        int written = 0;
        EVP_EncryptUpdate(context, out.data(), &written, data.data(), static_cast<int>(data.size()));
        EVP_CIPHER_CTX_free(context);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_OpenSslCtrWrite512KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

fs::path ChunkFolder() {
    return TheFolder().path / "chunk";
}

// One 512 KB chunk file, written once.
void WriteChunkFile() {
    static bool written = false;
    if (written) return;
    written = true;
    fs::create_directories(ChunkFolder());
    using Tessal::Common::Utility::FileAccess;
    using Tessal::Common::Utility::FileMode;
    auto stream = EncryptedCTRStream::WriteStream(std::make_unique<Tessal::Common::Utility::FileStream>(
        ChunkFolder() / "Varnok_Analytics_Chunk_0.log", FileMode::CreateNew, FileAccess::ReadWrite));
    stream->Write(ChunkText());
}

void BM_PrepareChunk512KB(benchmark::State& state) {
    WriteChunkFile();
    PersistentAnalyticsEventLog log(ChunkFolder().string(), 512, 2048);
    for (auto _ : state) {
        std::shared_ptr<AsyncRes> request = log.GetNextChunkForServerAsync();
        while (!request->IsReady.load(std::memory_order_acquire))
            std::this_thread::yield();
        if (!request->Result || request->ChunkLength != static_cast<int32_t>(ChunkText().size())) std::abort();
    }
}
BENCHMARK(BM_PrepareChunk512KB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same steps inline: read the file, decrypt, MD5, gzip at zlib's default level.
void BM_PlainPrepareChunk512KB(benchmark::State& state) {
    WriteChunkFile();
    const fs::path path = ChunkFolder() / "Varnok_Analytics_Chunk_0.log";
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
        std::vector<uint8_t> text(file.size() - 32);
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        EVP_DecryptInit_ex(context, EVP_aes_128_ctr(), nullptr, file.data() + 16, file.data());
        int written = 0;
        EVP_DecryptUpdate(context, text.data(), &written, file.data() + 32, static_cast<int>(text.size()));
        EVP_CIPHER_CTX_free(context);
        unsigned char digest[16];
        unsigned int digestLength = 0;
        EVP_Digest(text.data(), text.size(), digest, &digestLength, EVP_md5(), nullptr);
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(text.size())));
        z.next_in = text.data();
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
        deflateEnd(&z);
        if (text != ChunkText()) std::abort();
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_PlainPrepareChunk512KB)->Unit(benchmark::kMillisecond)->UseRealTime();

const std::vector<std::string>& Events() {
    static const std::vector<std::string> events = [] {
        std::vector<std::string> texts;
        for (int i = 0; i < kAppends; ++i)
            texts.push_back(EventText(i));
        return texts;
    }();
    return events;
}

// 1000 appends, timed on the main thread, while the worker writes the earlier ones.
void BM_Append1000WhileTheWorkerWrites(benchmark::State& state) {
    const fs::path folder = TheFolder().path / "append";
    auto log = std::make_unique<PersistentAnalyticsEventLog>(folder.string(), 512, 2048);
    for (auto _ : state) {
        for (const std::string& text : Events())
            log->Append(text);
        state.PauseTiming();
        // A fresh log for the next round, so that it never fills up.
        while (!log->IsIdle())
            std::this_thread::yield();
        log->Shutdown();
        log->Wipe();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Append1000WhileTheWorkerWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The bare minimum an append does: the text's bytes into a locked queue.
void BM_LockedQueuePush1000(benchmark::State& state) {
    std::mutex lock;
    std::deque<std::vector<uint8_t>> queue;
    for (auto _ : state) {
        for (const std::string& text : Events()) {
            std::vector<uint8_t> bytes(text.begin(), text.end());
            std::lock_guard guard(lock);
            queue.push_back(std::move(bytes));
        }
        state.PauseTiming();
        queue.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LockedQueuePush1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    engine::Debug::UseConsole(false);
    RatioReporter reporter({{"BM_EncryptedStreamWrite512KB", "BM_OpenSslCtrWrite512KB"},
                            {"BM_PrepareChunk512KB", "BM_PlainPrepareChunk512KB"},
                            {"BM_Append1000WhileTheWorkerWrites", "BM_LockedQueuePush1000"}},
                           "%.3g");
    return RunInterleaved(argc, argv, reporter);
}
