#pragma once

// The screen controller in the headless game: the lower libraries reach it through
// their slots (the run, the presentation, the collection, the celebration, the
// housekeeping, the automation runner), installed for the process, and each game
// scene gets the controller under its interface root, where the run controller
// asks for the main menu.
//
// The templates built so far (the confirmation popup, the quick coin box) are
// registered; screens and popups whose own code has not been built have a template with the
// contract's defaults only, so that the flow of a session goes through the
// controller as a player's would: a popup of that kind shows and closes, a screen
// shows behind or in front of the others, and nothing in them reacts. A name that
// already has a template keeps it.
class HeadlessScreens {
public:
    // Before the housekeeping starts the managers.
    static void Start();
    // In the game scene being built, after its run controller's cameras.
    static void AttachToScene();
    // Before the engine shuts down.
    static void Stop();
};
