#pragma once
#include "foundation/utilities/time/DateTime.h"

#include <map>
#include <mutex>
#include <string>

// The per-host back-off of the whole process, in memory: after failures no request
// goes to a host until its back-off time has passed. A host is the host name of an
// address (no scheme, no port), so every port and path of it shares one record.
// Every operation holds the one lock of the table for its whole read-modify-write
// and calls nothing else under it; any thread.
namespace Tessal::Common::HTTP::Internal {

struct HostData {
    ::DateTime backOffUntil = ::DateTime::SpecifyKind(::DateTime::MinValue(), DateTimeKind::Utc);
    double lastBackOffDuration = 0; // seconds; the memory of the doubling
};

class Hosts {
public:
    // Twice the last period, at least minTime, then at most maxTime (the upper
    // bound wins when they cross).
    static void BackOff(const std::string& host, double minTime, double maxTime);
    static void BackOff(const std::string& host, ::DateTime until);
    static void BackOff(const std::string& host, double seconds);
    // Ends the back-off and forgets the doubling; a host without a record gets none.
    static void DontBackOff(const std::string& host);
    // Seconds left, or 0.
    static double GetBackOffSeconds(const std::string& host);

private:
    static std::mutex s_lock;
    static std::map<std::string, HostData> s_hostData; // guarded by s_lock
};

} // namespace Tessal::Common::HTTP::Internal
