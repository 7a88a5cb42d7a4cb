#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Joins any number of path pieces with the platform's combination: a rooted piece
// discards everything before it, empty pieces add nothing. Stateless; any thread.
namespace VARNOK::Components::Utilities {

class PathUtility {
public:
    static std::string CombinePaths(std::initializer_list<std::string_view> paths);
    template <class... P>
    static std::string CombinePaths(const P&... paths) {
        return CombinePaths({std::string_view(paths)...});
    }
};

} // namespace VARNOK::Components::Utilities
