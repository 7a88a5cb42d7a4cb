/*
 * Checks the AES-128 counter-mode transform, the encrypted file stream built on it, and GZip
 * packing. The transform is compared with a published vector and with OpenSSL, in pieces of many
 * sizes and after seeks, because the stream depends on resuming the key stream at any byte. A
 * stream file begins with a 32-byte header, 16 bytes of counter and then 16 of key, followed by
 * the encrypted data. Reopening a file for writing reads that header and continues where the data
 * ended. The file tests therefore look at both the raw bytes and the data read back through the
 * stream.
 */
#include "analytics/pipeline/EncryptedCTRStream.h"
#include "analytics/pipeline/GZip.h"

#include "storage/Exceptions.h"
#include "storage/io/FileStream.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace VARNOK::Components::Crypt;
using Tessal::Common::Utility::FileAccess;
using Tessal::Common::Utility::FileMode;
using Tessal::Common::Utility::FileStream;
using VARNOK::Components::Compression::GZip;

// Reads two digits per byte. A single digit left over at the end is ignored, so the constants here
// need an even length.
std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Reads the file without going through the encrypted stream, so the result includes the header and
// the data as encrypted on disk.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// OpenSSL's own counter mode, as the reference.
std::vector<uint8_t> ReferenceCtr(std::span<const uint8_t> key, std::span<const uint8_t> counter,
                                  std::span<const uint8_t> data) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_128_ctr(), nullptr, key.data(), counter.data());
    std::vector<uint8_t> out(data.size());
    int written = 0;
    // Counter mode pads nothing and holds no bytes back, so one update call yields the whole
    // output and no final call is needed.
    EVP_EncryptUpdate(context, out.data(), &written, data.data(), static_cast<int>(data.size()));
    EVP_CIPHER_CTX_free(context);
    return out;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::vector<uint8_t> Random(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// NIST SP 800-38A, F.5.1 CTR-AES128.Encrypt: four blocks, the second one's counter
// carries from ...feff to ...ff00.
TEST(CounterMode, TheStandardsVectorInPiecesOfEverySize) {
    const std::vector<uint8_t> key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::vector<uint8_t> counter = Hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    const std::vector<uint8_t> plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                           "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::vector<uint8_t> cipher = Hex("874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff"
                                            "5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1792170a0f3009cee");
    // The sizes lie below, at and above the 16-byte block. With 5, most calls start in the middle
    // of a block, so the transform has to remember how much of the current key-stream block is
    // used; 64 takes everything in one call.
    for (size_t piece : {1u, 5u, 15u, 16u, 17u, 64u}) {
        SCOPED_TRACE(piece);
        CounterModeCryptoTransform transform(key, counter);
        std::vector<uint8_t> out(plain.size());
        for (size_t at = 0; at < plain.size(); at += piece) {
            // The last piece may be shorter: with 5 the 64 bytes end in a piece of 4, with 17 in
            // one of 13.
            const int32_t count = static_cast<int32_t>(std::min(piece, plain.size() - at));
            EXPECT_EQ(transform.TransformBlock(plain, static_cast<int32_t>(at), count, out, static_cast<int32_t>(at)),
                      count);
        }
        EXPECT_EQ(out, cipher);
    }
    // Decryption is the same operation.
    auto decryptor = Aes128CounterMode(counter).CreateDecryptor(key);
    EXPECT_EQ(decryptor->TransformFinalBlock(cipher, 0, static_cast<int32_t>(cipher.size())), plain);
    // An empty final block is allowed and yields an empty result.
    EXPECT_TRUE(decryptor->TransformFinalBlock(cipher, 0, 0).empty());
}

