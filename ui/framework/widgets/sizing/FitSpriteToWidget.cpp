/*
 * Moves a sprite to its container and sizes it by the fitting mode. FitNow first brings the sprite
 * to its pixel-perfect size, then works out the padded native size and its width-to-height ratio,
 * and last picks the side that leads. Without a sprite or a container it changes nothing.
 */
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"

#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Sprite.h"

namespace UI::Generic {

using engine::ui::AspectRatioSource;

ENGINE_REMAP_REFERENCES(FitSpriteToWidget, ExecutingBehaviour)

void FitSpriteToWidget::SetWidgetContainer(engine::ui::Widget* container) {
    _widgetContainer = engine::Ref<engine::ui::Widget>(container);
}

void FitSpriteToWidget::FitNow() {
    engine::ui::Sprite* sprite = _spriteToFit.get();
    const engine::ui::Widget* container = _widgetContainer.get();
    if (!sprite || !container) return;
    sprite->SetKeepAspectRatio(AspectRatioSource::Free);
    sprite->MakePixelPerfect();
    // Read now, since the sizing below overwrites both; MaxSize compares them with the container.
    const int32_t pixelPerfectWidth = sprite->width(), pixelPerfectHeight = sprite->height();
    const engine::ui::AtlasSprite* art = sprite->atlasSprite();
    // An unknown sprite name was logged when it was set; there is nothing to measure.
    if (!art) return;
    // The fraction is cut off: 61 wide with padding 2 and 2 at pixel size 0.5 gives 32.
    const int32_t sw = static_cast<int32_t>(static_cast<float>(art->paddingLeft + art->paddingRight + art->width) *
                                            sprite->pixelSize());
    const int32_t sh = static_cast<int32_t>(static_cast<float>(art->paddingBottom + art->paddingTop + art->height) *
                                            sprite->pixelSize());
    sprite->transform()->SetPosition(container->transform()->position());
    // Guards the ratio's division; by now the sprite has already moved to the container.
    if (sw <= 0 || sh <= 0) return;
    const float ratio = static_cast<float>(sw) / static_cast<float>(sh);
    sprite->SetAspectRatio(ratio);
    const int32_t cw = container->width(), ch = container->height();
    // A container without height counts as ratio 0, so Constrain then goes by width.
    const float containerRatio = ch > 0 ? static_cast<float>(cw) / static_cast<float>(ch) : 0.0f;
    auto basedOnWidth = [&] {
        sprite->SetKeepAspectRatio(AspectRatioSource::BasedOnWidth);
        sprite->SetAspectRatio(ratio);
        sprite->SetWidth(cw);
    };
    auto basedOnHeight = [&] {
        sprite->SetKeepAspectRatio(AspectRatioSource::BasedOnHeight);
        sprite->SetAspectRatio(ratio);
        sprite->SetHeight(ch);
    };
    // The relatively wider shape leads by width: a 200x100 sprite (ratio 2) in a 100x100 container
    // gets width 100, and height 50 by its ratio.
    auto constrain = [&] { ratio >= containerRatio ? basedOnWidth() : basedOnHeight(); };
    switch (fittingMode) {
    case FittingMode::Constrain:
        constrain();
        break;
    case FittingMode::Fill:
        // The opposite choice to Constrain: the same sprite gets height 100 and width 200,
        // covering the container.
        ratio < containerRatio ? basedOnWidth() : basedOnHeight();
        break;
    case FittingMode::FitWidth:
        basedOnWidth();
        break;
    case FittingMode::FitHeight:
        basedOnHeight();
        break;
    case FittingMode::Stretch:
        sprite->SetKeepAspectRatio(AspectRatioSource::Free);
        sprite->SetDimensions(cw, ch);
        break;
    case FittingMode::PixelPerfect:
        sprite->SetDimensions(sw, sh);
        break;
    case FittingMode::MaxSize:
        // Both sides must have room; one side too short is enough to constrain.
        if (ch >= pixelPerfectHeight && cw >= pixelPerfectWidth)
            sprite->SetDimensions(sw, sh);
        else
            constrain();
        break;
    }
}

} // namespace UI::Generic
