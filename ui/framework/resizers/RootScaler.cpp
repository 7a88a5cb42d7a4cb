/*
 * Works out a manual height from the screen's pixels and gives it to the UI root on waking;
 * without a root nothing is set.
 */
#include "ui/framework/resizers/RootScaler.h"

#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Root.h"

namespace {

// Pixels of a screen that reports none stand for the default phone's.
void Sane(int32_t& width, int32_t& height) {
    // One missing side replaces both, which also keeps the divisions below from meeting a zero
    // width.
    if (width <= 0 || height <= 0) {
        width = engine::Screen::kDefaultWidth;
        height = engine::Screen::kDefaultHeight;
    }
}

} // namespace

int32_t RootScaler::ManualHeightFor(int32_t width, int32_t height) {
    Sane(width, height);
    if (static_cast<float>(height) / static_cast<float>(width) <= 1.5f) return kDesignHeight;
    if (height < kDesignHeight + 1) return 0;
    // For 1080 by 1920: 1080 / 320 is 3.375, and 1920 / 3.375 is 568.9, cut to 568.
    return static_cast<int32_t>(static_cast<float>(height) / (static_cast<float>(width) / kDesignWidth));
}

void RootScaler::Awake() {
    _myUIRoot = engine::Ref<engine::ui::Root>(GetComponent<engine::ui::Root>());
    engine::ui::Root* root = _myUIRoot.get();
    if (!root) return;
    const int32_t height = ManualHeightFor(engine::Screen::width(), engine::Screen::height());
    if (height > 0) root->SetManualHeight(height);
}
