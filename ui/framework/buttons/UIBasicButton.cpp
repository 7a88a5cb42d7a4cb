/*
 * Compares each touch notification with the chosen trigger and calls Send on a match: with
 * OnRelease, OnPress(false) sends and OnPress(true) does not.
 */
#include "ui/framework/buttons/UIBasicButton.h"

void UIBasicButton::OnHover(bool isOver) {
    if (trigger == (isOver ? Trigger::OnMouseOver : Trigger::OnMouseOut)) Send();
}

void UIBasicButton::OnPress(bool isPressed) {
    if (trigger == (isPressed ? Trigger::OnPress : Trigger::OnRelease)) Send();
}

void UIBasicButton::OnClick() {
    if (trigger == Trigger::OnClick) Send();
}
