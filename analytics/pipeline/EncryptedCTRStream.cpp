/*
 * Encrypts bytes on their way into a file stream and decrypts them on the way out by XORing them
 * with an AES-128 key stream. The transform makes that key stream ahead in 4096-byte runs and
 * hands it out byte by byte, so its offset must move in step with the data offset. The stream
 * class gets counter and key from the file's first 32 bytes, builds one transform from them, and
 * passes each block of data through it in order. Writing to an existing file first moves the
 * transform on by the length of the data already there. Failures surface as exceptions, from
 * OpenSSL calls as well as from short headers.
 */
#include "analytics/pipeline/EncryptedCTRStream.h"

#include "storage/Exceptions.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>

namespace VARNOK::Components::Crypt {

using Tessal::Common::Utility::ArgumentException;
using Tessal::Common::Utility::NotSupportedException;
using Tessal::Common::Utility::ObjectDisposedException;
using Tessal::Common::Utility::SeekOrigin;
using Tessal::Common::Utility::Stream;

namespace {

// Also the key length check: an AES-128 key is as long as a block.
constexpr size_t kBlockSize = 16;

void CheckBlockSize(size_t actual, const char* what) {
    if (actual != kBlockSize)
        throw ArgumentException(std::string(what) + " size must be same as block size (actual: " +
                                std::to_string(actual) + ", expected: " + std::to_string(kBlockSize) + ")");
}

// Adds `blocks` to a big-endian 128-bit counter.
void AddToCounter(Block& counter, uint64_t blocks) {
    // Byte-wise addition from the last byte up. The carry holds both the rest of `blocks` and the
    // overflow of the byte just added: adding 1 to a counter ending 00 FF gives the sum 0x100,
    // stores 00 and carries 1, so it ends 01 00. The loop stops once nothing is left to add; a
    // carry out of the first byte is dropped.
    uint64_t carry = blocks;
    for (size_t i = counter.size(); i-- > 0 && carry != 0;) {
        const uint64_t sum = counter[i] + (carry & 0xFF);
        counter[i] = static_cast<uint8_t>(sum);
        carry = (carry >> 8) + (sum >> 8);
    }
}

uint64_t LoadBigEndian(const uint8_t* bytes) {
    uint64_t value;
    std::memcpy(&value, bytes, 8);
    // The swap yields the big-endian number on a little-endian processor; memcpy keeps the load
    // valid at any alignment.
    return __builtin_bswap64(value);
}

void StoreBigEndian(uint8_t* bytes, uint64_t value) {
    value = __builtin_bswap64(value);
    std::memcpy(bytes, &value, 8);
}

// Reads exactly buffer.size() bytes, or throws.
void ReadExactly(Stream& stream, std::span<uint8_t> buffer) {
    // One Read may return fewer bytes than asked for, so this goes on until the buffer is full. A
    // result of zero or less counts as the end of the file.
    size_t done = 0;
    while (done < buffer.size()) {
        const int32_t n = stream.Read(buffer, static_cast<int32_t>(done), static_cast<int32_t>(buffer.size() - done));
        if (n <= 0) throw DecryptionException("The encrypted file ends inside its header");
        done += static_cast<size_t>(n);
    }
}

} // namespace

void IncrementCounter(Block& counter) {
    // A byte that becomes 0 has overflowed and carries into the one before it; the first byte that
    // does not ends the loop. 00 FF becomes 01 00.
    for (size_t i = counter.size(); i-- > 0;)
        if (++counter[i] != 0) return;
}

// Owns the OpenSSL context and keeps its type out of the header. If the transform's constructor
// throws, the member is still destroyed and the context freed, and freeing a null context does
// nothing.
struct CounterModeCryptoTransform::Cipher {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    ~Cipher() { EVP_CIPHER_CTX_free(context); }
};

CounterModeCryptoTransform::CounterModeCryptoTransform(std::span<const uint8_t> key, std::span<const uint8_t> counter)
    : _cipher(std::make_unique<Cipher>()) {
    CheckBlockSize(key.size(), "Key");
    CheckBlockSize(counter.size(), "Counter");
    std::copy(counter.begin(), counter.end(), _counter.begin());
    // Single blocks, no chaining, no padding.
    if (!_cipher->context ||
        EVP_EncryptInit_ex(_cipher->context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(_cipher->context, 0) != 1)
        throw EncryptionException("The AES-128 block cipher could not be set up");
}

// Defined here because unique_ptr needs the complete Cipher type to delete it.
CounterModeCryptoTransform::~CounterModeCryptoTransform() = default;

// Replaces the whole mask, so it may run only when the old one is used up. Afterwards _counter is
// the block after the last one in the mask, the rule Seek relies on.
void CounterModeCryptoTransform::Refill() {
    // The counter blocks in a row, encrypted in one call.
    // The counter as two big-endian halves in registers: building the blocks byte by
    // byte would stall every load of the one just stored.
    alignas(16) std::array<uint8_t, sizeof(_xorMask)> counters;
    uint64_t high = LoadBigEndian(_counter.data());
    uint64_t low = LoadBigEndian(_counter.data() + 8);
    for (size_t at = 0; at < counters.size(); at += kBlockSize) {
        StoreBigEndian(counters.data() + at, high);
        StoreBigEndian(counters.data() + at + 8, low);
        // A wrap of the low half carries into the high half, so the two together count as one
        // 128-bit number.
        if (++low == 0) ++high;
    }
    StoreBigEndian(_counter.data(), high);
    StoreBigEndian(_counter.data() + 8, low);
    int written = 0;
    // With padding off and whole blocks as input, the output is exactly as long as the input;
    // anything else is treated as a failure.
    if (EVP_EncryptUpdate(_cipher->context, _xorMask.data(), &written, counters.data(),
                          static_cast<int>(counters.size())) != 1 ||
        written != static_cast<int>(counters.size()))
        throw EncryptionException("The AES-128 block cipher failed");
    _maskStart = 0;
    _maskEnd = _xorMask.size();
}

namespace {

// out = in ^ mask, a word at a time (in and out may be the same).
void Xor(const uint8_t* in, uint8_t* out, const uint8_t* mask, size_t n) {
    // Going through memcpy allows any alignment, which matters because the mask may be entered at
    // an odd offset. Each word is read before it is written, so working in place is fine. The last
    // 0 to 7 bytes go singly.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, in + i, 8);
        std::memcpy(&b, mask + i, 8);
        a ^= b;
        std::memcpy(out + i, &a, 8);
    }
    for (; i < n; ++i)
        out[i] = static_cast<uint8_t>(in[i] ^ mask[i]);
}

} // namespace

void CounterModeCryptoTransform::Transform(std::span<uint8_t> bytes) {
    Transform(bytes, bytes);
}

void CounterModeCryptoTransform::Transform(std::span<const uint8_t> input, std::span<uint8_t> output) {
    if (output.size() < input.size()) throw ArgumentException("The output is shorter than the input", "output");
    size_t done = 0;
    // The mask position survives between calls, so data split over several calls gives the same
    // bytes as one call. From a new transform, 5000 bytes take 4096 from the first mask and 904
    // from the second, leaving 3192 for the next call.
    while (done < input.size()) {
        if (_maskStart == _maskEnd) Refill();
        const size_t n = std::min(input.size() - done, _maskEnd - _maskStart);
        Xor(input.data() + done, output.data() + done, _xorMask.data() + _maskStart, n);
        _maskStart += n;
        done += n;
    }
}

int32_t CounterModeCryptoTransform::TransformBlock(std::span<const uint8_t> input, int32_t inputOffset, int32_t count,
                                                   std::span<uint8_t> output, int32_t outputOffset) {
    // Negative values are ruled out first, since a cast would turn them into huge sizes. The sums
    // are made in size_t, where two int32 values cannot overflow on a 64-bit build.
    if (inputOffset < 0 || count < 0 || outputOffset < 0 ||
        static_cast<size_t>(inputOffset) + static_cast<size_t>(count) > input.size() ||
        static_cast<size_t>(outputOffset) + static_cast<size_t>(count) > output.size())
        throw ArgumentException("Offset and length were out of bounds for the array");
    Transform(input.subspan(static_cast<size_t>(inputOffset), static_cast<size_t>(count)),
              output.subspan(static_cast<size_t>(outputOffset), static_cast<size_t>(count)));
    return count;
}

// Counter mode has no padding or closing block, so the last piece is transformed like any other
// and keeps its length.
std::vector<uint8_t> CounterModeCryptoTransform::TransformFinalBlock(std::span<const uint8_t> input,
                                                                     int32_t inputOffset, int32_t count) {
    if (count == 0) return {};
    std::vector<uint8_t> output(static_cast<size_t>(count));
    TransformBlock(input, inputOffset, count, output, 0);
    return output;
}

// Moves forward only; zero or a negative distance changes nothing. Mask bytes already made are
// used up first, because _counter stands behind them. With 3996 bytes queued, a distance of 5000
// leaves 1004: 62 whole blocks are added to the counter and 12 bytes remain.
void CounterModeCryptoTransform::Seek(int64_t distance) {
    if (distance <= 0) return;
    auto left = static_cast<uint64_t>(distance);
    const uint64_t queued = std::min<uint64_t>(left, _maskEnd - _maskStart);
    _maskStart += static_cast<size_t>(queued);
    left -= queued;
    if (left == 0) return;
    // Whole blocks are skipped without encrypting them.
    AddToCounter(_counter, left / kBlockSize);
    const size_t partial = static_cast<size_t>(left % kBlockSize);
    // On a block boundary the mask stays empty, and the next Transform refills it from the moved
    // counter.
    if (partial == 0) return;
    Refill();
    // The refilled mask starts at the block's first byte, so the bytes before the target are
    // passed over.
    _maskStart = partial;
}

Aes128CounterMode::Aes128CounterMode(std::span<const uint8_t> counter) {
    CheckBlockSize(counter.size(), "Counter");
    std::copy(counter.begin(), counter.end(), _counter.begin());
}

// Each transform starts at the stored counter block and keeps its own position. The key is the
// argument, not the one set by SetKey or GenerateKey.
std::unique_ptr<CounterModeCryptoTransform> Aes128CounterMode::CreateEncryptor(std::span<const uint8_t> key) const {
    return std::make_unique<CounterModeCryptoTransform>(key, _counter);
}

std::unique_ptr<CounterModeCryptoTransform> Aes128CounterMode::CreateEncryptor(std::span<const uint8_t> key,
                                                                               int64_t position) const {
    auto transform = CreateEncryptor(key);
    transform->Seek(position);
    return transform;
}

void Aes128CounterMode::SetKey(std::span<const uint8_t> key) {
    CheckBlockSize(key.size(), "Key");
    std::copy(key.begin(), key.end(), _key.begin());
}

void Aes128CounterMode::GenerateKey() {
    if (RAND_bytes(_key.data(), static_cast<int>(_key.size())) != 1)
        throw EncryptionException("No random bytes for a key");
}

std::array<uint8_t, 32> RandomHeader() {
    std::array<uint8_t, 32> header{};
    if (RAND_bytes(header.data(), static_cast<int>(header.size())) != 1)
        throw EncryptionException("No random bytes for an encrypted file's header");
    return header;
}

EncryptedCTRStream::EncryptedCTRStream(std::unique_ptr<Stream> stream, bool reading)
    : _stream(std::move(stream)), _reading(reading) {}

EncryptedCTRStream::~EncryptedCTRStream() {
    Dispose();
}

std::unique_ptr<EncryptedCTRStream> EncryptedCTRStream::WriteStream(std::unique_ptr<Stream> stream) {
    // The constructor is private, so make_unique cannot reach it. If the setup throws, the
    // unique_ptr destroys the object, which disposes the file stream as well.
    std::unique_ptr<EncryptedCTRStream> encrypted(new EncryptedCTRStream(std::move(stream), false));
    encrypted->SetupWrite();
    return encrypted;
}

std::unique_ptr<EncryptedCTRStream> EncryptedCTRStream::ReadStream(std::unique_ptr<Stream> stream) {
    std::unique_ptr<EncryptedCTRStream> encrypted(new EncryptedCTRStream(std::move(stream), true));
    encrypted->SetupRead();
    return encrypted;
}

void EncryptedCTRStream::SetupWrite() {
    // A file that already has a header must keep it, as its data can be read only with that
    // counter and key. Reading it back means the inner stream must allow reading and seeking, not
    // just writing.
    if (_stream->Length() < HeaderSize) {
        const std::array<uint8_t, 32> header = RandomHeader();
        std::copy(header.begin(), header.begin() + KeySize, _counter.begin());
        std::copy(header.begin() + KeySize, header.end(), _key.begin());
        _stream->Write(std::span<const uint8_t>(header));
    } else {
        _stream->Seek(0, SeekOrigin::Begin);
        ReadExactly(*_stream, _counter);
        ReadExactly(*_stream, _key);
        _stream->Seek(0, SeekOrigin::End);
    }
    // Appended bytes continue the key stream where the file ends.
    _transform = Aes128CounterMode(_counter).CreateEncryptor(_key, Position());
}

void EncryptedCTRStream::SetupRead() {
    // A stream that cannot seek must already stand at its first header byte.
    if (_stream->CanSeek()) _stream->Seek(0, SeekOrigin::Begin);
    ReadExactly(*_stream, _counter);
    ReadExactly(*_stream, _key);
    _transform = Aes128CounterMode(_counter).CreateDecryptor(_key);
}

void EncryptedCTRStream::CheckOpen() const {
    if (!_stream) throw ObjectDisposedException("Cannot access a closed stream.");
}

int32_t EncryptedCTRStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    CheckBuffer(buffer.size(), offset, count);
    CheckOpen();
    if (!_reading) throw NotSupportedException("Stream does not support reading.");
    const int32_t n = _stream->Read(buffer, offset, count);
    // Only the bytes really read are transformed, so a short read keeps the key stream level with
    // the file position.
    if (n > 0) _transform->Transform(buffer.subspan(static_cast<size_t>(offset), static_cast<size_t>(n)));
    return n;
}

