/*
 * Checks the heap counter by reading it before and after a known piece of work and comparing the
 * difference, so that allocations made earlier, by the test framework for instance, don't matter.
 * Two readings are used: one for the calling thread and one summed over all threads. The calling
 * thread's difference is expected exactly where the test makes the calls itself, while the sum is
 * held only to a lower bound. Blocks pass through a helper that keeps the optimizer from removing
 * the allocation under test.
 */
#include "app/HeapCount.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory_resource>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// The compiler may drop an allocation whose block nobody reads: this one is read.
[[gnu::noinline]] void Keep(void* block) {
    // The empty assembly emits no instruction, but it takes the pointer as input and clobbers
    // memory, so the compiler must assume the block's contents are used.
    asm volatile("" : : "r"(block) : "memory");
}

// Each function must allocate exactly once on the calling thread and free the block itself; a
// second allocation inside it would break the exact comparison.
struct Case {
    const char* form;
    std::function<void()> allocateAndFree;
    // ThreadSanitizer's aligned C allocations skip its allocation hook.
    bool threadSanitizerSees = true;
};

#ifdef __SANITIZE_THREAD__
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif

// Each form counts once on the thread that asked.
TEST(HeapCount, CountsEveryFormOfAllocation) {
    // Without counting, every difference below would be meaningless, so the test stops here.
    ASSERT_TRUE(headless::HeapCounting());
    const Case cases[] = {
        {"operator new",
         [] {
             int* p = new int(1);
             Keep(p);
             delete p;
         }},
        {"operator new[]",
         [] {
             int* p = new int[8];
             Keep(p);
             delete[] p;
         }},
        {"nothrow new",
         [] {
             int* p = new (std::nothrow) int(1);
             Keep(p);
             delete p;
         }},
        {"nothrow new[]",
         [] {
             int* p = new (std::nothrow) int[8];
             Keep(p);
             delete[] p;
         }},
        {"aligned new",
         [] {
             // An alignment of 64 exceeds what plain operator new guarantees on common platforms,
             // so the new expression picks the overload taking std::align_val_t.
             struct alignas(64) Line {
                 char bytes[64];
             };
             Line* p = new Line;
             Keep(p);
             delete p;
         }},
        {"aligned new[]",
         [] {
             void* p = ::operator new[](256, std::align_val_t{128});
             Keep(p);
             ::operator delete[](p, std::align_val_t{128});
         }},
        {"aligned nothrow new",
         [] {
             void* p = ::operator new (256, std::align_val_t{128}, std::nothrow);
             Keep(p);
             ::operator delete (p, std::align_val_t{128}, std::nothrow);
         }},
        {"malloc",
         [] {
             void* p = std::malloc(40);
             Keep(p);
             std::free(p);
         }},
        {"calloc",
         [] {
             void* p = std::calloc(5, 8);
             Keep(p);
             std::free(p);
         }},
        {"realloc of nothing",
         [] {
             void* p = std::realloc(nullptr, 40);
             Keep(p);
             std::free(p);
         }},
        {"aligned_alloc",
         [] {
             void* p = std::aligned_alloc(64, 128);
             Keep(p);
             std::free(p);
         },
         false},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             // A failure here leaves only this lambda, not the whole test.
             ASSERT_EQ(posix_memalign(&p, 64, 128), 0);
             Keep(p);
             std::free(p);
         },
         false},
        {"memalign",
         [] {
             void* p = memalign(64, 128);
             Keep(p);
             std::free(p);
         },
         false},
    };
    for (const Case& c : cases) {
        if (kThreadSanitizer && !c.threadSanitizerSees) continue;
        const long long mine = headless::HeapAllocations();
        const long long all = headless::HeapAllocationsOfAllThreads();
        c.allocateAndFree();
        EXPECT_EQ(headless::HeapAllocations() - mine, 1) << c.form;
        // Another thread may allocate between the two readings, so only a minimum holds here.
        EXPECT_GE(headless::HeapAllocationsOfAllThreads() - all, 1) << c.form;
    }
}

// A growing block is a new allocation each time it grows.
TEST(HeapCount, CountsEachRealloc) {
    void* p = std::malloc(16);
    Keep(p);
    const long long before = headless::HeapAllocations();
    // Three sizes, each larger than the last, make three calls and so a count of 3; the first
    // malloc precedes the reading and is left out.
    for (std::size_t size : {4096u, 65536u, 1u << 20})
        p = std::realloc(p, size);
    Keep(p);
    EXPECT_EQ(headless::HeapAllocations() - before, 3);
    std::free(p);
}

// A pool's growth is seen: its chunks come by aligned operator new underneath.
TEST(HeapCount, SeesAPoolResourceGrow) {
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::vector<std::pmr::string> strings(&pool);
    // Read after the pool and vector exist, so only growth counts. Strings of 100 characters don't
    // fit in the string object itself and draw from the pool too.
    const long long before = headless::HeapAllocations();
    for (int i = 0; i < 1000; ++i)
        strings.emplace_back(100, 'x');
    EXPECT_GT(headless::HeapAllocations() - before, 0);
}

// What a worker thread allocates counts for it and for all threads, not for the thread
// that started it.
TEST(HeapCount, CountsAWorkerThreadApart) {
    long long workerOwn = -1;
    const long long mine = headless::HeapAllocations();
    const long long all = headless::HeapAllocationsOfAllThreads();
    std::thread worker([&workerOwn] {
        const long long before = headless::HeapAllocations();
        for (int i = 0; i < 3; ++i) {
            void* p = std::malloc(64);
            Keep(p);
            std::free(p);
        }
        workerOwn = headless::HeapAllocations() - before;
    });
    worker.join();
    // Starting the thread may itself allocate here, so this thread's share is subtracted: with 1
    // here and 3 in the worker, 4 - 1 leaves 3.
    const long long mineMade = headless::HeapAllocations() - mine;
    const long long allMade = headless::HeapAllocationsOfAllThreads() - all;
    EXPECT_EQ(workerOwn, 3);
    EXPECT_GE(allMade - mineMade, 3) << "the worker's allocations are not the starting thread's";
}

} // namespace
