#pragma once
#include <functional>

// The GUI pass that follows the drawing of each frame (after LateUpdate, before
// end-of-frame routines). Behaviours that draw immediate-mode GUI register a
// callback while enabled.
namespace engine {

class Behaviour;

class GuiPass {
public:
    // One registration per behaviour; a second replaces the first.
    static void Add(Behaviour& owner, std::function<void()> callback);
    static void Remove(Behaviour& owner);
    // Runs every registered callback once; called by the frame loop.
    static void Run();
    static void Clear();
};

} // namespace engine
