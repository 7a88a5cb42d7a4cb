#pragma once

// A player's look at the language list (--language-list): the first time the front screen
// shows before a run, the player opens the settings popup by the top bar's button, the
// language list by the popup's language row, reads the rows the list shows and which of
// them is marked, and closes the list and the settings popup by their close buttons. Prints
// what came of it. Main thread, from the run's start checks.
class HeadlessLanguageList {
public:
    static void Enable();
    // True while the look holds the next run back.
    static bool Looking();
};
