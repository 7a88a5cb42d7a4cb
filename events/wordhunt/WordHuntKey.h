#pragma once
#include <cstdint>
#include <string>

// The daily word's request key: 4 capital letters, a number 0 to 998, 2 capital
// letters. Drawn from the operating system's secure random source, since the key
// is what ties a reply to its request. Apart from the save's headers: OpenSSL's
// name one of their namespaces.
class WordHuntKey {
public:
    static std::string GenerateKey();
    // Uniform in [min, max).
    static int32_t RandomNumber(int32_t min, int32_t max);
    static std::string RandomString(int32_t size);
    // Lower-case hexadecimal SHA-1 of the UTF-8 text.
    static std::string Sha1Hex(const std::string& text);
};
