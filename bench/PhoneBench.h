#pragma once
// The start of a screen benchmark program: the engine log kept off the console, a
// simulated phone (the screens read its safe area and bundle version), and the
// benchmarks run interleaved with "ours / peer" ratios to two decimals.
#include "RatioReporter.h"

#include "engine/loop/Debug.h"
#include "platform/deviceutility/DeviceUtility.h"

#include <string>
#include <utility>
#include <vector>

inline int RunOnSimulatedPhone(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
    engine::Debug::UseConsole(false);
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
    RatioReporter reporter(std::move(pairs), "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
