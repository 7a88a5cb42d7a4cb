// The in-house JSON library against RapidJSON on an event-log-like document of
// about 1 MB: parsing the indented text into a tree, and writing the tree back
// compact and indented. After the runs the ratios (ours / RapidJSON) are printed,
// from repetitions of the two sides interleaved in this one process. Before any
// run, each side's parse and writes are checked to give the other side's answer.
#include "storage/json/JsonApi.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonList.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace VARNOK::Components::Json;

namespace {

// RapidJSON reads numbers to the nearest double only with full precision: by
// default it may be an ulp off (1234.5714285714287 reads as ...289), and a parse
// that gives another answer than ours would be no comparison.
constexpr unsigned kReadFlags = rapidjson::kParseFullPrecisionFlag;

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
        document.Parse<kReadFlags>(text.data(), text.size());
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
    document.Parse<kReadFlags>(IndentedText().data(), IndentedText().size());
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

// Each benchmark also reports its fastest repetition, so that the ratios can be
// printed from the aggregates alone.
double Fastest(const std::vector<double>& times) {
    return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

#define JSON_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest)
JSON_BENCHMARK(OursParse);
JSON_BENCHMARK(RapidJsonParse);
JSON_BENCHMARK(OursWriteCompact);
JSON_BENCHMARK(RapidJsonWriteCompact);
JSON_BENCHMARK(OursWriteIndented);
JSON_BENCHMARK(RapidJsonWriteIndented);

// Keeps the median and fastest time per iteration of each benchmark over its
// repetitions (or its one run without repetitions) to print the ratios. Processor
// time: on a shared machine it leaves out the time the process waited for a core.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                m_single[name] = run.GetAdjustedCPUTime();
            } else if (run.aggregate_name == "median") {
                m_median[name] = run.GetAdjustedCPUTime();
            } else if (run.aggregate_name == "min") {
                m_fastest[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("Document: %zu bytes of indented JSON\n", IndentedText().size());
        for (const char* step : {"Parse", "WriteCompact", "WriteIndented"}) {
            const std::string ours = std::string("Ours") + step, reference = std::string("RapidJson") + step;
            auto ratio = [&](const std::map<std::string, double>& times) {
                auto a = times.find(ours), b = times.find(reference);
                return a == times.end() || b == times.end() || b->second <= 0 ? -1.0 : a->second / b->second;
            };
            if (double median = ratio(m_median); median >= 0)
                std::printf("%-14s ours / RapidJSON = %.2f (medians), %.2f (fastest runs)\n", step, median,
                            ratio(m_fastest));
            else if (double single = ratio(m_single); single >= 0)
                std::printf("%-14s ours / RapidJSON = %.2f (one run each)\n", step, single);
        }
    }

private:
    std::map<std::string, double> m_single, m_median, m_fastest;
};

// Whether a RapidJSON value and a tree of ours hold the same document: members in
// the same order, equal numbers whatever their kinds, equal texts.
bool Same(const rapidjson::Value& theirs, const JsonValue& ours) {
    switch (theirs.GetType()) {
    case rapidjson::kNullType:
        return ours.IsNull();
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return ours.AsBool() && *ours.AsBool() == theirs.GetBool();
    case rapidjson::kNumberType:
        if (const int64_t* exact = ours.AsInt64()) return theirs.IsInt64() && theirs.GetInt64() == *exact;
        if (const int32_t* exact = ours.AsInt32()) return theirs.IsInt64() && theirs.GetInt64() == *exact;
        if (const double* real = ours.AsDouble()) return theirs.GetDouble() == *real;
        return false;
    case rapidjson::kStringType: {
        const std::string* text = ours.AsString();
        return text && std::string_view(theirs.GetString(), theirs.GetStringLength()) == *text;
    }
    case rapidjson::kArrayType: {
        const JsonList* list = ours.ListOrNull();
        if (!list || list->size() != theirs.Size()) return false;
        for (rapidjson::SizeType i = 0; i < theirs.Size(); ++i)
            if (!Same(theirs[i], (*list)[i])) return false;
        return true;
    }
    case rapidjson::kObjectType: {
        const JsonDict* dict = ours.DictOrNull();
        if (!dict || dict->size() != theirs.MemberCount()) return false;
        auto entry = dict->begin();
        for (auto member = theirs.MemberBegin(); member != theirs.MemberEnd(); ++member, ++entry)
            if (std::string_view(member->name.GetString(), member->name.GetStringLength()) != entry->first ||
                !Same(member->value, entry->second))
                return false;
        return true;
    }
    }
    return false;
}

// What each side parses and writes, read back by the other side, is the same
// document: timing a parse or a write that gives another answer would be no
// comparison.
const char* DisagreementOfTheSides() {
    const std::string& text = IndentedText();
    rapidjson::Document theirs;
    theirs.Parse<kReadFlags>(text.data(), text.size());
    if (theirs.HasParseError()) return "RapidJSON does not read the document";
    JsonValue ours = JsonApi::DeserializeDom(text);
    if (!Same(theirs, ours)) return "the two parses give different trees";
    for (bool removeWhitespace : {true, false}) {
        JsonContext context;
        context.RemoveWhitespace = removeWhitespace;
        std::optional<std::string> written = JsonApi::SerializeDom(ours, context);
        rapidjson::Document back;
        if (!written || back.Parse<kReadFlags>(written->data(), written->size()).HasParseError() || !Same(back, ours))
            return "RapidJSON reads back another document from our write";
        rapidjson::StringBuffer buffer;
        if (removeWhitespace) {
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            theirs.Accept(writer);
        } else {
            rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
            writer.SetIndent('\t', 1);
            theirs.Accept(writer);
        }
        if (!Same(theirs, JsonApi::DeserializeDom(std::string_view(buffer.GetString(), buffer.GetSize()))))
            return "we read back another document from RapidJSON's write";
    }
    return nullptr;
}

bool HasFlag(int argc, char** argv, std::string_view flag) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(flag)) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (const char* disagreement = DisagreementOfTheSides()) {
        std::fprintf(stderr, "%s\n", disagreement);
        return 1;
    }
    // Unless told otherwise the two sides run in repetitions interleaved at random,
    // so that a change of machine load falls on both alike.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=12", interleave = "--benchmark_enable_random_interleaving=true",
                minTime = "--benchmark_min_time=0.2";
    if (!HasFlag(argc, argv, "--benchmark_repetitions")) args.push_back(repetitions.data());
    if (!HasFlag(argc, argv, "--benchmark_enable_random_interleaving")) args.push_back(interleave.data());
    if (!HasFlag(argc, argv, "--benchmark_min_time")) args.push_back(minTime.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
