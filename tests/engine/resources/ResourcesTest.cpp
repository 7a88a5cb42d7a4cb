/*
 * Exercises resource lookup and the reading of JSON settings into described structs. The file
 * tests run against a temporary root that the fixture creates and removes, and cover path rules,
 * caching, root switching and shared settings instances. The reader tests need no files: they
 * parse a JSON text, hand it to ReadSettings with a struct holding its code defaults, then compare
 * the struct and the captured log. The common rule is that input which is absent or does not fit
 * leaves the default standing, and that a misfit is also logged.
 */
#include "engine/resources/Resources.h"
#include "engine/loop/Debug.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using engine::Json;
using engine::LogType;
using engine::Resources;
using engine::ScopedLogCapture;
namespace fs = std::filesystem;

namespace settings_test {

// Described to Boost, so JSON may give it by enumerator name or by number. Raw below has no
// description and is read from a number alone.
enum class Mode : int32_t { Off = 0, Slow = 1, Fast = 2 };
BOOST_DESCRIBE_ENUM(Mode, Off, Slow, Fast)
enum class Raw : uint8_t { Zero, One };

struct Inner {
    int32_t count = 3;
    std::string label = "in";
    bool operator==(const Inner&) const = default;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (count, label))

struct Base {
    bool enabled = true;
    bool operator==(const Base&) const = default;
};
BOOST_DESCRIBE_STRUCT(Base, (), (enabled))

struct Tuning : Base {
    int32_t lives = 3;
    // One byte wide, to test range checks at both ends: 255 fits, 256 and -1 do not.
    uint8_t small = 7;
    int64_t big = -1;
    uint64_t huge = 1;
    float speed = 1.5f;
    double ratio = 0.25;
    std::string title = "runner";
    Mode mode = Mode::Slow;
    Raw raw = Raw::Zero;
    std::vector<int32_t> lanes{-1, 0, 1};
    // std::vector<bool> hands out proxies instead of bool references, so element reading that
    // binds a plain reference would not work for it.
    std::vector<bool> flags{true};
    std::map<std::string, float> weights{{"a", 1.0f}};
    Inner inner;
    std::vector<Inner> inners;
    // The default is a value, not empty, so that an explicit null (which clears it) can be told
    // apart from a missing key (which keeps 5).
    std::optional<int32_t> limit = 5;
    std::optional<std::string> note;
    bool operator==(const Tuning&) const = default;
};
// Fields are matched to JSON keys through this description, so a new member has to be listed here
// as well. Naming Base is what brings in the inherited "enabled".
BOOST_DESCRIBE_STRUCT(Tuning, (Base),
                      (lives, small, big, huge, speed, ratio, title, mode, raw, lanes, flags, weights, inner, inners,
                       limit, note))

struct Other {
    int32_t value = 9;
};
BOOST_DESCRIBE_STRUCT(Other, (), (value))

struct Shapes {
    // The non-zero y shows whether a component left out of the JSON keeps its default or falls to
    // zero.
    engine::Vector3 offset{0, 20, 0};
    engine::AnimationCurve curve;
};
BOOST_DESCRIBE_STRUCT(Shapes, (), (offset, curve))

} // namespace settings_test

using settings_test::Inner;
using settings_test::Mode;
using settings_test::Raw;
using settings_test::Shapes;
using settings_test::Tuning;

