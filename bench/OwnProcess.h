#pragma once
// Benchmarks of the whole game, one game per process: the program runs itself once per
// filter, so no game's statics outlive it into the next one.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace runbench {

// Runs this program with each filter in turn, with the other arguments; false when
// one of them fails.
inline bool RunEachInItsOwnProcess(int argc, char** argv, std::initializer_list<const char*> filters) {
    bool passed = true;
    for (const char* filter : filters) {
        std::vector<std::string> texts = {argv[0], std::string("--benchmark_filter=") + filter};
        texts.insert(texts.end(), argv + 1, argv + argc);
        std::vector<char*> args;
        for (std::string& text : texts)
            args.push_back(text.data());
        args.push_back(nullptr);
        std::fflush(stdout);
        pid_t child = 0;
        int status = 0;
        if (::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the benchmarks of %s failed\n", filter);
            passed = false;
        }
    }
    return passed;
}

inline bool HasFilter(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--benchmark_filter")) return true;
    return false;
}

} // namespace runbench
