/*
 * Wraps a payload in a frame with its digest and length, and hands a payload back only once that
 * digest has matched. On writing, the callback's bytes pass through a SHA1Stream, so the digest is
 * known only after the callback returns; the header is therefore patched in afterwards or written
 * ahead of a buffered payload. On reading, ReadTamperProofData leaves parsing and checking to
 * ReadTamperProofPayload, then replays the bytes from memory to its callback. Both sides must use
 * the same salt, or the digests differ.
 */
#include "storage/files/TamperProofData.h"

#include "foundation/random/containers/ArrayUtil.h"
#include "storage/files/BoundedInputStream.h"
#include "storage/files/KeepOpenStream.h"
#include "storage/files/SHA1Stream.h"
#include "storage/files/StreamExtensions.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Tessal::Common::Utility::StreamExtensions {

namespace {

constexpr int32_t kDigestSize = SHA1Stream::HASH_SIZE;
constexpr size_t kReadChunk = 64 * 1024;

// Fills the span as far as the stream allows; returns how many bytes came.
size_t ReadUpTo(Stream& stream, std::span<uint8_t> buffer) {
    size_t got = 0;
    // Read may return fewer bytes than asked before the end, so only a result of zero or less
    // stops the loop early.
    while (got < buffer.size()) {
        int32_t n = stream.Read(buffer, static_cast<int32_t>(got), static_cast<int32_t>(buffer.size() - got));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

int32_t ToInt32(std::span<const uint8_t, 4> b) {
    // Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by
    // 24 would not fit a signed int; 14 00 00 00 gives 20.
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

[[noreturn]] void Invalid(const char* text) {
    throw InvalidTamperProofDataException(text);
}

} // namespace

void WriteTamperProofData(Stream* outputStream, const WriteDataFunc& writeDataFunc,
                          std::optional<std::span<const uint8_t>> saltBytes) {
    if (outputStream == nullptr) throw ArgumentNullException("outputStream");
    if (!writeDataFunc) throw ArgumentNullException("writeDataFunc");
    Stream& output = *outputStream;

    if (output.CanSeek()) {
        WriteInt32(output, kDigestSize);
        // Holds the place of the digest and the length, 24 bytes, until both are known; it stays
        // zeroed if the callback throws.
        std::array<uint8_t, kDigestSize + 4> placeholder{};
        output.Write(placeholder);
        int64_t start = output.Position();
        SHA1Stream hashing(&output, SHA1Stream::Mode::Write, saltBytes, SHA1Stream::BUFFER_SIZE);
        KeepOpenStream callbackStream(hashing);
        writeDataFunc(callbackStream); // on failure the hashing stream is released by its destructor
        hashing.FinalizeHash();
        // The digest exists only once the hash is finalized, and it is copied out before the
        // hashing stream is disposed.
        std::vector<uint8_t> digest = hashing.Hash();
        hashing.Dispose();
        int64_t end = output.Position();
        if (end - start > std::numeric_limits<int32_t>::max()) throw IOException("Payload too large for a frame.");
        // For a frame begun at 0 with 100 payload bytes, start is 28 and end is 128: the digest
        // goes to 4, the length to 24, and the last seek returns to 128.
        output.Seek(start - (kDigestSize + 4), SeekOrigin::Begin);
        output.Write(digest);
        WriteInt32(output, static_cast<int32_t>(end - start));
        output.Seek(end, SeekOrigin::Begin);
        return;
    }

    MemoryStream buffer;
    SHA1Stream hashing(&buffer, SHA1Stream::Mode::Write, saltBytes, SHA1Stream::BUFFER_SIZE);
    KeepOpenStream callbackStream(hashing);
    writeDataFunc(callbackStream);
    hashing.FinalizeHash();
    std::vector<uint8_t> digest = hashing.Hash();
    hashing.Dispose();
    const std::vector<uint8_t>& payload = buffer.Data();
    // Nothing has reached the output yet, so an oversized payload or a throwing callback leaves it
    // untouched.
    if (payload.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw IOException("Payload too large for a frame.");
    WriteInt32(output, kDigestSize);
    output.Write(digest);
    WriteInt32(output, static_cast<int32_t>(payload.size()));
    output.Write(payload);
}

std::vector<uint8_t> ReadTamperProofPayload(Stream& input, std::optional<std::span<const uint8_t>> saltBytes) {
    std::array<uint8_t, 4> word{};
    // The digest size doubles as the frame's signature: a stream too short to hold it, or any
    // other number, fails here.
    if (ReadUpTo(input, word) < word.size() || ToInt32(word) != kDigestSize) Invalid(kInvalidSignatureText);
    std::array<uint8_t, kDigestSize> expected{};
    if (ReadUpTo(input, expected) < expected.size()) Invalid(kIncorrectSizeText);
    if (ReadUpTo(input, word) < word.size()) Invalid(kIncorrectSizeText);
    int32_t length = ToInt32(word);
    if (length < 0) Invalid(kIncorrectSizeText);
    // A length beyond what the stream holds is refused before anything is allocated.
    if (input.CanSeek() && length > input.Length() - input.Position()) Invalid(kIncorrectSizeText);

    BoundedInputStream bounded(input, length);
    SHA1Stream hashing(&bounded, SHA1Stream::Mode::Read, saltBytes, SHA1Stream::BUFFER_SIZE);
    std::vector<uint8_t> payload;
    size_t total = static_cast<size_t>(length);
    while (payload.size() < total) {
        // Grows with the data that actually arrives, never to a length taken on trust.
        size_t have = payload.size();
        // A length of 150000 gives the sizes 65536, 131072 and 150000. A length of 0 skips the
        // loop, and the digest is still compared.
        payload.resize(std::min(total, have + kReadChunk));
        size_t got = ReadUpTo(hashing, std::span<uint8_t>(payload).subspan(have));
        if (got < payload.size() - have) Invalid(kIncorrectSizeText);
    }
    hashing.FinalizeHash();
    const std::vector<uint8_t>& digest = hashing.Hash();
    if (!ArrayUtil::ArraysAreEqual(digest, expected)) Invalid(kIncorrectChecksumText);
    hashing.Dispose();
    return payload;
}

std::any ReadTamperProofData(Stream* inputStream, const ReadDataFunc& readDataFunc,
                             std::optional<std::span<const uint8_t>> saltBytes) {
    if (inputStream == nullptr) throw ArgumentNullException("inputStream");
    if (!readDataFunc) throw ArgumentNullException("readDataFunc");
    std::vector<uint8_t> payload = ReadTamperProofPayload(*inputStream, saltBytes);
    // The size came from a non-negative int32, so the cast is exact; it has to be taken before the
    // vector is moved from.
    auto length = static_cast<int32_t>(payload.size());
    MemoryStream verified(std::move(payload), false);
    // Callbacks get a forward-only stream, as when the payload streamed from the file,
    // so serializers read their configured format rather than sniffing.
    BoundedInputStream view(verified, length);
    // Both streams are locals, so the callback's result must not refer to the stream it was given.
    return readDataFunc(view);
}

} // namespace Tessal::Common::Utility::StreamExtensions