namespace {

// Starts from a default Tuning and lets the reader overwrite what the text supplies. Text that
// does not parse fails the calling test and returns plain defaults. EXPECT is used because ASSERT
// needs a function returning void.
Tuning Read(const std::string& text) {
    Tuning tuning;
    auto json = Json::Parse(text);
    EXPECT_TRUE(json) << text;
    if (json) engine::ReadSettings(*json, tuning, "Settings/Tuning");
    return tuning;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep test processes running side by side out of each other's
        // folders. The remove_all that follows clears what an earlier run with the same id may
        // have left.
        base = fs::temp_directory_path() / ("svc-res-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(base);
        root = base / "root";
        fs::create_directories(root);
        // Has to be read before SetRoot replaces it, since TearDown puts this value back for
        // whatever test runs next.
        previousRoot = Resources::Root();
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        fs::remove_all(base);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the bytes are in the file before a test loads it. Truncation lets a second Write replace
        // the contents.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Parent of root. Tests put files here that lie outside the resource root yet are still
    // removed by TearDown.
    fs::path base;
    fs::path root;
    std::string previousRoot;
};

} // namespace

TEST_F(ResourcesTest, PathsFindFilesByExtensionOrder) {
    Write("Settings/A.json", "json");
    Write("Settings/A.txt", "txt");
    Write("Settings/B.txt", "txt");
    Write("Settings/B.bytes", "bytes");
    Write("Data/C.bytes", "bytes");
    Write("Data/D", "bare");
    Write("Data/table.csv", "csv");
    // Creates a directory called E.json, so a lookup that tests only whether the name exists would
    // take it for a match. Data/E must come back empty.
    Write("Data/E.json/inner.txt", "a folder named like a file");
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    // Without an extension .json wins over .txt, and .txt over .bytes: Settings/A has both json
    // and txt and gives "json", Settings/B gives "txt". A full file name is taken as it is, so
    // Settings/A.txt gives "txt" although A.json exists. Spellings with "./" or a doubled slash
    // reach the same file, and a folder is not a resource.
    const Case cases[] = {
        {"Settings/A", "json"},    {"Settings/B", "txt"},
        {"Data/C", "bytes"},       {"Data/D", "bare"},
        {"Data/table.csv", "csv"}, {"Settings/A.txt", "txt"},
        {"./Settings//A", "json"}, {"Settings/Missing", std::nullopt},
        {"Data/E", std::nullopt},  {"Data", std::nullopt},
    };
    ScopedLogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(Resources::LoadText(c.path), c.text) << c.path;
    EXPECT_EQ(log->Entries().size(), 0u); // missing resources are not errors
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    // Placed right beside the root, so "../secret" plus the .txt extension would find a real file
    // if the path were followed.
    std::ofstream(base / "secret.txt") << "secret";
    // Beyond paths that climb out or are absolute, this holds paths that name no file below the
    // root ("", ".", "//", "a/.."), a backslash form, and a name with an embedded NUL. The
    // explicit length 7 keeps that NUL; without it the string would end at "sec".
    const std::string cases[] = {
        "../secret",
        "Settings/../../secret",
        "..",
        "a/..",
        (base / "secret").string(),
        "/etc/hostname",
        "..\\secret",
        "",
        ".",
        "//",
        std::string("sec\0ret", 7),
    };
    for (const std::string& path : cases) {
        // A new capture per path, so the message logged for one case cannot satisfy the check of
        // the next.
        ScopedLogCapture log;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_FALSE(Resources::LoadBytes(path)) << path;
        EXPECT_TRUE(log->Contains(LogType::Error, "[Resources] Refused path")) << path;
    }
}

TEST_F(ResourcesTest, TextDropsTheByteOrderMarkButBytesKeepIt) {
    // The literal becomes a std::string through a char pointer and so ends at the NUL: three mark
    // bytes plus "hello" are written, 8 bytes in all, which is the size expected below. The next
    // line passes a length because its data begins with a NUL.
    Write("bom.txt", "\xEF\xBB\xBFhello\0world");
    Write("bin.bytes", std::string("\x00\x01\xFF", 3));
    EXPECT_EQ(Resources::LoadText("bom"), "hello");
    auto bytes = Resources::LoadBytes("bom");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 8u);
    EXPECT_EQ((*bytes)[0], 0xEF);
    EXPECT_EQ(Resources::LoadBytes("bin"), (std::vector<uint8_t>{0x00, 0x01, 0xFF}));
}

