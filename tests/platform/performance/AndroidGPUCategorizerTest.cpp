#include "platform/performance/AndroidGPUCategorizer.h"

#include "engine/loop/Debug.h"
#include "engine/native/SystemInfo.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtility.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Tessal::Common::Performance::AndroidGPUCategorizer;
using Tessal::Common::Performance::CategoryThresholds;
using Tessal::Common::Performance::GPUCategory;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

std::vector<std::pair<std::string, int32_t>> Entries(const OrderedMap<std::string, int32_t>& table) {
    return {table.begin(), table.end()};
}

class AndroidGPUCategorizerTest : public PlatformTest {
protected:
    // Rates `gpuName` against the table with a threshold of 1000; returns the names the handler got.
    std::vector<std::string> Rate(const std::string& gpuName, float high = 1000.0f) {
        engine::SystemInfo::SetGraphicsDeviceName(gpuName);
        std::vector<std::string> reported;
        AndroidGPUCategorizer::Initialize(CategoryThresholds{high},
                                          [&reported](const std::string& name) { reported.push_back(name); });
        return reported;
    }
    engine::ScopedLogCapture log;
};

TEST_F(AndroidGPUCategorizerTest, TheTableSkipsCommentsAndBlankLinesAndReadsCarriageReturnLines) {
    const auto table = AndroidGPUCategorizer::ParseScores("# chips\r\n"
                                                          "\n"
                                                          "   \r\n"
                                                          "  # indented comment\n"
                                                          "adreno5 820\r\n"
                                                          "malig72 +1150 from the 2017 report\n"
                                                          "tegrak1 -3\n"
                                                          "adreno530 1250");
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"adreno5", 820}, {"malig72", 1150}, {"tegrak1", -3}, {"adreno530", 1250}};
    EXPECT_EQ(Entries(table), expected);
    EXPECT_EQ(log->Count(engine::LogType::Warning), 0u);
}

TEST_F(AndroidGPUCategorizerTest, AKeyListedAgainTakesTheLaterScoreInItsFirstPlace) {
    const auto table = AndroidGPUCategorizer::ParseScores("adreno5 820\nmalig72 1150\nadreno5 900\n");
    const std::vector<std::pair<std::string, int32_t>> expected = {{"adreno5", 900}, {"malig72", 1150}};
    EXPECT_EQ(Entries(table), expected);
}

TEST_F(AndroidGPUCategorizerTest, LinesWithoutADecimalScoreAreLoggedAndSkipped) {
    const char* malformed[] = {"adreno5",     " adreno5 820", "adreno5  820",       "adreno5 820x",
                               "adreno5 8.5", "adreno5 +-3",  "adreno5 99999999999"};
    for (const char* line : malformed) {
        log->Clear();
        const auto table = AndroidGPUCategorizer::ParseScores(std::string(line) + "\nmalig72 1150\n");
        EXPECT_EQ(Entries(table), (std::vector<std::pair<std::string, int32_t>>{{"malig72", 1150}})) << line;
        EXPECT_TRUE(log->Contains(engine::LogType::Warning, "line 1 of the GPU score table")) << line;
    }
}

TEST_F(AndroidGPUCategorizerTest, GpuNamesAreNormalisedToLettersAndDigits) {
    const std::pair<const char*, const char*> cases[] = {{"Adreno (TM) 530", "adreno530"},
                                                         {"Mali-G72", "malig72"},
                                                         {"PowerVR Rogue GE8320", "powervrroguege8320"},
                                                         {"NVIDIA Tegra(tm) K1", "nvidiategrak1"},
                                                         {"Intel® HD 620", "intelhd620"},
                                                         {"", ""}};
    for (const auto& [name, normalized] : cases)
        EXPECT_EQ(AndroidGPUCategorizer::NormalizeGpuName(name), normalized) << name;
}

TEST_F(AndroidGPUCategorizerTest, TheLongestContainedKeyGivesTheScoreAndTheThresholdTheCategory) {
    struct Case {
        const char* table;
        const char* gpu;
        int32_t score;
        GPUCategory category;
    };
    const Case cases[] = {
        {"adreno5 820\nadreno530 1250\n", "Adreno (TM) 530", 1250, GPUCategory::High},
        {"adreno530 1250\nadreno5 820\n", "Adreno (TM) 530", 1250, GPUCategory::High},
        {"adreno5 820\nadreno530 1250\n", "Adreno (TM) 506", 820, GPUCategory::Low},
        {"530 999\n", "Adreno (TM) 530", 999, GPUCategory::Low},
        {"abc 1000\nxyz 999\n", "XYZ ABC", 1000, GPUCategory::High},
        {"xyz 999\nabc 1000\n", "XYZ ABC", 999, GPUCategory::Low},
        {"malig72 999\n", "Mali-G72", 999, GPUCategory::Low},
        {"malig72 1000\n", "Mali-G72", 1000, GPUCategory::High},
        {"malig72 1001\n", "Mali-G72", 1001, GPUCategory::High},
    };
    for (const Case& c : cases) {
        AndroidGPUCategorizer::ResetForTests();
        WriteGpuTable(c.table);
        engine::Resources::UnloadAll();
        EXPECT_TRUE(Rate(c.gpu).empty()) << c.gpu;
        EXPECT_EQ(AndroidGPUCategorizer::gpuScore(), c.score) << c.table << " / " << c.gpu;
        EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), c.category) << c.table << " / " << c.gpu;
    }
}

