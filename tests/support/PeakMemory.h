#pragma once
#include <cstdint>
#include <sys/resource.h>

// The most memory this process has held resident so far. Each test runs in a
// process of its own, so a test can tell whether a call made it grow.
inline int64_t PeakResidentBytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}
