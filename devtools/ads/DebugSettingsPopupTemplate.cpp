// The developer settings popup's template, built in code: the house frame with the
// ad force-refresh toggle and its state, and the close button.
#include "devtools/ads/DebugSettingsPopup.h"
#include "devtools/common/TesterTemplateParts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace DevTools {

namespace {

using uitemplate::WidgetPart;

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<DebugSettingsPopup>();
    auto* fill = testertemplate::Body(root, 300, 200);
    engine::GameObject& body = *fill->gameObject();
    popup->_forceRefreshAdSystemLabel =
        WidgetPart<engine::ui::Label>(body, "ForceRefreshAdSystemState", 180, 24, 5, {-50, 20, 0});
    testertemplate::Action(body, "ForceRefreshAdSystem", 95, 20, *popup,
                           testertemplate::Call<&DebugSettingsPopup::ToggleForceRefreshAdSystem>,
                           "ToggleForceRefreshAdSystem");
    testertemplate::CloseButton(body, 135, 85);
}

} // namespace

std::string DebugSettingsPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::DEBUGSETTINGSPOPUP);
}

void DebugSettingsPopup::BuildTemplate(engine::GameObject& root) {
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
