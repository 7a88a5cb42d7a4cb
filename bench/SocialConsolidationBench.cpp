// Reading a friend-consolidation reply of the social backend, 200 and 5,000
// records: the property text, the reply checksum (SHA-1 over the list and the
// salt) and the records of the set text, as the social manager reads them, against
// a peer that does the same with one hand-written pass over the text and
// OpenSSL's SHA-1. After the runs the ratios (ours / peer) are printed, from
// repetitions of the two sides interleaved in this one process. Before any run the
// two sides are checked to give the same records.
#include "RatioReporter.h"
#include "foundation/utilities/text/StringUtility.h"
#include "social/backend/SocialBackendClient.h"

#include <openssl/sha.h>

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Social::SocialBackendClient;
using Tessal::Common::Utility::StringUtility;

constexpr const char* kSalt = "bench-salt-0123456789abcdefghijklmnopqrstuvwxyz01";

std::string Hex(const unsigned char* digest, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 15];
    }
    return text;
}

std::string PeerChecksum(std::string_view data) {
    std::string salted(data);
    salted += kSalt;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest);
    return Hex(digest, sizeof digest);
}

// The reply's result text: "[friendslist](...);(...)[checksum]<hex>".
std::string Reply(int records) {
    std::string list;
    for (int i = 0; i < records; ++i) {
        if (i) list += ';';
        list += "(" + std::to_string(1000 + i) + ";;" + std::to_string(100000000 + i * 7) + ";" +
                std::to_string(i * 13 % 9000) + ";" + std::to_string(i % 400) + ";" + std::to_string(i % 97) + ";" +
                std::to_string(i % 5) + ")";
    }
    return "[friendslist]" + list + "[checksum]" + PeerChecksum(list);
}

// What the manager keeps of a reply: the fields of each record, or none when the
// checksum does not match.
std::vector<std::vector<std::string>> Ours(const std::string& reply, bool& ok) {
    const auto props = StringUtility::ParseProperties(reply);
    auto list = props.find("friendslist");
    auto checksum = props.find("checksum");
    ok = list != props.end() && checksum != props.end() &&
         SocialBackendClient::ChecksumMatches(list->second, checksum->second);
    if (!ok) return {};
    return StringUtility::ParseSets(list->second);
}

std::vector<std::vector<std::string>> Peer(const std::string& reply, bool& ok) {
    const std::string_view text = reply;
    const size_t listAt = text.find("[friendslist]");
    const size_t sumAt = text.find("[checksum]");
    ok = false;
    if (listAt == std::string_view::npos || sumAt == std::string_view::npos || sumAt < listAt) return {};
    const std::string_view list = text.substr(listAt + 13, sumAt - listAt - 13);
    const std::string_view sum = text.substr(sumAt + 10);
    const std::string expected = PeerChecksum(list);
    if (sum.size() != expected.size()) return {};
    for (size_t i = 0; i < sum.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(sum[i])) != expected[i]) return {};
    ok = true;
    std::vector<std::vector<std::string>> records;
    size_t at = 0;
    while ((at = list.find('(', at)) != std::string_view::npos) {
        const size_t end = list.find(')', at);
        if (end == std::string_view::npos) break;
        std::vector<std::string> fields;
        std::string_view inside = list.substr(at + 1, end - at - 1);
        size_t from = 0;
        while (true) {
            const size_t semi = inside.find(';', from);
            fields.emplace_back(
                inside.substr(from, semi == std::string_view::npos ? std::string_view::npos : semi - from));
            if (semi == std::string_view::npos) break;
            from = semi + 1;
        }
        records.push_back(std::move(fields));
        at = end + 1;
    }
    return records;
}

const std::string& ReplyOf(int records) {
    static const std::string small = Reply(200), large = Reply(5000);
    return records == 200 ? small : large;
}

void BM_OursConsolidation(benchmark::State& state) {
    const std::string& reply = ReplyOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool ok = false;
        auto records = Ours(reply, ok);
        benchmark::DoNotOptimize(records);
    }
}

void BM_PeerConsolidation(benchmark::State& state) {
    const std::string& reply = ReplyOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool ok = false;
        auto records = Peer(reply, ok);
        benchmark::DoNotOptimize(records);
    }
}

} // namespace

int main(int argc, char** argv) {
    SocialBackendClient::OverrideForTests(SocialBackendClient::Config{"https://bench.invalid", kSalt, {}});
    for (int records : {200, 5000}) {
        bool ours = false, peer = false;
        if (Ours(ReplyOf(records), ours) != Peer(ReplyOf(records), peer) || !ours || !peer ||
            Peer(ReplyOf(records), peer).size() != static_cast<size_t>(records)) {
            std::fprintf(stderr, "the two sides read the %d-record reply differently\n", records);
            return 1;
        }
    }
    for (int records : {200, 5000}) {
        benchmark::RegisterBenchmark("BM_OursConsolidation", BM_OursConsolidation)->Arg(records);
        benchmark::RegisterBenchmark("BM_PeerConsolidation", BM_PeerConsolidation)->Arg(records);
    }
    // Unless told otherwise the two sides run in repetitions interleaved at random,
    // so that a change of machine load falls on both alike.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=10", interleave = "--benchmark_enable_random_interleaving=true";
    auto given = [&](std::string_view flag) {
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).starts_with(flag)) return true;
        return false;
    };
    if (!given("--benchmark_repetitions")) args.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter({{"BM_OursConsolidation/200", "BM_PeerConsolidation/200"},
                            {"BM_OursConsolidation/5000", "BM_PeerConsolidation/5000"}},
                           "%.2f");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    SocialBackendClient::OverrideForTests(std::nullopt);
    return 0;
}
