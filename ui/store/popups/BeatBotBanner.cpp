/*
 * Dresses the banner's template widgets with localized texts and palette colours, then passes on
 * to the preview's own set-up. Each widget is optional: an empty reference is skipped and the
 * others are still handled.
 */
#include "ui/store/popups/BeatBotBanner.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/menus/models/FirstPurchaseBonusBannerPreview.h"
#include "ui/store/screen/StoreWidgets.h"

#include <string>

namespace {

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(BeatBotBanner, engine::Behaviour)

void BeatBotBanner::Setup() {
    // The flag is raised before any widget is touched, so a reference that is empty during the
    // first call stays unstyled even if it is filled in and Setup is called again.
    if (_setUp.done) return;
    _setUp.done = true;
    const UI::ColorData& colors = UI::ColorData::instance();
    // The texts are looked up only for labels the template has.
    if (engine::ui::Label* header = _beatBotHeader.get())
        UI::Store::Style(header, Localized("FIRST_PURCHASE_STORE_TAB_TITLE"), colors.crimson, colors.lightShadow);
    if (engine::ui::Label* sub = _beatBotSubHeader.get())
        UI::Store::Style(sub, Localized("FIRST_PURCHASE_STORE_TAB_SUB_TITLE"), colors.mahogany, colors.lightShadow);
    if (engine::ui::Sprite* line = _beatBotDividerLine.get()) line->SetColor(colors.crimson);
    if (engine::ui::Sprite* background = _beatBotBackground.get()) background->SetColor(colors.sun);
    if (Menus::FirstPurchaseBonusBannerPreview* preview = _beatbotRenderTextureSetup.get()) preview->Setup();
}
