/*
 * Exercises the BSON and JSON item stores on top of one SafeFileSystem rooted in a temporary
 * folder. A record goes in through Save as a ValueRef and comes back through the typed
 * StorageExtensions helpers, while TempDir reads or damages the same files directly on disk. Load
 * reports missing and damaged items by different exceptions, where TryLoad answers false for both.
 */
#include "storage/files/BsonFileStorage.h"
#include "storage/files/JsonFileStorage.h"
#include "storage/files/StorageExtensions.h"

#include "TempDir.h"
#include "engine/loop/Debug.h"
#include "storage/serialization/TessalSerializer.h"

#include <gtest/gtest.h>

#include <boost/describe.hpp>

using namespace Tessal::Common::Utility;
using Tessal::Common::Serialization::TessalSerializer;
using Tessal::Common::Serialization::Parsing::ValueRef;

namespace storagetest_files {
struct LoginRecord {
    std::string user;
    int32_t level = 0;
    std::vector<std::string> tags;
    // Lets a loaded record be compared with the saved one as a whole, including members added
    // later.
    bool operator==(const LoginRecord&) const = default;
};
BOOST_DESCRIBE_STRUCT(LoginRecord, (), (user, level, tags))
} // namespace storagetest_files

using storagetest_files::LoginRecord;

namespace {

class FileStorageTest : public ::testing::Test {
protected:
    TempDir dir;
    std::shared_ptr<SafeFileSystem> fs = SafeFileSystem::Create(dir / "data");
    std::shared_ptr<TessalSerializer> serializer = std::make_shared<TessalSerializer>();
    // Members are initialised in declaration order, so fs and serializer have to be declared above
    // the two stores that receive them.
    BsonFileStorage bson{fs, serializer};
    JsonFileStorage json{fs, serializer};
    LoginRecord record{"ana", 7, {"a", "b"}};
};

} // namespace

TEST_F(FileStorageTest, ItemsComeAndGoByName) {
    // The casts give both elements the same type, without which the braced list could not be
    // deduced.
    for (IStorage* storage : {static_cast<IStorage*>(&bson), static_cast<IStorage*>(&json)}) {
        EXPECT_FALSE(storage->ItemExists("item"));
        storage->Save("item", ValueRef::Of(record));
        EXPECT_TRUE(storage->ItemExists("item"));
        EXPECT_EQ(StorageExtensions::Load<LoginRecord>(*storage, "item"), record);
        storage->Delete("item");
        EXPECT_FALSE(storage->ItemExists("item"));
        storage->Delete("item"); // a missing item is no error
    }
}

TEST_F(FileStorageTest, MissingOrDamagedItemsFailLoadAndTryLoad) {
    EXPECT_THROW(StorageExtensions::Load<LoginRecord>(bson, ".installationInfo"), FileNotFoundException);
    // Starts with non-default content to show that a failed TryLoad resets the target and leaves
    // no stale values in it.
    LoginRecord loaded{"stale", 1, {}};
    EXPECT_FALSE(StorageExtensions::TryLoad(bson, ".installationInfo", loaded));
    EXPECT_EQ(loaded, LoginRecord{});

    bson.Save(".installationInfo", ValueRef::Of(record));
    auto bytes = TempDir::Read(dir.path() / "data/.installationInfo");
    // Flips a single bit and keeps the length, so the damage has to be found by checking the
    // content and not by the file size.
    bytes[40] ^= 0x10;
    TempDir::Write(dir.path() / "data/.installationInfo", bytes);
    EXPECT_THROW(StorageExtensions::Load<LoginRecord>(bson, ".installationInfo"), InvalidTamperProofDataException);
    EXPECT_FALSE(StorageExtensions::TryLoad(bson, ".installationInfo", loaded));
    EXPECT_FALSE(bson.Revert(".installationInfo")); // no backups kept here
}

TEST_F(FileStorageTest, NamesMayHoldFoldersButNeverLeaveTheDirectory) {
    // The accounts folder does not exist beforehand; saving the item creates it.
    json.Save("accounts/tessalauth", ValueRef::Of(record));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "data/accounts/tessalauth"));
    // A name that climbs out of the root and an absolute path are both refused as bad arguments,
    // before a file appears outside the data folder.
    EXPECT_THROW(json.Save("../escaped", ValueRef::Of(record)), ArgumentException);
    EXPECT_THROW(json.Save("/tmp/escaped", ValueRef::Of(record)), ArgumentException);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escaped"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"data"});
}

TEST_F(FileStorageTest, JsonItemIsPlainTextAfterTheFrameHeader) {
    json.Save("tessalauth", ValueRef::Of(record));
    auto bytes = TempDir::Read(dir.path() / "data/tessalauth");
    // Skips the 28 header bytes, so text holds the payload alone.
    std::string text(bytes.begin() + 28, bytes.end());
    // The blank after the colon is part of the expected output format.
    EXPECT_NE(text.find("\"user\": \"ana\""), std::string::npos) << text;
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF"); // no byte-order mark
}

TEST_F(FileStorageTest, ConstructorsNameTheMissingArgument) {
    struct Case {
        std::function<void()> make;
        const char* param;
    };
    // The two stores share the name "directory" for the first argument but name their serializer
    // differently, so a mix-up between them is noticed.
    const Case cases[] = {
        {[&] { BsonFileStorage(nullptr, serializer); }, "directory"},
        {[&] { BsonFileStorage(fs, nullptr); }, "bsonSerializer"},
        {[&] { JsonFileStorage(nullptr, serializer); }, "directory"},
        {[&] { JsonFileStorage(fs, nullptr); }, "jsonSerializer"},
    };
    for (const auto& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.param;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}
