/*
 * Passes bytes through to or from another stream while computing their SHA-1. Small runs gather in
 * a buffer and reach the digest in blocks, in the order they passed through. The owner moves the
 * data, calls FinalizeHash once, then reads Hash before Dispose. The wrapped stream is borrowed:
 * it must outlive its use here and is not closed by Dispose.
 */
#include "storage/files/SHA1Stream.h"

#include "storage/Exceptions.h"

#include <openssl/evp.h>

namespace Tessal::Common::Utility {

SHA1Stream::SHA1Stream(Stream* stream, Mode mode, std::optional<std::span<const uint8_t>> saltBytes, int32_t bufferSize)
    : _bufferSize(bufferSize < 1 ? 1 : bufferSize), _stream(stream) {
    if (stream == nullptr) throw ArgumentNullException("stream");
    switch (mode) {
    case Mode::Write:
        if (!stream->CanWrite()) throw ArgumentException("Stream is not writable", "stream");
        _canWrite = true;
        break;
    case Mode::Read:
        if (!stream->CanRead()) throw ArgumentException("Stream is not readable.", "stream");
        _canRead = true;
        break;
    default:
        throw ArgumentException("Invalid value", "mode");
    }
    _sha1 = EVP_MD_CTX_new();
    if (_sha1 == nullptr || EVP_DigestInit_ex(_sha1, EVP_sha1(), nullptr) != 1) {
        // The destructor does not run when a constructor throws, so the context is released here;
        // freeing null is harmless.
        EVP_MD_CTX_free(_sha1);
        throw InvalidOperationException("Could not start SHA-1");
    }
    // The salt enters the digest ahead of all data but is not written to the stream. An absent and
    // an empty salt give the same hash.
    if (saltBytes && !saltBytes->empty()) EVP_DigestUpdate(_sha1, saltBytes->data(), saltBytes->size());
}

SHA1Stream::~SHA1Stream() {
    EVP_MD_CTX_free(_sha1);
}

void SHA1Stream::CheckNotDisposed() const {
    if (_isDisposed) throw ObjectDisposedException("Object is disposed.");
}

bool SHA1Stream::CanRead() const {
    return !_isDisposed && _canRead && _stream->CanRead();
}
bool SHA1Stream::CanWrite() const {
    return !_isDisposed && _canWrite && _stream->CanWrite();
}

void SHA1Stream::HashBuffered() {
    if (_bufferOffset > 0) EVP_DigestUpdate(_sha1, _buffer.data(), static_cast<size_t>(_bufferOffset));
    _bufferOffset = 0;
}

void SHA1Stream::HashRun(const uint8_t* data, size_t count) {
    // After finalizing, bytes still pass through but are no longer hashed, so a stored hash can
    // travel over the same stream.
    if (_hashFinalized || count == 0) return;
    // Buffered bytes must be hashed before a run that does not fit, or the order would change.
    // With size 8 and 6 bytes held, a run of 5 empties the buffer and is then stored; a run of 20
    // goes straight to the digest.
    if (!_buffer.empty() && static_cast<size_t>(_bufferSize - _bufferOffset) < count) HashBuffered();
    if (count > static_cast<size_t>(_bufferSize)) {
        EVP_DigestUpdate(_sha1, data, count);
        return;
    }
    if (_buffer.empty()) _buffer.resize(static_cast<size_t>(_bufferSize));
    std::copy(data, data + count, _buffer.begin() + _bufferOffset);
    _bufferOffset += static_cast<int32_t>(count);
}

void SHA1Stream::HashOne(uint8_t value) {
    if (_hashFinalized) return;
    if (_bufferOffset == _bufferSize) HashBuffered();
    if (_buffer.empty()) _buffer.resize(static_cast<size_t>(_bufferSize));
    _buffer[static_cast<size_t>(_bufferOffset++)] = value;
}

int32_t SHA1Stream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    CheckNotDisposed();
    if (!_canRead) throw NotSupportedException("Stream is not readable.");
    int32_t n = _stream->Read(buffer, offset, count);
    // Hashes the n bytes received, since a read may return fewer than count.
    if (n > 0) HashRun(buffer.data() + offset, static_cast<size_t>(n));
    return n;
}

int32_t SHA1Stream::ReadByte() {
    CheckNotDisposed();
    if (!_canRead) throw NotSupportedException("Stream is not readable.");
    int32_t value = _stream->ReadByte();
    if (value >= 0) HashOne(static_cast<uint8_t>(value));
    return value;
}

void SHA1Stream::Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    CheckNotDisposed();
    if (!_canWrite) throw NotSupportedException("Stream is not writable.");
    // Written first, so bytes whose write throws do not enter the digest.
    _stream->Write(buffer, offset, count);
    HashRun(buffer.data() + offset, static_cast<size_t>(count));
}

void SHA1Stream::WriteByte(uint8_t value) {
    CheckNotDisposed();
    if (!_canWrite) throw NotSupportedException("Stream is not writable.");
    _stream->WriteByte(value);
    HashOne(value);
}

void SHA1Stream::SetLength(int64_t) {
    throw NotSupportedException("Seeking not supported.");
}

void SHA1Stream::Flush() {
    CheckNotDisposed();
    // Bytes waiting in the hash buffer are copies already passed on, so none need writing here.
    _stream->Flush();
}

void SHA1Stream::FinalizeHash() {
    CheckNotDisposed();
    if (_hashFinalized) throw NotSupportedException("Hash already finalized.");
    // The buffered tail must go in before the digest is closed.
    HashBuffered();
    _hash.resize(HASH_SIZE);
    unsigned int size = 0;
    EVP_DigestFinal_ex(_sha1, _hash.data(), &size);
    _hashFinalized = true;
    _buffer.clear();
    _buffer.shrink_to_fit();
}

const std::vector<uint8_t>& SHA1Stream::Hash() const {
    CheckNotDisposed();
    if (!_hashFinalized) throw NotSupportedException("Hash not finalized.");
    return _hash;
}

int32_t SHA1Stream::HashSize() const {
    CheckNotDisposed();
    // In bits, whereas HASH_SIZE counts bytes.
    return HASH_SIZE * 8;
}

void SHA1Stream::Dispose() {
    if (_isDisposed) return;
    EVP_MD_CTX_free(_sha1);
    // Cleared so that the destructor does not free the context a second time.
    _sha1 = nullptr;
    _isDisposed = true;
}

} // namespace Tessal::Common::Utility
