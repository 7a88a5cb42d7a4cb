#pragma once
#include "foundation/components/quality/QualityManager.h"
#include "platform/records/PerformanceLevel.h"

#include <atomic>
#include <cstdint>

// The process-wide device profile, as far as the built code needs it: the device's
// performance level, which quality choices compare against. The device profile
// subsystem decides the level from the hardware; until it does, the level is set by
// whoever sets up the device (the headless app, tests).
class DeviceInfo {
public:
    using PerformanceLevel = ::PerformanceLevel;

    static DeviceInfo& Instance() {
        static DeviceInfo instance;
        return instance;
    }

    // Fixed while the game runs; readable from any thread.
    PerformanceLevel performanceLevel() const { return m_performanceLevel.load(std::memory_order_relaxed); }
    void SetPerformanceLevel(PerformanceLevel level) { m_performanceLevel.store(level, std::memory_order_relaxed); }

    // True when the device's level is at least `perfLevel`.
    static bool IsDeviceCapablePerformance(PerformanceLevel perfLevel) {
        return static_cast<int32_t>(Instance().performanceLevel()) >= static_cast<int32_t>(perfLevel);
    }

    // Gives the foundation's quality choices this profile's answer; called at start-up.
    static void InstallQualityQuery() {
        VARNOK::Common::Visuals::QualityManager::SetHighPerformanceDeviceQuery(
            [] { return IsDeviceCapablePerformance(PerformanceLevel::High); });
    }

private:
    DeviceInfo() = default;
    // A development machine counts as a capable device.
    std::atomic<PerformanceLevel> m_performanceLevel{PerformanceLevel::High};
};
