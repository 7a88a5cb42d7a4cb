/*
 * Tests the process-wide preferences store together with the files it leaves on disk: prefs.json,
 * its backup, and the temporary files used while saving. The usual path is to set values, save,
 * and call Reload, which drops what is in memory and stands for a restart; the files are also
 * read, damaged or replaced directly to check recovery. Since the store is static, the fixture
 * gives it a fresh folder before each test and detaches it afterwards. Other tests count heap
 * allocations and device flushes, so the order of set-up, measured scope and checks matters in
 * them.
 */
#include "engine/resources/PlayerPrefs.h"
#include "../CountedAllocations.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/DeviceFlush.h"
#include "engine/resources/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <variant>
#include <vector>

using engine::PlayerPrefs;
using engine::ScopedLogCapture;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A missing file reads as an empty string, so a
// check that looks for some text also fails when the file is absent.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream closes when the function returns, so the bytes are in the file before the next
// Reload.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Keeps the static store from carrying values or paths from one test into the next.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together give a folder that tests running in parallel do not
        // share.
        folder = fs::temp_directory_path() / ("svc-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that was killed may have left a folder of the same name, and a prefs.json in it
        // would be loaded as this test's own.
        fs::remove_all(folder);
        fs::create_directories(folder);
        PlayerPrefs::SetStorageFolder(folder.string());
    }
    void TearDown() override {
        // The store is detached from the folder before the folder is deleted. The user-data path
        // is cleared as well, because some tests set it and the store falls back on it when no
        // storage folder is given.
        PlayerPrefs::SetStorageFolder("");
        engine::Application::SetPersistentDataPath("");
        fs::remove_all(folder);
    }
    fs::path File(const std::string& suffix = "") const { return folder / (std::string("prefs.json") + suffix); }

    // Two saves: the file holds {"a": 2}, the backup {"a": 1}.
    void SaveTwoGenerations() {
        PlayerPrefs::SetInt("a", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetInt("a", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
    }

    fs::path folder;
};

} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    using Value = std::variant<int32_t, float, std::string>;
    struct Case {
        std::string key;
        Value value;
    };
    // Picks values that a careless text form would lose: the ends of the int32 range, the smallest
    // subnormal float, negative zero, the non-finite floats, and a float whose short text rounds
    // wrongly when read by way of a double. Keys are tested as hard as values, with the empty key
    // and one that needs escaping.
    const Case cases[] = {
        {"int", 42},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.negative", -1}, // one digit after the sign
        {"float", 0.1f},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.negzero", -0.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.inf", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"float.rounding", std::bit_cast<float>(0x15ae43fdu)},
        {"text", std::string("h\xC3\xA9llo \"quoted\"\n\\ \xF0\x9F\x98\x80")},
        {"text.empty", std::string()},
        {"", std::string("the empty key")},
        {"key with \"quotes\" and \xC3\xA9", 7},
    };
    for (const Case& c : cases) {
        if (auto* i = std::get_if<int32_t>(&c.value))
            PlayerPrefs::SetInt(c.key, *i);
        else if (auto* f = std::get_if<float>(&c.value))
            PlayerPrefs::SetFloat(c.key, *f);
        else
            PlayerPrefs::SetString(c.key, std::get<std::string>(c.value));
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    for (const Case& c : cases) {
        ASSERT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        if (auto* i = std::get_if<int32_t>(&c.value)) {
            // The default differs from all the ints in the table, so a lost key or a wrong type
            // cannot pass as the stored value. The 99 for floats serves the same end.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -5), *i) << c.key;
        } else if (auto* f = std::get_if<float>(&c.value)) {
            float back = PlayerPrefs::GetFloat(c.key, 99.0f);
            // NaN is unequal to itself, so it is tested for by kind; other floats are compared by
            // bits, which also tells -0 from 0.
            if (std::isnan(*f))
                EXPECT_TRUE(std::isnan(back)) << c.key;
            else
                EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(*f)) << c.key;
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "default"), std::get<std::string>(c.value)) << c.key;
        }
    }
}

