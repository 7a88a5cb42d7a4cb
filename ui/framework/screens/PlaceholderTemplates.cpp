/*
 * Walks all registry names and registers a minimal builder for each path that has no template yet.
 * The returned list holds just the paths added here, so passing it to Unregister leaves templates
 * registered elsewhere in place.
 */
#include "ui/framework/screens/PlaceholderTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "ui/framework/screens/PopupTemplate.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

namespace {

// A screen with nothing of its own.
class PlainScreen final : public UIScreen {
public:
    // The base's constructors are protected; these public ones let the engine create and copy the
    // component.
    PlainScreen() = default;
    PlainScreen(const PlainScreen&) = default;
};

// Decides both the resource path and the component of a name; whatever is not a screen is treated
// as a popup.
bool IsScreen(std::string_view name) {
    return name == UIScreens::NOTEBOOK_BACKGROUND ||
           std::find(UIScreens::SCREENS.begin(), UIScreens::SCREENS.end(), name) != UIScreens::SCREENS.end();
}

} // namespace

std::vector<std::string> PlaceholderTemplates::Register() {
    std::vector<std::string> registered;
    for (const UIScreens::Name& entry : UIScreens::kNames) {
        const bool screen = IsScreen(entry.name);
        std::string path = screen ? ScreenTemplatePath(entry.name) : PopupTemplateTable::PathOf(entry.name);
        if (engine::Resources::HasTemplate(path)) continue;
        // The flag is captured by value because the builder outlives this loop and runs when the
        // template is built.
        engine::Resources::RegisterTemplate(path, [screen](engine::GameObject& root) {
            if (screen)
                root.AddComponent<PlainScreen>();
            else
                root.AddComponent<PopupTemplate>();
            root.AddComponent<engine::ui::Panel>();
        });
        registered.push_back(std::move(path));
    }
    return registered;
}

void PlaceholderTemplates::Unregister(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        engine::Resources::UnregisterTemplate(path);
}
