/*
 * Decides which names may stand for items, for local files and for names sent by the server alike.
 * NameFault holds the rules on the name itself; RefusalOf adds that the name must be tracked,
 * ItemName turns a fault into an exception, and AcceptServerItem turns a refusal into a log line
 * and false. The tracked names are read from the records at each call, so changes there count at
 * once.
 */
#include "cloudsave/sync/CloudItemNames.h"

#include "storage/Exceptions.h"

#include <exception>
#include <set>

namespace Tessal::Common::Backend::Cloud {

std::string CloudItemNames::NameOf(const std::string& file) const {
    return _directory->ToRelativePath(file);
}

std::optional<std::string> CloudItemNames::NameFault(const std::string& name) const {
    if (name.empty()) return "it is empty";
    // The length 3 is given because the set contains a NUL, where a plain C string would end.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos || name == "." || name == "..")
        return "it is not a plain file name";
    const std::string meta = WorkingCopy::METADATA_FILE;
    // Searched anywhere in the name, not just at its end, because a generation number follows the
    // suffix.
    if (name.find(WorkingCopy::REPLACED_SUFFIX) != std::string::npos) return "it is a reserved file name";
    if (name == meta || name.starts_with(meta + ".") || name.ends_with(WorkingCopy::TEMP_SUFFIX) ||
        name.ends_with(WorkingCopy::BAK_SUFFIX) || name.ends_with(Utility::SafeFileSystem::TEMP_SUFFIX) ||
        name.ends_with(Utility::SafeFileSystem::BAK_SUFFIX))
        return "it is a reserved file name";
    try {
        // The directory has the last word: a name it would rewrite is refused, and one it throws
        // on counts as outside.
        if (_directory->ToRelativePath(name) != name) return "it is not a plain file name";
    } catch (const std::exception&) {
        return "it lies outside the working copy";
    }
    return std::nullopt;
}

std::optional<std::string> CloudItemNames::RefusalOf(const std::string& name) const {
    if (std::optional<std::string> fault = NameFault(name)) return fault;
    if (!_meta.items.contains(name)) return "it is not tracked";
    return std::nullopt;
}

std::string CloudItemNames::ItemName(const std::string& file) const {
    std::string name = NameOf(file);
    if (std::optional<std::string> fault = NameFault(name))
        throw Utility::ArgumentException("Cannot track \"" + name + "\": " + *fault + ".", "file");
    return name;
}

std::optional<std::string> CloudItemNames::RepeatedName(const std::vector<CloudItemPtr>& items) {
    std::set<std::string> seen;
    // Null items are skipped. For a, b, a the second a fails to insert and is returned.
    for (const CloudItemPtr& item : items)
        if (item && !seen.insert(item->name()).second) return item->name();
    return std::nullopt;
}

bool CloudItemNames::AcceptServerItem(const std::string& name, const std::string& method) const {
    std::optional<std::string> refusal = RefusalOf(name);
    if (!refusal) return true;
    WorkingCopy::LogError(method + ": Refused the server item \"" + name + "\": " + *refusal + ".");
    return false;
}

} // namespace Tessal::Common::Backend::Cloud
