/*
 * Joins pieces onto an address by trimming the slashes on both sides of each join and adding one
 * back. The scheme check comes first, so an address without one throws before any joining.
 */
#include "foundation/utilities/files/UriExtensions.h"

#include <cctype>
#include <stdexcept>

namespace VARNOK::Components::Utilities {

namespace {

// scheme ":" with a scheme of a letter followed by letters, digits, '+', '-' or '.'.
bool HasScheme(std::string_view uri) {
    size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    // The cast matters for non-ASCII bytes: a negative char other than EOF is undefined input to
    // isalpha.
    if (!std::isalpha(static_cast<unsigned char>(uri[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = uri[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

} // namespace

std::string UriExtensions::Append(std::string_view uri, std::initializer_list<std::string_view> paths) {
    if (!HasScheme(uri)) throw std::invalid_argument("Invalid URI: the address is not absolute: " + std::string(uri));
    std::string result(uri);
    for (std::string_view piece : paths) {
        while (!result.empty() && result.back() == '/')
            result.pop_back();
        size_t start = piece.find_first_not_of('/');
        // A piece that is empty or all slashes still adds its '/': "x:/a" with "" gives "x:/a/",
        // and a following "b" gives "x:/a/b".
        piece = start == std::string_view::npos ? std::string_view() : piece.substr(start);
        result += '/';
        result += piece;
    }
    return result;
}

} // namespace VARNOK::Components::Utilities
