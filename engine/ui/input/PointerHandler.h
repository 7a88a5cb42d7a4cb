#pragma once
#include "engine/math/Vector2.h"

#include <string_view>

// What a touch tells the interface. Every enabled component of the touched object
// that implements this interface hears it, in component order:
//   OnHover(true)   the touch came over the object (it went down there, or moved onto it)
//   OnPress(true)   the touch went down on it; OnPress(false) when it was lifted or lost
//   OnClick()       it was lifted on the object it went down on, within the click threshold
//   OnDragStart / OnDrag(delta) / OnDragEnd   the touch that went down on the object
//                   travelled past the drag threshold; deltas are screen pixels
//   OnSelect(bool)  the object became (or stopped being) the selected one: the last
//                   object a touch went down on
//   OnInput(text)   text typed while the object is selected ("\b" deletes, "\n" submits)
namespace engine::ui {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnHover(bool isOver) { (void)isOver; }
    virtual void OnPress(bool isPressed) { (void)isPressed; }
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 delta) { (void)delta; }
    virtual void OnDragEnd() {}
    virtual void OnSelect(bool selected) { (void)selected; }
    virtual void OnInput(std::string_view text) { (void)text; }
};

} // namespace engine::ui
