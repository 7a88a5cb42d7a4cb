#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/input/PointerHandler.h"

#include <cstdint>

// Forwards a touch on its object to Send: a click, the touch coming over or going
// off it, or both the press and the release, as `trigger` chooses. The base sends
// nowhere; a button derives and answers Send.
class UIButtonSender : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    enum class Trigger : int32_t { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

    Trigger trigger = Trigger::OnClick;

    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;
    virtual void Send() {}
    virtual void Send(bool isPressed) { (void)isPressed; }

protected:
    UIButtonSender() = default;
    UIButtonSender(const UIButtonSender& other) = default;
};
