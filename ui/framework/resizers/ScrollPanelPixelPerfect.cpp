#include "ui/framework/resizers/ScrollPanelPixelPerfect.h"

#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Root.h"
#include "foundation/extensions/NumberExtensions.h"

#include <cmath>

using Tessal::Common::Extensions::NumberExtensions;

void ScrollPanelPixelPerfect::Start() {
    _transform = engine::Ref<engine::Transform>(transform());
    const engine::ui::Root* root = engine::ui::Root::first();
    const int32_t screenHeight = engine::Screen::height();
    if (root && screenHeight > 0)
        _pixelFactor = static_cast<float>(root->activeHeight()) / static_cast<float>(screenHeight);
    dragPanel = engine::Ref<engine::ui::ScrollView>(GetComponent<engine::ui::ScrollView>());
}

void ScrollPanelPixelPerfect::Update() {
    engine::ui::ScrollView* scroll = dragPanel.get();
    const engine::Transform* t = _transform.get();
    if (!scroll || !t || !(_pixelFactor > 0.0f)) return;
    const float y = t->localPosition().y;
    // Whole pixels of the screen: units over units per pixel.
    const float snapped = NumberExtensions::Round(y / _pixelFactor) * _pixelFactor;
    // Onto the snapped place, not away from it; a float's last bit is no pixel.
    if (std::fabs(snapped - y) > 1e-4f) scroll->MoveRelative({0.0f, snapped - y, 0.0f});
}
