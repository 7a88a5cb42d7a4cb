#pragma once
#include <cstdint>

#include "foundation/HookSlot.h"
#include "progression/records/Boards.h"

// The board and theme index the limited-board popup presents. The popup's manager
// belongs to the live events, which install it (events/); until
// then no popup shows anything and the plain board counts as in view.
class ILimitedBoardOffer {
public:
    virtual ~ILimitedBoardOffer() = default;
    virtual Info::Boards::BoardId currentBoardId() const = 0;
    // 0 for the plain board, higher for a custom set.
    virtual int32_t currentlyShownThemeIndex() const = 0;
};

class LimitedBoardOffer : public HookSlot<ILimitedBoardOffer> {
public:
    static Info::Boards::BoardId currentBoardId() {
        return CallOr<&ILimitedBoardOffer::currentBoardId>(Info::Boards::BoardId::normal);
    }
    static int32_t currentlyShownThemeIndex() { return Call<&ILimitedBoardOffer::currentlyShownThemeIndex>(); }
};
