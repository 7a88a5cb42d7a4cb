/*
 * Covers three value holders: a multiplier that climbs a list of factors, a score that uses it,
 * and a bounded value sorted into bands. A score change is scaled by the current factor and then
 * reported to the multiplier, which gathers the gains and steps up once they reach a minimum. A
 * cool-down running on game time takes the factor back down one step at a time, so those tests
 * advance frames by a fixed step. Changes are observed through OnValueChanged.
 */
#include "foundation/components/scoring/Score.h"
#include "foundation/components/scoring/GatedValue.h"
#include "foundation/components/scoring/ScoreMultiplier.h"

#include "engine/loop/Time.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

using VARNOK::Common::Data::Gate;
using VARNOK::Common::Data::GatedValue;
using VARNOK::Common::Data::Score;
using VARNOK::Common::Data::ScoreMultiplier;

namespace {

class ScoreTest : public EngineTest {
protected:
    // Twelve of these frames make the default cool-down of 3 s. A quarter is exact in binary, so
    // the sum lands on 3 without rounding.
    static constexpr double kStep = 0.25;

    // Starts at index 0 and records factor changes in `changes`. A further call replaces
    // `connection` but keeps what was recorded, so a test that needs an empty list has to clear
    // it.
    std::shared_ptr<ScoreMultiplier> Multiplier(std::vector<float> steps = {1, 2, 4}, float minimumGain = 100) {
        auto multiplier = std::make_shared<ScoreMultiplier>(0, std::move(steps), minimumGain);
        connection = multiplier->OnValueChanged.Subscribe(
            [this](ScoreMultiplier&, const ScoreMultiplier::ValueChangedEventArgs& e) {
                changes.push_back({e.OldValue(), e.NewValue()});
            });
        return multiplier;
    }

    std::vector<std::pair<float, float>> changes; // old, new
    Connection connection;
};

} // namespace

TEST_F(ScoreTest, MultiplierStepsUpOnGatheredGainAndDecaysPerCoolDown) {
    auto multiplier = Multiplier();
    // A frame of zero length comes first, so that the full 3 s are made up of the counted frames
    // below.
    Frame(0);
    multiplier->NotifyScoreWasChanged(0, 60);
    EXPECT_EQ(multiplier->Value(), 1.0f);
    multiplier->NotifyScoreWasChanged(0, 60); // 120: one step, the 20 over is dropped
    EXPECT_EQ(multiplier->Value(), 2.0f);
    EXPECT_EQ(multiplier->ScoreDeltaSinceLastIncrease(), 0.0f);
    EXPECT_EQ(multiplier->NotifyScoreWasChanged(0, 1000), 4.0f); // at most one step per report
    EXPECT_EQ(multiplier->NotifyScoreWasChanged(0, 1000), 4.0f); // clamped at the last step

    Frames(11, kStep); // 2.75 s of game time: no decay yet
    EXPECT_EQ(multiplier->Value(), 4.0f);
    Frames(1, kStep);
    EXPECT_EQ(multiplier->Value(), 2.0f);
    Frames(12, kStep);
    EXPECT_EQ(multiplier->Value(), 1.0f);
    // At the lowest step another full cool-down changes nothing, and it raises no event either, as
    // the list of four changes shows.
    Frames(12, kStep);
    EXPECT_EQ(multiplier->Value(), 1.0f);
    EXPECT_EQ(changes, (std::vector<std::pair<float, float>>{{1, 2}, {2, 4}, {4, 2}, {2, 1}}));
}

TEST_F(ScoreTest, AStepUpRestartsTheCoolDown) {
    auto multiplier = Multiplier();
    Frame(0);
    Frames(8, kStep); // 2 s into the first cool-down
    multiplier->NotifyScoreWasChanged(0, 100);
    // That is 4 s in all, longer than one cool-down, so without the restart the factor would
    // already be back at 1. Four more frames complete the 3 s since the step up.
    Frames(8, kStep); // 2 s into the new one: still up
    EXPECT_EQ(multiplier->Value(), 2.0f);
    Frames(4, kStep);
    EXPECT_EQ(multiplier->Value(), 1.0f);
}

TEST_F(ScoreTest, NegativeReportsMustBeMadeUpFirst) {
    auto multiplier = Multiplier();
    multiplier->NotifyScoreWasChanged(0, -50);
    EXPECT_EQ(multiplier->ScoreDeltaSinceLastIncrease(), -50.0f);
    multiplier->NotifyScoreWasChanged(0, 120);
    EXPECT_EQ(multiplier->Value(), 1.0f); // 70 so far
    // -50 + 120 + 30 is exactly 100: reaching the minimum is enough, it need not be exceeded.
    multiplier->NotifyScoreWasChanged(0, 30);
    EXPECT_EQ(multiplier->Value(), 2.0f);
}