TEST_F(ResourcesTest, LoadedFilesAreCachedUntilUnloaded) {
    Write("a.txt", "first");
    EXPECT_EQ(Resources::LoadText("a"), "first");
    Write("a.txt", "second");
    // The file on disk already says "second"; the old text shows that the cache answers without
    // noticing the change.
    EXPECT_EQ(Resources::LoadText("a"), "first");
    EXPECT_EQ(Resources::LoadText("./a"), "first"); // one entry for every spelling
    Resources::UnloadAll();
    EXPECT_EQ(Resources::LoadText("a"), "second");
    // A missing file is looked for again, not remembered as missing.
    EXPECT_FALSE(Resources::LoadText("late"));
    Write("late.txt", "here");
    EXPECT_EQ(Resources::LoadText("late"), "here");
}

TEST_F(ResourcesTest, SettingRootSwitchesFolders) {
    Write("a.txt", "one");
    EXPECT_EQ(Resources::LoadText("a"), "one");
    fs::create_directories(base / "other");
    std::ofstream(base / "other" / "a.txt") << "two";
    Resources::SetRoot((base / "other").string());
    EXPECT_EQ(Resources::Root(), (base / "other").string());
    // The path "a" was cached under the first root, so this fails if entries survive a change of
    // root.
    EXPECT_EQ(Resources::LoadText("a"), "two");
}

TEST(SettingsAsset, FieldsAreReadAndMissingOnesKeepDefaults) {
    ScopedLogCapture log;
    // The numbers sit at the edges of their types: big is the lowest int64_t, huge is above the
    // int64_t maximum and fits only unsigned. As a double, 3.4028235e38 is slightly more than the
    // largest float but rounds to it, so it is accepted.
    Tuning t = Read(R"({
        "enabled": false, "lives": -7, "small": 255, "big": -9223372036854775808, "huge": 10000000000000000000,
        "speed": 3.4028235e38, "ratio": 1e-3, "title": "h\u00e9", "mode": "Fast", "raw": 1,
        "lanes": [], "flags": [false, true], "weights": {"b": 0.5, "c": 2},
        "inner": {"label": "x"}, "inners": [{"count": 1}, {}], "limit": null, "note": "n",
        "unknown": {"ignored": true}
    })");
    EXPECT_FALSE(t.enabled);
    EXPECT_EQ(t.lives, -7);
    EXPECT_EQ(t.small, 255);
    EXPECT_EQ(t.big, INT64_MIN);
    EXPECT_EQ(t.huge, 10000000000000000000u);
    EXPECT_EQ(t.speed, std::numeric_limits<float>::max());
    EXPECT_EQ(t.ratio, 1e-3);
    EXPECT_EQ(t.title, "h\xC3\xA9");
    EXPECT_EQ(t.mode, Mode::Fast);
    EXPECT_EQ(t.raw, Raw::One);
    EXPECT_TRUE(t.lanes.empty());
    EXPECT_EQ(t.flags, (std::vector<bool>{false, true}));
    // The JSON object replaces the map instead of merging into it: the default entry "a" is gone.
    EXPECT_EQ(t.weights, (std::map<std::string, float>{{"b", 0.5f}, {"c", 2.0f}}));
    EXPECT_EQ(t.inner, (Inner{3, "x"}));
    // List elements start from a default Inner, so {"count": 1} keeps the label "in" and {} gives
    // {3, "in"}.
    EXPECT_EQ(t.inners, (std::vector<Inner>{{1, "in"}, {3, "in"}}));
    EXPECT_EQ(t.limit, std::nullopt);
    EXPECT_EQ(t.note, "n");
    EXPECT_EQ(log->Entries().size(), 0u);

    Tuning defaults = Read("{}");
    EXPECT_EQ(defaults, Tuning{});
    EXPECT_EQ(Read(R"({"mode": 2, "limit": 8})").mode, Mode::Fast);
    EXPECT_EQ(Read(R"({"limit": 8})").limit, 8);
}

