#pragma once
// The console report of a benchmark program, closed by "ours / peer = ratio" lines
// for the pairs it is given. With repetitions the medians are compared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // `format` prints one ratio, e.g. "%.2f".
    RatioReporter(std::vector<std::pair<std::string, std::string>> pairs, std::string format)
        : m_pairs(std::move(pairs)), m_line("%s / %s = " + format + "\n") {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // A run that failed has no time to compare.
        for (const auto& run : runs)
            if (!run.error_occurred) m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [ours, theirs] : m_pairs) {
            auto a = Pick(ours), b = Pick(theirs);
            if (a == m_times.end() || b == m_times.end() || b->second <= 0) continue;
            std::printf(m_line.c_str(), ours.c_str(), theirs.c_str(), a->second / b->second);
        }
    }

private:
    std::map<std::string, double>::const_iterator Pick(const std::string& name) const {
        for (const char* suffix : {"/real_time_median", "_median", "/real_time", ""}) {
            auto found = m_times.find(name + suffix);
            if (found != m_times.end()) return found;
        }
        // A benchmark run with fixed iterations or repetitions carries them in its
        // name ("BM_X/iterations:3000/repeats:1"): its median, else its one run.
        auto single = m_times.end();
        for (auto it = m_times.lower_bound(name + "/"); it != m_times.end() && it->first.starts_with(name + "/");
             ++it) {
            if (it->first.ends_with("_median")) return it;
            if (single == m_times.end() && !IsAggregate(it->first)) single = it;
        }
        return single;
    }

    static bool IsAggregate(const std::string& name) {
        for (const char* suffix : {"_mean", "_median", "_stddev", "_cv"})
            if (name.ends_with(suffix)) return true;
        return false;
    }

    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::string m_line;
    std::map<std::string, double> m_times;
};

// Runs the registered benchmarks interleaved at random, three repetitions each
// (command-line flags after them win), into `reporter`.
inline int RunInterleaved(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=3";
    std::vector<char*> args = {argv[0], interleave.data(), repetitions.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
