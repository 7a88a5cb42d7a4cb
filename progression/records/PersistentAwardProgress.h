/*
 * Defines the saved state of one award as two pairs of tier and state, active and progress,
 * together with a change time and statistic offsets.
 */
#pragma once
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/records/Stat.h"

// The numbers rise with the tier, so tiers can be compared by value.
enum class AwardTierType : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3, Diamond = 4 };
BOOST_DESCRIBE_ENUM(AwardTierType, None, Bronze, Silver, Gold, Diamond)

enum class AwardState : int32_t { NotSet = 0, InProgress = 1, Collectible = 2, Finished = 3 };
BOOST_DESCRIBE_ENUM(AwardState, NotSet, InProgress, Collectible, Finished)

// The saved progress of one award. The award object and the save map share one
// instance, so the award's changes reach the save directly.
struct PersistentAwardProgress {
    AwardTierType activeTierType = AwardTierType::None;
    AwardTierType progressTierType = AwardTierType::None;
    AwardState currentActiveAwardState = AwardState::NotSet;
    AwardState currentProgressAwardState = AwardState::NotSet;
    // The minimum date makes a fresh record no later than any real change.
    DateTime lastActiveStateChangeDateTime = Tessal::CDateTime::MIN_DATE_TIME;
    int32_t offset = -1; // -1: unset
    OrderedMap<Stat, int32_t> statOffset;
    bool hasMigratedToUseStatOffset = false;
};
// A new field must be listed here too; code that walks the description does not see an unlisted
// one, and the compiler does not complain.
BOOST_DESCRIBE_STRUCT(PersistentAwardProgress, (),
                      (activeTierType, progressTierType, currentActiveAwardState, currentProgressAwardState,
                       lastActiveStateChangeDateTime, offset, statOffset, hasMigratedToUseStatOffset))
