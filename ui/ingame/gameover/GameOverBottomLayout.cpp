/*
 * Arranges the bottom of the game-over screen from its aspect ratio and from which objects are
 * active. PlaceFriendsList has to run before SetupMiddleElements, which picks its anchor by
 * whether the list is active. The static helpers read the screen afresh on each call, so nothing
 * is cached when its size changes.
 */
#include "ui/ingame/gameover/GameOverBottomLayout.h"

#include "engine/math/Mathf.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/controller/UIScreenController.h"

#include <cmath>

namespace {

bool ActiveInHierarchy(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

} // namespace

void GameOverBottomLayout::SetupMiddleElements() {
    engine::ui::Widget* middle = _looks.middleAnchor.get();
    if (!middle) return;
    engine::Transform* below = nullptr;
    if (ActiveInHierarchy(_looks.friendsList))
        below = _looks.friendsList.get()->transform();
    else if (ActiveInHierarchy(_looks.doubleCoinsPanel))
        below = _looks.doubleCoinsBanner.get();
    else
        below = _looks.doubleUpBanner.get();
    middle->bottomAnchor.target = below;
    // A zero offset puts the middle area's bottom edge directly on the chosen target; the reset
    // then applies both values.
    middle->bottomAnchor.absolute = 0.0f;
    middle->ResetAndUpdateAnchors();
}

void GameOverBottomLayout::PlaceFriendsList(bool withBanner) {
    engine::GameObject* list = _looks.friendsList.get();
    if (!list) return;
    // Without insets, 1080 x 1920 gives 0.5625 and keeps the list above the banner, while 1536 x
    // 2048 gives 0.75 and hides it.
    const bool shown = !withBanner || IsTallAspect();
    list->SetActive(shown);
    if (!shown) return;
    engine::Transform* t = list->transform();
    engine::Vector3 position = t->localPosition();
    position.y = withBanner ? STACKED_FRIEND_LIST_Y_POS : DEFAULT_FRIEND_LIST_Y_POS;
    t->SetLocalPosition(position);
}

float GameOverBottomLayout::GetScreenAspect() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    float insets = 0.0f;
    const UIScreenController* controller = UIScreenController::Instance();
    const engine::ui::Root* root = controller ? controller->root.get() : nullptr;
    // The height test guards the divisions below; without a usable root the insets stay 0.
    if (Utilities::SafeArea::IsRestricted() && root && root->manualHeight() > 0) {
        const float rootHeight = static_cast<float>(root->manualHeight());
        // Converts the offsets from root units to pixels: 40 units of a 1000-unit root on a
        // 2000-pixel screen are 80 pixels.
        insets = std::round(static_cast<float>(Utilities::SafeArea::OFFSET_TOP()) / rootHeight * height) +
                 std::round(static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM()) / rootHeight * height);
    }
    // A screen without a size (or all insets) has no aspect.
    if (height - insets <= 0.0f) return 0.0f;
    return width / (height - insets);
}

float GameOverBottomLayout::CalculateModelOffset() {
    // The fraction runs against the aspect: 0.46 gives 1 and an offset of 50, 0.605 gives 0.5 and
    // 30, 0.75 gives 0 and 10. Aspects outside that range are held at its ends.
    const float t = engine::Mathf::Clamp01(1.0f - (GetScreenAspect() - TALLEST_ASPECT_RATIO) /
                                                      (WIDEST_ASPECT_RATIO - TALLEST_ASPECT_RATIO));
    return engine::Mathf::Lerp(WIDEST_ASPECT_OFFSET, TALLEST_ASPECT_OFFSET, t);
}