// The file is the JSON writer's indented form of the three sections, whatever the
// keys and texts hold (escapes, broken UTF-8, non-finite floats).
TEST_F(PlayerPrefsTest, TheFileIsTheIndentedJsonOfItsSections) {
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied. The broken text is split in two literals so that the b is not
    // read as part of the hex escape.
    const Case cases[] = {
        {"ints only", {{"b", 2}, {"a", -2147483647 - 1}, {"c", 0}}},
        {"floats only",
         {{"f", 0.1f},
          {"g", -0.0f},
          {"h", nan},
          {"i", inf},
          {"j", -inf},
          {"k", 1e-7f},
          {"l", 1500.0f},
          {"m", std::bit_cast<float>(0x15ae43fdu)},
          {"n", std::numeric_limits<float>::denorm_min()}}},
        {"strings only", {{"s", std::string("plain")}, {"t", std::string()}}},
        {"escapes and bytes",
         {{"quote\"back\\slash", std::string("line\nfeed\ttab\x01\x1f\x7f")},
          {"\xC3\xA9t\xC3\xA9", std::string("\xF0\x9F\x98\x80")},
          {"broken", std::string("a\xFF\xC3"
                                 "b")},
          {"", 1}}},
        {"all three", {{"i", 7}, {"f", 2.5f}, {"s", std::string("x")}, {"z.long.key.for.a.value", 12345678}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store lives on between cases, so the keys of the case before have to go or they
        // would appear in this file.
        PlayerPrefs::DeleteAll();
        engine::JsonObject ints, floats, strings;
        for (const Entry& e : c.entries) {
            if (auto* i = std::get_if<int32_t>(&e.value))
                PlayerPrefs::SetInt(e.key, *i);
            else if (auto* f = std::get_if<float>(&e.value))
                PlayerPrefs::SetFloat(e.key, *f);
            else
                PlayerPrefs::SetString(e.key, std::get<std::string>(e.value));
        }
        // The reference document, its sections in key order.
        std::vector<const Entry*> sorted;
        for (const Entry& e : c.entries)
            sorted.push_back(&e);
        // The reference objects keep insertion order, so the entries are sorted here before being
        // added: b, a, c has to appear in the file as a, b, c.
        std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
        for (const Entry* e : sorted) {
            if (auto* i = std::get_if<int32_t>(&e->value)) {
                ints.Set(e->key, engine::JsonValue(*i));
            } else if (auto* f = std::get_if<float>(&e->value)) {
                // Non-finite floats are stored as the texts NaN, Infinity and -Infinity, because
                // the JSON writer would turn such numbers into null and the value would be lost at
                // the next load.
                if (std::isnan(*f))
                    floats.Set(e->key, engine::JsonValue("NaN"));
                else if (std::isinf(*f))
                    floats.Set(e->key, engine::JsonValue(*f > 0 ? "Infinity" : "-Infinity"));
                else
                    floats.Set(e->key, engine::JsonValue(*f));
            } else {
                strings.Set(e->key, engine::JsonValue(std::get<std::string>(e->value)));
            }
        }
        // The format number comes first and the three sections follow in this order even when
        // empty, so a store holding just ints still has empty floats and strings objects.
        engine::JsonObject root;
        root.Set("format", engine::JsonValue(1));
        root.Set("ints", engine::JsonValue(std::move(ints)));
        root.Set("floats", engine::JsonValue(std::move(floats)));
        root.Set("strings", engine::JsonValue(std::move(strings)));
        ASSERT_TRUE(PlayerPrefs::Save());
        // A comparison of whole files, which also fixes the newline after the closing brace that
        // the JSON writer does not add.
        EXPECT_EQ(ReadFile(File()),
                  engine::Json::Write(engine::JsonValue(std::move(root)), engine::JsonStyle::Indented) + "\n");
    }
}

// Once the store was saved, changing known keys and saving again takes nothing
// from the heap, and the file read back holds every key.
// A player's first tutorial ends mid-run with keys the store has never held: they take
// entries made at load, and the file holds them and nothing of the entries kept aside.
TEST_F(PlayerPrefsTest, KeysSetForTheFirstTimeTakeNothingFromTheHeapAndOnlyTheyAreWritten) {
    // One saved key must survive beside the new ones. The long text makes the first saved file
    // large, and is deleted before measuring, so the new entries can fit where it stood.
    PlayerPrefs::SetInt("kept", 7);
    PlayerPrefs::SetString("room", std::string(240, 'x')); // the saved text's room for the keys to come
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("room");
    // The key strings are built before the measured scope, so that their own memory is not counted
    // against the store.
    const std::string fresh[] = {"onboarding.tracking.enabled", "onboarding.tracking.screen", "z"};
    long long made = 0;
    {
        // The count covers this block and is read before the scope ends; building more strings or
        // adding messages inside the block could put allocations into it that the store did not
        // make.
        const enginetest::AllocationScope heap;
        for (size_t i = 0; i < std::size(fresh); ++i)
            PlayerPrefs::SetInt(fresh[i], static_cast<int32_t>(i) + 1);
        PlayerPrefs::SetFloat("a.float.set.once", 2.5f);
        EXPECT_TRUE(PlayerPrefs::Save());
        made = heap.Made();
    }
    EXPECT_EQ(made, 0);
    // More new keys than were kept aside are still taken, from the heap.
    for (int i = 0; i < 20; ++i)
        PlayerPrefs::SetInt("many." + std::to_string(i), i);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7);
    for (size_t i = 0; i < std::size(fresh); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt(fresh[i], -1), static_cast<int32_t>(i) + 1) << fresh[i];
    EXPECT_EQ(PlayerPrefs::GetFloat("a.float.set.once"), 2.5f);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("many." + std::to_string(i), -1), i);
    const std::string file = ReadFile(File(""));
    EXPECT_EQ(file.find('\\'), std::string::npos) << "no escaped key of an entry kept aside:\n" << file;
    // No key or text in this test is empty, so an empty pair of quotes could only come from an
    // entry that was never given a key.
    EXPECT_EQ(file.find("\"\""), std::string::npos) << file;
}

