/*
 * Sends the target a click's position, taken from the current touch or, when there is none, from
 * the last recorded one; without a target nothing is sent.
 */
#include "ui/framework/list/UIScrollClick.h"

#include "engine/ui/core/Messages.h"
#include "engine/ui/input/EventSystem.h"

ENGINE_REMAP_REFERENCES(UIScrollClick, engine::Behaviour)

void UIScrollClick::OnClick() {
    engine::GameObject* receiver = target.get();
    if (!receiver) return;
    const engine::ui::TouchState* touch = engine::ui::EventSystem::currentTouch();
    const engine::Vector2 position = touch ? touch->position : engine::ui::EventSystem::lastTouchPosition();
    engine::ui::Messages::Send(*receiver, "ScrollClicked", position);
}
