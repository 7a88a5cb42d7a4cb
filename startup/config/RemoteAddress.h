#pragma once
#include <string>
#include <string_view>

// Addresses that remote configuration hands the game (service bases, links a
// player opens) are taken only when they are https addresses on one of the build's
// allowed hosts (BuildConfiguration::allowedHosts: an exact host, or ".example.com"
// for that domain and its subdomains). Anything else falls back to the built-in
// value with an error, so a forged or mistyped setting cannot send credentials or
// players elsewhere. Stateless.
class RemoteAddress {
public:
    static bool IsHttps(std::string_view address);
    static bool IsAllowed(std::string_view address);
    // `value` when allowed; else the built-in value, with an error naming the setting
    // (an empty value is no error: the setting is simply absent; the built-in value
    // itself is the build's and taken as it is).
    static std::string Checked(std::string_view value, std::string_view builtIn, std::string_view settingName);
};
