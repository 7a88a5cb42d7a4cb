/*
 * Checks the compressed block format from both sides: blocks that Compress makes must read back
 * and have the expected bytes, and blocks assembled by hand must fail with a specific error. A
 * block is a length-prefixed signature, the uncompressed length in four little-endian bytes and a
 * raw deflate stream. RawDeflate takes a real stream out of such a block, Block puts a header of
 * the test's choice before it, and ErrorOf turns the outcome into a string to compare. The last
 * test covers the joining of collections into text.
 */
#include "storage/util/CompressionExtensions.h"
#include "storage/Exceptions.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <list>
#include <optional>

using Tessal::CompressionExtensions;
using Tessal::Common::Utility::EndOfStreamException;
using Tessal::Common::Utility::IOException;

namespace {

// Compressible but not constant: a pattern that repeats every 13 bytes and rises by one every 100.
// At i = 100 it gives 700 % 13 + 1 = 12. The same size gives the same data, so callers may simply
// build it again to compare.
std::vector<uint8_t> Sample(size_t size) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>((i * 7) % 13 + (i / 100));
    return data;
}

// A block built by hand so that header fields can lie about the data.
std::vector<uint8_t> Block(std::string_view signature, int32_t declared, std::span<const uint8_t> deflated) {
    std::vector<uint8_t> out;
    out.reserve(5 + signature.size() + deflated.size());
    // A single length byte is enough only for signatures shorter than 128 characters; longer ones
    // need a second prefix byte.
    out.push_back(static_cast<uint8_t>(signature.size()));
    for (char c : signature)
        out.push_back(static_cast<uint8_t>(c));
    // Unsigned, so a negative length keeps its bit pattern while it is shifted: -1 is written as
    // four 0xFF bytes.
    auto u = static_cast<uint32_t>(declared);
    // Lowest byte first: 1000 is 0x3E8 and goes out as E8 03 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    out.insert(out.end(), deflated.begin(), deflated.end());
    return out;
}

std::vector<uint8_t> RawDeflate(std::span<const uint8_t> data) {
    auto block = CompressionExtensions::Compress(data, "");
    // An empty signature leaves a header of one zero length byte and four bytes for the size, so
    // the stream starts at 5.
    return {block.begin() + 5, block.end()};
}

// An empty result means that decompression succeeded. An exception of another type is not caught
// and fails the test.
std::string ErrorOf(std::span<const uint8_t> block, std::string_view expected = "sig", int32_t max = 1 << 20) {
    try {
        CompressionExtensions::Decompress(block, expected, max);
    } catch (const EndOfStreamException&) {
        // A fixed text, so running out of input can be told from the other errors without relying
        // on its message.
        return "end of stream";
    } catch (const IOException& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(CompressionExtensions, RoundTripsWithItsSignature) {
    // Size 0 is included because a block without content still has to carry a header and a valid
    // stream.
    for (size_t size : {size_t{0}, size_t{1}, size_t{1000}, size_t{200000}}) {
        SCOPED_TRACE(size);
        auto data = Sample(size);
        auto block = CompressionExtensions::Compress(data, "aowrad_fwaveue");
        EXPECT_EQ(CompressionExtensions::Decompress(block, "aowrad_fwaveue"), data);
        EXPECT_EQ(CompressionExtensions::Decompress(block, ""), data); // empty accepts any signature
    }
}

TEST(CompressionExtensions, BlockLayoutIsSignatureLengthThenRawDeflate) {
    auto data = Sample(300);
    auto block = CompressionExtensions::Compress(data, "sig");
    // The header takes 1 + 3 + 4 = 8 bytes. Stopping here keeps the indexing below inside the
    // block.
    ASSERT_GT(block.size(), 8u);
    EXPECT_EQ(block[0], 3);
    EXPECT_EQ(std::string(block.begin() + 1, block.begin() + 4), "sig");
    // 300 is 0x12C, stored as 2C 01 00 00.
    EXPECT_EQ(block[4] | block[5] << 8 | block[6] << 16 | block[7] << 24, 300);
    // The rest is inflatable by plain zlib in raw mode.
    z_stream z{};
    // Negative window bits make zlib expect a bare deflate stream, without its own header and
    // checksum.
    ASSERT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
    std::vector<uint8_t> out(300);
    z.next_in = block.data() + 8;
    z.avail_in = static_cast<uInt>(block.size() - 8);
    z.next_out = out.data();
    z.avail_out = 300;
    // All input and room for exactly 300 bytes are supplied at once, so Z_STREAM_END shows that
    // the stream is complete and no longer than declared.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    inflateEnd(&z);
    EXPECT_EQ(out, data);
}

TEST(CompressionExtensions, LongSignatureUsesSevenBitLengthPrefix) {
    std::string signature(200, 's');
    auto block = CompressionExtensions::Compress(Sample(10), signature);
    EXPECT_EQ(block[0], 0xC8); // 200 = 0x48 | 0x80, then 1
    EXPECT_EQ(block[1], 0x01);
    // Reading back works only if the signature is taken to start after both prefix bytes.
    EXPECT_EQ(CompressionExtensions::Decompress(block, signature), Sample(10));
}

// The sample holds 1000 bytes, so declaring 1001 or 999 misses by one on either side. Each damage
// has its own message, which shows which check caught it.
TEST(CompressionExtensions, DamagedOrLyingBlocksAreErrorsNeverPaddedData) {
    auto data = Sample(1000);
    auto deflated = RawDeflate(data);
    std::vector<uint8_t> cut(deflated.begin(), deflated.begin() + deflated.size() / 2);
    std::vector<uint8_t> trailing = deflated;
    // One byte after a complete stream is enough to be refused, even though the data itself
    // inflates to the right length.
    trailing.push_back(0x00);
    // The low bits of 0xFF select the reserved deflate block type, so inflating fails at the first
    // block.
    std::vector<uint8_t> garbage(40, 0xFF);
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        std::string error;
    };
    const Case cases[] = {
        {"other signature", Block("abc", 1000, deflated), "Invalid file signature: abc"},
        {"declared longer", Block("sig", 1001, deflated), "Compressed data ends before its declared length."},
        {"declared shorter", Block("sig", 999, deflated), "Compressed data is longer than its declared length."},
        {"truncated stream", Block("sig", 1000, cut), "Compressed data ends before its declared length."},
        {"left-over input", Block("sig", 1000, trailing), "Unexpected data after the compressed stream."},
        {"negative length", Block("sig", -1, deflated), "Invalid uncompressed length: -1"},
        {"over the limit", Block("sig", (1 << 20) + 1, deflated),
         "Uncompressed length 1048577 exceeds the limit of 1048576"},
        {"empty block", {}, "end of stream"},
        {"cut in signature", {5, 's', 'i'}, "end of stream"},
        {"cut in length", {3, 's', 'i', 'g', 1, 0}, "end of stream"},
        // 12 with bits above the 32 a length has: read as 12 they would name another block
        {"signature length too wide",
         {0x8C, 0x80, 0x80, 0x80, 0x30, 's', 'i', 'g'},
         "Too many bytes in what should have been a 7-bit encoded length."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.block), c.error);
    }
    auto damaged = ErrorOf(Block("sig", 1000, garbage));
    // Only the start of the message is compared; rfind at position 0 works as a starts-with test.
    EXPECT_EQ(damaged.rfind("Compressed data is damaged: ", 0), 0u) << damaged;
}

