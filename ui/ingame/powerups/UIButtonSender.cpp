/*
 * Each handler sends only when trigger names its event, so an object answers one kind of touch.
 */
#include "ui/ingame/powerups/UIButtonSender.h"

void UIButtonSender::OnHover(bool isOver) {
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)) Send();
}

void UIButtonSender::OnPress(bool isPressed) {
    if (trigger == Trigger::OnPress) Send(isPressed);
}

void UIButtonSender::OnClick() {
    if (trigger == Trigger::OnClick) Send();
}
