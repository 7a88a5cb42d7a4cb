/*
 * Polls reachability in an endless coroutine that starts with the singleton's initialization and
 * is stopped in OnDestroy; the event is raised when a pass reads a value other than the one kept
 * from the pass before.
 */
#include "foundation/scheduling/timers/NetworkReachabilityMonitor.h"

#include "foundation/extensions/MiscExtensions.h"
#include "foundation/logging/SDebug.h"

namespace VARNOK::Components::Utilities {

void NetworkReachabilityMonitor::SubclassInitialize() {
    SingletonBehaviour<NetworkReachabilityMonitor>::SubclassInitialize();
    // Read before the coroutine starts, so its first pass compares with the device's state and not
    // with the NotReachable default, which would report a change on a connected device.
    _previousNetworkReachability = NetworkReachability();
    _checkNetworkReachability = StartCoroutine(CheckNetworkReachability());
}

void NetworkReachabilityMonitor::OnDestroy() {
    if (_checkNetworkReachability) {
        StopCoroutine(_checkNetworkReachability);
        _checkNetworkReachability = {};
    }
    SingletonBehaviour<NetworkReachabilityMonitor>::OnDestroy();
}

engine::Routine NetworkReachabilityMonitor::CheckNetworkReachability() {
    for (;;) {
        const engine::NetworkReachability current = NetworkReachability();
        if (current != _previousNetworkReachability) {
            SDebug::Log("CheckNetworkReachability() Ping!");
            Tessal::Common::Extensions::MiscExtensions::SafeInvoke(OnNetworkReachabilityChanged);
        }
        _previousNetworkReachability = current;
        co_yield engine::WaitForSecondsRealtime{TimeDelayBetweenPolling};
    }
}

} // namespace VARNOK::Components::Utilities
