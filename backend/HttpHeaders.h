/*
 * Orders header names as if their ASCII capitals were small letters, so the map holds Content-Type
 * and content-type as one key.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>

// HTTP header fields by name; names compare ignoring ASCII case.
namespace Tessal::Common::HTTP {

// The transparent tag lets find() take a literal or string_view without building a std::string.
struct HeaderNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }
};

using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;

} // namespace Tessal::Common::HTTP
