/*
 * Turns a redemption code into a request path by trimming it, percent-encoding it and appending it
 * to a fixed prefix.
 */
#include "progression/hooks/CodeRedemption.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string CodeRedemption::Trim(std::string_view code) {
    size_t begin = 0;
    size_t end = code.size();
    while (begin < end && IsBlank(code[begin]))
        ++begin;
    while (end > begin && IsBlank(code[end - 1]))
        --end;
    return std::string(code.substr(begin, end - begin));
}

std::string CodeRedemption::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Unsigned, because a negative char would give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            // High digit first: a space, 0x20, becomes %20.
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

// Trimming has to come first, since encoded blanks would no longer be recognised and would stay in
// the path.
std::string CodeRedemption::PayloadRequestPath(std::string_view code) {
    return std::string(PAYLOAD_PATH_PREFIX) + PercentEncode(Trim(code));
}
