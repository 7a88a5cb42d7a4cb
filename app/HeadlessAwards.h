#pragma once

// The awards on the console: each met tier is printed where the phone shows its
// slide-in. The screens that would show it are not built, so the console stands
// in for their slide-ins.
class HeadlessAwards {
public:
    // With the managers up, before the awards are built.
    static void Start();
    static void Stop();
};