TEST(SettingsAsset, MismatchedValuesKeepTheDefaultAndNameTheField) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // The warnings separate a wrong kind of value from one out of range: 2.5 is no integer, while
    // 3000000000 is one but exceeds the int32_t maximum of 2147483647. 3.4028236e38 would round
    // past the largest float, unlike the value accepted in the test above. Nested places are
    // spelled as a path, such as lanes[1], weights["b"] or inner.count.
    const Case cases[] = {
        {R"({"lives": "three"})", R"(field "lives" expects an integer, found string)"},
        {R"({"lives": 2.5})", R"(field "lives" expects an integer, found number)"},
        {R"({"lives": true})", R"(field "lives" expects an integer, found bool)"},
        {R"({"lives": 3000000000})", R"(field "lives" value 3000000000 is out of range)"},
        {R"({"small": 256})", R"(field "small" value 256 is out of range)"},
        {R"({"small": -1})", R"(field "small" value -1 is out of range)"},
        {R"({"huge": -1})", R"(field "huge" value -1 is out of range)"},
        {R"({"big": 1e300})", R"(field "big" value 1e+300 is out of range)"},
        {R"({"speed": true})", R"(field "speed" expects a number, found bool)"},
        {R"({"speed": 1e39})", R"(field "speed" value 1e+39 is out of range)"},
        {R"({"speed": 3.4028236e38})", R"(field "speed" value 3.4028236e+38 is out of range)"},
        {R"({"speed": null})", R"(field "speed" expects a number, found null)"},
        {R"({"title": 5})", R"(field "title" expects a string, found number)"},
        {R"({"enabled": 1})", R"(field "enabled" expects a bool, found number)"},
        {R"({"mode": "Medium"})", R"(field "mode" has no enumerator named "Medium")"},
        {R"({"mode": "fast"})", R"(field "mode" has no enumerator named "fast")"},
        {R"({"mode": [1]})", R"(field "mode" expects an enum name or number, found array)"},
        {R"({"raw": "One"})", R"(field "raw" expects an enum number, found string)"},
        {R"({"raw": 256})", R"(field "raw" value 256 is out of range)"},
        {R"({"lanes": [1, "x"]})", R"(field "lanes[1]" expects an integer, found string)"},
        {R"({"lanes": {}})", R"(field "lanes" expects an array, found object)"},
        {R"({"flags": [true, 1]})", R"(field "flags[1]" expects a bool, found number)"},
        {R"({"weights": {"a": 2, "b": "x"}})", R"(field "weights["b"]" expects a number, found string)"},
        {R"({"weights": [1]})", R"(field "weights" expects an object, found array)"},
        {R"({"inner": 5})", R"(field "inner" expects an object, found number)"},
        {R"({"inner": {"count": "x"}})", R"(field "inner.count" expects an integer, found string)"},
        {R"({"inners": [1]})", R"(field "inners[0]" expects an object, found number)"},
        {R"({"limit": "x"})", R"(field "limit" expects an integer, found string)"},
        {R"({"note": 1})", R"(field "note" expects a string, found number)"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        Tuning t = Read(c.json);
        // Comparing the whole struct also proves that containers are not half filled: [1, "x"]
        // leaves lanes at {-1, 0, 1}, and the valid "a": 2 is dropped together with the bad "b".
        EXPECT_EQ(t, Tuning{}) << c.json;
        EXPECT_TRUE(log->Contains(LogType::Warning, c.warning)) << c.json;
        EXPECT_TRUE(log->Contains("[Resources] Settings/Tuning: ")) << c.json;
        EXPECT_EQ(log->Count(LogType::Warning), 1u) << c.json;
    }
}