TEST(CounterMode, SeekingMovesTheKeyStreamAsTransformingWouldAcrossBatchesAndCarries) {
    const std::vector<uint8_t> key = Random(16, 1);
    // Near the top, so that the key stream wraps the counter round to zero.
    const std::vector<uint8_t> counter = Hex("fffffffffffffffffffffffffffffff0");
    const std::vector<uint8_t> data = Random(5000, 2);
    const std::vector<uint8_t> whole = ReferenceCtr(key, counter, data);
    // The counter ends in f0, so block 15 uses the all-ones counter and block 16, from byte 256
    // on, uses zero. Skips of 255 and 256 land on either side of that wrap, 15 to 17 surround the
    // first block boundary, and 4999 leaves a single byte.
    for (int64_t skip : {0, 1, 15, 16, 17, 255, 256, 1024, 1030, 4999}) {
        SCOPED_TRACE(skip);
        CounterModeCryptoTransform transform(key, counter);
        transform.Seek(skip);
        std::vector<uint8_t> rest(data.begin() + skip, data.end());
        transform.Transform(rest);
        // After the seek, the rest must match the tail of the data encrypted in one go.
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + skip));
        // A seek after some bytes went through continues from there.
        CounterModeCryptoTransform mixed(key, counter);
        std::vector<uint8_t> head(data.begin(), data.begin() + 3);
        mixed.Transform(head);
        // Seek counts from the current position, not from the start. Three bytes have gone
        // through, so a skip of 15 leads to byte 18.
        mixed.Seek(skip);
        // With a skip of 4999 the target would be 5002, past the 5000 bytes of data, and the
        // iterators below would run beyond the end.
        if (3 + skip < static_cast<int64_t>(data.size())) {
            std::vector<uint8_t> tail(data.begin() + 3 + skip, data.end());
            mixed.Transform(tail);
            EXPECT_TRUE(std::equal(tail.begin(), tail.end(), whole.begin() + 3 + skip));
        }
    }
}

// The counter is one big-endian number of 16 bytes: the last byte goes up first and a carry moves
// towards the front. So feff becomes ff00, and all ones wrap to zero without an error.
TEST(CounterMode, TheCounterCarriesAndWraps) {
    const std::pair<const char*, const char*> cases[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000001"},
        {"000000000000000000000000000000ff", "00000000000000000000000000000100"},
        {"0000000000000000000000000000feff", "0000000000000000000000000000ff00"},
        {"00ffffffffffffffffffffffffffffff", "01000000000000000000000000000000"},
        {"ffffffffffffffffffffffffffffffff", "00000000000000000000000000000000"},
    };
    for (const auto& [before, after] : cases) {
        Block counter{};
        const std::vector<uint8_t> bytes = Hex(before);
        std::copy(bytes.begin(), bytes.end(), counter.begin());
        IncrementCounter(counter);
        EXPECT_EQ(std::vector<uint8_t>(counter.begin(), counter.end()), Hex(after)) << before;
    }
}

TEST(CounterMode, ACounterOrKeyOfAnotherSizeIsRefused) {
    const std::vector<uint8_t> sixteen(16), fifteen(15);
    // Written as try and catch because the message is checked too, with both the actual and the
    // expected size. Reaching the line after the constructor means nothing was thrown.
    try {
        Aes128CounterMode mode(fifteen);
        ADD_FAILURE() << "no refusal";
    } catch (const Tessal::Common::Utility::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Counter size must be same as block size (actual: 15, expected: 16)");
    }
    // The key comes first and the counter second; each is given the wrong size once while the
    // other is right.
    EXPECT_THROW(CounterModeCryptoTransform(fifteen, sixteen), Tessal::Common::Utility::ArgumentException);
    EXPECT_THROW(CounterModeCryptoTransform(sixteen, fifteen), Tessal::Common::Utility::ArgumentException);
}

