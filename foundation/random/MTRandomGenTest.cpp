/*
 * Advances one generator, rebuilds a second from its seed and draw count, and compares their next
 * 100 values, gathering mismatches into the returned text.
 */
#include "foundation/random/MTRandomGenTest.h"

#include "foundation/random/MTRandomGen.h"

namespace VARNOK::Common::Utilities {

std::string MTRandomGenTest::TestIncrement() {
    MTRandomGen first(123554, 0);
    // 10000 draws are 16 blocks of 624 plus 16, so the rebuild must resume inside a block.
    for (int i = 0; i < 10000; ++i)
        first.NextUint();
    MTRandomGen second(first.Seed(), first.SeedIncrement());

    std::string failures;
    for (int i = 0; i < 100; ++i) {
        const uint32_t a = first.NextUint();
        const uint32_t b = second.NextUint();
        if (a != b) {
            failures += " Increment: " + std::to_string(10000 + i) + " " + std::to_string(a) + "/" + std::to_string(b) +
                        " FAIL\n";
        }
    }
    if (failures.empty()) return "MTRandomGenTest.TestIncrement: SUCCESS";
    return "MTRandomGenTest.TestIncrement: FAILED\n" + failures;
}

} // namespace VARNOK::Common::Utilities
