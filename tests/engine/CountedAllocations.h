#pragma once
// The heap allocations the calling thread has made so far, for tests that show a
// step takes nothing from the heap. The engine tests replace the global allocation
// functions to count them (tests/engine/CountedAllocations.cpp), except under
// ThreadSanitizer, whose builds count none (the count stays 0).
namespace enginetest {
long long CountedAllocations();

// Allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : m_start(CountedAllocations()) {}
    long long Made() const { return CountedAllocations() - m_start; }

private:
    long long m_start;
};
} // namespace enginetest
