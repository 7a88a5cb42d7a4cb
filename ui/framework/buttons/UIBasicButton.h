#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/input/PointerHandler.h"

#include <cstdint>

// A button that does one thing: the touch notification chosen by `trigger` (a
// click, the touch coming over or leaving it, the press or the release) calls Send.
class UIBasicButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    enum class Trigger : int32_t { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

    Trigger trigger = Trigger::OnClick;

    virtual void Send() {}

    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;

protected:
    UIBasicButton() = default;
    UIBasicButton(const UIBasicButton&) = default;
};
