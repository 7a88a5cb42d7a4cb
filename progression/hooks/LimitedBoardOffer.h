#pragma once
#include <cstdint>

#include "progression/records/Boards.h"

// The board and theme index the limited-board popup presents. The popup's manager
// belongs to the live events, above progression, and installs itself here; until
// then no popup shows anything and the plain board counts as in view.
class LimitedBoardOffer {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual Info::Boards::BoardId currentBoardId() const = 0;
        // 0 for the plain board, higher for a custom set.
        virtual int32_t currentlyShownThemeIndex() const = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static Info::Boards::BoardId currentBoardId() {
        return source() ? source()->currentBoardId() : Info::Boards::BoardId::normal;
    }
    static int32_t currentlyShownThemeIndex() { return source() ? source()->currentlyShownThemeIndex() : 0; }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
