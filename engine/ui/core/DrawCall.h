#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What the interface would hand the renderer. Each panel draws its widgets in depth
// order, and neighbours in that order that use the same material (a sprite's atlas, a
// label's font, a texture) share one draw call; a plain widget draws nothing. Render
// queues count up from 3000 over the panels in depth order, one per draw call: an
// Automatic panel goes on where the panels before it ended, a StartAt panel starts
// at its own starting queue (the automatic panels after it go on above it), and an
// Explicit panel puts all of its draw calls on its starting queue.
//
// Nothing is drawn, so the draw calls are made from the interface as the last settle
// left it, when they are first asked for after it: a change made later in the frame
// shows from the next frame on, as it would on the screen. Main thread only.
namespace engine::ui {

class Panel;
class Widget;

struct DrawCall {
    const Panel* panel = nullptr;
    std::string material;
    int32_t renderQueue = 0;
    int32_t widgetCount = 0;
};

class DrawCalls {
public:
    static constexpr int32_t kFirstRenderQueue = 3000;

    // Every draw call, in drawing order.
    static std::span<const DrawCall> All();
    // The draw call that draws the widget; none when it draws nothing (disabled, outside
    // any panel, or nothing to show).
    static const DrawCall* For(const Widget& widget);
    // Every enabled widget inside an enabled panel in drawing order, those that draw
    // nothing too (a sprite whose atlas lacks its name, a plain widget): what a
    // picture of the widget tree paints.
    static void WidgetsInDrawingOrder(std::vector<const Widget*>& out);

private:
    static void Build();
};

} // namespace engine::ui
