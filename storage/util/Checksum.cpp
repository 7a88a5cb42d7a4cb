/*
 * Computes digests through one shared OpenSSL helper and CRC-32 through one shared zlib loop. The
 * text overloads only view their characters as bytes and pass them on, and the range and stream
 * forms of the CRC end in the same loop as the plain one.
 */
#include "storage/util/Checksum.h"

#include "storage/Exceptions.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <limits>
#include <memory>
#include <string>

namespace Tessal::Common::Utility {

namespace {

std::vector<uint8_t> Digest(const EVP_MD* md, std::span<const uint8_t> data) {
    // Sized from the algorithm: 20 bytes for SHA-1, 16 for MD5, 32 for SHA-256.
    std::vector<uint8_t> out(static_cast<size_t>(EVP_MD_get_size(md)));
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1)
        throw InvalidOperationException("Digest computation failed");
    out.resize(size);
    return out;
}

// A view without a copy, so the text must outlive its use.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

uLong Crc32Update(uLong crc, const uint8_t* data, size_t size) {
    // zlib takes uInt lengths; feed large inputs in pieces.
    while (size > 0) {
        auto piece = static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
        // Each result seeds the next call, so the pieces give the same CRC as one pass over all
        // the data.
        crc = crc32(crc, data, piece);
        data += piece;
        size -= piece;
    }
    return crc;
}

} // namespace

std::vector<uint8_t> Checksum::ComputeSHA1(std::span<const uint8_t> data) {
    return Digest(EVP_sha1(), data);
}
std::vector<uint8_t> Checksum::ComputeMD5(std::span<const uint8_t> data) {
    return Digest(EVP_md5(), data);
}
std::vector<uint8_t> Checksum::ComputeSHA256(std::span<const uint8_t> data) {
    return Digest(EVP_sha256(), data);
}
std::vector<uint8_t> Checksum::ComputeSHA1(std::string_view text) {
    return ComputeSHA1(Bytes(text));
}
std::vector<uint8_t> Checksum::ComputeMD5(std::string_view text) {
    return ComputeMD5(Bytes(text));
}
std::vector<uint8_t> Checksum::ComputeSHA256(std::string_view text) {
    return ComputeSHA256(Bytes(text));
}

int32_t Checksum::ComputeCrc32(std::span<const uint8_t> data) {
    // crc32 with Z_NULL returns the start value. The cast keeps the bits: 0xCBF43926 comes back as
    // -873187034.
    return static_cast<int32_t>(static_cast<uint32_t>(Crc32Update(crc32(0L, Z_NULL, 0), data.data(), data.size())));
}

int32_t Checksum::ComputeCrc32(std::span<const uint8_t> data, int32_t offset, int32_t length) {
    // Checked first, because the subtraction in the length check would wrap around if offset were
    // past the end. An offset equal to the size is allowed with length 0.
    if (offset < 0 || static_cast<size_t>(offset) > data.size()) throw ArgumentOutOfRangeException("offset");
    if (length < 0 || static_cast<size_t>(length) > data.size() - static_cast<size_t>(offset))
        throw ArgumentOutOfRangeException("length");
    return ComputeCrc32(data.subspan(static_cast<size_t>(offset), static_cast<size_t>(length)));
}

int32_t Checksum::ComputeCrc32(Stream& stream) {
    uLong crc = crc32(0L, Z_NULL, 0);
    uint8_t buffer[4096];
    // A read of 0 bytes ends the loop; shorter reads are fine, since only the bytes received are
    // hashed.
    while (int32_t got = stream.Read(buffer, 0, static_cast<int32_t>(sizeof buffer)))
        crc = Crc32Update(crc, buffer, static_cast<size_t>(got));
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

} // namespace Tessal::Common::Utility
