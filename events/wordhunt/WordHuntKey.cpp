/*
 * Makes random request keys from OpenSSL's secure generator and hashes text with SHA-1 for the
 * reply check.
 */
#include "events/wordhunt/WordHuntKey.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace {

uint32_t SecureWord() {
    uint32_t value = 0;
    // RAND_bytes returns 1 on success; on failure this throws, so the zero in value never ends up
    // in a key.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof(value)) != 1)
        throw std::runtime_error("[WordHuntManager] the secure random source failed");
    return value;
}

} // namespace

// An empty or reversed range gives min. For a range of 26 the limit is 4294967274, a multiple of
// 26; a draw at or above it is repeated, since the remainder would favour the low letters.
int32_t WordHuntKey::RandomNumber(int32_t min, int32_t max) {
    if (max <= min) return min;
    uint32_t range = static_cast<uint32_t>(max - min);
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    uint32_t value = 0;
    do {
        value = SecureWord();
    } while (value >= limit);
    return min + static_cast<int32_t>(value % range);
}

std::string WordHuntKey::RandomString(int32_t size) {
    std::string out;
    for (int32_t i = 0; i < size; ++i)
        out.push_back(static_cast<char>('A' + RandomNumber(0, 26)));
    return out;
}

// The number is not padded, so a key has 7 to 9 characters. Capitals and digits need no escaping
// in the form body.
std::string WordHuntKey::GenerateKey() {
    return RandomString(4) + std::to_string(RandomNumber(0, 999)) + RandomString(2);
}

std::string WordHuntKey::Sha1Hex(const std::string& text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}
