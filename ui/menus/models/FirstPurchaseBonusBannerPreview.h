#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/slideins/SlideInBanners.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include <vector>

// The first-purchase banner's picture: the bonus character drawn into the banner's
// texture widget by a preview camera each time the banner is set up.
namespace Menus {

class FirstPurchaseBonusBannerPreview : public engine::Behaviour, public IPreviewSetup {
public:
    engine::Ref<engine::ui::TextureWidget> texture;
    std::vector<RenderTextureObject> renderTextureObjects;

    FirstPurchaseBonusBannerPreview() = default;

    void Setup() override;
    const FirstPurchaseBonusRenderTextureSetup& setup() const { return _made._setup; }

protected:
    ENGINE_REFERENCES(FirstPurchaseBonusBannerPreview, texture);

private:
    // The render it sets up; a copy sets up its own.
    struct Made {
        FirstPurchaseBonusRenderTextureSetup _setup;
    };
    engine::FreshInCopies<Made> _made;
};

} // namespace Menus
