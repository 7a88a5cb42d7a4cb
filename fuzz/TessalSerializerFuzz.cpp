// libFuzzer target: bytes of unknown format into TessalSerializer.ReadObject, which
// sniffs BSON from JSON on a seekable stream. The readers must agree: a stream that
// cannot seek, read as the sniffed format, gives the same record as the seekable
// one, and JSON reads alike through the buffered and the unbuffered text reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Debug.h"
#include "foundation/utilities/time/DateTime.h"
#include "fuzz/ForwardOnlyStream.h"
#include "storage/Guid.h"
#include "storage/io/Stream.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

namespace fuzzserializer {

struct Item {
    int32_t count = 0;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Item, (), (count, name))

struct Record {
    bool flag = false;
    int32_t number = 0;
    int64_t big = 0;
    double real = 0;
    std::string text;
    DateTime when;
    storage::Guid id;
    std::vector<uint8_t> blob;
    std::vector<int32_t> list;
    std::vector<Item> items;
    std::map<std::string, Item> byName;
    std::optional<Item> maybe;
};
BOOST_DESCRIBE_STRUCT(Record, (), (flag, number, big, real, text, when, id, blob, list, items, byName, maybe))

} // namespace fuzzserializer

namespace {

using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Utility;
using fuzzserializer::Record;

// The record as BSON, or nothing when reading failed.
std::optional<std::vector<uint8_t>> ReadAs(TessalSerializer& serializer, Stream& stream, bool allowBuffering) {
    Record record;
    try {
        serializer.ReadObject(storage::TypeOf<Record>(), stream, allowBuffering, &record);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    TessalSerializer writer;
    try {
        return BsonSerializerExtensions::ToBson(writer, record);
    } catch (const ArgumentException&) {
        // A key BSON cannot hold (one with U+0000): the record as JSON text instead.
        std::string text = "json:" + JsonSerializerExtensions::ToJson(writer, record);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    auto seekable = [&] { return MemoryStream(std::vector<uint8_t>(bytes.begin(), bytes.end()), false); };
    TessalSerializer serializer;
    serializer.ignoreErrors = (size % 2) == 1;

    MemoryStream sniffed = seekable();
    const bool bson = TessalSerializer::CouldBeBson(sniffed);
    MemoryStream first = seekable();
    const auto fromSeekable = ReadAs(serializer, first, false);

    serializer.serializerFormat = bson ? TessalSerializerFormat::Bson : TessalSerializerFormat::Json;
    fuzzsupport::ForwardOnlyStream forward(bytes, 1 + size % 5);
    if (ReadAs(serializer, forward, false) != fromSeekable) __builtin_trap();
    // The buffered text reader takes a leading byte-order mark (UTF-8, UTF-16 or
    // UTF-32) to choose its encoding; the unbuffered one reads UTF-8 and hands the
    // mark to the parser, as a decoder does, so such text is not compared.
    auto startsWith = [&](std::string_view mark) {
        return size >= mark.size() && std::equal(mark.begin(), mark.end(), data,
                                                 [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
    };
    using namespace std::string_view_literals;
    const bool byteOrderMark = startsWith("\xEF\xBB\xBF"sv) || startsWith("\xFE\xFF"sv) || startsWith("\xFF\xFE"sv) ||
                               startsWith("\0\0\xFE\xFF"sv);
    if (!bson && !byteOrderMark) {
        MemoryStream buffered = seekable();
        if (ReadAs(serializer, buffered, true) != fromSeekable) __builtin_trap();
    }
    return 0;
}
