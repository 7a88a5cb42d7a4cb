#include "backend/http/Hosts.h"

namespace Tessal::Common::HTTP::Internal {

std::mutex Hosts::s_lock;
std::map<std::string, HostData> Hosts::s_hostData;

namespace {

::DateTime NowPlus(double seconds) {
    ::DateTime now = ::DateTime::UtcNow();
    try {
        return now.AddSeconds(seconds);
    } catch (const std::exception&) {
        return ::DateTime::SpecifyKind(seconds > 0 ? ::DateTime::MaxValue() : ::DateTime::MinValue(),
                                       DateTimeKind::Utc);
    }
}

} // namespace

void Hosts::BackOff(const std::string& host, double minTime, double maxTime) {
    std::lock_guard lock(s_lock);
    HostData& data = s_hostData[host];
    double duration = data.lastBackOffDuration * 2;
    if (duration < minTime) duration = minTime;
    if (duration > maxTime) duration = maxTime;
    data.lastBackOffDuration = duration;
    data.backOffUntil = NowPlus(duration);
}

void Hosts::BackOff(const std::string& host, ::DateTime until) {
    ::DateTime utc = until.ToUniversalTime();
    std::lock_guard lock(s_lock);
    HostData& data = s_hostData[host];
    data.backOffUntil = ::DateTime::SpecifyKind(utc, DateTimeKind::Utc);
    double left = (utc - ::DateTime::UtcNow()).TotalSeconds();
    data.lastBackOffDuration = left > 0 ? left : 0;
}

void Hosts::BackOff(const std::string& host, double seconds) {
    BackOff(host, NowPlus(seconds));
}

void Hosts::DontBackOff(const std::string& host) {
    std::lock_guard lock(s_lock);
    auto it = s_hostData.find(host);
    if (it == s_hostData.end()) return;
    it->second = HostData{};
}

double Hosts::GetBackOffSeconds(const std::string& host) {
    std::lock_guard lock(s_lock);
    auto it = s_hostData.find(host);
    if (it == s_hostData.end()) return 0;
    double left = (it->second.backOffUntil - ::DateTime::UtcNow()).TotalSeconds();
    return left > 0 ? left : 0;
}

} // namespace Tessal::Common::HTTP::Internal
