#pragma once
#include "progression/awards/Award.h"

// A count within one run less a base that the kind moves; the game's start sets
// both back to 0. In memory only.
class RunCountAward : public Award {
public:
    using Award::Award;

    int32_t GetProgressForGoal(const AwardGoal* goal) override;
    void ResetProgress();

protected:
    void RecordNewOffsets() override {}

    int32_t _progress = 0;
    int32_t _offset = 0;
    Connection m_gameStarted;
};
