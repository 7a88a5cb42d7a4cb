#pragma once
#include "engine/Forward.h"
#include <cstdint>

class RewardForVideoButton;
struct VideoButtonPayload;

// What the screens that hold a rewarded-video button share about it: the green look
// of an offer's payload, and the widgets that every such button's template builds.
namespace videobutton {

// Grass halves, avocado while pressed, lime highlights and white texts.
void PaintGreen(VideoButtonPayload& payload);

// A copy of the animated tv icon, shown at the container's centre and fitted to it;
// none without both.
engine::GameObject* MakeTVIcon(engine::GameObject* prefab, engine::ui::Widget* container);

// The two coloured halves side by side on the button's object, each with its
// highlight over the upper half, both darkened while pressed.
void BuildHalves(engine::GameObject& go, RewardForVideoButton& button, int32_t halfWidth, int32_t height);

// The loading group's label and the no-video group's two lines, one over the other.
void BuildWaitingStates(engine::GameObject& go, RewardForVideoButton& button, int32_t labelWidth);

} // namespace videobutton
