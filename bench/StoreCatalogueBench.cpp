#include "store/native/NativeStoreMessages.h"
#include "store/records/InAppData.h"

#include "RatioReporter.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The store's start-up work: building the catalogue (63 static products, then one
// per limited character and board) and reading the store's answer for every id.
// Each runs next to a peer in the same run: the catalogue next to filling a plain
// hash map with the same records, the ";" product list next to RapidJSON reading
// the same records as JSON, the structured form an escaping native side would send.
using InAppPurchase::ProductRequestResultInfo;
using InAppPurchase::Internal::NativeStoreMessages;

namespace {

const std::vector<std::string>& AllIds() {
    static const std::vector<std::string> ids = InAppData::GetAllProductIds();
    return ids;
}

std::string Price(size_t i) {
    return "$" + std::to_string(i % 50) + ".99";
}

const std::string& SeparatedAnswer() {
    static const std::string text = [] {
        std::string t = std::to_string(AllIds().size());
        for (size_t i = 0; i < AllIds().size(); ++i)
            t += ";" + AllIds()[i] + ";" + Price(i) + ";Title " + std::to_string(i) + ";Description of the product";
        return t;
    }();
    return text;
}

const std::string& JsonAnswer() {
    static const std::string text = [] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartArray();
        for (size_t i = 0; i < AllIds().size(); ++i) {
            writer.StartObject();
            writer.Key("productId");
            writer.String(AllIds()[i].c_str());
            writer.Key("localizedPrice");
            writer.String(Price(i).c_str());
            writer.Key("title");
            writer.String(("Title " + std::to_string(i)).c_str());
            writer.Key("description");
            writer.String("Description of the product");
            writer.EndObject();
        }
        writer.EndArray();
        return std::string(buffer.GetString(), buffer.GetSize());
    }();
    return text;
}

void BM_CatalogueBuild(benchmark::State& state) {
    const InAppData::Sources sources{Characters::characterData(), Characters::characterOrder(),
                                     Info::Boards::boardData(), Info::Boards::boardOrder(),
                                     InAppData::IapPlatform::Android};
    for (auto _ : state) {
        InAppData::ProductMap map = InAppData::Build(sources);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(AllIds().size()));
}
BENCHMARK(BM_CatalogueBuild);

// The floor: the same number of shared records under the same ids, nothing decided.
void BM_PeerHashMapOfRecords(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<std::string, std::shared_ptr<InAppItemModel>> map;
        map.reserve(AllIds().size());
        for (const std::string& id : AllIds()) {
            auto product = std::make_shared<InAppItemModel>();
            product->itemId = id;
            map.emplace(id, std::move(product));
        }
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(AllIds().size()));
}
BENCHMARK(BM_PeerHashMapOfRecords);

void BM_ProductListParse(benchmark::State& state) {
    for (auto _ : state) {
        NativeStoreMessages::ProductList list = NativeStoreMessages::ParseProductList(SeparatedAnswer());
        if (!list.error.empty()) state.SkipWithError(list.error.c_str());
        benchmark::DoNotOptimize(list.records.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(AllIds().size()));
}
BENCHMARK(BM_ProductListParse);

void BM_PeerRapidJsonProductList(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(JsonAnswer().data(), JsonAnswer().size());
        std::vector<ProductRequestResultInfo> records;
        records.reserve(document.Size());
        for (const auto& item : document.GetArray()) {
            ProductRequestResultInfo record;
            record.Init(item["productId"].GetString(), item["localizedPrice"].GetString(), item["title"].GetString(),
                        item["description"].GetString());
            records.push_back(std::move(record));
        }
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(AllIds().size()));
}
BENCHMARK(BM_PeerRapidJsonProductList);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter(
        {{"BM_CatalogueBuild", "BM_PeerHashMapOfRecords"}, {"BM_ProductListParse", "BM_PeerRapidJsonProductList"}},
        "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
