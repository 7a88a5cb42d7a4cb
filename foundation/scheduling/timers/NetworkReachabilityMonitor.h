#pragma once
#include "engine/loop/Application.h"
#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

// A scene singleton that checks the device's internet reachability once per real
// second (also while the time scale is 0) and raises OnNetworkReachabilityChanged
// when it differs from the last check. A change reversed between two checks is not
// seen. Main thread.
namespace VARNOK::Components::Utilities {

class NetworkReachabilityMonitor : public SingletonBehaviour<NetworkReachabilityMonitor> {
public:
    static constexpr float TimeDelayBetweenPolling = 1; // real seconds

    Event<> OnNetworkReachabilityChanged;

    static bool IsNetworkReachable() {
        return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    }
    static engine::NetworkReachability NetworkReachability() { return engine::Application::internetReachability(); }

    void SubclassInitialize() override;
    void OnDestroy() override;

private:
    engine::Routine CheckNetworkReachability();

    engine::NetworkReachability _previousNetworkReachability = engine::NetworkReachability::NotReachable;
    engine::RoutineHandle _checkNetworkReachability;
};

} // namespace VARNOK::Components::Utilities
