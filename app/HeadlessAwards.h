#pragma once

// The awards on the console: each met tier is printed where the phone shows its
// slide-in. The slide-ins are not built, so the console stands in for them; every
// other screen request goes on to the screens the game installed.
class HeadlessAwards {
public:
    // With the managers up, before the awards are built.
    static void Start();
    static void Stop();
};