TEST_F(PlayerPrefsTest, SavingChangedKeysTakesNothingFromTheHeap) {
    struct Change {
        std::string key;
        int32_t before;
        int32_t after;
    };
    // The new values are longer as text than the old ones: 9 grows from one digit to nine, and 1
    // to the eleven characters of -2147483648. The save must find room for that growth without
    // allocating.
    const Change ints[] = {
        {"onboarding.tracking.after.the.first.game.over", 0, 1},
        {"small", 9, 123456789},
        {"negative", 1, -2147483647 - 1},
    };
    for (const Change& c : ints)
        PlayerPrefs::SetInt(c.key, c.before);
    PlayerPrefs::SetFloat("a.float.value.with.a.long.name", 0.5f);
    PlayerPrefs::SetString("a.text.value.with.a.long.name", "a text longer than the small-string room");
    PlayerPrefs::SetString("unchanged text", "kept as it was, longer than the small-string room");
    ASSERT_TRUE(PlayerPrefs::Save());

    // The results are kept in variables and checked after the scope, so the assertions do not add
    // to the count.
    bool saved = false;
    long long made = 0;
    {
        const enginetest::AllocationScope heap;
        for (const Change& c : ints)
            PlayerPrefs::SetInt(c.key, c.after);
        // NaN is the awkward change here, since it is saved as a quoted text where 0.5 was a bare
        // number.
        PlayerPrefs::SetFloat("a.float.value.with.a.long.name", std::numeric_limits<float>::quiet_NaN());
        // The new text has 34 characters and the old one 40, so it needs no more room than the
        // value it replaces.
        PlayerPrefs::SetString("a.text.value.with.a.long.name", "another text, as long as the first");
        saved = PlayerPrefs::Save();
        made = heap.Made();
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(made, 0);

    PlayerPrefs::Reload();
    for (const Change& c : ints)
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -5), c.after) << c.key;
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("a.float.value.with.a.long.name")));
    EXPECT_EQ(PlayerPrefs::GetString("a.text.value.with.a.long.name"), "another text, as long as the first");
    EXPECT_EQ(PlayerPrefs::GetString("unchanged text"), "kept as it was, longer than the small-string room");
    // The previous file became the backup as before.
    EXPECT_NE(ReadFile(File(".bak")).find("\"small\": 9"), std::string::npos);
}