TEST_F(ScoreTest, IndexIsClampedAndEqualFactorsRaiseNothing) {
    auto multiplier = Multiplier({1, 1, 3});
    struct Case {
        int32_t set;
        int32_t index;
        size_t events;
    };
    // The last column is a running total. Going from index 0 to 1 keeps the factor 1 and raises
    // nothing; 99 is clamped to index 2, whose factor 3 raises the first event, and the return to
    // 0 raises the second.
    const Case cases[] = {{-5, 0, 0}, {1, 1, 0}, {99, 2, 1}, {2, 2, 1}, {0, 0, 2}};
    for (const Case& c : cases) {
        multiplier->SetMultiplierArrayIndex(c.set);
        EXPECT_EQ(multiplier->MultiplierArrayIndex(), c.index) << c.set;
        EXPECT_EQ(changes.size(), c.events) << c.set;
    }
    auto nan = Multiplier({std::nanf(""), std::nanf("")});
    changes.clear();
    nan->SetMultiplierArrayIndex(1);
    EXPECT_TRUE(changes.empty()); // NaN counts as the same factor

    // An empty list has no factor to start from and is refused on construction.
    EXPECT_THROW(ScoreMultiplier(0, {}, 1), std::invalid_argument);
}

TEST_F(ScoreTest, SettersIgnoreNegativeValuesAndZeroCoolDownDecaysEachFrame) {
    auto multiplier = Multiplier({1, 2, 3, 4});
    multiplier->SetCoolDownDurationMS(-1);
    EXPECT_EQ(multiplier->CoolDownDurationMS(), 3000.0f);
    multiplier->SetMinimumPositiveScoreDeltaToIncreaseMultiplier(-5);
    EXPECT_EQ(multiplier->MinimumPositiveScoreDeltaToIncreaseMultiplier(), 100.0f);
    // Zero is a valid minimum; just negative values are ignored, as the -5 above.
    multiplier->SetMinimumPositiveScoreDeltaToIncreaseMultiplier(0);
    EXPECT_EQ(multiplier->MinimumPositiveScoreDeltaToIncreaseMultiplier(), 0.0f);

    multiplier->SetMultiplierArrayIndex(3);
    multiplier->SetCoolDownDurationMS(0);
    Frame(0);
    Frames(12, kStep); // the 3 s wait in progress ends...
    EXPECT_EQ(multiplier->MultiplierArrayIndex(), 2);
    Frame(kStep); // ...then one step per frame
    EXPECT_EQ(multiplier->MultiplierArrayIndex(), 1);
    Frame(kStep);
    EXPECT_EQ(multiplier->MultiplierArrayIndex(), 0);
}

TEST_F(ScoreTest, NoDecayAtTimeScaleZeroOrWhenStopped) {
    auto multiplier = Multiplier();
    multiplier->SetMultiplierArrayIndex(2);
    Frame(0);
    engine::Time::SetTimeScale(0);
    // Ten seconds of frame time, more than three cool-downs, but at scale 0 no game time passes.
    Frames(40, kStep);
    EXPECT_EQ(multiplier->Value(), 4.0f);
    engine::Time::SetTimeScale(1);
    multiplier->StopCoolDownCoroutine();
    Frames(40, kStep);
    EXPECT_EQ(multiplier->Value(), 4.0f);
    // Restarting begins a full cool-down, so twelve frames pass before the step from 4 to 2.
    multiplier->RestartCoolDownCoroutine();
    Frames(12, kStep);
    EXPECT_EQ(multiplier->Value(), 2.0f);
}

TEST_F(ScoreTest, ScoreScalesWithTheFactorReadBeforeTheReport) {
    auto multiplier = Multiplier({1, 2, 4}, 10);
    Score score(0, multiplier);
    std::vector<float> deltas;
    Connection c = score.OnValueChanged.Subscribe(
        [&](Score&, const Score::ValueChangedEventArgs& e) { deltas.push_back(e.DeltaValue()); });
    multiplier->SetMultiplierArrayIndex(1);
    EXPECT_EQ(score.ValueChangeBy(10), 20.0f); // factor 2, though this change earns factor 4
    EXPECT_EQ(multiplier->Value(), 4.0f);
    // The factor is now 4, so a change of 1 takes the score from 20 to 24.
    EXPECT_EQ(score.ValueChangeBy(1), 24.0f);
    EXPECT_EQ(score.ValueChangeTo(5), 5.0f); // unscaled
    score.SetValue(5);                       // raised even when unchanged
    EXPECT_EQ(deltas, (std::vector<float>{20, 4, -19, 0}));

    // The order inside Reset shows in the last check: the multiplier's tally is cleared first, and
    // the drop from 5 to 0 is reported afterwards, leaving -5. The other way round it would be 0.
    score.Reset();
    EXPECT_EQ(score.Value(), 0.0f);
    EXPECT_EQ(multiplier->MultiplierArrayIndex(), 0);
    // The jump back down counts as a loss to make up.
    EXPECT_EQ(multiplier->ScoreDeltaSinceLastIncrease(), -5.0f);
}

