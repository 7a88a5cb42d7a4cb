#pragma once
#include <string>

// What the console tells of the missions: each completed mission as it completes,
// and the score and the mission set's progress once a game was played.
class HeadlessMissions {
public:
    // With the managers up, before the awards are built.
    static void Start();
    static void Stop();
    // ", score S, missions completed M, mission set N" and the progress of the set's
    // three missions once a game was played, else empty.
    static std::string Summary();
};