TEST_F(AndroidGPUCategorizerTest, AnUnknownGpuIsReportedOnceWithItsNameAsReportedAndKeepsTheEarlierScore) {
    WriteGpuTable("adreno530 1250\n");
    Rate("Adreno (TM) 530");
    ASSERT_EQ(AndroidGPUCategorizer::gpuScore(), 1250);

    engine::SystemInfo::SetGraphicsDeviceName("PowerVR Rogue GE8100");
    std::vector<std::string> reported = Rate("PowerVR Rogue GE8100");
    EXPECT_EQ(reported, std::vector<std::string>{"PowerVR Rogue GE8100"});
    EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), GPUCategory::Unknown);
    EXPECT_EQ(AndroidGPUCategorizer::gpuScore(), 1250);
    EXPECT_EQ(AndroidGPUCategorizer::gpuInfo(), "PowerVR Rogue GE8100 Category: Unknown Score: 1250");
}

TEST_F(AndroidGPUCategorizerTest, RatingAgainWithOtherThresholdsReusesTheTable) {
    WriteGpuTable("malig72 950\n");
    Rate("Mali-G72");
    EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), GPUCategory::Low);
    AndroidGPUCategorizer::CalculateGpuCaterogy(CategoryThresholds{900.0f});
    EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), GPUCategory::High);
    EXPECT_EQ(AndroidGPUCategorizer::gpuInfo(), "Mali-G72 Category: High Score: 950");
}

TEST_F(AndroidGPUCategorizerTest, NothingIsRatedBeforeInitialize) {
    AndroidGPUCategorizer::CalculateGpuCaterogy(CategoryThresholds{0.0f});
    EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), GPUCategory::Unknown);
}

TEST_F(AndroidGPUCategorizerTest, OffTheAndroidPlayerEveryGpuIsUnknownAndNothingIsReported) {
    WriteGpuTable("adreno530 1250\n");
    struct Case {
        bool simulated;
        engine::DeviceFlavour flavour;
    };
    for (Case c : {Case{true, engine::DeviceFlavour::Android}, Case{false, engine::DeviceFlavour::IOS}}) {
        AndroidGPUCategorizer::ResetForTests();
        DeviceUtility::SetSimulatedDevice(c.simulated);
        engine::Application::SetFlavour(c.flavour);
        EXPECT_FALSE(AndroidGPUCategorizer::IsSupportedOnPlatform());
        EXPECT_TRUE(Rate("Adreno (TM) 530").empty());
        EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), GPUCategory::Unknown);
        EXPECT_EQ(AndroidGPUCategorizer::gpuScore(), 0);
    }
}

TEST_F(AndroidGPUCategorizerTest, AMissingTableIsLoggedAndRatesUnknown) {
    std::vector<std::string> reported = Rate("Adreno (TM) 530");
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "No GPU score table"));
    EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), GPUCategory::Unknown);
    EXPECT_EQ(reported, std::vector<std::string>{"Adreno (TM) 530"});
}

TEST_F(AndroidGPUCategorizerTest, TheShippedTableReadsCleanlyAndRatesKnownChips) {
    engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
    const std::optional<std::string> text = engine::Resources::LoadText(AndroidGPUCategorizer::GPU_SCORES_PATH);
    ASSERT_TRUE(text);
    const auto table = AndroidGPUCategorizer::ParseScores(*text);
    EXPECT_GE(table.size(), 20u);
    EXPECT_EQ(log->Count(engine::LogType::Warning), 0u);
    for (const auto& [key, score] : table)
        EXPECT_EQ(AndroidGPUCategorizer::NormalizeGpuName(key), key) << "a key that can never match";

    const std::pair<const char*, GPUCategory> chips[] = {{"Adreno (TM) 530", GPUCategory::High},
                                                         {"Adreno (TM) 506", GPUCategory::Low},
                                                         {"Mali-G72", GPUCategory::High},
                                                         {"Mali-T720", GPUCategory::Low}};
    for (const auto& [gpu, category] : chips) {
        Rate(gpu);
        EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), category) << gpu;
    }
}

} // namespace
