/*
 * Tests the on-disk event log through its public calls and the files it leaves. Appended events
 * are written by a worker thread to an encrypted buffer file, which turns into a numbered chunk
 * once it is large enough or a request needs it. A request delivers the oldest chunk compressed,
 * and the chunk stays until ConsumeChunk removes it. Because the worker runs on its own, tests
 * call Settle or Request before they look at files or counts. Some tests write files before
 * opening the log, to stand for what an earlier run left behind.
 */
#include "analytics/pipeline/PersistentAnalyticsEventLog.h"

#include "analytics/pipeline/EncryptedCTRStream.h"
#include "analytics/pipeline/GZip.h"
#include "engine/loop/Debug.h"
#include "storage/io/FileStream.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Tessal::Common::Utility::FileAccess;
using Tessal::Common::Utility::FileMode;
using Tessal::Common::Utility::FileStream;
using VARNOK::Components::Analytics::AsyncRes;
using VARNOK::Components::Analytics::PersistentAnalyticsEventLog;
using VARNOK::Components::Compression::GZip;
using VARNOK::Components::Crypt::EncryptedCTRStream;
namespace fs = std::filesystem;

// The worker runs in real time: wait for it within a wall-clock bound.
bool WaitFor(const std::function<bool()>& done) {
    // A steady clock is not moved by changes to the system time. When the bound passes, the answer
    // is false, so a stuck worker fails a test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Event(int index, size_t length = 40) {
    std::string text = R"({"n":)" + std::to_string(index) + R"(,"pad":")";
    // Leaves room for the closing quote and brace, so the result has exactly the given length,
    // which must be at least 2. The text before the padding takes 14 characters for a one-digit
    // index; a length of 10 cuts into it and gives {"n":2,""}, enough for a log that is tested on
    // text and lengths alone.
    text.resize(length - 2, 'x');
    return text + "\"}";
}

class EventLogTest : public ::testing::Test {
protected:
    // Both sizes are in units of 1024. Files that should count as left by an earlier run have to
    // be in the folder before this call.
    std::unique_ptr<PersistentAnalyticsEventLog> Open(int32_t thresholdKB = 512, int32_t limitKB = 2048) {
        return std::make_unique<PersistentAnalyticsEventLog>(folder.path().string(), thresholdKB, limitKB);
    }
    fs::path Chunk(int index) const { return folder / ("Varnok_Analytics_Chunk_" + std::to_string(index) + ".log"); }
    fs::path Buffer() const { return folder / "Varnok_Analytics_Buffer.log"; }

