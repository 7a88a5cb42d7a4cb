#pragma once
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "progression/MissionsFixture.h"
#include "progression/awards/Award.h"
#include "progression/awards/AwardsData.h"
#include "progression/awards/AwardsManager.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/hooks/DailyWordStreak.h"
#include "progression/stats/StatTools.h"

class FakeDailyWordStreak : public IDailyWordStreak {
public:
    int32_t GetWordHuntDaysInARow(bool& todayCompleted) const override {
        todayCompleted = streak > 0;
        return streak;
    }
    int32_t streak = 0;
};

// The missions' fixture with the screens and the word hunt doubled and the awards
// manager fresh for each test.
class AwardsTest : public MissionsTest {
protected:
    using Tier = AwardTierType;
    using State = AwardState;

    void SetUp() override {
        MissionsTest::SetUp();
        DailyWordStreak::Install(&streak);
    }
    void TearDown() override {
        AwardsManager::ResetForTests();
        DailyWordStreak::Remove(DailyWordStreak::instance());
        MissionsTest::TearDown();
    }

    static const AwardStaticData& Data(AwardId id) {
        return *AwardsData::GetAwardStaticDataItem(static_cast<int32_t>(id));
    }
    static AwardsManager& Manager() { return AwardsManager::instance(); }
    // The built award of the id.
    static Award& Built(AwardId id) { return *Manager().GetAwardForId(id); }
    // A saved record for the id, in the save's map before the awards are built.
    static PersistentAwardProgress& Saved(AwardId id, Tier active, State activeState, Tier progress,
                                          State progressState) {
        auto record = std::make_shared<PersistentAwardProgress>();
        record->activeTierType = active;
        record->currentActiveAwardState = activeState;
        record->progressTierType = progress;
        record->currentProgressAwardState = progressState;
        record->hasMigratedToUseStatOffset = true;
        PlayerSave::awardsProgress()[id] = record;
        return *record;
    }
    size_t Logged(std::string_view name) const {
        size_t n = 0;
        for (const auto& e : analytics.events)
            n += e.name == name;
        return n;
    }
    // The "Tier" parameter of every "Award tier completed" event of the award.
    std::vector<std::string> TiersLogged(AwardId id) const {
        std::vector<std::string> tiers;
        const std::string name = boost::describe::enum_to_string(id, "?");
        for (const auto& e : analytics.events)
            if (e.name == "Award tier completed" && e.parameters.at("Award") == name)
                tiers.push_back(e.parameters.at("Tier"));
        return tiers;
    }

    FakeDailyWordStreak streak;
};
