#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Appends path pieces to a web address with exactly one '/' at each join:
// Append("https://host/api/", {"data", "/items"}) is "https://host/api/data/items".
// Stateless; any thread.
namespace VARNOK::Components::Utilities {

class UriExtensions {
public:
    // Throws std::invalid_argument when `uri` is no absolute address (no scheme).
    static std::string Append(std::string_view uri, std::initializer_list<std::string_view> paths);
    template <class... P>
    static std::string Append(std::string_view uri, const P&... paths) {
        return Append(uri, {std::string_view(paths)...});
    }
};

} // namespace VARNOK::Components::Utilities
