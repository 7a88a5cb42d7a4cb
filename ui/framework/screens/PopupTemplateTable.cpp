/*
 * Turns tables of names and build functions into registered templates. Registering, listing and
 * unregistering all go through PathOf, so the same entries lead to the same paths each time.
 */
#include "ui/framework/screens/PopupTemplateTable.h"

#include "ui/framework/controller/UIScreenController.h"

namespace PopupTemplateTable {

std::string PathOf(std::string_view name) {
    return std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(name);
}

std::vector<std::string> Paths(std::span<const Entry> entries) {
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const Entry& entry : entries)
        paths.push_back(PathOf(entry.name));
    return paths;
}

void Register(std::span<const Entry> entries, const Dress& dress) {
    // An empty `dress` tests false and the plain builder is registered; otherwise it is called
    // once per entry, here, and its result is what gets registered.
    for (const Entry& entry : entries)
        engine::Resources::RegisterTemplate(PathOf(entry.name), dress ? dress(entry.build) : entry.build);
}

void Unregister(std::span<const Entry> entries) {
    for (const Entry& entry : entries)
        engine::Resources::UnregisterTemplate(PathOf(entry.name));
}

} // namespace PopupTemplateTable
