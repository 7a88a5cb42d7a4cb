#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>

class UIScreenController;

// The clock and the held press of a tester's walk through the menus, one step a frame:
// when the step began, when the last tap was made, and the press to let go of on the
// next frame. The walker's own steps say what to tap and when to give up.
struct TapWalk {
    double since = -1;   // simulated time the step began; below 0: not yet
    double lastTap = -1; // below 0: no tap yet in this step
    std::optional<engine::Vector2> pressed;

    // What the walker sees on a frame.
    struct Sight {
        std::string top;
        std::string popup; // empty while none shows
        bool settled = false;
    };
    static Sight Look(const UIScreenController& screens);

    static double Now();
    // The next step begins now, its first tap free to come at once.
    void Begin();
    bool Waited(double seconds) const;
    // Lets go of the last frame's press; true when there was one, which spends the frame.
    bool LetGo();
    void Press(engine::Vector2 at);
    // Presses the point when the last tap is more than `retapSeconds` ago; true when it pressed.
    bool Tap(const std::optional<engine::Vector2>& at, double retapSeconds);

    // The built screen or popup of that name.
    static const engine::Transform* ScreenTransform(const UIScreenController& screens, std::string_view name);
    // The control of that name where a tap reaches it, below the screen or popup `on`
    // (none while that is not built), or anywhere when `on` is empty.
    static std::optional<engine::Vector2> Named(const UIScreenController& screens, std::string_view on,
                                                std::string_view control);

    // The step's clock starts once the front screen shows at rest with no popup over it
    // (the session dismisses those); false until then.
    bool FromFront(const Sight& sight);

    // The settings button, from the front screen until the settings popup shows.
    enum class Settings {
        Idle,    // the front screen is not free yet, or another popup is the session's
        Tapping, // the frame is the walk's
        Shown,
        Missed, // not shown within the seconds given
    };
    Settings ToSettings(const Sight& sight, double giveUpSeconds, double retapSeconds);
};
