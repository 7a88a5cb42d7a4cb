#pragma once
#include "foundation/utilities/time/DateTime.h"

namespace Tessal {

// The clock the game's code reads. It adds nothing to the process clock (no offset,
// scaling or override of its own), so services reading DateTime::UtcNow directly see
// the same time; tests step it through engine::Clock.
class CDateTime {
public:
    static constexpr DateTime MIN_DATE_TIME = DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Utc);
    static constexpr DateTime MAX_DATE_TIME = DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc);

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();
};

} // namespace Tessal
