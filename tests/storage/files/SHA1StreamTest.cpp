/*
 * Checks a pass-through stream that hashes the bytes moving through it, comparing its result with
 * Checksum::ComputeSHA1 run over the same bytes in one piece. The tests write in mixed chunk
 * sizes, read from a source that gives short reads, carry on past finalization, provoke misuse,
 * and dispose the wrapper while its inner stream lives on. The normal order of calls is to
 * construct over an inner stream, move bytes, call FinalizeHash, then Hash; the error table covers
 * departures from it.
 */
#include "storage/files/SHA1Stream.h"

#include "storage/Exceptions.h"
#include "storage/io/TestStreams.h"
#include "storage/util/Checksum.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tessal::Common::Utility;
using storagetest::ForwardOnlyStream;

namespace {

// Byte i is (i * 31 + 7) modulo 256: 7, 38, 69 and so on. As 31 is odd, the values repeat only
// after 256 bytes, so neighbouring bytes differ and a dropped or swapped one shows.
std::vector<uint8_t> Data(size_t size) {
    std::vector<uint8_t> d(size);
    for (size_t i = 0; i < size; ++i)
        d[i] = static_cast<uint8_t>(i * 31 + 7);
    return d;
}

std::vector<uint8_t> Joined(std::string_view salt, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> all(salt.begin(), salt.end());
    all.insert(all.end(), data.begin(), data.end());
    return all;
}

// An action that throws nothing yields an empty string, which matches none of the expected texts
// below, so a missing exception fails the comparison.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(SHA1Stream, WritesPassThroughAndHashInOrderWhateverTheChunking) {
    // Writes of these sizes, repeated over 1000 bytes: single bytes, short runs,
    // runs around and above the buffer size.
    struct Case {
        std::vector<int> pattern;
        int32_t bufferSize;
        std::string salt;
    };
    const Case cases[] = {{{1}, 128, ""},    {{5, 1, 3}, 128, ""}, {{127, 1, 128}, 128, "salt"}, {{129, 2}, 128, ""},
                          {{300}, 128, "s"}, {{1, 7}, 1, ""},      {{64, 65}, 64, "pepper"}};
    const auto data = Data(1000);
    for (const auto& c : cases) {
        MemoryStream inner;
        // An empty salt is passed as no salt at all. Otherwise the span only views c.salt, which
        // lives in cases for longer than sha does.
        SHA1Stream sha(&inner, SHA1Stream::Mode::Write,
                       c.salt.empty() ? std::nullopt
                                      : std::optional<std::span<const uint8_t>>(std::span<const uint8_t>(
                                            reinterpret_cast<const uint8_t*>(c.salt.data()), c.salt.size())),
                       c.bufferSize);
        size_t at = 0;
        for (size_t i = 0; at < data.size(); ++i) {
            // The pattern repeats and the last run is cut to what is left: {300} gives 300, 300,
            // 300 and 100.
            size_t n = std::min<size_t>(static_cast<size_t>(c.pattern[i % c.pattern.size()]), data.size() - at);
            if (n == 1)
                sha.WriteByte(data[at]);
            else
                sha.Write(data, static_cast<int32_t>(at), static_cast<int32_t>(n));
            at += n;
        }
        sha.FinalizeHash();
        // The salt enters the hash but must not reach the inner stream.
        EXPECT_EQ(inner.Data(), data);
        EXPECT_EQ(sha.Hash(), Checksum::ComputeSHA1(Joined(c.salt, data))) << c.bufferSize << " " << c.salt;
        EXPECT_EQ(sha.HashSize(), 160);
    }
}

