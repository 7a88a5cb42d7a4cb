#pragma once
#include <optional>
#include <vector>

#include "events/records/OvEventType.h"
#include "foundation/HookSlot.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"

// What the collection asks of the live events: the special event running now with
// the character or board it features, and whether the weekly hunt's current period
// awards a board. Installed by the live events (events/); until then no event runs
// and no hunt period awards anything.
class ILiveEvents {
public:
    class IActiveEvent {
    public:
        virtual ~IActiveEvent() = default;
        virtual OvEventType GetEventType() const = 0;
        // The event's value read as a character or a board; none when it has no
        // such value.
        virtual std::optional<Characters::CharacterId> GetCharacterValue() const = 0;
        virtual std::optional<Info::Boards::BoardId> GetBoardValue() const = 0;
        // The characters the event features (its character, or the words of a
        // character-name event); empty for an event about no character.
        virtual std::vector<Characters::CharacterId> GetCharacterList() const = 0;
    };

    virtual ~ILiveEvents() = default;
    // The manager of the event running now when it is active and, unless the
    // desired type is None, of that type; none otherwise. Valid during the call.
    virtual const IActiveEvent* GetActiveEventManager(OvEventType desiredEventType) const = 0;
    virtual bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId board) const = 0;
};

class LiveEvents : public HookSlot<ILiveEvents> {
public:
    using IActiveEvent = ILiveEvents::IActiveEvent;

    static const IActiveEvent* GetActiveEventManager(OvEventType desiredEventType) {
        return Call<&ILiveEvents::GetActiveEventManager>(desiredEventType);
    }
    static bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId board) {
        return Call<&ILiveEvents::IsBoardAwardedInCurrentPeriod>(board);
    }
};
