#include "storage/json/files/LocalStorage.h"

#include "storage/json/files/JsonTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace VARNOK::Components::Json;
namespace fs = std::filesystem;
using json_test::Bytes;
using json_test::TempFolder;

namespace local_test {
struct Profile {
    std::string name = "nobody";
    int32_t level = 1;
};
BOOST_DESCRIBE_STRUCT(Profile, (), (name, level))
} // namespace local_test

using local_test::Profile;

TEST(LocalStorage, ReadsWritesAndClears) {
    TempFolder folder;
    auto profile = std::make_shared<Profile>();
    profile->name = "ann";
    profile->level = 4;
    LocalStorage<Profile> storage(profile, folder.File("profile.json"));

    // Nothing stored yet: loading creates the file empty and reads nothing.
    EXPECT_TRUE(storage.CanLoad());
    EXPECT_FALSE(storage.Read());
    EXPECT_EQ(storage.Object(), profile);

    EXPECT_TRUE(storage.Write());
    EXPECT_EQ(Bytes(folder.File("profile.json")), "\xEF\xBB\xBF{\n\t\"name\":\"ann\",\n\t\"level\":4\n}\n");
    LocalStorage<Profile> other(nullptr, folder.File("profile.json"));
    EXPECT_TRUE(other.Read());
    ASSERT_NE(other.Object(), nullptr);
    EXPECT_EQ(other.Object()->name, "ann");
    EXPECT_EQ(other.Object()->level, 4);

    Profile target;
    target.name = "kept";
    std::ofstream(folder.File("partial.json")) << R"({"level":9})";
    LocalStorage<Profile>(nullptr, folder.File("partial.json")).ReadAndSerializeOnto(target);
    EXPECT_EQ(target.name, "kept");
    EXPECT_EQ(target.level, 9);

    EXPECT_TRUE(storage.Clear());
    EXPECT_FALSE(fs::exists(folder.File("profile.json")));
    EXPECT_TRUE(storage.Clear());
    EXPECT_FALSE(fs::exists(folder.File("profile.json")));
}

TEST(LocalStorage, ReportsBrokenFilesAndMissingRecords) {
    TempFolder folder;
    std::ofstream(folder.File("broken.json")) << "]";
    LocalStorage<Profile> broken(nullptr, folder.File("broken.json"));
    try {
        broken.Read();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("obj.IsValid() = false. Stored file may be broken for obj=", 0), 0u);
        EXPECT_NE(std::string(e.what()).find(folder.File("broken.json")), std::string::npos);
    }
    try {
        broken.Write();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("_object is null. Do nullcheck before calling ", 0), 0u);
    }
    LocalStorage<Profile> slashes(nullptr, "a\\b\\c.json");
    EXPECT_EQ(slashes.LocalUrl(), "a/b/c.json");
}
