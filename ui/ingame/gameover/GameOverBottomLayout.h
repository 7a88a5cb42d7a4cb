#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"

// The game-over tab's bottom area by the screen's shape: the friends list stacks
// above a banner only on a tall screen and sits at the bottom without one, and the
// middle area rests on the friends list, else on the purchase banner, else on the
// double-up banner. The objects are the game-over screen's template values. Owned
// and called by the game-over screen. Main thread only.

class GameOverBottomLayout {
public:
    static constexpr float STACKED_FRIEND_LIST_Y_POS = 94.0f;
    static constexpr float DEFAULT_FRIEND_LIST_Y_POS = -9.0f;
    static constexpr float TALLEST_ASPECT_RATIO = 0.46f;
    static constexpr float WIDEST_ASPECT_RATIO = 0.75f;
    static constexpr float TALLEST_ASPECT_OFFSET = 50.0f;
    static constexpr float WIDEST_ASPECT_OFFSET = 10.0f;

    struct Looks {
        const engine::Ref<engine::GameObject>& friendsList;
        const engine::Ref<engine::GameObject>& doubleCoinsPanel;
        const engine::Ref<engine::Transform>& doubleCoinsBanner;
        const engine::Ref<engine::Transform>& doubleUpBanner;
        const engine::Ref<engine::ui::Widget>& middleAnchor;
    };

    explicit GameOverBottomLayout(Looks looks) : _looks(looks) {}
    GameOverBottomLayout(const GameOverBottomLayout&) = delete;
    GameOverBottomLayout& operator=(const GameOverBottomLayout&) = delete;

    // Width over the height without the safe-area bands; 0 on a screen without a size.
    static float GetScreenAspect();
    static bool IsTallAspect() { return GetScreenAspect() < 0.57f; }
    static float CalculateModelOffset();

    void PlaceFriendsList(bool withBanner);
    void SetupMiddleElements();

private:
    Looks _looks;
};
