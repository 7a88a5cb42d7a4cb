#pragma once
#include "foundation/random/containers/OrderedMap.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Rates the phone's graphics chip: its name, normalised, is looked up in the GPU
// score table that ships as the text resource GPU_SCORES_PATH; the longest table key
// contained in the name gives the score, and the score against the threshold gives
// Low or High. A chip no key matches is Unknown and reported to the handler. Only
// the Android player is rated; elsewhere the category is Unknown.
//
// Table format: one "key score" line each, '#' starts a comment line, blank lines
// and carriage returns are ignored; a key listed again takes the later score in its
// first place. A missing table or a line without a decimal score is logged and
// skipped: the device profile is made all the same. Main thread only.
namespace Tessal::Common::Performance {

enum class GPUCategory : int32_t { Unknown = 0, VeryLow = 1, Low = 2, Medium = 3, High = 4, Extreme = 5 };
BOOST_DESCRIBE_ENUM(GPUCategory, Unknown, VeryLow, Low, Medium, High, Extreme)

struct CategoryThresholds {
    float high = 0.0f; // the lowest score that rates High
};

// Called with the GPU's name as the engine reports it.
using UknownGPUHandler = std::function<void(const std::string& gpuName)>;

class AndroidGPUCategorizer {
public:
    static constexpr const char* GPU_SCORES_PATH = "Tessal/Performance/AndroidGPUScores";

    // Loads the table, keeps the handler and rates the chip.
    static void Initialize(CategoryThresholds thresholds, UknownGPUHandler unknownGPUHandler = {});
    // Rates again with other thresholds; nothing before Initialize.
    static void CalculateGpuCaterogy(CategoryThresholds thresholds);

    // The best-matching entry's score; 0 until an entry has matched.
    static int32_t gpuScore();
    static GPUCategory gpuCategory();
    // "<GPU name> Category: <category> Score: <score>".
    static std::string gpuInfo();
    static bool IsSupportedOnPlatform();

    // The table of a resource text, in the order its keys first appear.
    static OrderedMap<std::string, int32_t> ParseScores(std::string_view text);
    // Lower case, "(tm)" removed, then only a-z and 0-9 kept: "Adreno (TM) 530" is "adreno530".
    static std::string NormalizeGpuName(std::string_view name);

    static void ResetForTests();
};

} // namespace Tessal::Common::Performance
