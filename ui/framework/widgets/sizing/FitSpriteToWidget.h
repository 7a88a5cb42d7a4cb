#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/widgets/sizing/ExecuteMode.h"

#include <cstdint>

// Fits a sprite into a container widget: it goes to the container's position and
// takes a size by the fitting mode, from the atlas sprite's native size (padding
// included): inside it keeping its shape (Constrain), covering it (Fill), its width
// or its height (FitWidth, FitHeight), exactly (Stretch), native (PixelPerfect), or
// native while that fits and else constrained (MaxSize). Cells and popups call
// FitNow after they change the sprite.

namespace UI::Generic {

class FitSpriteToWidget : public ExecutingBehaviour {
public:
    enum class FittingMode : int32_t {
        Constrain = 0,
        Fill = 1,
        FitWidth = 2,
        FitHeight = 3,
        Stretch = 4,
        PixelPerfect = 5,
        MaxSize = 6
    };
    using Execute = ExecuteMode;

    engine::Ref<engine::ui::Sprite> _spriteToFit;
    engine::Ref<engine::ui::Widget> _widgetContainer;
    FittingMode fittingMode = FittingMode::Constrain;
    Execute _execute = Execute::Off;

    FitSpriteToWidget() = default;
    FitSpriteToWidget(const FitSpriteToWidget&) = default;

    void SetWidgetContainer(engine::ui::Widget* container);
    void FitNow();

protected:
    ENGINE_REFERENCES(FitSpriteToWidget, _spriteToFit, _widgetContainer);
    ExecuteMode executeMode() const override { return _execute; }
    void Act() override { FitNow(); }
};

} // namespace UI::Generic
