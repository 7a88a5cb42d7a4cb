#pragma once
#include "progression/awards/kinds/OwnedCountAward.h"
#include "progression/records/Boards.h"

// How many of the catalogue's boards the player owns now.
class OwnBoardsAward : public OwnedCountAward {
public:
    using OwnedCountAward::OwnedCountAward;

    static int32_t GetNumberOfOwnedBoards();
    void BoardUnlocked(Info::Boards::BoardId) { CheckAndUpdateProgress(); }

protected:
    int32_t OwnedCount() const override { return GetNumberOfOwnedBoards(); }
    void ActivateCurrentAwardTier() override;
};
