#pragma once
#include "storage/io/Stream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Files of the analytics event log: a 32-byte header (a random 16-byte counter
// block, then a random AES-128 key) followed by the data XORed with the AES-128
// counter-mode key stream (NIST SP 800-38A, the whole block as a big-endian
// counter). The key sits in the file's own header: this keeps the log from being
// read by casual inspection of the device's storage, not from anyone who knows the
// format; it is no encryption at rest. A file can be reopened and appended to: the
// key stream goes on where the file ends.
namespace VARNOK::Components::Crypt {

using Block = std::array<uint8_t, 16>;

class EncryptionException : public std::runtime_error {
public:
    explicit EncryptionException(const std::string& message) : std::runtime_error(message) {}
};

class DecryptionException : public std::runtime_error {
public:
    explicit DecryptionException(const std::string& message) : std::runtime_error(message) {}
};

// Adds one to a big-endian block, carrying; sixteen 0xFF bytes wrap to zero.
void IncrementCounter(Block& counter);

// The byte-wise counter-mode transform over an AES-128 block encryptor: each byte
// is XORed with the next key-stream byte, so encrypting and decrypting are one
// operation. Key-stream blocks are made several at a time.
class CounterModeCryptoTransform {
public:
    // Argument errors for a key or counter that is not one block long.
    CounterModeCryptoTransform(std::span<const uint8_t> key, std::span<const uint8_t> counter);
    ~CounterModeCryptoTransform();
    CounterModeCryptoTransform(const CounterModeCryptoTransform&) = delete;
    CounterModeCryptoTransform& operator=(const CounterModeCryptoTransform&) = delete;

    static constexpr int32_t InputBlockSize = 1;
    static constexpr int32_t OutputBlockSize = 1;
    static constexpr bool CanTransformMultipleBlocks = true;
    static constexpr bool CanReuseTransform = false;

    // Returns count.
    int32_t TransformBlock(std::span<const uint8_t> input, int32_t inputOffset, int32_t count,
                           std::span<uint8_t> output, int32_t outputOffset);
    std::vector<uint8_t> TransformFinalBlock(std::span<const uint8_t> input, int32_t inputOffset, int32_t count);
    // In place, or from input into an output at least as long.
    void Transform(std::span<uint8_t> bytes);
    void Transform(std::span<const uint8_t> input, std::span<uint8_t> output);
    // Moves the key stream on by `distance` bytes.
    void Seek(int64_t distance);

private:
    void Refill();

    struct Cipher;
    std::unique_ptr<Cipher> _cipher;
    Block _counter{};                                     // the next block to encrypt
    alignas(16) std::array<uint8_t, 16 * 256> _xorMask{}; // key-stream bytes made ahead
    size_t _maskStart = 0;
    size_t _maskEnd = 0;
};

// An AES-128 counter-mode algorithm over one counter block: it hands out transforms.
class Aes128CounterMode {
public:
    explicit Aes128CounterMode(std::span<const uint8_t> counter);

    std::unique_ptr<CounterModeCryptoTransform> CreateEncryptor(std::span<const uint8_t> key) const;
    std::unique_ptr<CounterModeCryptoTransform> CreateDecryptor(std::span<const uint8_t> key) const {
        return CreateEncryptor(key);
    }
    // Starting `position` bytes into the key stream.
    std::unique_ptr<CounterModeCryptoTransform> CreateEncryptor(std::span<const uint8_t> key, int64_t position) const;

    const Block& Key() const { return _key; }
    void SetKey(std::span<const uint8_t> key);
    // A new random key from the cryptographic source.
    void GenerateKey();

private:
    Block _counter{};
    Block _key{};
};

// 32 random bytes from the cryptographic source.
std::array<uint8_t, 32> RandomHeader();

// A stream over a file in the layout above, set up once for writing or for
// reading; it owns the file stream. Not seekable.
class EncryptedCTRStream final : public Tessal::Common::Utility::Stream {
public:
    static constexpr int32_t KeySize = 16;
    static constexpr int32_t HeaderSize = 32;

    // A stream shorter than a header gets a new random one written over its start
    // (its earlier bytes are lost); else the header is read and writing continues
    // at the end.
    static std::unique_ptr<EncryptedCTRStream> WriteStream(std::unique_ptr<Tessal::Common::Utility::Stream> stream);
    // Reading yields the data after the header; a stream shorter than a header
    // throws DecryptionException.
    static std::unique_ptr<EncryptedCTRStream> ReadStream(std::unique_ptr<Tessal::Common::Utility::Stream> stream);
    ~EncryptedCTRStream() override;

    bool CanRead() const override { return _stream && _reading; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return _stream && !_reading; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    // Not supported.
    int64_t Seek(int64_t offset, Tessal::Common::Utility::SeekOrigin origin) override;
    void SetLength(int64_t length) override;
    void SetPosition(int64_t position) override;
    // The data's length and position, without the header.
    int64_t Length() const override;
    int64_t Position() const override;
    void Flush() override;
    // Releases the file; a second call does nothing.
    void Dispose() override;

    using Stream::Read;
    using Stream::Write;

private:
    explicit EncryptedCTRStream(std::unique_ptr<Tessal::Common::Utility::Stream> stream, bool reading);
    void SetupWrite();
    void SetupRead();
    void CheckOpen() const;

    Block _counter{};
    Block _key{};
    std::unique_ptr<Tessal::Common::Utility::Stream> _stream;
    std::unique_ptr<CounterModeCryptoTransform> _transform;
    std::vector<uint8_t> _scratch;
    bool _reading;
};

} // namespace VARNOK::Components::Crypt
