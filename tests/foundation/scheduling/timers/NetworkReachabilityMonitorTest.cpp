/*
 * Checks that a polling component notices a change of internet reachability, raises its event once
 * and stops polling when destroyed. The tests set the engine's reachability by hand and step
 * frames of 0.25 s, so four frames make one second of real time. The monitor compares states at
 * its checks, not in between.
 */
#include "foundation/scheduling/timers/NetworkReachabilityMonitor.h"

#include "engine/loop/Debug.h"
#include "support/EngineTest.h"

namespace {

using engine::NetworkReachability;
using VARNOK::Components::Utilities::NetworkReachabilityMonitor;

class NetworkReachabilityMonitorTest : public EngineTest {};

TEST_F(NetworkReachabilityMonitorTest, AChangeIsReportedOnceWithinASecondOfRealTime) {
    // Set before the first Instance call, so the monitor starts from this state and does not count
    // it as a change.
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    NetworkReachabilityMonitor* monitor = NetworkReachabilityMonitor::Instance();
    ASSERT_NE(monitor, nullptr);
    int changes = 0;
    Connection c = monitor->OnNetworkReachabilityChanged.Subscribe([&] { ++changes; });
    engine::Time::SetTimeScale(0); // the polling counts real time
    Frames(8, 0.25);
    EXPECT_EQ(changes, 0);

    engine::ScopedLogCapture log;
    engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    // Four frames add up to 1 s, the longest the monitor may take to report.
    Frames(4, 0.25);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(NetworkReachabilityMonitor::IsNetworkReachable());
    EXPECT_EQ(NetworkReachabilityMonitor::NetworkReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(log->Contains("CheckNetworkReachability() Ping!"));
    Frames(8, 0.25);
    EXPECT_EQ(changes, 1) << "reported once";

    // Changed and changed back between two checks: not seen.
    Frames(4, 0.25);
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // The carrier state lasts a single frame of 0.25 s, shorter than the polling period, so it can
    // fall between two checks.
    Frame(0.25);
    engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    Frames(8, 0.25);
    EXPECT_EQ(changes, 1);
}

TEST_F(NetworkReachabilityMonitorTest, PollingStopsWithTheComponent) {
    NetworkReachabilityMonitor* monitor = NetworkReachabilityMonitor::Instance();
    ASSERT_NE(monitor, nullptr);
    // The count is compared with itself after the destroy, so other running routines do not
    // disturb the test.
    const size_t routines = engine::Routines::Count();
    EXPECT_GE(routines, 1u);
    engine::DestroyImmediate(monitor->gameObject());
    EXPECT_EQ(engine::Routines::Count(), routines - 1);
    engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    Frames(8, 0.25); // nothing left to poll or to raise
}

} // namespace