// Setting a value changes memory alone. A reload goes back to the last saved state, for a changed
// key as well as for a new one.
TEST_F(PlayerPrefsTest, UnsavedChangesAreGoneAfterARestart) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::SetInt("lost", 3);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, GettingAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 1.5f);
    // A text that looks like a number, to show that it is not converted when read as an int or a
    // float.
    PlayerPrefs::SetString("s", "7");
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"i", 5, -1.0f, "d"},
        {"f", -1, 1.5f, "d"},
        {"s", -1, -1.0f, "7"},
        {"missing", -1, -1.0f, "d"},
    };
    // The second pass repeats the checks after a save and a reload, so the type of a value has to
    // be kept in the file too and not just in memory.
    for (int pass = 0; pass < 2; ++pass) { // in memory, then read back from the file
        for (const Case& c : cases) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt) << c.key;
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "d"), c.asString) << c.key;
        }
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    // Setting another type replaces the value.
    PlayerPrefs::SetFloat("i", 2.5f);
    // A key has one type at a time: after the float is set, the int of that name is gone and the
    // default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("i"), 2.5f);
}

TEST_F(PlayerPrefsTest, DeletionsAreSaved) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set is allowed and does not disturb the save that follows.
    PlayerPrefs::DeleteKey("never there");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    // The deletion is visible in memory at once; the check after the reload shows that it also
    // reached the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, SaveKeepsThePreviousFileAsBackup) {
    SaveTwoGenerations();
    // The temporary file has taken the place of prefs.json by the end of a successful save, so
    // nothing is left under its name.
    EXPECT_FALSE(fs::exists(File(".tmp")));
    auto backup = ReadFile(File(".bak"));
    EXPECT_NE(backup.find("\"a\": 1"), std::string::npos) << backup;
    EXPECT_NE(ReadFile(File()).find("\"a\": 2"), std::string::npos);
}

