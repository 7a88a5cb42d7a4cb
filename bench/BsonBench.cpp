// Encoding and decoding a save-sized record (a few hundred fields, maps and lists,
// about 50 KB of BSON) with our serializer and with libbson on the same data, in one
// run, repetitions interleaved at random; the ratios ours/libbson of the medians are
// printed at the end. Encoding starts both sides with room for the last document.
//
// The libbson side gets every advantage: its appends are chosen at compile time
// from the same Boost.Describe descriptions and decoding walks the document in
// member order, so it measures libbson's own cost. Ours goes through the run-time
// descriptors; records are read straight from the bytes, and the value tree with
// the typed conversion (what every other document goes through) is measured too.
#include <benchmark/benchmark.h>
#include <bson/bson.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "storage/serialization/BsonBinaryReaderExtensions.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

namespace {

#define TEN(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9

struct Counters {
    int32_t TEN(run), TEN(coin), TEN(jump), TEN(roll);
};
BOOST_DESCRIBE_STRUCT(Counters, (), (TEN(run), TEN(coin), TEN(jump), TEN(roll)))

struct Totals {
    int64_t TEN(total), TEN(best), TEN(last), TEN(sum);
};
BOOST_DESCRIBE_STRUCT(Totals, (), (TEN(total), TEN(best), TEN(last), TEN(sum)))

struct Flags {
    bool TEN(seen), TEN(done), TEN(shown), TEN(owned);
};
BOOST_DESCRIBE_STRUCT(Flags, (), (TEN(seen), TEN(done), TEN(shown), TEN(owned)))

struct Texts {
    std::string TEN(name), TEN(tag), TEN(code), TEN(note);
};
BOOST_DESCRIBE_STRUCT(Texts, (), (TEN(name), TEN(tag), TEN(code), TEN(note)))

struct Ratios {
    double TEN(speed), TEN(rate), TEN(share), TEN(weight);
};
BOOST_DESCRIBE_STRUCT(Ratios, (), (TEN(speed), TEN(rate), TEN(share), TEN(weight)))

struct Item {
    int32_t id = 0;
    std::string name;
    int32_t count = 0;
    bool owned = false;
    double progress = 0;
    int64_t stamp = 0;
};
BOOST_DESCRIBE_STRUCT(Item, (), (id, name, count, owned, progress, stamp))

struct SaveRecord {
    int32_t version = 0;
    std::string account;
    Counters counters;
    Totals totals;
    Flags flags;
    Texts texts;
    Ratios ratios;
    std::vector<Item> items;
    std::map<std::string, int32_t> inventory;
    std::map<std::string, Item> byName;
    std::vector<std::string> history;
    std::vector<int32_t> scores;
};
BOOST_DESCRIBE_STRUCT(SaveRecord, (),
                      (version, account, counters, totals, flags, texts, ratios, items, inventory, byName, history,
                       scores))

template <class T>
void FillScalars(T& record, int seed) {
    int i = seed;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
        auto& m = record.*D.pointer;
        using M = std::remove_cvref_t<decltype(m)>;
        ++i;
        if constexpr (std::is_same_v<M, bool>)
            m = i % 3 == 0;
        else if constexpr (std::is_same_v<M, std::string>)
            m = "text-" + std::to_string(i * 7919);
        else if constexpr (std::is_same_v<M, double>)
            m = i * 0.37;
        else
            m = static_cast<M>(i * 1009);
    });
}

SaveRecord MakeRecord() {
    SaveRecord r;
    r.version = 7;
    r.account = "player-0123456789abcdef";
    FillScalars(r.counters, 1);
    FillScalars(r.totals, 2);
    FillScalars(r.flags, 3);
    FillScalars(r.texts, 4);
    FillScalars(r.ratios, 5);
    for (int i = 0; i < 300; ++i) {
        Item item{i, "item_" + std::to_string(i), i * 3, i % 2 == 0, i / 300.0, 1700000000000 + i};
        r.items.push_back(item);
        r.inventory["goods_" + std::to_string(i)] = i;
        if (i < 60) r.byName["board_" + std::to_string(i)] = item;
        if (i < 200) r.history.push_back("event " + std::to_string(i) + " happened");
        r.scores.push_back(i * 101);
    }
    return r;
}

// ---- libbson, driven by the same descriptions at compile time ----

void Append(bson_t* doc, const char* key, const Item& item);
template <class T>
void AppendRecord(bson_t* doc, const T& record);

