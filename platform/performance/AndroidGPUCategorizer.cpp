/*
 * Rates the graphics chip: the score table is parsed into a shared state, the engine's chip name
 * is normalised, and the longest key found in it gives the score that a threshold turns into Low
 * or High. One function-local state holds the table, the handler and the last result, and the
 * getters report from it. Initialize must come first, since rating again does nothing until it has
 * run.
 */
#include "platform/performance/AndroidGPUCategorizer.h"

#include "engine/loop/Application.h"
#include "engine/native/SystemInfo.h"
#include "engine/resources/Resources.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "platform/deviceutility/DeviceUtility.h"

#include <boost/describe/enum_to_string.hpp>

#include <optional>
#include <vector>

namespace Tessal::Common::Performance {

using Tessal::Common::Extensions::StringExtensions;

namespace {

struct CategorizerState {
    int32_t gpuScore = 0;
    GPUCategory gpuCategory = GPUCategory::Unknown;
    UknownGPUHandler unknownGPUHandler;
    OrderedMap<std::string, int32_t> gpuScores;
    bool isInitialized = false;
};

CategorizerState& S() {
    static CategorizerState state;
    return state;
}

void LogWarning(const std::string& message) {
    SDebug::LogWarning("[AndroidGPUCategorizer] " + message);
}

// A decimal int32 with white space around it and an optional sign; none otherwise.
std::optional<int32_t> ParseScore(std::string_view text) {
    return ParseWholeNumber<int32_t>(text, {.trimmed = true, .plusSign = true});
}

// An empty table is a valid result: no key matches then, so a supported device takes the same path
// as for an unknown chip, handler included.
OrderedMap<std::string, int32_t> LoadScores() {
    std::optional<std::string> text = engine::Resources::LoadText(AndroidGPUCategorizer::GPU_SCORES_PATH);
    if (!text) {
        LogWarning(std::string("No GPU score table at ") + AndroidGPUCategorizer::GPU_SCORES_PATH +
                   "; every GPU rates Unknown");
        return {};
    }
    return AndroidGPUCategorizer::ParseScores(*text);
}

GPUCategory Categorize(CategoryThresholds thresholds) {
    CategorizerState& s = S();
    if (!AndroidGPUCategorizer::IsSupportedOnPlatform()) return GPUCategory::Unknown;
    const std::string& reported = engine::SystemInfo::graphicsDeviceName();
    const std::string name = AndroidGPUCategorizer::NormalizeGpuName(reported);
    size_t bestLength = 0;
    for (const auto& [key, score] : s.gpuScores) {
        // Keys are compared as they stand in the table, so they must already be in normalised
        // form; "Adreno530" would never match. Strictly longer wins: for the name adreno530, the
        // key adreno530 (9) beats adreno5 (7) in either order, and between matching keys of equal
        // length the first listed stays.
        if (key.size() > bestLength && name.find(key) != std::string::npos) {
            bestLength = key.size();
            s.gpuScore = score;
        }
    }
    // Zero means no match, as an empty key can't exceed the starting length. The handler gets the
    // name as reported, not normalised, and gpuScore keeps its earlier value.
    if (bestLength == 0) {
        if (s.unknownGPUHandler) s.unknownGPUHandler(reported);
        return GPUCategory::Unknown;
    }
    // The threshold itself rates High: with high at 50, a score of 49 gives Low and 50 gives High.
    return static_cast<float>(s.gpuScore) < thresholds.high ? GPUCategory::Low : GPUCategory::High;
}

} // namespace

void AndroidGPUCategorizer::Initialize(CategoryThresholds thresholds, UknownGPUHandler unknownGPUHandler) {
    CategorizerState& s = S();
    s.gpuScores = LoadScores();
    // The handler must be stored before the rating for this very call to report an unknown chip,
    // and isInitialized set before it too, or CalculateGpuCaterogy would return without rating.
    s.unknownGPUHandler = std::move(unknownGPUHandler);
    s.isInitialized = true;
    CalculateGpuCaterogy(thresholds);
}

void AndroidGPUCategorizer::CalculateGpuCaterogy(CategoryThresholds thresholds) {
    if (S().isInitialized) S().gpuCategory = Categorize(thresholds);
}

int32_t AndroidGPUCategorizer::gpuScore() {
    return S().gpuScore;
}

GPUCategory AndroidGPUCategorizer::gpuCategory() {
    return S().gpuCategory;
}

std::string AndroidGPUCategorizer::gpuInfo() {
    const char* category = boost::describe::enum_to_string(S().gpuCategory, "Unknown");
    return engine::SystemInfo::graphicsDeviceName() + " Category: " + category +
           " Score: " + std::to_string(S().gpuScore);
}

bool AndroidGPUCategorizer::IsSupportedOnPlatform() {
    // The simulated device is the desktop, not the Android player.
    return engine::Application::platform() == engine::RuntimePlatform::Android &&
           !Plugins::DeviceUtility::DeviceUtility::simulatedDevice();
}

OrderedMap<std::string, int32_t> AndroidGPUCategorizer::ParseScores(std::string_view text) {
    OrderedMap<std::string, int32_t> scores;
    size_t lineNumber = 0;
    for (std::string_view line : StringExtensions::Split(text, '\n')) {
        ++lineNumber;
        const std::string_view trimmed = StringExtensions::Trim(line, "\n \r");
        if (trimmed.empty() || trimmed.front() == '#') continue;

        std::vector<std::string_view> pieces = StringExtensions::Split(line, ' ');
        // Pieces after the second are ignored, and ParseScore trims the carriage return that a
        // Windows line ending leaves on the score.
        std::optional<int32_t> score = pieces.size() >= 2 ? ParseScore(pieces[1]) : std::nullopt;
        if (pieces[0].empty() || !score) {
            LogWarning("Skipped line " + std::to_string(lineNumber) + " of the GPU score table: \"" +
                       std::string(trimmed) + "\" is not \"key score\"");
            continue;
        }
        scores[std::string(pieces[0])] = *score;
    }
    return scores;
}

std::string AndroidGPUCategorizer::NormalizeGpuName(std::string_view name) {
    std::string lower = StringExtensions::ToLowerInvariant(name);
    // Removed before the filter below, which would drop only the brackets and turn "Adreno (TM)
    // 530" into "adrenotm530". The search resumes at the same position because the rest of the
    // text has moved up to it.
    for (size_t at = lower.find("(tm)"); at != std::string::npos; at = lower.find("(tm)", at))
        lower.erase(at, 4);
    std::string normalized;
    for (char c : lower)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) normalized += c;
    return normalized;
}

void AndroidGPUCategorizer::ResetForTests() {
    S() = CategorizerState{};
}

} // namespace Tessal::Common::Performance