void EncryptedCTRStream::Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    CheckBuffer(buffer.size(), offset, count);
    CheckOpen();
    if (_reading) throw NotSupportedException("Stream does not support writing.");
    // Through a small buffer: the caller's bytes stay as they are.
    if (_scratch.empty()) _scratch.resize(16 * 1024);
    std::span<const uint8_t> left = buffer.subspan(static_cast<size_t>(offset), static_cast<size_t>(count));
    // 40,000 bytes go out as 16,384, 16,384 and 7,232.
    while (!left.empty()) {
        const size_t n = std::min(left.size(), _scratch.size());
        _transform->Transform(left.first(n), _scratch);
        _stream->Write(std::span<const uint8_t>(_scratch).first(n));
        left = left.subspan(n);
    }
}

int64_t EncryptedCTRStream::Seek(int64_t, SeekOrigin) {
    throw NotSupportedException("Stream does not support seeking.");
}

void EncryptedCTRStream::SetLength(int64_t) {
    throw NotSupportedException("Stream does not support seeking.");
}

void EncryptedCTRStream::SetPosition(int64_t) {
    throw NotSupportedException("Stream does not support seeking.");
}

int64_t EncryptedCTRStream::Length() const {
    CheckOpen();
    return _stream->Length() - HeaderSize;
}

int64_t EncryptedCTRStream::Position() const {
    CheckOpen();
    return _stream->Position() - HeaderSize;
}

// Write keeps no bytes back, so only the inner stream has anything to flush.
void EncryptedCTRStream::Flush() {
    CheckOpen();
    _stream->Flush();
}

void EncryptedCTRStream::Dispose() {
    if (!_stream) return;
    _stream->Dispose();
    // The null pointer is the closed mark that CheckOpen, CanRead and CanWrite test.
    _stream.reset();
    _transform.reset();
}

} // namespace VARNOK::Components::Crypt
