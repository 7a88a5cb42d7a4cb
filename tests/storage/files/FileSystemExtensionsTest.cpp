/*
 * Covers the helpers that save and load bytes and objects through an IFile. SaveRawData,
 * SaveObject, SaveBsonObject and SaveJsonValue put a 28-byte header before the payload, and their
 * Load counterparts check it, whereas WriteAllBytes and ReadAllBytes handle the file's bytes as
 * they are. Most tests therefore save through one route and look at the result through the other.
 * The tests reuse a single file, so a save replaces what the one before it left.
 */
#include "storage/files/FileSystemExtensions.h"

#include "TempDir.h"
#include "storage/serialization/TessalSerializer.h"

#include <gtest/gtest.h>

#include <boost/describe.hpp>

using namespace Tessal::Common::Utility;
using Tessal::Common::Serialization::TessalSerializer;
using Tessal::Common::Serialization::TessalSerializerFormat;
using Tessal::Common::Serialization::Parsing::ValueRef;

namespace storagetest_fsext {
struct Item {
    std::string id;
    int64_t size = 0;
    bool operator==(const Item&) const = default;
};
BOOST_DESCRIBE_STRUCT(Item, (), (id, size))
} // namespace storagetest_fsext

using storagetest_fsext::Item;

namespace {

class FileSystemExtensionsTest : public ::testing::Test {
protected:
    TempDir dir;
    std::shared_ptr<SafeFileSystem> fs = SafeFileSystem::Create(dir / "cloud");
    // This is only a handle: neither the items folder nor the file exists until the first
    // successful save.
    std::shared_ptr<IFile> file = fs->File("items/item.bin");
    TessalSerializer serializer;
    // Reads by path and not through IFile, so the check does not depend on the code under test.
    std::vector<uint8_t> OnDisk() const { return TempDir::Read(dir.path() / "cloud/items/item.bin"); }
};

} // namespace

TEST_F(FileSystemExtensionsTest, RawDataRoundTripsInsideTheFrame) {
    // An empty payload is a valid one and must come back empty rather than as an error.
    FileSystemExtensions::SaveRawData(*file, std::vector<uint8_t>{});
    EXPECT_EQ(FileSystemExtensions::LoadRawData(*file), std::vector<uint8_t>{});
    // Offset 1 and count 2 of "abc" select "bc".
    FileSystemExtensions::SaveRawData(*file, BytesOf("abc"), 1, 2);
    EXPECT_EQ(FileSystemExtensions::LoadRawData(*file), BytesOf("bc"));
    auto raw = FileSystemExtensions::ReadAllBytes(*file);
    EXPECT_EQ(raw.size(), 28u + 2u); // the frame: header, then the payload
    EXPECT_EQ(std::string(raw.begin() + 28, raw.end()), "bc");
}