void Append(bson_t* doc, const char* key, int32_t v) {
    bson_append_int32(doc, key, -1, v);
}
void Append(bson_t* doc, const char* key, int64_t v) {
    bson_append_int64(doc, key, -1, v);
}
void Append(bson_t* doc, const char* key, bool v) {
    bson_append_bool(doc, key, -1, v);
}
void Append(bson_t* doc, const char* key, double v) {
    bson_append_double(doc, key, -1, v);
}
void Append(bson_t* doc, const char* key, const std::string& v) {
    bson_append_utf8(doc, key, -1, v.data(), static_cast<int>(v.size()));
}
template <class V>
void Append(bson_t* doc, const char* key, const std::vector<V>& list) {
    bson_t child;
    bson_append_array_begin(doc, key, -1, &child);
    char index[16];
    for (size_t i = 0; i < list.size(); ++i) {
        const char* k;
        bson_uint32_to_string(static_cast<uint32_t>(i), &k, index, sizeof index);
        Append(&child, k, list[i]);
    }
    bson_append_array_end(doc, &child);
}
template <class V>
void Append(bson_t* doc, const char* key, const std::map<std::string, V>& map) {
    bson_t child;
    bson_append_document_begin(doc, key, -1, &child);
    for (const auto& [k, v] : map)
        Append(&child, k.c_str(), v);
    bson_append_document_end(doc, &child);
}
template <class T>
requires boost::describe::has_describe_members<T>::value void Append(bson_t* doc, const char* key, const T& record) {
    bson_t child;
    bson_append_document_begin(doc, key, -1, &child);
    AppendRecord(&child, record);
    bson_append_document_end(doc, &child);
}
void Append(bson_t* doc, const char* key, const Item& item) {
    bson_t child;
    bson_append_document_begin(doc, key, -1, &child);
    AppendRecord(&child, item);
    bson_append_document_end(doc, &child);
}
template <class T>
void AppendRecord(bson_t* doc, const T& record) {
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto D) { Append(doc, D.name, record.*D.pointer); });
}

void Read(bson_iter_t* it, int32_t& v) {
    v = bson_iter_int32(it);
}
void Read(bson_iter_t* it, int64_t& v) {
    v = bson_iter_int64(it);
}
void Read(bson_iter_t* it, bool& v) {
    v = bson_iter_bool(it);
}
void Read(bson_iter_t* it, double& v) {
    v = bson_iter_double(it);
}
void Read(bson_iter_t* it, std::string& v) {
    uint32_t length;
    const char* text = bson_iter_utf8(it, &length);
    v.assign(text, length);
}
template <class T>
requires boost::describe::has_describe_members<T>::value void Read(bson_iter_t* it, T& record);
template <class V>
void Read(bson_iter_t* it, std::vector<V>& list) {
    bson_iter_t child;
    bson_iter_recurse(it, &child);
    list.clear();
    while (bson_iter_next(&child))
        Read(&child, list.emplace_back());
}
template <class V>
void Read(bson_iter_t* it, std::map<std::string, V>& map) {
    bson_iter_t child;
    bson_iter_recurse(it, &child);
    map.clear();
    while (bson_iter_next(&child))
        Read(&child, map[bson_iter_key(&child)]);
}
// The members of a record from `first`, an iterator before the first of them;
// `restart` sets an iterator there again.
template <class T, class Restart>
void ReadMembers(bson_iter_t first, Restart&& restart, T& record) {
    bson_iter_t child = first;
    // Members in document order; a key out of place is looked up from the start.
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
        bson_iter_t probe = child;
        if (bson_iter_next(&probe) && std::strcmp(bson_iter_key(&probe), D.name) == 0) {
            child = probe;
            Read(&child, record.*D.pointer);
        } else {
            bson_iter_t any;
            restart(&any);
            if (bson_iter_find(&any, D.name)) Read(&any, record.*D.pointer);
        }
    });
}
template <class T>
requires boost::describe::has_describe_members<T>::value void Read(bson_iter_t* it, T& record) {
    bson_iter_t child;
    bson_iter_recurse(it, &child);
    ReadMembers(
        child, [it](bson_iter_t* any) { bson_iter_recurse(it, any); }, record);
}

