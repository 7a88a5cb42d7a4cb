#pragma once
#include <string>
#include <string_view>

// Places named storage folders and files under one parent folder, by default the
// application's user-data folder. Results are in forward-slash form and never leave
// the parent folder: a rooted subdirectory, one that climbs out with "..", and a
// file name that is not a plain name are argument errors (std::invalid_argument).
// Stateless apart from ParentPath; the directory operations block and pass
// file-system errors on.
namespace VARNOK::Components::Utilities::IO {

class PersistentDataPathUtility {
public:
    // Under the engine's persistent data path.
    PersistentDataPathUtility();
    explicit PersistentDataPathUtility(std::string parentPath) : m_parentPath(std::move(parentPath)) {}

    const std::string& ParentPath() const { return m_parentPath; }
    void SetParentPath(std::string value) { m_parentPath = std::move(value); }

    std::string GetStorageLocationDirectory(std::string_view subdirectory) const;
    // Creates the directory (with missing parents) and returns the file's path; the
    // file itself is not created. Nothing is created when an argument is refused.
    std::string CreateStorageLocation(std::string_view subdirectory, std::string_view filename) const;
    // Deletes the directory with everything in it; false when it does not exist.
    bool DeleteStorageLocation(std::string_view subdirectory) const;

private:
    std::string m_parentPath;
};

} // namespace VARNOK::Components::Utilities::IO
