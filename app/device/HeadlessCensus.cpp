#include "app/device/HeadlessCensus.h"

#ifndef RUNNER_RELEASE_BUILD
#include "engine/scene/Census.h"

#include <cstdio>
#include <fstream>
#include <vector>
#endif

namespace HeadlessCensus {

#ifndef RUNNER_RELEASE_BUILD

namespace {
std::string& File() {
    static std::string file;
    return file;
}
} // namespace

void Begin(const std::string& file) {
    File() = file;
    if (!file.empty()) engine::census::Enable();
}

bool Write() {
    // No census was asked for, which counts as success.
    if (File().empty()) return true;
    const engine::census::Result result = engine::census::Take();
    std::ofstream out(File(), std::ios::trunc);
    // One entry a line, its kind first: what scripts/check_census.py reads.
    const std::pair<const char*, const std::vector<std::string>*> kinds[] = {{"created", &result.created},
                                                                             {"empty", &result.emptyReferences},
                                                                             {"set", &result.setReferences},
                                                                             {"lookup", &result.failedLookups}};
    // An entry X among the failed lookups becomes the line "lookup X".
    for (const auto& [kind, entries] : kinds)
        for (const std::string& entry : *entries)
            out << kind << ' ' << entry << '\n';
    // Closing flushes what is still buffered, so the test below also sees a late write error, such
    // as a full disk, besides a failed open.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "runner: --census %s: cannot write the file\n", File().c_str());
    return false;
}

#else

void Begin(const std::string&) {}
bool Write() {
    return true;
}

#endif

} // namespace HeadlessCensus