TEST_F(FileSystemExtensionsTest, RangeErrorsComeBeforeAnyWrite) {
    struct Case {
        int32_t offset, count;
        const char* param;
    };
    // For three bytes, 2+2 reaches 4 and the count is blamed. An offset of 4 with count 0 also
    // blames the count and not the offset, because only a negative offset is reported as such.
    for (const Case& c : {Case{2, 2, "count"}, Case{-1, 1, "offset"}, Case{0, -1, "count"}, Case{4, 0, "count"}}) {
        try {
            FileSystemExtensions::SaveRawData(*file, BytesOf("abc"), c.offset, c.count);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    // The arguments are checked before the file is opened for writing, so a refused call leaves
    // not even an empty file.
    EXPECT_FALSE(file->exists());
}

TEST_F(FileSystemExtensionsTest, RawBytesBypassTheFrame) {
    FileSystemExtensions::WriteAllBytes(*file, BytesOf("plain bytes"));
    EXPECT_EQ(OnDisk(), BytesOf("plain bytes"));
    EXPECT_EQ(FileSystemExtensions::ReadAllBytes(*file), BytesOf("plain bytes"));
    // The file does not begin with the header's signature, so a framed load rejects it at that
    // point instead of returning the text.
    try {
        FileSystemExtensions::LoadRawData(*file);
        ADD_FAILURE();
    } catch (const InvalidTamperProofDataException& e) {
        EXPECT_STREQ(e.what(), "Invalid tamper proof data signature.");
    }
    // Writing nothing leaves an empty file, which reads back as an empty array.
    FileSystemExtensions::WriteAllBytes(*file, {});
    EXPECT_EQ(FileSystemExtensions::ReadAllBytes(*file), std::vector<uint8_t>{});
}

TEST_F(FileSystemExtensionsTest, ObjectsRoundTripThroughEachSerializerInterface) {
    Item item{"abc", 42};
    FileSystemExtensions::SaveObject(*file, ValueRef::Of(item), serializer);
    EXPECT_EQ(FileSystemExtensions::LoadObject<Item>(*file, serializer), item);
    FileSystemExtensions::SaveBsonObject(*file, ValueRef::Of(item), serializer);
    EXPECT_EQ(FileSystemExtensions::LoadBsonObject<Item>(*file, serializer), item);
    FileSystemExtensions::SaveJsonValue(*file, ValueRef::Of(item), serializer);
    EXPECT_EQ(FileSystemExtensions::LoadJsonValue<Item>(*file, serializer), item);

    // The load stream cannot seek, so the configured format is read, not sniffed.
    TessalSerializer jsonSerializer;
    // Set on a separate serializer, so the fixture's own keeps its default format.
    jsonSerializer.serializerFormat = TessalSerializerFormat::Json;
    FileSystemExtensions::SaveObject(*file, ValueRef::Of(item), jsonSerializer);
    auto bytes = OnDisk();
    // Index 28 is the first payload byte, and an opening brace there proves that JSON was written.
    // The at call throws if the file is too short.
    EXPECT_EQ(bytes.at(28), '{');
    EXPECT_EQ(FileSystemExtensions::LoadObject<Item>(*file, jsonSerializer), item);
}

TEST_F(FileSystemExtensionsTest, AbsentValues) {
    // JSON has a notation for an absent value, so this save succeeds and writes the text null,
    // while the object and BSON saves below refuse it.
    FileSystemExtensions::SaveJsonValue(*file, ValueRef{}, serializer);
    auto bytes = OnDisk();
    EXPECT_EQ(std::string(bytes.begin() + 28, bytes.end()), "null");
    // The unary plus turns each captureless lambda into a plain function pointer; two lambdas have
    // different types and could not share one braced list.
    for (auto save : {+[](IFile&f, TessalSerializer&s) { FileSystemExtensions::SaveObject(f, ValueRef{}, s); },
                      +[](IFile&f, TessalSerializer&s) { FileSystemExtensions::SaveBsonObject(f, ValueRef{}, s); }}) {
        try {
            save(*file, serializer);
            ADD_FAILURE();
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "data");
        }
    }
    EXPECT_EQ(OnDisk(), bytes); // refused saves changed nothing
}

TEST_F(FileSystemExtensionsTest, AJsonPayloadsByteOrderMarkSelectsItsEncoding) {
    // The accented letter is there because it differs in each encoding, whereas plain ASCII would
    // read the same with no mark and with a UTF-8 one.
    const std::string json = R"({"id":"é","size":7})";
    std::u16string wide = u"{\"id\":\"é\",\"size\":7}";
    auto utf16 = [&](bool bigEndian) {
        std::vector<uint8_t> bytes = bigEndian ? std::vector<uint8_t>{0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE};
        for (char16_t unit : wide) {
            // U+00E9 splits into lo E9 and hi 00, written as E9 00 in little-endian and 00 E9 in
            // big-endian order.
            uint8_t lo = static_cast<uint8_t>(unit), hi = static_cast<uint8_t>(unit >> 8);
            bytes.push_back(bigEndian ? hi : lo);
            bytes.push_back(bigEndian ? lo : hi);
        }
        return bytes;
    };
    auto utf32 = [&](bool bigEndian) {
        // The little-endian mark FF FE 00 00 begins with the UTF-16 mark FF FE, so a reader has to
        // try the longer one first.
        std::vector<uint8_t> bytes =
            bigEndian ? std::vector<uint8_t>{0, 0, 0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE, 0, 0};
        for (char16_t unit : wide) {
            // Widening a UTF-16 unit to four bytes is correct only while the text has no surrogate
            // pairs, as is the case here. The upper two bytes are then zero.
            uint8_t b[4] = {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8), 0, 0};
            for (int i = 0; i < 4; ++i)
                bytes.push_back(b[bigEndian ? 3 - i : i]);
        }
        return bytes;
    };
    std::vector<uint8_t> utf8 = {0xEF, 0xBB, 0xBF};
    utf8.insert(utf8.end(), json.begin(), json.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
    };
    const Case cases[] = {
        {"no mark", std::vector<uint8_t>(json.begin(), json.end())},
        {"UTF-8 mark", utf8},
        {"UTF-16 little-endian", utf16(false)},
        {"UTF-16 big-endian", utf16(true)},
        {"UTF-32 little-endian", utf32(false)},
        {"UTF-32 big-endian", utf32(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved as raw data so that the bytes, mark included, reach the JSON loader unchanged
        // inside a valid frame.
        FileSystemExtensions::SaveRawData(*file, c.payload);
        // C3 A9 is the UTF-8 form of the accented letter, which all six payloads must decode to.
        EXPECT_EQ(FileSystemExtensions::LoadJsonValue<Item>(*file, serializer), (Item{"\xC3\xA9", 7}));
    }
}
