#include "progression/missions/MissionSkip.h"

#include <algorithm>

#include "progression/missions/MissionsData.h"
#include "storage/save/facades/PlayerSave.h"

int32_t MissionSkip::GetPrice() const {
    const int32_t storySets = static_cast<int32_t>(MissionsData::storylineMissions().size());
    // A new record says -1 until the first set starts.
    const int32_t set = std::clamp(PlayerSave::currentMissionSet(), 0, storySets);
    return m_rawPrice + m_priceIncrease * set;
}
