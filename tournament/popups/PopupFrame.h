#pragma once
#include "engine/Forward.h"

#include <cstdint>

// The frame both tournament popups are built in: panel, medium scheme, dimmed background,
// the fill that holds the body and the title on it.
namespace ZurEra {

struct PopupFrame {
    engine::GameObject& body;
    engine::ui::Label* title;
};

// Made on `root` after the popup's own component; the popups differ in the fill's height
// and the title's height on it.
PopupFrame BuildPopupFrame(engine::GameObject& root, int32_t fillHeight, float titleY);

} // namespace ZurEra