TEST_F(PlayerPrefsTest, DamagedFileFallsBackToTheBackup) {
    struct Case {
        const char* name;
        std::string content; // replaces prefs.json unless cutTo says how to cut the good file
        int cutTo;           // 0: empty, -1: up to the last brace, -2: half, -3: use content
        std::string reason;  // part of the warning
    };
    // Covers two sorts of damage: text that is not JSON, and valid JSON that breaks the store's
    // own rules, such as 3000000000, which is above the int32 limit of 2147483647. One bad value
    // rejects the file as a whole, not just that key. The garbage case gives its length of 10
    // explicitly because its first byte is a NUL, which would otherwise end the string at once.
    const Case cases[] = {
        {"cut in half", "", -2, "prefs.json is damaged"},
        {"cut to nothing", "", 0, "expected a value"},
        {"cut before the last brace", "", -1, "unterminated object"},
        {"garbage", std::string("\x00\xFF\x13garbage", 10), -3, "expected a value"},
        {"not an object", "[1,2]", -3, "not an object"},
        {"no format", R"({"ints":{"a":9}})", -3, "format"},
        {"int too large", R"({"format":1,"ints":{"a":3000000000}})", -3, "bad value for \"a\""},
        {"int with a fraction", R"({"format":1,"ints":{"a":1.5}})", -3, "bad value for \"a\""},
        {"float as text", R"({"format":1,"floats":{"a":"1.5"}})", -3, "bad value for \"a\""},
        {"section not an object", R"({"format":1,"strings":[]})", -3, "\"strings\" is not an object"},
        {"key in two sections", R"({"format":1,"ints":{"a":1},"strings":{"a":"x"}})", -3, "appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Reloading after the folder was emptied clears what the previous case left in memory, so
        // the two saves below start from nothing.
        PlayerPrefs::Reload();
        SaveTwoGenerations();
        std::string good = ReadFile(File());
        std::string damaged = c.content;
        if (c.cutTo == 0) damaged = "";
        // Cuts at the last closing brace, which belongs to the root object, so what remains is
        // complete except for its end.
        if (c.cutTo == -1) damaged = good.substr(0, good.rfind('}'));
        if (c.cutTo == -2) damaged = good.substr(0, good.size() / 2);
        WriteFile(File(), damaged);

        // Created after the saves and the damage, so it holds what the reload and the save after
        // it report.
        ScopedLogCapture log;
        PlayerPrefs::Reload();
        // The damaged file was saved with 2 and the backup with 1, so reading 1 shows where the
        // value came from.
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_TRUE(log->Contains(engine::LogType::Warning, "is damaged")) << c.name;
        EXPECT_TRUE(log->Contains(c.reason)) << c.name;
        EXPECT_TRUE(log->Contains("Restored the preferences from"));
        // The next save replaces the damaged file but keeps the good backup.
        ASSERT_TRUE(PlayerPrefs::Save());
        // An ordinary save turns the current file into the backup. Doing so here would replace the
        // one good copy with the damaged file, so that step has to be left out after a recovery.
        EXPECT_NE(ReadFile(File(".bak")).find("\"a\": 1"), std::string::npos);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    }
}

TEST_F(PlayerPrefsTest, CompleteTemporaryFileWinsOverTheBackup) {
    SaveTwoGenerations();
    // A save cut between writing the temporary file and its rename, then the file damaged.
    WriteFile(File(".tmp"), R"({"format":1,"ints":{"a":3}})");
    // The value 3 exists in the temporary file alone, which makes the source of the result plain:
    // 2 would be the main file and 1 the backup.
    WriteFile(File(), "{\"format\":1,\"ints\":{\"a\":");
    ScopedLogCapture log;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
    // A cut temporary file is passed over.
    WriteFile(File(".tmp"), R"({"format":1,"ints":{"a":3)");
    WriteFile(File(), "");
    // With both newer files unusable the search goes on to the backup, so the order is main file,
    // temporary file, backup.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_TRUE(log->Contains("damaged too"));
}

TEST_F(PlayerPrefsTest, ValidFileIgnoresALeftoverTemporaryFile) {
    SaveTwoGenerations();
    // The temporary file is complete and holds a different value, yet it is not considered while
    // prefs.json itself can be read.
    WriteFile(File(".tmp"), R"({"format":1,"ints":{"a":3}})");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, EverythingDamagedStartsEmpty) {
    SaveTwoGenerations();
    WriteFile(File(), "{");
    WriteFile(File(".bak"), "\xFF");
    ScopedLogCapture log;
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Starting with empty preferences"));
    // The damaged backup is not replaced by the damaged file.
    PlayerPrefs::SetInt("b", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Unreadable as it is, the old backup stays as found, since what would replace it is no
    // better.
    EXPECT_EQ(ReadFile(File(".bak")), "\xFF");
}

TEST_F(PlayerPrefsTest, MissingFileStartsEmptyWithoutWarnings) {
    ScopedLogCapture log;
    // The first access loads the store, so this is where a warning would appear. Having no file is
    // the normal state of a first start and is not reported as damage.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(log->Entries().size(), 0u);
}

TEST_F(PlayerPrefsTest, NewerFormatStillReadsTheKnownSections) {
    // The file is written after the fixture has set the folder and is still picked up, because
    // loading waits for the first access. The unknown section is skipped, and the higher format
    // number costs a warning, not the values.
    WriteFile(File(), R"({"format":2,"ints":{"a":4},"colours":{"x":[1,2,3]}})");
    ScopedLogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "format 2"));
}

TEST_F(PlayerPrefsTest, FailedWriteLeavesThePreviousFileAsItWas) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadFile(File());
    // A directory under the temporary file's name makes the save fail at its first step, before
    // prefs.json has been touched.
    fs::create_directory(File(".tmp")); // the temporary file cannot be created
    PlayerPrefs::SetInt("a", 2);
    {
        ScopedLogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "Cannot write"));
    }
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2); // still in memory
    fs::remove(File(".tmp"));
    // The values were not set again, so this save works from what the failed one left in memory.
    ASSERT_TRUE(PlayerPrefs::Save()); // and written once the way is clear
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, UsesTheUserDataFolderByDefault) {
    PlayerPrefs::SetStorageFolder("");
    // With an empty storage folder the store uses the application's data path. The user subfolder
    // does not exist yet, so the save has to create it.
    engine::Application::SetPersistentDataPath((folder / "user").string());
    PlayerPrefs::SetString("s", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(folder / "user" / "prefs.json"));
}