TEST(SHA1Stream, ReadsHashExactlyTheBytesReturned) {
    const auto data = Data(500);
    ForwardOnlyStream inner(data, 7); // short reads
    SHA1Stream sha(&inner, SHA1Stream::Mode::Read);
    std::vector<uint8_t> got(600);
    size_t total = 0;
    EXPECT_EQ(sha.ReadByte(), data[0]);
    total = 1;
    // A read may return fewer than the 100 bytes asked for, so the offset advances by n alone. The
    // final call, at offset 500, still has room for 100 in the 600-byte buffer and returns 0,
    // which ends the loop.
    while (int32_t n = sha.Read(got, static_cast<int32_t>(total), 100))
        total += static_cast<size_t>(n);
    EXPECT_EQ(total, 500u);
    EXPECT_EQ(sha.ReadByte(), -1); // nothing hashed at the end
    sha.FinalizeHash();
    EXPECT_EQ(sha.Hash(), Checksum::ComputeSHA1(data));
}

TEST(SHA1Stream, AfterFinalizingBytesStillPassButAreNotHashed) {
    MemoryStream inner;
    SHA1Stream sha(&inner, SHA1Stream::Mode::Write);
    sha.Write(storagetest::Bytes("abc"));
    sha.FinalizeHash();
    sha.Write(storagetest::Bytes("def"));
    EXPECT_EQ(inner.Data(), storagetest::Bytes("abcdef"));
    EXPECT_EQ(sha.Hash(), Checksum::ComputeSHA1("abc"));
}

TEST(SHA1Stream, MisuseIsReportedWithItsText) {
    MemoryStream inner;
    ForwardOnlyStream forward("x");
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string error;
    };
    // Each call makes a fresh wrapper, so finalizing or disposing it in one case leaves the next
    // unaffected.
    auto writer = [&] { return std::make_unique<SHA1Stream>(&inner, SHA1Stream::Mode::Write); };
    auto reader = [&] { return std::make_unique<SHA1Stream>(&inner, SHA1Stream::Mode::Read); };
    uint8_t one[1];
    const Case cases[] = {
        {"finalize twice",
         [&] {
             auto s = writer();
             s->FinalizeHash();
             s->FinalizeHash();
         },
         "Hash already finalized."},
        {"hash too early", [&] { writer()->Hash(); }, "Hash not finalized."},
        {"write in read mode", [&] { reader()->WriteByte(1); }, "Stream is not writable."},
        {"read in write mode", [&] { writer()->Read(one, 0, 1); }, "Stream is not readable."},
        {"seek", [&] { writer()->Seek(0, SeekOrigin::Begin); }, "Seeking not supported."},
        {"length", [&] { writer()->Length(); }, "Seeking not supported."},
        {"position", [&] { writer()->SetPosition(0); }, "Seeking not supported."},
        {"use after dispose",
         [&] {
             auto s = writer();
             s->Dispose();
             s->WriteByte(1);
         },
         "Object is disposed."},
        {"hash after dispose",
         [&] {
             // Finalized first, so that the error must come from the disposal and not from asking
             // for the hash too early.
             auto s = writer();
             s->FinalizeHash();
             s->Dispose();
             s->Hash();
         },
         "Object is disposed."},
        {"null stream", [&] { SHA1Stream(nullptr, SHA1Stream::Mode::Read); },
         "Value cannot be null. (Parameter 'stream')"},
        {"bad mode", [&] { SHA1Stream(&inner, static_cast<SHA1Stream::Mode>(7)); }, "Invalid value (Parameter 'mode')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.action), c.error) << c.what;

    MemoryStream readOnly(storagetest::Bytes("x"), false);
    EXPECT_EQ(ErrorOf([&] { SHA1Stream(&readOnly, SHA1Stream::Mode::Write); }),
              "Stream is not writable (Parameter 'stream')");
}

TEST(SHA1Stream, DisposingNeverClosesTheInnerStream) {
    ForwardOnlyStream inner("abc");
    {
        SHA1Stream sha(&inner, SHA1Stream::Mode::Read);
        // The destructor follows this explicit call at the end of the block, so both have run
        // before the inner stream is checked.
        sha.Dispose();
        EXPECT_FALSE(sha.CanRead());
    }
    EXPECT_FALSE(inner.disposed);
    EXPECT_EQ(inner.ReadByte(), 'a');
}
