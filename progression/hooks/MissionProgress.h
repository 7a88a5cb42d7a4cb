#pragma once
#include <cstdint>

#include "foundation/HookSlot.h"
#include "progression/records/MissionTarget.h"

// The one call by which progress toward missions and achievements is reported. The
// missions manager installs itself here when it starts; until then reports go
// nowhere.
class IMissionProgress {
public:
    virtual ~IMissionProgress() = default;
    // missionToIgnore -1: no mission is left out.
    virtual void PlayerDidThis(MissionTarget target, int32_t value, int32_t missionToIgnore) = 0;
};

class MissionProgress : public HookSlot<IMissionProgress> {
public:
    static void PlayerDidThis(MissionTarget target, int32_t value, int32_t missionToIgnore) {
        if (instance()) instance()->PlayerDidThis(target, value, missionToIgnore);
    }
};