// Read in place from the document's bytes, as ours is: no copy of the document first.
SaveRecord LibbsonDecode(const std::vector<uint8_t>& bytes) {
    bson_t doc;
    SaveRecord record;
    if (!bson_init_static(&doc, bytes.data(), bytes.size())) return record;
    bson_iter_t first;
    if (!bson_iter_init(&first, &doc)) return record;
    ReadMembers(
        first, [&doc](bson_iter_t* any) { bson_iter_init(any, &doc); }, record);
    return record;
}

const SaveRecord& Record() {
    static const SaveRecord record = MakeRecord();
    return record;
}

std::vector<uint8_t> OurBytes() {
    Tessal::Common::Serialization::TessalSerializer serializer;
    return Tessal::Common::Utility::BsonSerializerExtensions::ToBson(serializer, Record());
}

void BM_Ours_Encode(benchmark::State& state) {
    Tessal::Common::Serialization::TessalSerializer serializer;
    size_t bytes = 0;
    for (auto _ : state) {
        auto data = Tessal::Common::Utility::BsonSerializerExtensions::ToBson(serializer, Record());
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Ours_Encode);

// Both sides start each document with room for the last one: ours keeps the last size
// per thread (a record saved again and again), libbson is given it by bson_sized_new.
void BM_Libbson_Encode(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bson_t* doc = bytes ? bson_sized_new(bytes) : bson_new();
        AppendRecord(doc, Record());
        std::vector<uint8_t> data(bson_get_data(doc), bson_get_data(doc) + doc->len);
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
        bson_destroy(doc);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Libbson_Encode);

void BM_Ours_Decode(benchmark::State& state) {
    Tessal::Common::Serialization::TessalSerializer serializer;
    auto bytes = OurBytes();
    for (auto _ : state) {
        auto record = Tessal::Common::Utility::BsonSerializerExtensions::FromBson<SaveRecord>(serializer, bytes);
        benchmark::DoNotOptimize(record.items.data());
    }
}
BENCHMARK(BM_Ours_Decode);

void BM_OursTree_Decode(benchmark::State& state) {
    Tessal::Common::Serialization::TessalSerializer serializer;
    auto bytes = OurBytes();
    for (auto _ : state) {
        SaveRecord record;
        auto tree = Tessal::Common::Serialization::Parsing::BsonBinaryReaderExtensions::ReadBsonObject(
            std::span<const uint8_t>(bytes), serializer.ignoreCase);
        serializer.ConvertValue(storage::TypeOf<SaveRecord>(), storage::Value(tree), &record);
        benchmark::DoNotOptimize(record.items.data());
    }
}
BENCHMARK(BM_OursTree_Decode);

void BM_Libbson_Decode(benchmark::State& state) {
    auto bytes = OurBytes();
    for (auto _ : state) {
        auto record = LibbsonDecode(bytes);
        benchmark::DoNotOptimize(record.items.data());
    }
}
BENCHMARK(BM_Libbson_Decode);

// Collects the times so the ratios can be printed after the usual report.
} // namespace

int main(int argc, char** argv) {
    // Both sides must agree on the data before their speed means anything.
    Tessal::Common::Serialization::TessalSerializer serializer;
    auto ours = OurBytes();
    bson_t* doc = bson_new();
    AppendRecord(doc, Record());
    std::vector<uint8_t> theirs(bson_get_data(doc), bson_get_data(doc) + doc->len);
    bson_destroy(doc);
    if (ours != theirs) {
        std::fprintf(stderr, "our BSON differs from libbson's for the same record\n");
        return 1;
    }
    SaveRecord back = LibbsonDecode(ours);
    if (back.items.size() != Record().items.size() || back.texts.note9 != Record().texts.note9) {
        std::fprintf(stderr, "libbson decoding lost data\n");
        return 1;
    }
    // Our decoding must give the record back, byte for byte once written again.
    auto decoded = Tessal::Common::Utility::BsonSerializerExtensions::FromBson<SaveRecord>(serializer, ours);
    if (Tessal::Common::Utility::BsonSerializerExtensions::ToBson(serializer, decoded) != ours) {
        std::fprintf(stderr, "our decoding lost data\n");
        return 1;
    }
    // Interleaved repetitions, so a change of load on the shared machine falls on both sides.
    std::printf("encode: both sides presized to the last document's size\n");
    RatioReporter reporter({{"BM_Ours_Encode", "BM_Libbson_Encode"},
                            {"BM_Ours_Decode", "BM_Libbson_Decode"},
                            {"BM_OursTree_Decode", "BM_Libbson_Decode"}},
                           "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
