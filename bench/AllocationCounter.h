#pragma once
// Counts heap allocations per thread, so a benchmark can show that a steady state
// allocates nothing on the thread it times (the save's writer thread has its own
// count). Include in exactly one benchmark source.
#include <cstdlib>
#include <new>

inline thread_local long long t_allocationCount = 0;
// g_allocations.load(): the calling thread's allocations so far.
struct ThreadAllocations {
    long long load() const { return t_allocationCount; }
};
inline constexpr ThreadAllocations g_allocations;

// Not inlined: gcc would otherwise pair the inlined malloc with a sized delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++t_allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
