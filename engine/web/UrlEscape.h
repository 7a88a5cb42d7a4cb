#pragma once
#include <string>
#include <string_view>

// Percent-encoding of data for a web address (RFC 3986): every byte but the
// unreserved letters, digits and - . _ ~ as %XX, upper-case hex, byte by byte
// (libcurl's escape). Any thread.
namespace engine {

std::string EscapeUrlData(std::string_view text);

} // namespace engine
