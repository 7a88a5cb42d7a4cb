/*
 * Checks that a quality level must be an index into the list of names.
 */
#include "engine/rendering/QualitySettings.h"

#include "engine/loop/Debug.h"

#include <gtest/gtest.h>

namespace {

TEST(QualitySettings, ALevelOutsideTheListIsRefused) {
    engine::ScopedLogCapture log;
    engine::QualitySettings::ResetForTests();
    engine::QualitySettings::SetNames({"Good", "Demo Video Mode"});
    engine::QualitySettings::SetQualityLevel(1);
    // Two names allow levels 0 and 1, so 2 and -1 each log an error and leave the level at 1.
    engine::QualitySettings::SetQualityLevel(2);
    engine::QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    engine::QualitySettings::SetNames({"Only"});
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0) << "a new list starts on its first level";
    engine::QualitySettings::ResetForTests();
}

} // namespace
