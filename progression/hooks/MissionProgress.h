#pragma once
#include <cstdint>

#include "progression/records/MissionTarget.h"

// The one call by which progress toward missions and achievements is reported. The
// missions manager installs itself here when it starts; until then reports go
// nowhere.
class MissionProgress {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        // missionToIgnore -1: no mission is left out.
        virtual void PlayerDidThis(MissionTarget target, int32_t value, int32_t missionToIgnore) = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static void PlayerDidThis(MissionTarget target, int32_t value, int32_t missionToIgnore) {
        if (source()) source()->PlayerDidThis(target, value, missionToIgnore);
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