// Gives each test its own folder and one path in it. Tests open that path repeatedly, and closing
// a stream and opening it again is how they check resuming.
class EncryptedFileTest : public ::testing::Test {
protected:
    std::unique_ptr<EncryptedCTRStream> OpenForWriting() {
        const bool exists = std::filesystem::exists(path);
        // An existing file is opened without truncation, so that writing can go on after its data.
        // Read access is needed as well, because the counter and key have to be taken from the
        // header already there.
        return EncryptedCTRStream::WriteStream(
            std::make_unique<FileStream>(path, exists ? FileMode::Open : FileMode::CreateNew, FileAccess::ReadWrite));
    }
    std::vector<uint8_t> ReadAll() {
        auto stream =
            EncryptedCTRStream::ReadStream(std::make_unique<FileStream>(path, FileMode::Open, FileAccess::Read));
        // Length counts the data without the header, so the buffer fits the decrypted bytes
        // exactly.
        std::vector<uint8_t> data(static_cast<size_t>(stream->Length()));
        size_t done = 0;
        while (done < data.size()) {
            const int32_t n = stream->Read(data, static_cast<int32_t>(done), static_cast<int32_t>(data.size() - done));
            // Read may return fewer bytes than asked for, hence the loop. An early end stops it,
            // and the resize below then makes the loss visible as a shorter result.
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        data.resize(done);
        return data;
    }

    // Has to stay above path, whose initialiser uses it; members are initialised in the order they
    // are declared.
    TempFolder folder;
    std::filesystem::path path = folder / "stream.log";
};

TEST_F(EncryptedFileTest, TenAndTenBytesAcrossAReopenReadBackWhole) {
    const std::vector<uint8_t> data = Random(20, 3);
    {
        auto stream = OpenForWriting();
        EXPECT_EQ(stream->Length(), 0);
        EXPECT_EQ(stream->Position(), 0);
        stream->Write(std::span<const uint8_t>(data).first(10));
        EXPECT_EQ(stream->Position(), 10);
    }
    const std::vector<uint8_t> afterFirst = FileBytes(path);
    // 32 bytes of header and 10 of data. Leaving the block above destroyed the stream, which must
    // have brought everything to disk without an explicit Flush.
    ASSERT_EQ(afterFirst.size(), 42u);
    const std::vector<uint8_t> firstHeader(afterFirst.begin(), afterFirst.begin() + 32);
    {
        auto stream = OpenForWriting();
        // The reopened stream stands behind the data already written, so the next write appends
        // and the key stream goes on from byte 10.
        EXPECT_EQ(stream->Position(), 10);
        stream->Write(std::span<const uint8_t>(data).subspan(10));
        stream->Flush();
    }
    const std::vector<uint8_t> file = FileBytes(path);
    ASSERT_EQ(file.size(), 52u);
    EXPECT_TRUE(std::equal(firstHeader.begin(), firstHeader.end(), file.begin())) << "the reopening kept the header";
    EXPECT_EQ(ReadAll(), data);

    // The bytes on disk are AES-128-CTR of the data under the header's counter and key.
    const std::span<const uint8_t> header(file);
    // The reference encrypts all 20 bytes in one go. A match proves that the two sessions used one
    // continuous key stream, as a restart at the reopening would change the last 10 bytes.
    EXPECT_TRUE(std::equal(file.begin() + 32, file.end(),
                           ReferenceCtr(header.subspan(16, 16), header.first(16), data).begin()));
    EXPECT_NE(std::vector<uint8_t>(file.begin() + 32, file.end()), data);
}

// Seventeen is one full block and one byte, so the second session must resume at the second byte
// of the second key-stream block. That needs both a counter step and an offset within the block.
TEST_F(EncryptedFileTest, AReopenAtSeventeenBytesContinuesInTheSecondKeyStreamBlock) {
    const std::vector<uint8_t> data = Random(40, 4);
    {
        auto stream = OpenForWriting();
        stream->Write(std::span<const uint8_t>(data).first(17));
    }
    {
        auto stream = OpenForWriting();
        stream->Write(std::span<const uint8_t>(data).subspan(17));
    }
    EXPECT_EQ(ReadAll(), data);
}

TEST_F(EncryptedFileTest, TheStreamDoesNotSeekAndAShortFileIsNoStream) {
    auto stream = OpenForWriting();
    EXPECT_FALSE(stream->CanSeek());
    EXPECT_FALSE(stream->CanRead());
    EXPECT_THROW(stream->Seek(0, Tessal::Common::Utility::SeekOrigin::Begin),
                 Tessal::Common::Utility::NotSupportedException);
    EXPECT_THROW(stream->SetPosition(0), Tessal::Common::Utility::NotSupportedException);
    EXPECT_THROW(stream->SetLength(0), Tessal::Common::Utility::NotSupportedException);
    // Closes the file before the test overwrites it from outside.
    stream->Dispose();
    stream->Dispose(); // a second dispose does nothing
    EXPECT_FALSE(stream->CanWrite());

    // Ten characters, too few for the 32-byte header, so reading has no counter and key to start
    // from and must throw.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "short file";
    EXPECT_THROW(ReadAll(), DecryptionException);
    // Opened for writing, a file shorter than a header gets a new one over its start.
    {
        auto rewritten = OpenForWriting();
        EXPECT_EQ(rewritten->Length(), 0);
        const uint8_t byte[] = {42};
        rewritten->Write(byte);
    }
    // The new header and the one byte written; nothing of the old text is left behind them.
    EXPECT_EQ(FileBytes(path).size(), 33u);
    EXPECT_EQ(ReadAll(), std::vector<uint8_t>{42});
}

TEST_F(EncryptedFileTest, EveryFileGetsItsOwnRandomHeader) {
    { OpenForWriting(); }
    const std::vector<uint8_t> first = FileBytes(path);
    // Without the removal the second opening would find the file and keep its header, and both
    // would be equal.
    std::filesystem::remove(path);
    { OpenForWriting(); }
    // Opening and closing without a write already leaves a complete header.
    ASSERT_EQ(first.size(), 32u);
    EXPECT_NE(FileBytes(path), first);
}

TEST(GZip, RoundTripsAndRefusesDamage) {
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t> packedEmpty = GZip::CompressBytes(empty);
    // A gzip member has a header of at least 10 bytes and a trailer of 8, so even empty input
    // packs to 18 or more. The first two bytes are the format's fixed mark.
    ASSERT_GE(packedEmpty.size(), 18u);
    EXPECT_EQ(packedEmpty[0], 0x1f);
    EXPECT_EQ(packedEmpty[1], 0x8b);
    EXPECT_TRUE(GZip::DecompressBytes(packedEmpty).empty());

    std::string text = "[";
    for (int i = 0; i < 2000; ++i)
        text += R"({"name":"run_summary","event":{"score":)" + std::to_string(i) + "}},";
    // Turns the comma after the last record into the closing bracket, so the text is a well-formed
    // JSON array.
    text.back() = ']';
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const std::vector<uint8_t> packed = GZip::CompressBytes(bytes);
    EXPECT_LT(packed.size(), bytes.size() / 5);
    EXPECT_EQ(GZip::DecompressBytes(packed), bytes);

    std::vector<uint8_t> damaged = packed;
    // Flips every bit of one byte in the middle of the packed data, leaving the gzip header
    // intact, so the damage has to be noticed during or after unpacking.
    damaged[damaged.size() / 2] ^= 0xFF;
    EXPECT_THROW(GZip::DecompressBytes(damaged), std::runtime_error);
    // Half the data has no proper end. Decompression must throw here instead of returning the part
    // it managed to unpack.
    EXPECT_THROW(GZip::DecompressBytes(std::span<const uint8_t>(packed).first(packed.size() / 2)), std::runtime_error);
    // Plain text lacks the gzip mark at its start and must be refused, not passed through
    // unchanged.
    EXPECT_THROW(GZip::DecompressBytes(bytes), std::runtime_error);
}

} // namespace
