// libFuzzer target: arbitrary bytes through the BSON reader and, when they read,
// through the typed conversion (tree path and direct record reader, which must
// agree) and back through the writer.
#include <cstddef>
#include <cstdint>

#include "storage/io/BinaryReader.h"
#include "storage/io/Stream.h"
#include "storage/serialization/BsonBinaryReaderExtensions.h"
#include "storage/serialization/BsonBinaryWriterExtensions.h"
#include "storage/serialization/BsonRecordReader.h"
#include "storage/serialization/TessalSerializer.h"

namespace {

struct Inner {
    int32_t value = 0;
    std::string label;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (value, label))

struct Record {
    bool flag = false;
    int32_t number = 0;
    int64_t big = 0;
    uint64_t unsignedBig = 0;
    double real = 0;
    storage::Decimal money;
    std::string text;
    DateTime when;
    storage::Guid id;
    std::vector<uint8_t> blob;
    std::vector<int32_t> list;
    std::map<std::string, Inner> byName;
    std::optional<Inner> maybe;
    storage::Value anything;
};
BOOST_DESCRIBE_STRUCT(Record, (),
                      (flag, number, big, unsignedBig, real, money, text, when, id, blob, list, byName, maybe,
                       anything))

// The same without the free-form member, which the direct record reader leaves to the tree.
struct PlainRecord {
    bool flag = false;
    int32_t number = 0;
    int64_t big = 0;
    double real = 0;
    std::string text;
    DateTime when;
    storage::Guid id;
    std::vector<int32_t> list;
    std::map<std::string, Inner> byName;
};
BOOST_DESCRIBE_STRUCT(PlainRecord, (), (flag, number, big, real, text, when, id, list, byName))

// Where the direct record reader takes a document it must agree with the tree.
template <class T>
void CompareReaders(Tessal::Common::Serialization::TessalSerializer& serializer,
                    const std::shared_ptr<storage::ValueDict>& tree, std::span<const uint8_t> document) {
    using namespace Tessal::Common::Serialization;
    T direct;
    if (!Parsing::BsonRecordReader::TryRead(serializer, storage::TypeOf<T>(), document, &direct)) return;
    T viaTree;
    serializer.ConvertValue(storage::TypeOf<T>(), storage::Value(tree), &viaTree); // must not throw here
    std::vector<uint8_t> fromTree, fromBytes;
    Parsing::BsonBinaryWriterExtensions::EncodeBsonObject(fromTree, Parsing::ValueRef::Of(viaTree), nullptr);
    Parsing::BsonBinaryWriterExtensions::EncodeBsonObject(fromBytes, Parsing::ValueRef::Of(direct), nullptr);
    if (fromTree != fromBytes) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tessal::Common::Serialization;
    using namespace Tessal::Common::Utility;
    MemoryStream stream(std::vector<uint8_t>(data, data + size), false);
    BinaryReader reader(stream);
    std::shared_ptr<storage::ValueDict> tree;
    try {
        tree = Parsing::BsonBinaryReaderExtensions::ReadBsonObject(reader, true);
    } catch (const std::exception&) {
        return 0;
    }
    const auto used = static_cast<size_t>(stream.Position());
    TessalSerializer serializer;
    serializer.ignoreErrors = true;
    Record record;
    try {
        serializer.ConvertValue(storage::TypeOf<Record>(), storage::Value(tree), &record);
    } catch (const std::exception&) {
    }
    const std::span<const uint8_t> document(data, used);
    CompareReaders<Record>(serializer, tree, document);
    CompareReaders<PlainRecord>(serializer, tree, document);
    std::vector<uint8_t> again;
    try {
        Parsing::BsonBinaryWriterExtensions::EncodeBsonObject(again, Parsing::ValueRef::Of(*tree), nullptr);
    } catch (const std::exception&) {
        return 0;
    }
    // What we wrote from a tree we read must read again.
    Parsing::BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(again), true);
    return 0;
}
