#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"

// Forwards a tap on a list to the list's handler: a click sends "ScrollClicked"
// with the touch's screen position to the target; a target without a receiver
// ignores it.
class UIScrollClick : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<engine::GameObject> target;

    UIScrollClick() = default;
    UIScrollClick(const UIScrollClick&) = default;

    void OnClick() override;

protected:
    ENGINE_REFERENCES(UIScrollClick, target);
};
