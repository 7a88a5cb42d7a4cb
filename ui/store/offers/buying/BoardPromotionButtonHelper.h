#pragma once
#include "engine/scene/Behaviour.h"

// A button's handler, bound on the button's template, that queues the single-board
// offer popup; the popup itself checks that a board promotion is current.
namespace UI::Popups {

class BoardPromotionButtonHelper : public engine::Behaviour {
public:
    BoardPromotionButtonHelper() = default;
    BoardPromotionButtonHelper(const BoardPromotionButtonHelper&) = default;

    void BoardPromotionButtonClicked();
};

} // namespace UI::Popups
