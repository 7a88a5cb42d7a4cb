#pragma once
#include <string>

// What the console tells of the start-up the composition root makes: one line once
// the loading scene has handed over (with the bundles cached), and the start-up's
// time, steps and the frame in which it finished.
class HeadlessStartup {
public:
    // After the composition root has started.
    static void Watch();
    // ", start-up S ms in N steps, finished in frame F" (frame "-" until it has).
    static std::string Summary();
};
