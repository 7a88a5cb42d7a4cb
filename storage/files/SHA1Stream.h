#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "storage/io/Stream.h"

struct evp_md_ctx_st; // libcrypto's digest state

// A pass-through stream that hashes with SHA-1 every byte it writes or reads, in
// stream order, after an optional salt. Small writes are batched into a buffer of
// `bufferSize` bytes before hashing. It never closes the stream it wraps.
namespace Tessal::Common::Utility {

class SHA1Stream : public UnseekableStream {
public:
    static constexpr int32_t HASH_SIZE = 20;
    static constexpr int32_t BUFFER_SIZE = 128;

    enum class Mode : int32_t { Read = 0, Write = 1 };

    // The inner stream is not owned. Argument errors name "stream" or "mode".
    SHA1Stream(Stream* stream, Mode mode, std::optional<std::span<const uint8_t>> saltBytes = std::nullopt,
               int32_t bufferSize = BUFFER_SIZE);
    ~SHA1Stream() override;
    SHA1Stream(const SHA1Stream&) = delete;
    SHA1Stream& operator=(const SHA1Stream&) = delete;

    bool CanRead() const override;
    bool CanWrite() const override;
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    int32_t ReadByte() override;
    void WriteByte(uint8_t value) override;
    void SetLength(int64_t length) override;
    void Flush() override;
    void Dispose() override;

    // Hashes what is buffered as the final block; bytes passing afterwards reach the
    // inner stream but are no longer hashed.
    void FinalizeHash();
    const std::vector<uint8_t>& Hash() const;
    int32_t HashSize() const; // in bits

    using Stream::Read;
    using Stream::Write;

private:
    void CheckNotDisposed() const;
    void HashRun(const uint8_t* data, size_t count);
    void HashOne(uint8_t value);
    void HashBuffered();

    int32_t _bufferSize;
    Stream* _stream;
    ::evp_md_ctx_st* _sha1 = nullptr;
    bool _canRead = false;
    bool _canWrite = false;
    std::vector<uint8_t> _buffer; // bytes not yet hashed; allocated on first use
    int32_t _bufferOffset = 0;
    bool _hashFinalized = false;
    bool _isDisposed = false;
    std::vector<uint8_t> _hash;
};

} // namespace Tessal::Common::Utility
