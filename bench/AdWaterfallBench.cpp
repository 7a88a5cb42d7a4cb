// Building every waterfall of the ad system from realistic online settings, as the
// ad controller does each time it makes its cache slots: for each of the three
// slots the waterfall is read again, and with it every cache-id definition of the
// slot's type (ten video networks, seven interstitial ones, two or three tiers
// each), then the cache id of each entry and each network's list of cache ids.
// The peer parses the same texts, held in plain strings, into plain containers with
// the same splits: the difference is what the settings layer costs (the online
// settings look-ups, the shared entries, the checks of every entry). Repetitions
// are interleaved; the ratio (ours / peer) is printed at the end.
#include "AdBenchWorld.h"
#include "BenchFolder.h"
#include "EngineScope.h"
#include "RatioReporter.h"

#include "ads/core/AbstractAdProvider.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdSettingsProvider.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using Tessal::Common::Ads::AbstractAdProvider;
using Tessal::Common::Ads::AdCacheSlotInfo;
using Tessal::Common::Ads::AdProviderConfiguration;

namespace {

constexpr const char* kSecret = "ad-waterfall-bench";

// The settings a live game carries: per network a default tier and one or two
// experiment tiers, and waterfalls that name most of them.
std::vector<std::pair<std::string, std::string>> RealisticSettings() {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const std::string& id : AdSettingsProvider::videoProviderIDs())
        settings.emplace_back(id + "_video_cache_ids",
                              id + "_default:" + id + "_rewarded_pool1;" + id + "_rewarded_pool2,\r\n" + id + "_high:" +
                                  id + "_high_pool1;" + id + "_high_pool2,\r\n" + id + "_test:" + id + "_test_pool1");
    for (const std::string& id : AdSettingsProvider::interstitialProviderIDs()) {
        // InMobi keeps its interstitials per form factor.
        std::string key = id == "inmobi" ? id + "_interstitial_cache_ids_phone" : id + "_interstitial_cache_ids";
        settings.emplace_back(key, id + "_default:" + id + "_interstitial_home,\r\n" + id + "_high:" + id +
                                       "_interstitial_high");
    }
    std::string pool1, pool2, home;
    int priority = 1;
    for (const std::string& id : AdSettingsProvider::videoProviderIDs()) {
        pool1 += (pool1.empty() ? "" : ",") + id + "_high:" + std::to_string(priority) + "_70," + id +
                 "_default:" + std::to_string(priority) + "_30";
        pool2 += (pool2.empty() ? "" : ",") + id + "_default:" + std::to_string(priority) + "_100";
        ++priority;
    }
    priority = 1;
    for (const std::string& id : AdSettingsProvider::interstitialProviderIDs())
        home += (home.empty() ? "" : ",") + id + "_default:" + std::to_string(priority++) + "_100";
    settings.emplace_back("pool1_videos_list", pool1);
    settings.emplace_back("pool2_videos_list", pool2);
    settings.emplace_back("home_interstitials_list", home);
    settings.emplace_back("default_video_list", pool2);
    settings.emplace_back("default_interstitial_list", home);
    return settings;
}

// A network that serves both types, as every real one does on a phone.
class BenchProvider final : public AbstractAdProvider {
public:
    explicit BenchProvider(std::string id) : _id(std::move(id)) {}
    std::string id() const override { return _id; }
    std::string debugId() const override { return _id.substr(0, 2); }
    bool supportsMulticaching() const override { return false; }

protected:
    void CheckPlatformSupport(const AdProviderConfiguration&) override {
        _supportedAdTypes[AdType::Interstitial] = true;
        _supportedAdTypes[AdType::Video] = true;
    }

private:
    std::string _id;
};

struct AdFixture {
    EngineScope engine;
    BenchFolder folder{"ad-waterfall-bench"};
    engine::ScopedLogCapture quiet;
    std::shared_ptr<AdSettingsProvider> settings = std::make_shared<AdSettingsProvider>();
    std::vector<std::pair<std::string, std::string>> texts = RealisticSettings();

    AdFixture() {
        engine::Screen::SetDpi(440);
        adbench::Open(folder.path, texts, kSecret);
        for (const std::string& id : AdSettingsProvider::videoProviderIDs())
            AbstractAdProvider::RegisterProviderClass([id] { return std::make_unique<BenchProvider>(id); });
        AbstractAdProvider::MapAdProviders(settings);
    }
    ~AdFixture() { adbench::Close(); }
};

