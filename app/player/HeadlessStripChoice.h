#pragma once
#include "app/player/SimulatedWait.h"
#include "engine/Forward.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The automated player picks an item on a menu strip (the character or the board
// screen) by taps: it opens the screen (the front screen's me button, then the
// screen's footer button), taps the item's cell where a tap reaches it, else the
// reachable cell nearest to it (which brings the strip closer), until the item is the
// one selected, and goes back to the front screen by the footer's menu button.
class HeadlessStripChoice {
public:
    struct Strip {
        std::string_view screen;       // the screen's registered name
        const char* footerButton = ""; // the player's footer button that leads there
        const char* kind = "";         // "character", "board": the console line's words
        std::string item;              // the id's name
        // The item's active cell; none when the strip does not list it.
        std::function<engine::GameObject*()> findCell;
        std::function<bool(const engine::GameObject& cell)> centred;
        std::function<bool()> owned;
        std::function<bool()> selected;
        // The id's name of the item selected now.
        std::function<std::string()> current;
        // A control the player presses once the item is selected, before leaving; none when empty.
        std::string thenPress;
    };

    void Begin(Strip strip);
    // One frame of the choice; true while it takes the player's frame.
    bool Step();
    // Asked for, and not yet begun: the player never reached the menus for it.
    bool Waiting() const { return m_active && !m_begun; }
    // Why the item was not picked, once the choice gave up; empty otherwise.
    const std::string& notDone() const { return m_notDone; }

private:
    // Ends the choice: the item selected, or, with a reason, left as it was.
    void Finish(const std::string& outcome, bool picked = false);
    // A press on the named control where a tap reaches it, let go on the next frame;
    // false when none is reachable.
    bool Press(std::string_view name);

    Strip m_strip;
    bool m_active = false;
    std::optional<engine::Vector2> m_pressed;
    std::string m_pressedOn;    // the screen on top at the last press
    SimulatedWait m_sincePress; // since it was let go
    int32_t m_taps = 0;
    // The time spent reaching the screen, or leaving it once done.
    SimulatedWait m_moving;
    bool m_leaving = false;
    bool m_begun = false;
    // The control pressed once the item is selected, and the time spent reaching it.
    bool m_thenPressed = false;
    SimulatedWait m_thenWait;
    std::string m_notDone;
};
