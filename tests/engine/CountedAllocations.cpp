#include "CountedAllocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long long t_allocations = 0;
} // namespace

// ThreadSanitizer keeps its own allocation functions: with these in their place it
// takes a block handed between the loopback servers' threads inside their (not
// instrumented) library for a race. Its builds count nothing.
#ifndef __SANITIZE_THREAD__

// Not inlined: gcc would otherwise pair an inlined malloc with a sized delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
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

#endif

long long enginetest::CountedAllocations() {
    return t_allocations;
}