TEST(SettingsAsset, VectorsAndCurvesAreReadWithTheirDefaultsForWhatIsLeftOut) {
    ScopedLogCapture log;
    Shapes shapes;
    // The keys are given in the order 1, 0, 0.5, so the index checks below hold only if the curve
    // sorts them. The key with outTangent 2 comes second here and ends up at index 0.
    auto json = Json::Parse(R"({"offset": {"x": 1.5, "z": -33},
        "curve": [{"time": 1, "value": 0}, {"time": 0, "value": 0, "outTangent": 2}, {"time": 0.5, "value": 1,
                   "inTangent": -1, "outTangent": -1}]})");
    ASSERT_TRUE(json);
    engine::ReadSettings(*json, shapes, "Settings/Shapes");
    EXPECT_EQ(shapes.offset, (engine::Vector3{1.5f, 20, -33}));
    ASSERT_EQ(shapes.curve.length(), 3); // sorted by time
    EXPECT_EQ(shapes.curve[0].outTangent, 2);
    EXPECT_EQ(shapes.curve[1].inTangent, -1);
    EXPECT_EQ(shapes.curve[2].time, 1);
    // 0.5 is the time of a key, so the result is that key's value whatever the tangents are.
    EXPECT_EQ(shapes.curve.Evaluate(0.5f), 1);
    EXPECT_EQ(log->Entries().size(), 0u);

    struct Case {
        const char* json;
        const char* warning;
    };
    // Parse results are dereferenced directly in the loop, so a text added here has to be valid
    // JSON; the mismatch must lie in its shape or types.
    const Case cases[] = {
        {R"({"offset": [1, 2, 3]})", R"(field "offset" expects an object, found array)"},
        {R"({"offset": {"y": "up"}})", R"(field "offset.y" expects a number, found string)"},
        {R"({"curve": {"time": 0}})", R"(field "curve" expects an array of keys, found object)"},
        {R"({"curve": [{"time": 0, "value": 1}, 3]})", R"(field "curve[1]" expects a key object, found number)"},
        {R"({"curve": [{"value": 1}]})", R"(field "curve[0]" expects a key with a time and a value, found object)"},
        {R"({"curve": [{"time": 0, "value": 1, "inTangent": true}]})",
         R"(field "curve[0].inTangent" expects a number, found bool)"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture caseLog;
        Shapes read;
        // Marks the default curve with a value that no case supplies. In the case whose second key
        // is bad, the first is valid with value 1, so finding 5 shows that it was not kept.
        read.curve.AddKey(0, 5);
        engine::ReadSettings(*Json::Parse(c.json), read, "Settings/Shapes");
        EXPECT_EQ(read.offset, (engine::Vector3{0, 20, 0})) << c.json;
        // ASSERT, because the next line indexes key 0 and needs it to exist.
        ASSERT_EQ(read.curve.length(), 1) << c.json; // the whole default is kept
        EXPECT_EQ(read.curve[0].value, 5) << c.json;
        EXPECT_TRUE(caseLog->Contains(LogType::Warning, c.warning)) << c.json;
    }
}

TEST(SettingsAsset, BadFieldsLeaveTheirNeighboursRead) {
    ScopedLogCapture log;
    Tuning t =
        Read(R"({"lives": "x", "title": "ok", "inner": {"count": "x", "label": "y"}, "inners": [{"count": "x"}]})");
    EXPECT_EQ(t.lives, 3);
    EXPECT_EQ(t.title, "ok");
    EXPECT_EQ(t.inner, (Inner{3, "y"}));
    EXPECT_EQ(t.inners, (std::vector<Inner>{Inner{}})); // a nested record is read field by field
    // One each for lives, inner.count and inners[0].count; the good fields beside them add none.
    EXPECT_EQ(log->Count(LogType::Warning), 3u);
}