TEST(CompressionExtensions, ADeclaredLengthTheInputCannotReachCostsNoMemory) {
    // Six bytes declaring 512 MiB under the default limit.
    const std::vector<uint8_t> tiny = Block("", 512 << 20, std::vector<uint8_t>{0x03});
    // One zero byte for the empty signature, four for the length and one of data.
    ASSERT_EQ(tiny.size(), 6u);
    const int64_t before = PeakResidentBytes();
    EXPECT_THROW(CompressionExtensions::Decompress(tiny, ""), IOException);
    // A real stream declaring more than it holds fails as it inflates, not up front.
    const std::vector<uint8_t> zeros(1 << 20, 0);
    EXPECT_THROW(CompressionExtensions::Decompress(Block("", 400 << 20, RawDeflate(zeros)), ""), IOException);
    // Measured before the 32 MiB buffers below are made, as these would count towards the peak.
    EXPECT_LT(PeakResidentBytes() - before, int64_t{64} << 20);

    // The most compressible data still reads: the bound is deflate's own.
    const std::vector<uint8_t> many(32 << 20, 0);
    const std::vector<uint8_t> block = CompressionExtensions::Compress(many, "z");
    // The division drops the remainder, so the 33554432 bytes must shrink to 33520 or fewer.
    EXPECT_GT((many.size()) / block.size(), 1000u);
    EXPECT_EQ(CompressionExtensions::Decompress(block, "z"), many);
}

TEST(CompressionExtensions, ToContentStringJoinsTextForms) {
    EXPECT_EQ(CompressionExtensions::ToContentString(std::vector<std::string>{"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(CompressionExtensions::ToContentString(std::vector<std::string>{}), "");
    // The type has to be written out, since nullptr does not tell which collection is meant.
    EXPECT_EQ(CompressionExtensions::ToContentString<std::vector<int>>(nullptr), "<null>");
    EXPECT_EQ(CompressionExtensions::ToContentString(std::list<int>{1, -2}, ";"), "1;-2");
    // Numbers appear in short form, 0.1 and not a padded or full-precision one.
    EXPECT_EQ(CompressionExtensions::ToContentString(std::vector<double>{0.1, 2.5}), "0.1, 2.5");
    EXPECT_EQ(CompressionExtensions::ToContentString(std::vector<std::optional<int>>{1, std::nullopt}), "1, <null>");
}
