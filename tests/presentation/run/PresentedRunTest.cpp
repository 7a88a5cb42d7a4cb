#include "support/RunPresentationTestSupport.h"

#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace presentationtest;

namespace {

bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

} // namespace

TEST_F(PresentedRunFixture, TheRunStartsOnTheDriversModelWithoutErrors) {
    engine::ScopedLogCapture log;
    StartPresentedRun();
    ASSERT_NE(driver->GetCharacterModel(), nullptr);
    EXPECT_EQ(RunPresentation::instance()->CharacterAnimation(), RunnerAnimation());
    EXPECT_EQ(driver->animations.RUN, std::vector<std::string>{"run"});
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_TRUE(RunnerAnimation()->IsPlaying("run"));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}
