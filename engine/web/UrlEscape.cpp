#include "engine/web/UrlEscape.h"

#include <curl/curl.h>

#include <algorithm>
#include <new>

namespace engine {

std::string EscapeUrlData(std::string_view text) {
    // libcurl takes at most 8 MB at once; bytes are escaped one by one, so pieces join exactly.
    constexpr size_t kPiece = size_t{1} << 20;
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); at += kPiece) {
        const size_t length = std::min(kPiece, text.size() - at);
        char* escaped = curl_easy_escape(nullptr, text.data() + at, static_cast<int>(length));
        if (!escaped) throw std::bad_alloc();
        out += escaped;
        curl_free(escaped);
    }
    return out;
}

} // namespace engine
