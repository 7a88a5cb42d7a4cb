#pragma once

// A tester's look at the store's popups (--store-popups): the first time the front
// screen shows before a run, the player opens the quick store by the top bar's coin box
// and closes it, opens the first-purchase bonus popup by the front screen's bonus button
// (where the bonus is offered) and closes it, then opens the settings popup, opens the
// promo-code popup by its row, types a code into the field and confirms it: a
// restoration shows the restored-items popup, whose OK button closes it; a refusal
// shows its text, and the popup's close button closes it. The settings popup is closed
// last. Prints what came of it. Main thread, from the run's start checks.
class HeadlessStorePopups {
public:
    // The code the player types.
    static constexpr const char* kCode = "TESTER-RESTORE";

    static void Enable();
    // True while the look holds the next run back.
    static bool Looking();
};
