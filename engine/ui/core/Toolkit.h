#pragma once
#include <cstdint>

// The widget toolkit's place in the frame. After the frame's Start calls and before
// its fixed steps, the engine runs the toolkit's pass:
//   1. Settle: roots size their event cameras; grids and tables asked to arrange do
//      so; widgets whose anchors are due follow their targets (a target first).
//   2. Touches reach the interface (engine/ui/input/EventSystem.h) and the touches
//      it takes are marked in Input, so game input after it leaves them alone.
//   3. Typed text reaches the focused text field.
// Layout therefore settles before hit testing in the same frame. Queries and hit
// tests settle first as well. Main thread only.
namespace engine {
class Behaviour;
}

namespace engine::ui {

// A component whose arrangement waits for the next settle (grids, tables).
class ILayoutClient {
public:
    virtual ~ILayoutClient() = default;
    virtual void SettleLayout() = 0;
};

class Toolkit {
public:
    // The frame's pass; called by the engine.
    static void Frame();
    // Settles the layout now.
    static void Settle();
    // Runs the client's SettleLayout at the next settle (once however often asked).
    static void RequestLayout(Behaviour& client);
    // How many settles ran (a settle inside a settle does not count).
    static int64_t settleCount();
    // Forgets input state, locks, transitions and pending work; for tests and the
    // engine's shutdown.
    static void ResetForTests();
};

} // namespace engine::ui
