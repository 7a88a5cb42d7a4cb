#include "app/HeapCount.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HEAP_COUNT_BY_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define HEAP_COUNT_BY_SANITIZER_HOOK 1
#endif
#endif

namespace {
// Initial-exec: reading the counter inside malloc must not itself allocate (a
// dynamic TLS block would be made on first touch).
[[gnu::tls_model("initial-exec")]] constinit thread_local long long t_allocations = 0;
constinit std::atomic<long long> g_allocations{0};

inline void Counted() {
    ++t_allocations;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#ifdef HEAP_COUNT_BY_SANITIZER_HOOK

// The sanitizer's allocator serves malloc and every operator new; replacing them
// would take its checks away. Its hook runs for each block it hands out, whatever
// the form asked for.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*taken)(const volatile void*, std::size_t),
                                                         void (*given)(const volatile void*));

namespace {
void Taken(const volatile void*, std::size_t) {
    Counted();
}
void Given(const volatile void*) {}
const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(Taken, Given) != 0;
} // namespace

bool headless::HeapCounting() {
    return g_hooked;
}

#else

// glibc's own allocator under its exported names: the functions below count and
// hand on to it, so every block still comes from and goes back to one heap.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void __libc_free(void* block) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
}

namespace {
bool PowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// operator new's loop: on failure the new-handler may free room; without one it throws.
void* TakeOrThrow(std::size_t size, std::size_t alignment) {
    if (size == 0) size = 1;
    for (;;) {
        Counted();
        void* block = alignment ? __libc_memalign(alignment, size) : __libc_malloc(size);
        if (block) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
void* TakeOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return TakeOrThrow(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
} // namespace

extern "C" {
void* malloc(std::size_t size) noexcept {
    Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Counted();
    return __libc_calloc(count, size);
}
// A realloc to size 0 frees; any other may move the block to a new one.
void* realloc(void* block, std::size_t size) noexcept {
    if (size != 0 || !block) Counted();
    return __libc_realloc(block, size);
}
void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, bytes);
}
void free(void* block) noexcept {
    __libc_free(block);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Counted();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    if (!PowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    Counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (!PowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    Counted();
    void* block = __libc_memalign(alignment, size);
    if (!block) return ENOMEM;
    *out = block;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    Counted();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    Counted();
    return __libc_pvalloc(size);
}
}

// Not inlined: gcc would otherwise pair an inlined allocation with a sized delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return TakeOrThrow(size, 0);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return TakeOrThrow(size, 0);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TakeOrNull(size, 0);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TakeOrNull(size, 0);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    return TakeOrThrow(size, static_cast<std::size_t>(alignment));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) {
    return TakeOrThrow(size, static_cast<std::size_t>(alignment));
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TakeOrNull(size, static_cast<std::size_t>(alignment));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TakeOrNull(size, static_cast<std::size_t>(alignment));
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}

bool headless::HeapCounting() {
    return true;
}

#endif

long long headless::HeapAllocations() {
    return t_allocations;
}

long long headless::HeapAllocationsOfAllThreads() {
    return g_allocations.load(std::memory_order_relaxed);
}
