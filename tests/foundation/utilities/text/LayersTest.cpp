/*
 * Checks how a table of layer numbers is built from the project's settings, where a name's
 * position in the JSON list becomes its number. Each test points the engine's resource root at a
 * settings folder, and the table is then built on the first call for the instance and kept for the
 * whole process. Because both the root and the table are shared state, the fixture resets them
 * around every test. Logged errors are captured as well, since a missing name is reported in the
 * log and not by an exception.
 */
#include "foundation/utilities/text/Layers.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::Resources::Root();
        // The process id in the folder name keeps test processes that run at the same time from
        // overwriting each other's settings.
        root = fs::temp_directory_path() / ("kernel-layers-" + std::to_string(::getpid()));
        fs::create_directories(root / "Settings");
        // A table left by an earlier test in this process would otherwise be returned with that
        // test's numbers.
        Layers::ResetForTests();
    }
    void TearDown() override {
        // The earlier root goes back before the folder is deleted, so that the shared root does
        // not end up naming a folder that is gone.
        engine::Resources::SetRoot(previousRoot);
        Layers::ResetForTests();
        fs::remove_all(root);
    }
    void UseSettings(const std::string& json) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before anything reads it. Truncation lets a test call this twice and leave only the
        // second list.
        std::ofstream(root / "Settings" / "Layers.json", std::ios::trunc) << json;
        engine::Resources::SetRoot(root.string());
    }
    fs::path root;
    std::string previousRoot;
};

TEST_F(LayersTest, AMissingNameGivesMinusOneAndOneErrorWhileTheOthersAreFilled) {
    // Position 12 holds an empty string where Ramp is expected. The empty slot still counts, so
    // LoadScreenLayer after it keeps 13 and does not slide down to 12.
    UseSettings(R"({"layers": ["Default", "Hit", "Unremovable", "Character", "Guard", "Pickup", "Coin",
        "Background", "TutorialTrigger", "TrackEvent", "TrackEventTrigger", "SkateparkSetPiece", "", "LoadScreenLayer",
        "3DGUI", "3DCLIP", "RENDERTEXTURE", "CELEBRATION", "2DGUI", "2DOVERLAY", "2DOVERLAYCLIP", "3DOverlay"]})");
    // The capture must exist before the first Instance call, because the error is logged while the
    // table is being built.
    engine::ScopedLogCapture log;
    const Layers& layers = Layers::Instance();
    struct Case {
        const char* name;
        int32_t value;
        int32_t expected;
    };
    const Case cases[] = {
        {"Default", layers.Default, 0},
        {"Hit", layers.Hit, 1},
        {"Unremovable", layers.Unremovable, 2},
        {"Character", layers.Character, 3},
        {"Guard", layers.Guard, 4},
        {"Pickup", layers.Pickup, 5},
        {"Coin", layers.Coin, 6},
        {"Background", layers.Background, 7},
        {"TutorialTrigger", layers.TutorialTrigger, 8},
        {"TrackEvent", layers.TrackEvent, 9},
        {"TrackEventTrigger", layers.TrackEventTrigger, 10},
        {"SkateparkSetPiece", layers.SkateparkSetPiece, 11},
        {"Ramp", layers.Ramp, -1},
        {"LoadScreenLayer", layers.LoadScreenLayer, 13},
        {"3DGUI", layers._3DGUI, 14},
        {"3DCLIP", layers._3DCLIP, 15},
        {"RENDERTEXTURE", layers._RENDERTEXTURE, 16},
        {"CELEBRATION", layers.CELEBRATION, 17},
        {"2DGUI", layers._2DGUI, 18},
        {"2DOVERLAY", layers._2DOVERLAY, 19},
        {"2DOVERLAYCLIP", layers._2DOVERLAYCLIP, 20},
        {"3DOverlay", layers._3DOVERLAY, 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Could not find layer 'Ramp'."));
    // A second call must give the same object and log nothing more, hence the error count is taken
    // again below.
    EXPECT_EQ(&Layers::Instance(), &layers);
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u) << "the table is built once";
}

TEST_F(LayersTest, InitBuildsASecondTableThatReplacesTheFirst) {
    UseSettings(R"({"layers": ["Default", "Hit"]})");
    engine::ScopedLogCapture log;
    const Layers& first = Layers::Instance();
    EXPECT_EQ(first.Hit, 1);
    // The empty slot pushes Hit from 1 to 2, which makes the two tables easy to tell apart.
    UseSettings(R"({"layers": ["Default", "", "Hit"]})");
    Layers::Init();
    const Layers& second = Layers::Instance();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.Hit, 2);
    // Callers may hold a reference across Init, so the first table must outlive its replacement
    // and keep its old number.
    EXPECT_EQ(first.Hit, 1) << "a table handed out before stays readable";
}

TEST_F(LayersTest, FindLayerLogsOnlyMissingNames) {
    UseSettings(R"({"layers": ["Default", "Water"]})");
    engine::ScopedLogCapture log;
    EXPECT_EQ(Layers::FindLayer("Water"), 1);
    // Lookup is case-sensitive: Water is found at 1, while water counts as missing.
    EXPECT_EQ(Layers::FindLayer("water"), -1);
    EXPECT_EQ(Layers::FindLayer(""), -1);
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    // NameToLayer gives the same -1 without logging, so the count stays at the two errors from the
    // FindLayer calls above.
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
}

TEST_F(LayersTest, TheProjectSettingsNameEveryLayerWithADistinctNumber) {
    // The real project settings are read here instead of a written sample, so a layer renamed or
    // dropped there makes this test fail.
    engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
    engine::ScopedLogCapture log;
    const Layers& l = Layers::Instance();
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    const int32_t all[] = {l.Default,
                           l.Hit,
                           l.Unremovable,
                           l.Character,
                           l.Guard,
                           l.Pickup,
                           l.Coin,
                           l.Background,
                           l.TutorialTrigger,
                           l.TrackEvent,
                           l.TrackEventTrigger,
                           l.SkateparkSetPiece,
                           l.Ramp,
                           l.LoadScreenLayer,
                           l._3DGUI,
                           l._3DCLIP,
                           l._RENDERTEXTURE,
                           l.CELEBRATION,
                           l._2DGUI,
                           l._2DOVERLAY,
                           l._2DOVERLAYCLIP,
                           l._3DOVERLAY};
    std::set<int32_t> distinct;
    for (int32_t layer : all) {
        // A missing name would show up as -1 and fail here, even if only one were missing and the
        // numbers were still distinct.
        EXPECT_GE(layer, 0);
        EXPECT_LE(layer, 31);
        distinct.insert(layer);
    }
    // The set drops repeats, so 22 entries for the 22 listed fields means that no two share a
    // number.
    EXPECT_EQ(distinct.size(), 22u);
    EXPECT_EQ(l.Default, 0);
}

} // namespace
