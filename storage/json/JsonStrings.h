#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/io/Utf8.h"

// The quoted form of a text in JSON, as both JSON writers write it: '"', '\' and
// the controls with a short form (\b \t \n \f \r) as those, every other character
// outside printable ASCII as \u escapes with lower-case digits, one per UTF-16 unit
// (a character beyond U+FFFF gives a surrogate pair). The writers differ only in how
// they read text that is no valid UTF-8, which `decode` tells: it reads one
// character from a non-ASCII byte.
namespace storage {

namespace detail {
// 0: written as it is; 'u': a \u escape; otherwise the letter of its short escape.
struct JsonEscapes {
    char form[128];
    constexpr JsonEscapes() : form() {
        for (int c = 0; c < 128; ++c)
            form[c] = c < 0x20 || c == 0x7F ? 'u' : 0;
        form[static_cast<int>('"')] = '"';
        form[static_cast<int>('\\')] = '\\';
        form[static_cast<int>('\b')] = 'b';
        form[static_cast<int>('\f')] = 'f';
        form[static_cast<int>('\n')] = 'n';
        form[static_cast<int>('\r')] = 'r';
        form[static_cast<int>('\t')] = 't';
    }
};
inline constexpr JsonEscapes kJsonEscapes;

template <class Out>
void AppendUnitEscape(Out& out, uint32_t unit) {
    static constexpr char hex[] = "0123456789abcdef";
    const char escape[6] = {
        '\\', 'u', hex[(unit >> 12) & 0xF], hex[(unit >> 8) & 0xF], hex[(unit >> 4) & 0xF], hex[unit & 0xF]};
    out.append(escape, 6);
}
} // namespace detail

// `Out` takes append(const char*, size_t) and push_back(char), as std::string does.
template <char32_t (*decode)(std::string_view, size_t&), class Out>
void AppendJsonString(Out& out, std::string_view text) {
    out.push_back('"');
    const char* data = text.data();
    size_t i = 0;
    while (i < text.size()) {
        // Plain runs are copied at once.
        size_t runEnd = i;
        while (runEnd < text.size()) {
            auto c = static_cast<unsigned char>(data[runEnd]);
            if (c >= 0x80 || detail::kJsonEscapes.form[c] != 0) break;
            ++runEnd;
        }
        if (runEnd > i) out.append(data + i, runEnd - i);
        i = runEnd;
        if (i == text.size()) break;
        auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x80) {
            char form = detail::kJsonEscapes.form[c];
            if (form == 'u') {
                detail::AppendUnitEscape(out, c);
            } else {
                const char escape[2] = {'\\', form};
                out.append(escape, 2);
            }
            ++i;
            continue;
        }
        char32_t cp = decode(text, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            detail::AppendUnitEscape(out, 0xD800 + (cp >> 10));
            detail::AppendUnitEscape(out, 0xDC00 + (cp & 0x3FF));
        } else {
            detail::AppendUnitEscape(out, cp);
        }
    }
    out.push_back('"');
}

} // namespace storage
