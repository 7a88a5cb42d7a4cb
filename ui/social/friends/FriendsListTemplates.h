#pragma once
#include "engine/Forward.h"
#include "ui/framework/list/ClippedScrollList.h"

#include <cstdint>
#include <optional>
#include <string>

// What the friends and leaderboard lists' templates build alike: rows that drag the
// list, and the list with the shade over it and the log-in banner below it.

namespace FriendsListTemplates {

// A row template whose area (its touch area too) drags the list it stands in.
engine::GameObject* DragRow(std::string name, int32_t width, int32_t height, std::optional<int32_t> depth = {});

// The empty row between a list's sections.
engine::GameObject* SpaceRow(int32_t width);

struct LockedListParts {
    uitemplate::ScrollListParts list;
    engine::GameObject* lock = nullptr;
    engine::ui::Sprite* lockOverlay = nullptr;
    engine::GameObject* banner = nullptr;
};

// Under `root`: the clipped list and its lock (the shade over it, above the list) at
// `listY`, and the log-in banner (above both) at `bannerY`.
LockedListParts LockedList(engine::GameObject& root, int32_t width, int32_t height, float listY, float bannerY);

struct ScreenParts {
    engine::ui::Label* title = nullptr;
    LockedListParts list;
};

// A friends screen under `root`, after its screen component: its panel and title, the
// locked list stretched from `topInset` below the screen's top to `bottomInset` above
// its bottom with the banner at `bannerY`, and the footer.
ScreenParts LockedListScreen(engine::GameObject& root, int32_t width, int32_t height, float topInset, float bottomInset,
                             float bannerY);

} // namespace FriendsListTemplates
