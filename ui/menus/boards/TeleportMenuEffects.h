#pragma once

namespace UI::Screens {

// The menus' side of a teleporting theme: each board set that hops in the run gets the
// hop's menu counterpart, two puffs of smoke the preview character vanishes in and comes
// back in (the colour splash also shifting the board's colour). The board screen's
// preview and the board bundle popup play it. Main thread only.
class TeleportMenuEffects {
public:
    // Registers the board bundles where none are, then gives every teleporting set of
    // theirs that has no menu effect its one.
    static void GiveToBoards();
};

} // namespace UI::Screens
