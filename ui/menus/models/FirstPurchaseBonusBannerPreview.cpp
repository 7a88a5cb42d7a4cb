#include "ui/menus/models/FirstPurchaseBonusBannerPreview.h"

#include "engine/ui/widgets/TextureWidget.h"

namespace Menus {

ENGINE_REMAP_REFERENCES(FirstPurchaseBonusBannerPreview, engine::Behaviour)

void FirstPurchaseBonusBannerPreview::Setup() {
    // Built once; the widget's own switching off and on releases and rebuilds it.
    _made._setup.Setup(texture.get(), renderTextureObjects, nullptr, false, true);
}

} // namespace Menus
