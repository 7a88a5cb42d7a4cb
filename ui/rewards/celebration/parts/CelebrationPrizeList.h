#pragma once
#include "progression/records/CelebrationReward.h"

#include <cstdint>
#include <string>
#include <string_view>

// The detour to the list of what a box holds: the list's popup is pushed over the
// celebration and the boxes, their effect, the pre-open word and the controls are
// put away under it; when it closes they come back. Part of CelebrationPopup.
class CelebrationBoxes;
class CelebrationDressing;
class CelebrationStage;
struct CelebrationPopupLook;

class CelebrationPrizeList {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;

    CelebrationPrizeList(CelebrationStage& stage, const CelebrationPopupLook& look, CelebrationBoxes& boxes,
                         CelebrationDressing& dressing)
        : m_stage(stage), m_look(look), m_boxes(boxes), m_dressing(dressing) {}
    CelebrationPrizeList(const CelebrationPrizeList&) = delete;
    CelebrationPrizeList& operator=(const CelebrationPrizeList&) = delete;

    // The list popup of a box kind: normal, super, mini and token box; none otherwise.
    static std::string_view PrizeListPopupName(int32_t index);
    void ShowPrizeList(int32_t index);
    // A popup closed: when it was a prize list, the boxes come back for the reward shown.
    void OnPopClosed(const std::string& popupName, const Reward* current);
    void ClosePrizeList(const Reward* current);

private:
    CelebrationStage& m_stage;
    const CelebrationPopupLook& m_look;
    CelebrationBoxes& m_boxes;
    CelebrationDressing& m_dressing;
};
