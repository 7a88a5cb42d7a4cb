#pragma once

// After every run: how many headstarts and score boosters the player started from
// the in-run buttons, to the outside analytics service, then the publisher's run
// summary. The menu shown at start-up follows no run. Main thread only.
class InRunLogging {
public:
    static void Init();
    static void ResetForTests();
};
