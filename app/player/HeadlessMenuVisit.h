#pragma once
#include "app/player/SimulatedWait.h"
#include "engine/loop/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The automated player walks the menus by taps, as a finger would: on each leg's
// screen it waits for the screen to settle, then taps the leg's button where a tap
// reaches it (again, a few times, while the screen stays: a first tap may only clear a marker),
// until the next leg's screen is on top. A screen that does not come, or a button a
// tap cannot reach, ends the walk there. The screens met are kept in order. A leg
// whose button opens a popup is done once that popup has shown (the session closes
// popups by the back key).
class HeadlessMenuVisit {
public:
    struct Leg {
        Leg(std::vector<std::string_view> on, const char* tap, std::string_view popup = {})
            : screens(std::move(on)), button(tap), opens(popup) {}
        std::vector<std::string_view> screens; // any of them counts as this leg's
        const char* button = nullptr;          // none: the walk ends here
        std::string_view opens;                // the popup the button opens; empty: a screen
    };

    // From the front screen by its me button to the me group's screen seen last, by
    // the footer to the character screen and on to the awards screen and back; then by
    // the shop button to the shop group's screen seen last, by the footer to the store
    // and on to the free-stuff screen and back.
    static std::vector<Leg> MenuWalk();
    // From the front screen by its friends button to the friends group's screen seen
    // last, by the footer's tabs to the crew and the high scores and back by the menu
    // tab; then the top bar's high score opens the high-score popup.
    static std::vector<Leg> FriendsWalk();

    // `name` is what the walk's closing line calls it.
    void Begin(std::vector<Leg> walk, std::string name = "menu walk");
    // One frame of the walk; true while it takes the player's frame.
    bool Step();
    // The screens on top as the walk met them, each once per visit.
    const std::vector<std::string>& reached() const { return m_reached; }
    // Asked for, and not yet begun: the player never reached the menus for it.
    bool Waiting() const { return m_active && !m_begun; }
    // How the walk ended ("done", "stopped: ..."); empty while it has not.
    const std::string& outcome() const { return m_outcome; }

private:
    void Finish(const char* outcome);

    std::vector<Leg> m_walk;
    std::string m_name;
    size_t m_leg = 0;
    // The popup the leg's button opens has shown since the walk began.
    bool m_opened = false;
    engine::Connection m_shown;
    bool m_active = false;
    std::optional<engine::Vector2> m_pressed;
    SimulatedWait m_wait; // on this leg, or since its last tap

    int32_t m_taps = 0;
    std::vector<std::string> m_reached;
    bool m_begun = false;
    std::string m_outcome;
};