TEST(SettingsAsset, NonObjectDocumentKeepsEveryDefault) {
    ScopedLogCapture log;
    Tuning t = Read("[1, 2]");
    EXPECT_EQ(t, Tuning{});
    EXPECT_TRUE(log->Contains(LogType::Warning, "Settings/Tuning: expected a JSON object, found array"));
}

TEST_F(ResourcesTest, SettingsAssetsComeFromJsonFilesWithCodeDefaults) {
    Write("Settings/Tuning.json", R"({"lives": 9, "speed": "fast"})");
    ScopedLogCapture log;
    auto tuning = Resources::LoadSettings<Tuning>("Settings/Tuning");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->lives, 9);
    // The string does not fit a float, so speed keeps its code default while lives from the same
    // file is applied.
    EXPECT_EQ(tuning->speed, 1.5f);
    EXPECT_TRUE(log->Contains(LogType::Warning, R"(Settings/Tuning: field "speed")"));

    // One shared instance per type and path.
    EXPECT_EQ(Resources::LoadSettings<Tuning>("Settings/Tuning"), tuning);
    EXPECT_EQ(Resources::LoadSettings<Tuning>("./Settings/Tuning"), tuning);
    // The same path read as another type gets its own instance. The file has no "value" key, so 9
    // is the default of Other and not the file's lives.
    EXPECT_EQ(Resources::LoadSettings<settings_test::Other>("Settings/Tuning")->value, 9);
    Resources::UnloadAll();
    // The old instance is still held by tuning, so its address cannot be reused and a different
    // pointer really means a new object.
    EXPECT_NE(Resources::LoadSettings<Tuning>("Settings/Tuning"), tuning);
}

TEST_F(ResourcesTest, AbsentOrBrokenSettingsGiveDefaults) {
    // The trailing comma makes this invalid JSON, so even the readable "lives": 9 must not reach
    // the result.
    Write("Settings/Broken.json", R"({"lives": 9,})");
    Write("Settings/List.json", "[]");
    struct Case {
        const char* path;
        LogType type;
        const char* message; // nullptr: nothing logged
    };
    // A missing file is normal and silent, a document of the wrong kind warns, and broken JSON or
    // a refused path is an error. In these four cases the caller still gets a usable object with
    // defaults.
    const Case cases[] = {
        {"Settings/Absent", LogType::Log, nullptr},
        {"Settings/Broken", LogType::Error, "\"Settings/Broken\" is not valid JSON"},
        {"Settings/List", LogType::Warning, "expected a JSON object"},
        {"../Settings/Broken", LogType::Error, "Refused path"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        auto tuning = Resources::LoadSettings<Tuning>(c.path);
        ASSERT_TRUE(tuning) << c.path;
        EXPECT_EQ(*tuning, Tuning{}) << c.path;
        if (c.message)
            EXPECT_TRUE(log->Contains(c.type, c.message)) << c.path;
        else
            EXPECT_EQ(log->Entries().size(), 0u) << c.path;
        // Default results are cached too: asking again gives the same object and not a second set
        // of defaults.
        EXPECT_EQ(Resources::LoadSettings<Tuning>(c.path), tuning) << c.path;
    }
}

TEST_F(ResourcesTest, ConcurrentFirstLoadsBuildOneInstance) {
    Write("Settings/Tuning.json", R"({"lives": 4})");
    constexpr int kThreads = 8;
    // Sized before the threads start, so each one writes its own element and the vector never
    // reallocates under them.
    std::vector<std::shared_ptr<Tuning>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&seen, i] { seen[i] = Resources::LoadSettings<Tuning>("Settings/Tuning"); });
    // Joining comes before the reads below; it makes the threads' writes visible here and keeps
    // the checks on the test's own thread.
    for (auto& thread : threads)
        thread.join();
    for (const auto& s : seen) {
        // Compares pointers, not contents: two threads that each built an equal Tuning would fail
        // here.
        ASSERT_EQ(s, seen[0]);
        EXPECT_EQ(s->lives, 4);
    }
}
