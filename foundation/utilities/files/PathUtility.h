#pragma once
#include <initializer_list>
#include <optional>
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
    // A name that stays a file directly inside whatever folder it is joined to: not
    // empty, not "." or "..", no separator of either kind and no NUL.
    static bool IsPlainFileName(std::string_view name);
    // `folder`/`name` for a plain file name; none for any other name (a stored or
    // downloaded name that is absolute or climbs out with ".." never reaches outside).
    static std::optional<std::string> ChildPath(std::string_view folder, std::string_view name);
};

} // namespace VARNOK::Components::Utilities
