#pragma once
#include "app/session/SessionRecord.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class SessionFrames;
class FrontScreenScene;
class MenuVisitScene;
class StoreVisitScene;
class SessionServices;

// The session's JSON report (docs/report.schema.json): the runs, the session as the save
// and the scenes leave it, and the wall-clock timings apart; written to standard output or
// beside its file and renamed over it. Part of HeadlessSession.
class SessionReport {
public:
    // What the report reads.
    struct Sources {
        int32_t formatVersion;
        const SessionLog& log;
        const SessionFrames& frames;
        const FrontScreenScene& front;
        const MenuVisitScene& menus;
        const StoreVisitScene& store;
        const SessionServices& services;
        const std::vector<SessionNotDone>& notDone;
    };

    static std::string Text(const Sources& sources);
    // To `path`, or to `out` for "-"; false (with a message on stderr) when it cannot be written.
    static bool Write(const std::string& path, const std::string& text, std::FILE* out);
};
