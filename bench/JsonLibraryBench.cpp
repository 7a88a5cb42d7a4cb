// The in-house JSON library against RapidJSON on an event-log-like document of
// about 1 MB: parsing the indented text into a tree, and writing the tree back
// compact and indented. After the runs the ratios (ours / RapidJSON) are printed.
#include "storage/json/JsonApi.h"
#include "storage/json/JsonDict.h"
#include "storage/json/JsonList.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace VARNOK::Components::Json;

namespace {

// Sessions of logged events, as the remote event log keeps them: names, times,
// and small parameter objects with counts, flags, ratios and texts.
JsonDictPtr BuildEventLog(size_t targetBytes) {
    static const char* kNames[] = {"run_start", "run_end", "coin_pickup", "powerup", "mission_done", "store_open"};
    static const char* kCharacters[] = {"runner", "skater", "guard \"dog\"", "caf\xC3\xA9", "line\nbreak"};
    auto root = std::make_shared<JsonDict>();
    root->Set("version", 3);
    root->Set("device", "headless-test-device");
    auto sessions = root->GetOrCreateList("sessions");
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    size_t approx = 0;
    for (int s = 0; approx < targetBytes; ++s) {
        auto session = std::make_shared<JsonDict>();
        session->Set("id", "session-" + std::to_string(s));
        session->Set("start", "2021-06-0" + std::to_string(1 + s % 9) + "T10:20:30.1234567Z");
        auto events = session->GetOrCreateList("events");
        for (int e = 0; e < 50; ++e) {
            auto event = std::make_shared<JsonDict>();
            event->Set("name", kNames[next() % 6]);
            event->Set("time", static_cast<int64_t>(1600000000000LL + next() % 1000000));
            auto params = event->GetOrCreateDict("params");
            params->Set("score", static_cast<int64_t>(next() % 1000000));
            params->Set("coins", static_cast<int32_t>(next() % 5000));
            params->Set("ratio", (next() % 10000) / 7.0);
            params->Set("tutorial", next() % 2 == 0);
            params->Set("character", kCharacters[next() % 5]);
            params->Set("note", JsonValue());
            events->push_back(event);
            approx += 200;
        }
        sessions->push_back(session);
    }
    return root;
}

const std::string& IndentedText() {
    static const std::string text = *JsonApi::SerializeDom(JsonValue(BuildEventLog(1 << 20)));
    return text;
}

void OursParse(benchmark::State& state) {
    const std::string& text = IndentedText();
    for (auto _ : state) {
        JsonValue tree = JsonApi::DeserializeDom(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void RapidJsonParse(benchmark::State& state) {
    const std::string& text = IndentedText();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void OursWrite(benchmark::State& state, bool removeWhitespace) {
    JsonValue tree = JsonApi::DeserializeDom(IndentedText());
    JsonContext context;
    context.RemoveWhitespace = removeWhitespace;
    size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = JsonApi::SerializeDom(tree, context);
        bytes += text->size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void RapidJsonWrite(benchmark::State& state, bool removeWhitespace) {
    rapidjson::Document document;
    document.Parse(IndentedText().data(), IndentedText().size());
    size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        if (removeWhitespace) {
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            document.Accept(writer);
        } else {
            rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
            writer.SetIndent('\t', 1);
            document.Accept(writer);
        }
        bytes += buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void OursWriteCompact(benchmark::State& state) {
    OursWrite(state, true);
}
void OursWriteIndented(benchmark::State& state) {
    OursWrite(state, false);
}
void RapidJsonWriteCompact(benchmark::State& state) {
    RapidJsonWrite(state, true);
}
void RapidJsonWriteIndented(benchmark::State& state) {
    RapidJsonWrite(state, false);
}

BENCHMARK(OursParse)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(OursWriteCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonWriteCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(OursWriteIndented)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonWriteIndented)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration) m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("Document: %zu bytes of indented JSON\n", IndentedText().size());
        for (const char* step : {"Parse", "WriteCompact", "WriteIndented"}) {
            auto ours = m_times.find(std::string("Ours") + step);
            auto reference = m_times.find(std::string("RapidJson") + step);
            if (ours == m_times.end() || reference == m_times.end() || reference->second <= 0) continue;
            std::printf("%-14s ours / RapidJSON = %.2f\n", step, ours->second / reference->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
