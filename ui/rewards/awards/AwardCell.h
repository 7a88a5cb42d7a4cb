#pragma once
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>

// One entry of the awards list and the handles of the row a list cell holds.
class Award;
class AwardCellHelper;
class AwardFinishedCellHelper;
class ListTitleComponentHelper;

namespace UI {

enum class AwardCellType : int32_t { Title = 0, Award = 1, FinishedAward = 2, Spacer = 3 };

struct AwardCell {
    AwardCellType cellType = AwardCellType::Spacer;
    std::shared_ptr<::Award> award;
};

struct AwardCellReferences {
    engine::Ref<AwardCellHelper> awardCellHelper;
    engine::Ref<AwardFinishedCellHelper> awardFinishedCellHelper;
    engine::Ref<ListTitleComponentHelper> awardTitleHelper;
};

} // namespace UI
