#pragma once
#include "foundation/Event.h"

#include <cstdint>

// A source of route-effect moments that the in-run interface shows: a character's
// entry, a skate park entered and left, the tally screen, gear and token changes.
class IRouteEffectGUISubject {
public:
    virtual ~IRouteEffectGUISubject() = default;
    virtual Event<>& OnCharacterEntryStarted() = 0;
    virtual Event<>& OnEnteredSkatePark() = 0;
    virtual Event<>& OnEnteredTallyScreen() = 0;
    virtual Event<>& OnExitedSkatePark() = 0;
    virtual Event<int32_t>& OnGearChanged() = 0;
    virtual Event<int32_t>& OnTokenChanged() = 0;
};
