#pragma once
#include <functional>

// The GUI pass that follows the drawing of each frame (after LateUpdate, before
// end-of-frame routines). Behaviours that draw immediate-mode GUI (engine/gui/GUI.h)
// register a callback while enabled; the pass opens and closes the GUI's frame
// around them.
namespace engine {

class Behaviour;

class GuiPass {
public:
    // One registration per behaviour; a second replaces the first.
    static void Add(Behaviour& owner, std::function<void()> callback);
    static void Remove(Behaviour& owner);
    // Runs every registered callback once; called by the frame loop.
    static void Run();
    // Drops the callbacks and the GUI's state.
    static void Clear();
};

} // namespace engine