TEST_F(ScoreTest, AScoreMadeAloneHasAConstantFactor) {
    Score score(3);
    EXPECT_EQ(score.Value(), 3.0f);
    EXPECT_EQ(score.GetScoreMultiplier().Value(), 1.0f);
    // The gain of 100 does not raise the factor, so the second call adds 100 again and not more.
    EXPECT_EQ(score.ValueChangeBy(100), 103.0f);
    EXPECT_EQ(score.ValueChangeBy(100), 203.0f);
}

TEST(GatedValue, BandsThresholdsAndClamping) {
    // Thresholds may come in either order and are stored ascending. The range is 0 to 100, so
    // percentages and values are the same numbers here.
    GatedValue gated(0, 100, 50, {70, 30});
    EXPECT_EQ(gated.GateValues(), (std::vector<float>{30, 70}));
    struct Case {
        float value;
        Gate gate;
    };
    // A threshold belongs to the band above it: 30 is already Med and 70 already High. Empty and
    // Full stand for the exact ends of the range, and -5 becomes Empty by being clamped to 0.
    const Case cases[] = {{0, Gate::Empty}, {10, Gate::Low},  {30, Gate::Med},   {69, Gate::Med},
                          {70, Gate::High}, {99, Gate::High}, {100, Gate::Full}, {-5, Gate::Empty}};
    for (const Case& c : cases) {
        gated.SetValue(c.value);
        EXPECT_EQ(gated.GetGate(), c.gate) << c.value;
    }

    std::vector<VARNOK::Common::Events::ValueChangedEventArgs> seen;
    Connection connection = gated.OnValueChanged.Subscribe(
        [&](GatedValue&, const VARNOK::Common::Events::ValueChangedEventArgs& e) { seen.push_back(e); });
    gated.SetValue(50);
    seen.clear();
    gated.SetValue(150);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(gated.Value(), 100.0f);
    // The change is measured after clamping: from 50 to 100, not to the requested 150.
    EXPECT_EQ(seen[0].DeltaValue(), 50.0f);
    // Setting the value it already has raises nothing, unlike Score, which raises an event with a
    // delta of 0.
    gated.SetValue(100);
    EXPECT_EQ(seen.size(), 1u);

    // Minimum 10 lies above maximum 5. The default of 0 is taken as given, but a later 7 goes
    // through the clamp and comes out as 10.
    GatedValue inverted(10, 5, 0, {6, 7});
    EXPECT_EQ(inverted.Value(), 0.0f); // the default is not clamped
    inverted.SetValue(7);
    EXPECT_EQ(inverted.Value(), 10.0f); // an inverted range gives the minimum
}

TEST(GatedValue, WrongThresholdCountsThrowAndKeepTheOldThresholds) {
    struct Case {
        std::vector<float> thresholds;
        std::string message;
    };
    const Case cases[] = {
        {{10, 20, 30}, "GatedValue.GatedValue() gatePercentages.Length of '3' must be '2'"},
        {{10}, "GatedValue.GatedValue() gatePercentages.Length of '1' must be '2'"},
        {{}, "GatedValue.GatedValue() gatePercentages.Length of '0' must be '2'"},
    };
    for (const Case& c : cases) {
        try {
            GatedValue(0, 100, 50, c.thresholds);
            // Reached when the constructor accepts a wrong number of thresholds; the exception
            // expected otherwise skips it.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        GatedValue gated(0, 100, 50, {30, 70});
        // The setter has to check the count before it stores anything, so a refused call leaves 30
        // and 70 in place and the value 50 still falls in Med.
        EXPECT_THROW(gated.SetGateValues(c.thresholds), std::invalid_argument);
        EXPECT_EQ(gated.GateValues(), (std::vector<float>{30, 70}));
        EXPECT_EQ(gated.GetGate(), Gate::Med); // still answers safely
    }
}
