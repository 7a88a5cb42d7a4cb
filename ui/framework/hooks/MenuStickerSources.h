#pragma once
#include "foundation/HookSlot.h"

// What the menus' stickers ask of the live service above the UI framework: whether
// the player has tried the current special event (installed by the composition root,
// LiveEventSlots over the scheduler, events/; until then none has been tried), and
// whether a video for keys may be watched now (installed by the composition root,
// RewardedVideoKeys over VideoAdPrizeManager, ads/; until then none may).
class IEventTried {
public:
    virtual ~IEventTried() = default;
    virtual bool HasTheCurrentEventBeenTried() const = 0;
};

class EventTried : public HookSlot<IEventTried> {
public:
    static bool HasTheCurrentEventBeenTried() { return Call<&IEventTried::HasTheCurrentEventBeenTried>(); }
};

class IKeysVideo {
public:
    virtual ~IKeysVideo() = default;
    virtual bool IsVideoForKeysAvailable() const = 0;
};

class KeysVideo : public HookSlot<IKeysVideo> {
public:
    static bool IsVideoForKeysAvailable() { return Call<&IKeysVideo::IsVideoForKeysAvailable>(); }
};