TEST_F(PlayerPrefsTest, WithoutAFolderValuesStayInMemory) {
    PlayerPrefs::SetStorageFolder("");
    engine::Application::SetPersistentDataPath("");
    PlayerPrefs::SetInt("a", 1);
    // The values can be used without a folder, but a save has nowhere to go and must return false
    // and log an error.
    ScopedLogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "no user-data folder"));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // Setting the folder later does not write over a file that was never read.
    engine::Application::SetPersistentDataPath(folder.string());
    EXPECT_FALSE(PlayerPrefs::Save());
    // The folder is known by now, but its file was never loaded. Saving would replace preferences
    // that might be there with a partial set, so no file may appear.
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PlayerPrefsTest, CallsFromSeveralThreadsLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes it while the threads
        // run. It is also part of each key, so the 4 * 200 = 800 keys are distinct and a lost one
        // shows up as the default -1.
        threads.emplace_back([t] {
            for (int k = 0; k < kKeys; ++k)
                PlayerPrefs::SetInt("t" + std::to_string(t) + "." + std::to_string(k), k);
        });
    }
    // The threads are joined before the save, so the file must hold the keys of all of them.
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "." + std::to_string(k), -1), k);
}

namespace {

// Looks at the entry itself and not at what it points to, so a link whose target is gone still
// counts. A missing path gives false, and the error code keeps the query from throwing.
bool IsLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

} // namespace

// A link planted under a name the store writes or reads is never followed: the file it
// points to outside the folder keeps its bytes, and neither the file nor its backup
// becomes a link.
TEST_F(PlayerPrefsTest, APlantedLinkIsNeverWrittenThroughNorKeptAsTheBackup) {
    // The four names are planted one at a time; the empty suffix is prefs.json itself.
    const char* planted[] = {".tmp", ".bak.tmp", ".bak", ""};
    for (const char* suffix : planted) {
        SCOPED_TRACE(std::string("prefs.json") + suffix);
        PlayerPrefs::SetStorageFolder(folder.string());
        fs::remove_all(folder);
        fs::create_directories(folder);
        SaveTwoGenerations();
        // Lies beside the storage folder, out of reach of the fixture's cleanup, which is why the
        // test removes it at the end of each round.
        const fs::path outside = folder.string() + "-outside";
        WriteFile(outside, "not the store's");
        // Creating a link fails if the name is taken, so the regular file left by the two saves
        // goes first. For the temporary names there is normally nothing to remove, which is not an
        // error.
        fs::remove(File(suffix));
        fs::create_symlink(outside, File(suffix));
        PlayerPrefs::Reload();
        // With prefs.json replaced by the link, the value comes from the backup and is 1. In the
        // other three rounds the main file is intact and gives 2.
        EXPECT_EQ(PlayerPrefs::GetInt("a", -1), std::string(suffix).empty() ? 1 : 2);
        // Two saves are needed because a backup is made from the file the save before it wrote.
        // The first may still leave the planted .bak as it was, so that name is checked after the
        // loop.
        for (int32_t value : {3, 4}) {
            PlayerPrefs::SetInt("a", value);
            EXPECT_TRUE(PlayerPrefs::Save());
            EXPECT_EQ(ReadFile(outside), "not the store's");
            EXPECT_FALSE(IsLink(File()));
            EXPECT_FALSE(IsLink(File(".tmp")));
            EXPECT_FALSE(IsLink(File(".bak.tmp")));
        }
        EXPECT_FALSE(IsLink(File(".bak"))) << "the second save's backup is the first save's file";
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
        fs::remove(outside);
    }
}

