#include "storage/json/files/FileStringStorage.h"

#include "storage/Exceptions.h"

#include "storage/json/files/JsonTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace VARNOK::Components::Json;
namespace fs = std::filesystem;
using json_test::Bytes;
using json_test::TempFolder;

TEST(FileStringStorage, WritesAMarkAndALineFeed) {
    TempFolder folder;
    FileStringStorage storage(folder.File("text.json"));
    EXPECT_TRUE(storage.Overwrite("abc"));
    EXPECT_EQ(Bytes(folder.File("text.json")), "\xEF\xBB\xBF"
                                               "abc\n");
    EXPECT_EQ(storage.Read(), "abc\n");
    // A longer text is replaced completely by a shorter one.
    EXPECT_TRUE(storage.Overwrite("x"));
    EXPECT_EQ(storage.Read(), "x\n");
    // Without the mark the text reads the same.
    std::ofstream(folder.File("plain.json"), std::ios::binary) << "plain";
    EXPECT_EQ(FileStringStorage(folder.File("plain.json")).Read(), "plain");
}

TEST(FileStringStorage, OpeningCreatesTheFile) {
    TempFolder folder;
    FileStringStorage storage(folder.File("new.json"));
    EXPECT_FALSE(fs::exists(folder.File("new.json")));
    EXPECT_TRUE(storage.CanRead());
    EXPECT_TRUE(fs::exists(folder.File("new.json")));
    EXPECT_EQ(storage.Read(), "");
    // A folder that is not there is an error of the file system.
    FileStringStorage nowhere(folder.File("missing/dir/file.json"));
    EXPECT_THROW(nowhere.Overwrite("x"), Tessal::Common::Utility::IOException);
    EXPECT_THROW(nowhere.CanRead(), Tessal::Common::Utility::IOException);
}