// Ours: what the controller asks of the settings when it makes its three slots.
size_t BuildAllWaterfalls(AdSettingsProvider& settings) {
    size_t ids = 0;
    for (const AdCacheSlotInfo* slot : AdCacheSlots::adCacheSlots()) {
        if (!settings.GetAvailabilityForCacheSlot(slot->id)) continue;
        const std::string waterfall = settings.GetWaterfallID(slot->id);
        std::vector<std::string> providers;
        for (const auto& entry : settings.GetPriorityList(waterfall, slot->adType, slot)) {
            ids += !settings.GetCacheID(entry->providerTier, slot).empty();
            if (std::find(providers.begin(), providers.end(), entry->providerID) == providers.end())
                providers.push_back(entry->providerID);
        }
        for (const std::string& provider : providers)
            for (const auto& [listed, list] : settings.GetAllCacheIDsForProvider(provider, slot->adType))
                ids += list.size();
    }
    return ids;
}

// The peer: the same texts split the same way into plain containers.
struct PlainEntry {
    std::string tier;
    int priority = 0;
    int weight = 0;
};

std::vector<std::string_view> SplitView(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

size_t PlainParseAllWaterfalls(const std::unordered_map<std::string, std::string>& texts) {
    size_t ids = 0;
    for (const AdCacheSlotInfo* slot : AdCacheSlots::adCacheSlots()) {
        if (slot == AdCacheSlots::UNDETERMINED_SLOT()) continue;
        const bool video = slot->adType == AdType::Video;
        const size_t position = slot == AdCacheSlots::POOL2_VIDEOS() ? 1 : 0;
        // Tier to its ids by position.
        std::unordered_map<std::string, std::vector<std::string>> definitions;
        const auto& providerIds =
            video ? AdSettingsProvider::videoProviderIDs() : AdSettingsProvider::interstitialProviderIDs();
        for (const std::string& id : providerIds) {
            std::string key = id + (video ? "_video_cache_ids" : "_interstitial_cache_ids");
            auto text = texts.find(key);
            if (text == texts.end()) text = texts.find(key + "_phone");
            if (text == texts.end()) continue;
            const std::string flat = WithoutLineBreaks(text->second);
            for (std::string_view line : SplitView(flat, ',')) {
                std::vector<std::string_view> parts = SplitView(line, ':');
                if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) continue;
                std::vector<std::string>& slotIds = definitions[std::string(parts[0])];
                slotIds.clear();
                for (std::string_view cacheId : SplitView(parts[1], ';'))
                    slotIds.emplace_back(cacheId);
            }
        }
        const std::string flat = WithoutLineBreaks(texts.at(slot->id + "_list"));
        std::vector<PlainEntry> entries;
        for (std::string_view piece : SplitView(flat, ',')) {
            std::vector<std::string_view> parts = SplitView(piece, ':');
            if (parts.size() < 2) continue;
            auto defined = definitions.find(std::string(parts[0]));
            if (defined == definitions.end() || defined->second.size() <= position) continue;
            std::vector<std::string_view> numbers = SplitView(parts[1], '_');
            if (numbers.size() < 2) continue;
            PlainEntry entry{std::string(parts[0])};
            std::from_chars(numbers[0].data(), numbers[0].data() + numbers[0].size(), entry.priority);
            std::from_chars(numbers[1].data(), numbers[1].data() + numbers[1].size(), entry.weight);
            ids += !defined->second[position].empty();
            entries.push_back(std::move(entry));
        }
        std::vector<std::string> providers;
        for (const PlainEntry& entry : entries) {
            std::string provider = entry.tier.substr(0, entry.tier.find('_'));
            if (std::find(providers.begin(), providers.end(), provider) == providers.end())
                providers.push_back(provider);
        }
        for (const std::string& provider : providers)
            for (const auto& [tier, slotIds] : definitions)
                if (tier.starts_with(provider)) ids += slotIds.size();
    }
    return ids;
}

void BM_AdSettingsBuildAllWaterfalls(benchmark::State& state) {
    AdFixture fixture;
    size_t ids = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ids = BuildAllWaterfalls(*fixture.settings));
    std::unordered_map<std::string, std::string> texts(fixture.texts.begin(), fixture.texts.end());
    if (ids == 0 || ids != PlainParseAllWaterfalls(texts)) state.SkipWithError("the two builds disagree");
    state.counters["cache_ids"] = static_cast<double>(ids);
}
BENCHMARK(BM_AdSettingsBuildAllWaterfalls)->Unit(benchmark::kMicrosecond);

void BM_PlainParseAllWaterfalls(benchmark::State& state) {
    AdFixture fixture;
    std::unordered_map<std::string, std::string> texts(fixture.texts.begin(), fixture.texts.end());
    size_t ids = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ids = PlainParseAllWaterfalls(texts));
    state.counters["cache_ids"] = static_cast<double>(ids);
}
BENCHMARK(BM_PlainParseAllWaterfalls)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_AdSettingsBuildAllWaterfalls", "BM_PlainParseAllWaterfalls"}}, "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