// What a killed save leaves (its temporary file, a backup's staging copy, or a link
// under their names) is gone after the next load, unless the values came from it.
TEST_F(PlayerPrefsTest, TemporariesLeftByAKillAreRemovedAtTheNextLoad) {
    SaveTwoGenerations();
    WriteFile(File(".tmp"), R"({"format":1,"ints":{"a":3}})");
    WriteFile(File(".bak.tmp"), R"({"format":1,"ints":{"a":1}})");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    // Uses the status of the entry itself, so that a dangling link left under the name would be
    // noticed too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(File(".tmp"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(File(".bak.tmp"))));

    // The file damaged: the complete temporary file is what the values are, kept until saved.
    WriteFile(File(".tmp"), R"({"format":1,"ints":{"a":3}})");
    WriteFile(File(), "{");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
    // At this point the temporary file is the sole good copy of the value 3; removing it on load
    // would lose the value if the program ended before the next save.
    EXPECT_TRUE(fs::exists(File(".tmp")));
    // The save writes the value to prefs.json, after which the temporary file is no longer needed.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(File(".tmp")));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

// Background saves of known keys take nothing from the frame thread's heap, also when
// one follows another before the writer has taken the first (a run saves on pickups).
TEST_F(PlayerPrefsTest, BackgroundSavesInARowTakeNothingFromTheHeapWhereverTheWriterIs) {
    // Marks the calling thread as the frame's thread, which the store's background saving is set
    // apart from.
    engine::MarkFrameThread();
    PlayerPrefs::SetInt("a", 0);
    PlayerPrefs::SetString("name", "a text longer than the small-string room");
    ASSERT_TRUE(PlayerPrefs::Save());
    // A first background save is run and waited for before counting, so that anything set up once
    // for background writing is not charged to the saves measured below.
    PlayerPrefs::SetInt("a", 10);
    PlayerPrefs::SaveInBackground();
    PlayerPrefs::WaitForWrites();
    uint64_t ticket = 0;
    long long made = 0;
    {
        const enginetest::AllocationScope heap;
        // Eight saves are asked for without waiting in between, so some may arrive while the
        // writer is still busy with an earlier one. The count has to be zero however the two
        // threads interleave.
        for (int32_t value = 11; value <= 18; ++value) {
            PlayerPrefs::SetInt("a", value);
            ticket = PlayerPrefs::SaveInBackground();
        }
        made = heap.Made();
    }
    EXPECT_EQ(made, 0);
    PlayerPrefs::WaitForWrites();
    // The ticket is that of the last request, so this confirms that the newest value, 18, has been
    // dealt with.
    EXPECT_TRUE(PlayerPrefs::Written(ticket));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 18);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "a text longer than the small-string room");
}

// A save in the background leaves the frame's thread without a flush; the writes come
// in the order asked, reads see the newest value at once, and the file holds it after.
TEST_F(PlayerPrefsTest, ASaveInTheBackgroundFlushesNothingOnTheFrameThreadAndKeepsTheOrder) {
    engine::MarkFrameThread();
    PlayerPrefs::SetInt("a", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Taken after the ordinary save, whose own flushes would otherwise be counted as if they came
    // from the background.
    const engine::DeviceFlushCount before = engine::DeviceFlushesSoFar();
    uint64_t ticket = 0;
    for (int32_t value = 1; value <= 5; ++value) {
        PlayerPrefs::SetInt("a", value);
        PlayerPrefs::SetString("last", std::to_string(value));
        ticket = PlayerPrefs::SaveInBackground();
        // Read before any wait: the value comes from memory and does not depend on the writer
        // having finished.
        EXPECT_EQ(PlayerPrefs::GetInt("a"), value);
    }
    PlayerPrefs::WaitForWrites();
    EXPECT_TRUE(PlayerPrefs::Written(ticket));
    EXPECT_FALSE(PlayerPrefs::LastBackgroundWriteFailed());
    const engine::DeviceFlushCount after = engine::DeviceFlushesSoFar();
    // The total has to rise while the frame thread's share stays put. Checking the share alone
    // would also pass if the data had not been flushed at all.
    EXPECT_EQ(after.onFrameThread, before.onFrameThread);
    EXPECT_GT(after.all, before.all) << "flushed, on the writer thread";
    EXPECT_NE(ReadFile(File()).find("\"a\": 5"), std::string::npos);
    // Looks for the key without its value, so the test does not fix which earlier save ended up as
    // the backup.
    EXPECT_NE(ReadFile(File(".bak")).find("\"a\": "), std::string::npos);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("last"), "5");

    // A write that fails leaves the values to the next save.
    fs::create_directory(File(".tmp"));
    PlayerPrefs::SetInt("a", 6);
    {
        ScopedLogCapture log;
        ticket = PlayerPrefs::SaveInBackground();
        // Waiting inside the capture's scope makes sure the writer's error message arrives while
        // it is still being recorded.
        PlayerPrefs::WaitForWrites();
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "Cannot write"));
    }
    EXPECT_TRUE(PlayerPrefs::LastBackgroundWriteFailed());
    fs::remove(File(".tmp"));
    // No value is set again, so this works only if the failed write left the 6 marked as unsaved.
    // The success must also clear the failure flag.
    PlayerPrefs::SaveInBackground();
    PlayerPrefs::WaitForWrites();
    EXPECT_FALSE(PlayerPrefs::LastBackgroundWriteFailed());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 6);
}