    // The decrypted content of a log file.
    static std::string Decrypted(const fs::path& path) {
        auto stream =
            EncryptedCTRStream::ReadStream(std::make_unique<FileStream>(path, FileMode::Open, FileAccess::Read));
        std::vector<uint8_t> data(static_cast<size_t>(stream->Length()));
        size_t done = 0;
        while (done < data.size()) {
            // A read may return less than was asked for, hence the loop. If the stream ends early,
            // the rest of data stays zero and the comparison in the test fails.
            const int32_t n = stream->Read(data, static_cast<int32_t>(done), static_cast<int32_t>(data.size() - done));
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        return Text(data);
    }
    static void WriteEncrypted(const fs::path& path, const std::string& text) {
        // CreateNew refuses to overwrite an existing file. The stream is destroyed at the end of
        // this function, before a test opens the log on the folder.
        auto stream = EncryptedCTRStream::WriteStream(
            std::make_unique<FileStream>(path, FileMode::CreateNew, FileAccess::ReadWrite));
        stream->Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    // Asks for the next chunk and waits for the answer.
    static std::shared_ptr<AsyncRes> Request(PersistentAnalyticsEventLog& log) {
        std::shared_ptr<AsyncRes> request = log.GetNextChunkForServerAsync();
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // timeout the request comes back unready and the test goes on with a recorded failure.
        EXPECT_TRUE(WaitFor([&] { return request->IsReady.load(); }));
        return request;
    }
    static std::string ChunkText(const AsyncRes& request) {
        // The marker keeps a missing result distinct from an empty chunk and readable in a failure
        // message.
        return request.Result ? Text(GZip::DecompressBytes(*request.Result)) : "<none>";
    }
    static void Settle(PersistentAnalyticsEventLog& log) {
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(WaitFor([&] { return log.IsIdle(); }));
    }

    // A test's log is a local variable, so it is destroyed before this folder is.
    TempFolder folder;
    engine::ScopedLogCapture capture;
};

TEST_F(EventLogTest, TheDefaultSizesAllowFiveChunksAndTwoMegabytes) {
    auto log = Open();
    // 2048 / 512 gives four full chunks, and one more is allowed. The byte limit is 2048 * 1024 =
    // 2,097,152.
    EXPECT_EQ(log->MaxChunkCount(), 5);
    EXPECT_EQ(log->StorageLimitBytes(), 2097152);
    EXPECT_FALSE(log->HasData());
    // Opening a log does not start the worker; the first call that needs it does.
    EXPECT_FALSE(log->HasWorkerThread());
    EXPECT_EQ(log->LogWriteFilePath(), Buffer().string());
}

TEST_F(EventLogTest, AnEventAsLongAsTheThresholdIsKeptAndOneMoreCharacterIsDropped) {
    auto log = Open(1, 8);
    const std::string exact = Event(1, 1024);
    log->Append(exact);
    log->Append(Event(2, 1025));
    EXPECT_TRUE(
        capture->Contains("Trying to add supersized analytics event to log! Event data is 1025 bytes, max chunk "
                          "size 1024, content:\n{\"n\":2"));
    auto request = Request(*log);
    EXPECT_EQ(ChunkText(*request), "[" + exact + "]");
    // Characters count, not bytes: 1024 two-byte letters are one chunk's worth.
    std::string wide;
    for (int i = 0; i < 1024; ++i)
        wide += "\xC3\xA9";
    EXPECT_TRUE(WaitFor([&] { return log->IsIdle(); }));
    log->ConsumeChunk();
    log->Append(wide);
    EXPECT_EQ(ChunkText(*Request(*log)), "[" + wide + "]");
}

TEST_F(EventLogTest, TheBufferBecomesAChunkOnceItHoldsMoreThanTheThreshold) {
    auto log = Open();
    // "[" and an event of 524,287 characters: exactly the threshold, still the buffer.
    const std::string big = Event(1, 524287);
    log->Append(big);
    Settle(*log);
    EXPECT_TRUE(fs::exists(Buffer()));
    EXPECT_EQ(log->ChunkCount(), 0);
    // The file is 32 bytes longer than its content, which the encrypted stream adds.
    EXPECT_EQ(fs::file_size(Buffer()), 32u + 524288u);
    // A comma and ten characters take the content from 524,288 to 524,299, past the threshold. The
    // event that crosses it still goes into this chunk, so a chunk can be larger than the
    // threshold.
    log->Append(Event(2, 10));
    Settle(*log);
    EXPECT_FALSE(fs::exists(Buffer()));
    ASSERT_EQ(log->ChunkCount(), 1);
    EXPECT_EQ(Decrypted(Chunk(0)), "[" + big + "," + Event(2, 10) + "]");
    log->Append(Event(3));
    Settle(*log);
    // An open buffer has no closing bracket. It is added when the buffer becomes a chunk, which
    // lets later events be appended to the file.
    EXPECT_EQ(Decrypted(Buffer()), "[" + Event(3));
}

TEST_F(EventLogTest, ChunkFilesWithGapsAreRenumberedAtStart) {
    // Number 1 is missing, so 2 moves to 1 and 3 to 2. The order of age is kept.
    WriteEncrypted(Chunk(0), "[0]");
    WriteEncrypted(Chunk(2), "[2]");
    WriteEncrypted(Chunk(3), "[3]");
    auto log = Open();
    EXPECT_EQ(log->ChunkCount(), 3);
    EXPECT_TRUE(log->HasData());
    EXPECT_EQ(Decrypted(Chunk(0)), "[0]");
    EXPECT_EQ(Decrypted(Chunk(1)), "[2]");
    EXPECT_EQ(Decrypted(Chunk(2)), "[3]");
    EXPECT_FALSE(fs::exists(Chunk(3)));
    // The oldest goes first, and each consume moves the rest down.
    EXPECT_EQ(ChunkText(*Request(*log)), "[0]");
    log->ConsumeChunk();
    EXPECT_EQ(ChunkText(*Request(*log)), "[2]");
}

TEST_F(EventLogTest, ARequestWithOnlyTheBufferClosesItIntoAChunkWithItsLengthAndDigest) {
    auto log = Open();
    for (int i = 1; i <= 3; ++i)
        log->Append(Event(i));
    auto request = Request(*log);
    const std::string expected = "[" + Event(1) + "," + Event(2) + "," + Event(3) + "]";
    EXPECT_EQ(ChunkText(*request), expected);
    EXPECT_FALSE(request->ExceptionOccured);
    // Length and digest describe the text before compression: three events of 40 characters, two
    // commas and two brackets make 124. The 16 bytes of an MD5 digest are 24 characters in Base64.
    EXPECT_EQ(request->ChunkLength, static_cast<int32_t>(expected.size()));
    const std::vector<uint8_t> bytes(expected.begin(), expected.end());
    EXPECT_EQ(request->UncompressedMD5Hash, Tessal::Common::Serialization::InvariantText::ToBase64(
                                                Tessal::Common::Utility::Checksum::ComputeMD5(bytes)));
    EXPECT_EQ(request->UncompressedMD5Hash.size(), 24u);
    EXPECT_EQ(log->ChunkCount(), 1);
    EXPECT_FALSE(fs::exists(Buffer()));

    // The chunk stays until consumed; then the log is empty.
    EXPECT_EQ(ChunkText(*Request(*log)), expected);
    log->ConsumeChunk();
    Settle(*log);
    EXPECT_FALSE(log->HasData());
    // An empty log answers with no result and no exception flag, which sets it apart from a chunk
    // that could not be read.
    auto empty = Request(*log);
    EXPECT_FALSE(empty->Result);
    EXPECT_EQ(empty->ChunkLength, 0);
    EXPECT_FALSE(empty->ExceptionOccured);
}

TEST_F(EventLogTest, OnlyOneRequestAtATime) {
    auto log = Open();
    // The request waits behind the queued events.
    for (int i = 0; i < 3000; ++i)
        log->Append(Event(i, 200));
    auto first = log->GetNextChunkForServerAsync();
    try {
        // The refusal is thrown on the calling thread. It is caught by hand so that its text can
        // be compared too.
        log->GetNextChunkForServerAsync();
        ADD_FAILURE() << "no refusal";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Varnok Analytics: Only one GetNextChunkForServerAsync request allowed at a time.");
    }
    ASSERT_TRUE(WaitFor([&] { return first->IsReady.load(); }));
    EXPECT_NO_THROW(Request(*log));
}

// The answer shows only once the request is done with, so asking again at once is
// never taken for a second request.
TEST_F(EventLogTest, ANewRequestMadeOnSeeingTheAnswerIsAccepted) {
    auto log = Open();
    log->Append(Event(1));
    for (int i = 0; i < 3000; ++i) {
        std::shared_ptr<AsyncRes> request = log->GetNextChunkForServerAsync();
        // Spins without yielding, to make the next request as soon as possible after the flag
        // shows. The chunk is never consumed, so each round has a result.
        while (!request->IsReady.load()) {
        }
        ASSERT_TRUE(request->Result);
    }
}

TEST_F(EventLogTest, AFullLogDropsEventsUntilAChunkIsConsumed) {
    // 1 KB chunks, 2 KB in all: three chunk files at most.
    auto log = Open(1, 2);
    // "[" and one event are 601 characters, below 1024; a comma and the second make 1202, so each
    // pair closes a chunk of 1203. Two chunks hold 2406, over the limit of 2048, so the log is
    // full before it reaches three files.
    for (int i = 1; i <= 4; ++i) {
        log->Append(Event(i, 600));
        Settle(*log);
    }
    EXPECT_EQ(log->ChunkCount(), 2);
    EXPECT_TRUE(log->IsFull());
    log->Append(Event(5, 600));
    Settle(*log);
    EXPECT_FALSE(fs::exists(Buffer())) << "dropped";

    log->ConsumeChunk();
    Settle(*log);
    EXPECT_FALSE(log->IsFull());
    // The second chunk has moved down to number 0. Event 5 was dropped for good and does not
    // appear once there is room.
    EXPECT_EQ(Decrypted(Chunk(0)), "[" + Event(3, 600) + "," + Event(4, 600) + "]");
    log->Append(Event(6, 600));
    Settle(*log);
    EXPECT_EQ(Decrypted(Buffer()), "[" + Event(6, 600));
}

TEST_F(EventLogTest, ADamagedChunkEndsItsRequestAndIsSetAsideWhileTheWorkerRests) {
    std::ofstream(Chunk(0), std::ios::binary) << "not a log";
    WriteEncrypted(Chunk(1), "[1]");
    auto log = Open();
    auto damaged = Request(*log);
    EXPECT_TRUE(damaged->ExceptionOccured);
    EXPECT_FALSE(damaged->Result);
    EXPECT_EQ(damaged->ChunkLength, 0);
    EXPECT_TRUE(capture->Contains("An analytics chunk could not be read and is set aside"));
    Settle(*log);
    // The worker does not go on to the next chunk by itself; that takes a new request.
    EXPECT_FALSE(log->IsWorking());
    EXPECT_EQ(log->ChunkCount(), 1);
    // The nine bytes of "not a log" are kept as they were, under another name.
    EXPECT_EQ(fs::file_size(folder / "Varnok_Analytics_Damaged.log"), 9u);
    // The next request goes on with the chunk after it.
    EXPECT_EQ(ChunkText(*Request(*log)), "[1]");
    log->Wipe();
    EXPECT_FALSE(fs::exists(folder / "Varnok_Analytics_Damaged.log"));
}

TEST_F(EventLogTest, TheBufferIsContinuedAfterAShutdown) {
    {
        auto log = Open();
        log->Append(Event(1));
        log->Append(Event(2));
        Settle(*log);
        log->Shutdown();
        EXPECT_FALSE(log->HasWorkerThread());
        EXPECT_EQ(Decrypted(Buffer()), "[" + Event(1) + "," + Event(2));
    }
    auto log = Open();
    // Right after opening, a buffer file without any chunk counts as data.
    EXPECT_TRUE(log->HasData());
    log->Append(Event(3));
    EXPECT_EQ(ChunkText(*Request(*log)), "[" + Event(1) + "," + Event(2) + "," + Event(3) + "]");
    // A call after a shutdown starts a new worker.
    log->Shutdown();
    log->Append(Event(4));
    Settle(*log);
    EXPECT_TRUE(log->HasWorkerThread());
    EXPECT_EQ(Decrypted(Buffer()), "[" + Event(4));
}

TEST_F(EventLogTest, AfterTheLastChunkIsConsumedAnUnopenedBufferWaitsForTheNextEvent) {
    WriteEncrypted(Chunk(0), "[0]");
    WriteEncrypted(Buffer(), "[" + Event(1));
    auto log = Open();
    log->ConsumeChunk();
    Settle(*log);
    // The buffer file is still on disk, but it has not been opened, so the log reports no data and
    // a request finds nothing. The next Append opens it and continues its text.
    EXPECT_FALSE(log->HasData());
    EXPECT_FALSE(Request(*log)->Result);
    log->Append(Event(2));
    EXPECT_EQ(ChunkText(*Request(*log)), "[" + Event(1) + "," + Event(2) + "]");
}

TEST_F(EventLogTest, WipeRemovesEveryFileAndReplacingIdsIsRefusedWhileDataIsKept) {
    WriteEncrypted(Chunk(0), "[0]");
    WriteEncrypted(Buffer(), "[1");
    auto log = Open();
    // Refused with an exception while files are kept; after the wipe the same call goes through.
    EXPECT_THROW(log->Replace("old", "new"), std::logic_error);
    log->Wipe();
    EXPECT_FALSE(log->HasData());
    EXPECT_EQ(log->ChunkCount(), 0);
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_NO_THROW(log->Replace("old", "new"));
}

// A consume with nothing left (the log was wiped meanwhile) leaves the count at
// zero, and a wiped log that was full takes events again.
TEST_F(EventLogTest, AWipedLogIsNeitherFullNorBelowZero) {
    auto log = Open(1, 2);
    for (int i = 1; i <= 4; ++i)
        log->Append(Event(i, 600));
    Settle(*log);
    ASSERT_TRUE(log->IsFull());
    // The worker is stopped first, so it cannot write a file while Wipe removes them.
    log->Shutdown();
    log->Wipe();
    EXPECT_FALSE(log->IsFull());
    log->ConsumeChunk();
    Settle(*log);
    EXPECT_EQ(log->ChunkCount(), 0);
    log->Append(Event(5, 600));
    log->Append(Event(6, 600));
    Settle(*log);
    EXPECT_EQ(log->ChunkCount(), 1);
    EXPECT_EQ(Decrypted(Chunk(0)), "[" + Event(5, 600) + "," + Event(6, 600) + "]");
}

// The main thread appends, asks for chunks and consumes them while the worker
// writes: every event arrives once, in order. The limit holds all the events (about
// 180 KB), since a full log rightly drops them whenever the writer runs ahead.
TEST_F(EventLogTest, EventsAppendedWhileTheWorkerWritesArriveOnceInOrder) {
    auto log = Open(1, 512);
    constexpr int kEvents = 1500;
    std::string received;
    int next = 0;
    std::shared_ptr<AsyncRes> pending;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        // At most seven events per turn, so that appending overlaps with requests and consumption.
        for (int k = 0; k < 7 && next < kEvents; ++k)
            log->Append(Event(next++, 120));
        if (!pending) {
            pending = log->GetNextChunkForServerAsync();
        } else if (pending->IsReady) {
            if (pending->Result) {
                const std::string chunk = ChunkText(*pending);
                // Strips the chunk's brackets and joins the pieces with commas, so the result does
                // not depend on where the log split the events.
                received += (received.empty() ? "" : ",") + chunk.substr(1, chunk.size() - 2);
                log->ConsumeChunk();
            } else if (next == kEvents && log->IsIdle()) {
                pending.reset();
                break;
            }
            pending.reset();
        }
        std::this_thread::yield();
    }
    std::string expected;
    for (int i = 0; i < kEvents; ++i)
        expected += (i ? "," : "") + Event(i, 120);
    EXPECT_EQ(received.size(), expected.size());
    // Compared as a bool, so that a failure does not print two texts of about 180 KB; the sizes
    // above give the first hint.
    EXPECT_TRUE(received == expected);
}

} // namespace
