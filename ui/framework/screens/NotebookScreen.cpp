#include "ui/framework/screens/NotebookScreen.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/UIScale.h"
#include "ui/framework/resizers/UIWidgetResizer.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace {

// The page fills the 320 x 480 design area around the screen's origin: its edges
// are measured from the middle of the screen the panel covers.
void Build(engine::GameObject& root) {
    auto* screen = root.AddComponent<NotebookScreen>();
    root.AddComponent<engine::ui::Panel>();
    auto* page = uitemplate::WidgetPart<engine::ui::Sprite>(root, "Background", 320, 480, -10);
    page->bottomAnchor.Set(root.transform(), 0.5f, -240.0f);
    page->topAnchor.Set(root.transform(), 0.5f, 240.0f);
    screen->_background = page;
    // The written sheet stands between the top bar and the footer, whatever the
    // interface's height.
    auto* sheet = uitemplate::WidgetPart<engine::ui::Sprite>(root, "Sheet", 300, 396, -9);
    sheet->gameObject()->AddComponent<UIWidgetResizer>()->_anchorBackground = sheet;
    // A tablet's wider screen takes a larger sheet.
    sheet->gameObject()->AddComponent<UIScale>()->iPadSize = {1.1f, 1.1f};
}

} // namespace

ENGINE_REMAP_REFERENCES(NotebookScreen, UIScreen)

void NotebookScreen::CheckSafeArea() {
    if (!Utilities::SafeArea::IsRestricted() || _adjusted._hasAdjustedSafeAreaOffsets) return;
    engine::ui::Widget* background = _background.get();
    if (!background) return;
    background->bottomAnchor.absolute += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    background->UpdateAnchors();
    _adjusted._hasAdjustedSafeAreaOffsets = true;
}

std::string NotebookScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::NOTEBOOK_BACKGROUND);
}

void NotebookScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
