/*
 * Parses an address and admits it by scheme, user info and host; Checked uses that test to choose
 * between a remote value and the built-in one.
 */
#include "startup/config/RemoteAddress.h"

#include "backend/http/protocol/Uri.h"
#include "foundation/logging/SDebug.h"
#include "startup/records/BuildConfiguration.h"

using Tessal::Common::HTTP::Uri;

bool RemoteAddress::IsHttps(std::string_view address) {
    Uri uri;
    return Uri::TryCreate(address, uri) && uri.Scheme() == "https" && !uri.Host().empty() && uri.UserInfo().empty();
}

bool RemoteAddress::IsAllowed(std::string_view address) {
    Uri uri;
    if (!Uri::TryCreate(address, uri) || uri.Scheme() != "https" || !uri.UserInfo().empty()) return false;
    return BuildConfiguration::IsAllowedHost(uri.Host());
}

std::string RemoteAddress::Checked(std::string_view value, std::string_view builtIn, std::string_view settingName) {
    // The built-in value skips the host test, so it is returned even when its host is not on the
    // list.
    if (value.empty() || value == builtIn) return std::string(builtIn);
    if (IsAllowed(value)) return std::string(value);
    Uri uri;
    // The log gets the redacted text, or a fixed phrase when parsing fails.
    std::string shown = Uri::TryCreate(value, uri) ? uri.RedactedText() : std::string("an unreadable address");
    SDebug::LogError("[RemoteAddress] " + std::string(settingName) + " is not an https address on an allowed host (" +
                     shown + "); the built-in address is used");
    return std::string(builtIn);
}
