/*
 * Tests FileUtil, which stores a payload with a SHA-1 check and can spread saves over numbered
 * copies such as playerdata.0 to playerdata.4. Save picks the next slots from the copies already
 * present, and Load walks them from newest to oldest until one passes its check, so write times
 * and the clock decide the outcome. The fixture therefore installs a hand-stepped clock and
 * captures the log. Later tests cover alternate paths, SafeSave, whole-file helpers and the
 * dictionary formats carried inside a payload. The debug switch and the analytics hook are shared
 * by the tests and have to be reset by whoever sets them.
 */
#include "storage/files/FileUtil.h"

#include "TempDir.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/Exceptions.h"
#include "storage/util/Checksum.h"

#include <boost/describe/enum.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Tessal::Common::Utility;

namespace {

// Drops the order of the listing; tests that care which copy is newest index the vector instead.
std::set<std::string> Names(const std::vector<FileUtil::FileRecord>& files) {
    std::set<std::string> names;
    for (const auto& f : files)
        names.insert(f.Name);
    return names;
}

// Changes one payload bit and keeps the length, so the header still reads well and the digest no
// longer matches. The file must not be empty.
void FlipLastByte(const std::string& file) {
    auto bytes = TempDir::Read(file);
    bytes.back() ^= 0x01;
    TempDir::Write(file, bytes);
}

// Wall-clock "now" for the slot rules, stepped by hand; starts at the real time so
// it agrees with the file system's time stamps.
class SlotClock {
public:
    // Installs a pointer to its own member, so the object has to live as long as code may ask for
    // the time.
    SlotClock() : m_clock(engine::SystemClock().UtcTicks()) { engine::Clock::Set(&m_clock); }
    // Takes the pointer back before m_clock is destroyed.
    ~SlotClock() { engine::Clock::Set(nullptr); }

private:
    engine::ManualClock m_clock;
};

class FileUtilTest : public ::testing::Test {
protected:
    TempDir dir;
    SlotClock clock;
    engine::ScopedLogCapture log;
    // Declared after dir, because its value is built from it.
    std::string P = dir / "playerdata";
};

} // namespace

TEST_F(FileUtilTest, SlotFileLayoutIsCheckLengthDigestLengthPayload) {
    FileUtil::Save(P, BytesOf("payload"), "secret");
    auto bytes = TempDir::Read(P);
    // Four bytes of check length, 20 of SHA-1, four of payload length and seven of payload make
    // 35.
    ASSERT_EQ(bytes.size(), 4u + 20u + 4u + 7u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{20, 0, 0, 0}));
    // The digest covers the secret followed by the payload, so the secret itself is never stored
    // in the file.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 24), Checksum::ComputeSHA1("secretpayload"));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 24, bytes.begin() + 28), (std::vector<uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.end()), BytesOf("payload"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"playerdata"}); // no temporary left behind
}

TEST_F(FileUtilTest, RedundantCopiesRotateThroughTheSlots) {
    struct Step {
        std::set<std::string> written;
        int32_t newestSlot;
    };
    // Two files per save over five slots: the third save takes slot 4 and wraps round to 0,
    // overwriting the oldest copies. The slot written last counts as the newest.
    const Step steps[] = {
        {{"playerdata.0", "playerdata.1"}, 1},
        {{"playerdata.2", "playerdata.3"}, 3},
        {{"playerdata.4", "playerdata.0"}, 0},
        {{"playerdata.1", "playerdata.2"}, 2},
    };
    int n = 0;
    for (const auto& step : steps) {
        std::string payload = "save " + std::to_string(++n);
        // The final arguments ask for one redundant copy beside the main one, within five slots.
        FileUtil::Save(P, BytesOf(payload), "", 0, -1, 1, 5);
        SCOPED_TRACE(payload);
        auto files = FileUtil::GetFilesForPath(P);
        // The listing is sorted newest first, so its first two entries are the files just written.
        EXPECT_EQ(Names({files.begin(), files.begin() + 2}), step.written);
        EXPECT_EQ(FileUtil::GetMostRecentSlot(P, false), step.newestSlot);
        EXPECT_EQ(FileUtil::Load(P), BytesOf(payload));
    }
    EXPECT_EQ(dir.Names().size(), 5u);
}

TEST_F(FileUtilTest, LoadFallsBackToTheNewestValidCopy) {
    // "old" goes to slots 0 and 1, "new" to slots 2 and 3.
    for (const char* payload : {"old", "new"})
        FileUtil::Save(P, BytesOf(payload), "", 0, -1, 1, 5);
    // Taken once, before any damage: rewriting a file renews its write time and would move it
    // within a fresh listing. Entries 0 and 1 hold "new", 2 and 3 hold "old".
    auto files = FileUtil::GetFilesForPath(P);
    FlipLastByte(files[0].FullName);
    EXPECT_EQ(FileUtil::Load(P), BytesOf("new")); // the other copy of the same save
    FlipLastByte(files[1].FullName);
    EXPECT_EQ(FileUtil::Load(P), BytesOf("old"));
    FlipLastByte(files[2].FullName);
    FlipLastByte(files[3].FullName);
    // Copies exist but none passes its check, which is reported differently from finding no file
    // at all, as tested below.
    try {
        FileUtil::Load(P);
        ADD_FAILURE();
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "File is corrupt along with all redundant files");
    }
    for (const auto& f : files)
        std::filesystem::remove(f.FullName);
    EXPECT_THROW(FileUtil::Load(P), FileNotFoundException);
}

TEST_F(FileUtilTest, SecretMustMatch) {
    FileUtil::Save(P, BytesOf("data"), "first");
    struct Case {
        const char* secret;
        bool loads;
    };
    // An empty secret is just another wrong one: it does not switch the check off.
    for (const Case& c : {Case{"first", true}, Case{"second", false}, Case{"", false}}) {
        SCOPED_TRACE(c.secret);
        if (c.loads)
            EXPECT_EQ(FileUtil::Load(P, c.secret), BytesOf("data"));
        else
            EXPECT_THROW(FileUtil::Load(P, c.secret), IOException);
    }
    // A failed check is no read error: nothing is logged, and never the secret.
    EXPECT_FALSE(log->Contains("first"));
}

TEST_F(FileUtilTest, ListingKeepsOnlyTheNameAndItsNumberedCopies) {
    const char* names[] = {"playerdata",    "playerdata.0",  "playerdata.12",    "playerdata2.3", "playerdata.x",
                           "playerdata.-1", "playerdata.+3", "playerdata.1.tmp", "playerdataX",   "PlayerData.4"};
    for (const char* name : names)
        TempDir::Write(dir / name, BytesOf("x"));
    // The part after the dot must consist of digits alone, so "-1", "+3", "x" and "1.tmp" drop
    // out. The base name is compared without regard to case, which lets "PlayerData.4" in.
    EXPECT_EQ(Names(FileUtil::GetFilesForPath(P)),
              (std::set<std::string>{"playerdata", "playerdata.0", "playerdata.12", "PlayerData.4"}));
    // The flag asks for numbered copies only, so the plain file is left out.
    EXPECT_EQ(Names(FileUtil::GetFilesForPath(P, true)),
              (std::set<std::string>{"playerdata.0", "playerdata.12", "PlayerData.4"}));
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(FileUtil::GetFilesForPath(dir / "missing/playerdata").empty());

    struct Slot {
        const char* path;
        int32_t slot;
    };
    // Only what follows the last dot counts, so "b.2.10" is slot 10. Anything but a plain number
    // gives -1, meaning no slot.
    for (const Slot& s : {Slot{"a/b.3", 3}, Slot{"b", -1}, Slot{"b.x", -1}, Slot{"b.-2", -1}, Slot{"b.2.10", 10}})
        EXPECT_EQ(FileUtil::GetSlotForPath(s.path), s.slot) << s.path;
}

TEST_F(FileUtilTest, ForeignFamilyDoesNotSteerTheNextSlot) {
    FileUtil::Save(P, BytesOf("mine"), "", 0, -1, 0, 5);
    TempDir::Write(dir / "playerdata2.3", BytesOf("foreign"));
    FileUtil::Save(P, BytesOf("mine 2"), "", 0, -1, 0, 5);
    // The first save took slot 0, so the next is 1. Had the foreign file counted as slot 3, this
    // save would have gone to slot 4.
    EXPECT_TRUE(std::filesystem::exists(dir / "playerdata.1"));
    EXPECT_FALSE(std::filesystem::exists(dir / "playerdata.4"));
}

TEST_F(FileUtilTest, PlainFileIsFoundTogetherWithNumberedCopies) {
    FileUtil::Save(P, BytesOf("plain"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"playerdata"});
    EXPECT_EQ(FileUtil::Load(P), BytesOf("plain"));
    // A slot count above zero writes numbered copies; without one, the plain name was written
    // above.
    FileUtil::Save(P, BytesOf("copy"), "", 0, -1, 0, 5);
    EXPECT_EQ(Names(FileUtil::GetFilesForPath(P)), (std::set<std::string>{"playerdata", "playerdata.0"}));
    EXPECT_EQ(FileUtil::Load(P), BytesOf("copy"));
}

TEST_F(FileUtilTest, ClockMovedBackStillMakesTheNewSaveNewest) {
    FileUtil::Save(P, BytesOf("one"), "", 0, -1, 0, 5);
    FileUtil::Save(P, BytesOf("two"), "", 0, -1, 0, 5);
    // Both copies now look an hour ahead of the device clock.
    for (auto& f : FileUtil::GetFilesForPath(P))
        FileUtil::SetLastWriteTimeUtc(f, DateTime(f.LastWriteTimeUtc.Ticks() + 36'000'000'000, DateTimeKind::Utc));
    // Sorting by time alone would now put this save behind the two copies from the future.
    FileUtil::Save(P, BytesOf("three"), "", 0, -1, 0, 5);
    auto files = FileUtil::GetFilesForPath(P);
    ASSERT_EQ(files.size(), 3u);
    // Slot 2 follows slots 0 and 1, so the shifted times have not disturbed the rotation either.
    EXPECT_EQ(files[0].Name, "playerdata.2");
    EXPECT_EQ(files[1].Name, "playerdata.1");
    // The older copy, which was an hour ahead, now lies in the past: its stamp has been moved
    // back, so the new save need not be stamped in the future to win.
    EXPECT_LT(files[1].LastWriteTimeUtc, Tessal::CDateTime::UtcNow());
    EXPECT_EQ(FileUtil::Load(P), BytesOf("three"));
}

TEST_F(FileUtilTest, OffsetAndLengthSelectThePayload) {
    // With no length given, the rest of the array from the offset is taken: offset 3 of "abcdefg"
    // leaves "defg".
    FileUtil::Save(P, BytesOf("abcdefg"), "s", 3);
    EXPECT_EQ(FileUtil::Load(P, "s"), BytesOf("defg"));
    FileUtil::Save(P, BytesOf("abcdefg"), "", 1, 2);
    EXPECT_EQ(FileUtil::Load(P), BytesOf("bc"));

    struct Case {
        std::string path;
        int32_t offset, length;
        const char* param;
    };
    // Length -1 stands for the rest and other negative lengths are refused. For seven bytes, 5+3
    // reaches 8 and blames the length; so does an offset of 8 with an open length.
    const Case cases[] = {
        {"", 0, -1, "path"}, {P, -1, -1, "offset"}, {P, 0, -2, "length"}, {P, 5, 3, "length"}, {P, 8, -1, "length"}};
    for (const auto& c : cases) {
        try {
            FileUtil::Save(c.path, BytesOf("abcdefg"), "", c.offset, c.length);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    EXPECT_EQ(FileUtil::Load(P), BytesOf("bc")); // refused saves wrote nothing
}

TEST_F(FileUtilTest, DamagedHeadersAreInvalidWithoutOverAllocating) {
    // The digest of a one-byte payload "p" with no secret, so it fits exactly one of the files
    // built below.
    auto sha = Checksum::ComputeSHA1("p");
    // Builds a file whose stated lengths can differ from the bytes really present: payloadLength
    // is what the header claims, payloadBytes is how many follow.
    auto file = [&](int32_t checkLength, int32_t payloadLength, size_t payloadBytes) {
        std::vector<uint8_t> b;
        for (int32_t v : {checkLength})
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        b.insert(b.end(), sha.begin(), sha.end());
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(payloadLength >> (8 * i)));
        b.insert(b.end(), payloadBytes, 'p');
        return b;
    };
    // A read error is logged; a payload cut short only fails its check, silently.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool logged;
    };
    // The two claims near 2^31 must not lead to a buffer of that size; the file holds only a few
    // bytes.
    const Case cases[] = {
        {"empty", {}, true},
        {"cut in check length", {20, 0}, true},
        {"negative check length", file(-1, 1, 1), true},
        {"check length beyond the file", file(0x7FFFFFFF, 1, 1), true},
        {"negative payload length", file(20, -5, 1), true},
        {"payload length beyond the file", file(20, 0x7FFFFFF0, 1), false},
        {"cut in payload", file(20, 2, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log->Clear();
        TempDir::Write(P, c.bytes);
        // TryLoadFile gives an empty result for an unusable file where Load throws.
        EXPECT_FALSE(FileUtil::TryLoadFile(P).has_value());
        EXPECT_EQ(log->Contains(engine::LogType::Error, "[FileUtil] FileUtil.TryLoadFile: "), c.logged);
    }
    log->Clear();
    // The same builder with matching numbers loads and logs nothing, which shows that the cases
    // above fail through their damage and not through the builder.
    TempDir::Write(P, file(20, 1, 1));
    EXPECT_EQ(FileUtil::TryLoadFile(P), BytesOf("p"));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);

    // An invalid newest copy does not stop Load from trying older ones.
    FileUtil::Save(P, BytesOf("good"), "", 0, -1, 0, 5);
    FileUtil::Save(P, BytesOf("newer"), "", 0, -1, 0, 5);
    TempDir::Write(dir / "playerdata.1", file(20, 0x7FFFFFF0, 3));
    // Stamps the damaged copy, first in the listing, with the current time, so Load meets it
    // before the good one.
    FileUtil::SetLastWriteTimeUtc(FileUtil::GetFilesForPath(P)[0], Tessal::CDateTime::UtcNow());
    // The plain file still holds a valid "p", so this also shows that the more recent numbered
    // copy is preferred to it.
    EXPECT_EQ(FileUtil::Load(P), BytesOf("good"));
}

TEST_F(FileUtilTest, DebugCorruptFileOnlyUnderTheDebugSwitch) {
    FileUtil::Save(P, BytesOf("data"));
    // Has no effect while no switch is set, as the load that follows shows.
    FileUtil::DebugCorruptFile(P);
    EXPECT_EQ(FileUtil::Load(P), BytesOf("data"));
    FileUtil::SetDebugSwitch([] { return true; });
    FileUtil::DebugCorruptFile(P);
    // The switch outlives this test, so it is removed right after use.
    FileUtil::SetDebugSwitch(nullptr);
    // The intact file had 4+20+4+4 = 32 bytes, so the corruption replaced the whole layout and not
    // just a byte of it.
    EXPECT_EQ(TempDir::Read(P).size(), 13u);
    EXPECT_THROW(FileUtil::Load(P), IOException);
}

TEST_F(FileUtilTest, UnwritableTargetsAreReportedAndSkipped) {
    std::vector<std::string> events;
    // The callback holds a reference to the local events list and must be cleared before that list
    // goes away.
    FileUtil::SetAnalyticsEvent(
        [&](const std::string& e, const std::string& k, const std::string&) { events.push_back(e + "|" + k); });
    // Its parent folder is absent and Save does not create it, so each write to this path fails.
    std::string blocked = dir / "missing-folder/alt";
    // One target out of two is enough: the failed alternate is reported, yet Save returns
    // normally.
    FileUtil::Save(P, BytesOf("data"), "", 0, -1, 0, 0, blocked);
    EXPECT_EQ(FileUtil::Load(P), BytesOf("data"));
    // The event carries the bare file name, while the log line below has the full path.
    EXPECT_EQ(events, std::vector<std::string>{"FileUtil Save Exception|alt"});
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[FileUtil] Error saving file: " + blocked + ": "));
    try {
        // With this as its sole target, nothing gets written and Save throws.
        FileUtil::Save(blocked, BytesOf("data"));
        ADD_FAILURE();
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "All attempts to write failed");
    }
    FileUtil::SetAnalyticsEvent(nullptr);
}

TEST_F(FileUtilTest, AlternatePathIsTriedAfterThePrimary) {
    std::string alt = dir / "backup";
    FileUtil::Save(P, BytesOf("both"), "", 0, -1, 0, 0, alt);
    // Only the primary is damaged, so the result can come from nowhere but the alternate.
    FlipLastByte(P);
    EXPECT_EQ(FileUtil::Load(P, "", alt), BytesOf("both"));
    // Slots-only: numbered copies first, then the newest plain file of the two.
    EXPECT_EQ(FileUtil::Load(P, "", alt, true), BytesOf("both"));
}

TEST_F(FileUtilTest, SafeSaveKeepsThePreviousContentAsOld) {
    FileUtil::SafeSave(P, BytesOf("first"));
    // The second save moves the first one's file aside under the _old name before taking its
    // place; the first had nothing to keep.
    FileUtil::SafeSave(P, BytesOf("second"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"playerdata", "playerdata_old"}));
    // The result loads through TryLoadFile, so SafeSave writes the same checked layout as Save.
    EXPECT_EQ(FileUtil::TryLoadFile(P), BytesOf("second"));
    EXPECT_EQ(FileUtil::TryLoadFile(dir / "playerdata_old"), BytesOf("first"));
    std::vector<std::string> events;
    FileUtil::SetAnalyticsEvent(
        [&](const std::string& e, const std::string& k, const std::string&) { events.push_back(e + "|" + k); });
    EXPECT_THROW(FileUtil::SafeSave(dir / "missing/x", BytesOf("x")), IOException);
    // The event names x_new because the content is first written under that temporary name, and
    // that is the step that fails.
    EXPECT_EQ(events, std::vector<std::string>{"FileUtil SafeSave Exception|File Write : x_new"});
    FileUtil::SetAnalyticsEvent(nullptr);
}

TEST_F(FileUtilTest, WholeFileHelpersAndCopies) {
    // These helpers add no header or check: the file holds just the given bytes.
    FileUtil::WriteAllBytes(P, BytesOf("raw"));
    EXPECT_EQ(FileUtil::ReadAllBytes(P), BytesOf("raw"));
    // An empty file reads as an empty array, whereas a missing one throws.
    FileUtil::WriteAllBytes(P, {});
    EXPECT_EQ(FileUtil::ReadAllBytes(P), std::vector<uint8_t>{});
    EXPECT_THROW(FileUtil::ReadAllBytes(dir / "missing"), FileNotFoundException);

    std::filesystem::create_directories(dir.path() / "src/sub");
    TempDir::Write(dir.path() / "src/a", BytesOf("a"));
    TempDir::Write(dir.path() / "src/sub/b", BytesOf("b"));
    FileUtil::CopyFileOrDirectory(dir / "src", dir / "dst");
    EXPECT_EQ(TempDir::Read(dir.path() / "dst/sub/b"), BytesOf("b"));
    // With false the subfolder is skipped, so sub/b does not appear in the copy.
    FileUtil::CopyDirectory(dir / "src", dir / "flat", false);
    EXPECT_EQ(dir.Names("flat"), std::vector<std::string>{"a"});
    // dst/a exists from the folder copy above.
    EXPECT_THROW(FileUtil::CopyFileOrDirectory(dir / "src/a", dir / "dst/a"), IOException); // no overwrite
    try {
        FileUtil::CopyDirectory(dir / "nope", dir / "x", true);
        ADD_FAILURE();
    } catch (const DirectoryNotFoundException& e) {
        EXPECT_EQ(std::string(e.what()), "Source directory does not exist or could not be found: " + (dir / "nope"));
    }
    // Two absent arrays are equal, but an empty array differs from an absent one.
    EXPECT_TRUE(FileUtil::ArraysAreEqual<int>(std::nullopt, std::nullopt));
    EXPECT_FALSE(FileUtil::ArraysAreEqual<int>(std::vector<int>{}, std::nullopt));
    EXPECT_TRUE(FileUtil::ArraysAreEqual<int>(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
}

namespace dictionarytest {
// The gaps in the numbering leave values such as 3 that belong to no member.
enum class Item : int32_t { Coins = 0, Keys = 1, Boards = 7 };
BOOST_DESCRIBE_ENUM(Item, Coins, Keys, Boards)
} // namespace dictionarytest

TEST_F(FileUtilTest, BinaryDictionariesRoundTripInOrderThroughASlotFile) {
    using dictionarytest::Item;
    OrderedMap<std::string, std::string> texts{{"version", "2"}, {"name", "Zoë"}, {"", ""}};
    // Listed against numeric order, so a reader or writer that sorted the keys would fail the
    // comparison.
    OrderedMap<Item, int32_t> counts{{Item::Boards, -3}, {Item::Coins, 1200}};
    OrderedMap<Item, std::string> names{{Item::Keys, "k"}};
    MemoryStream payload;
    BinaryWriter writer(payload);
    // Nothing in the stream marks where a dictionary starts or of which kind it is, so the reads
    // must repeat the order of these writes exactly.
    writer.Write(int32_t{1});
    FileUtil::WriteStringStringDictionary(writer, texts);
    FileUtil::WriteEnumIntDictionary<Item>(writer, counts);
    FileUtil::WriteEnumStringDictionary<Item>(writer, names);
    FileUtil::Save(P, payload.Data(), "", 0, -1, 1, 5);

    MemoryStream loaded(FileUtil::Load(P), false);
    BinaryReader reader(loaded);
    EXPECT_EQ(reader.ReadInt32(), 1);
    EXPECT_EQ(FileUtil::ReadStringStringDictionary(reader), texts);
    EXPECT_EQ(FileUtil::ReadEnumIntDictionary<Item>(reader), counts);
    EXPECT_EQ(FileUtil::ReadEnumStringDictionary<Item>(reader), names);
    // Every byte has been consumed, so no reader stopped short of its dictionary's end.
    EXPECT_EQ(loaded.Position(), loaded.Length());

    // Layout of one entry: count, 7-bit-prefixed name, int32 value.
    MemoryStream one;
    BinaryWriter w(one);
    FileUtil::WriteEnumIntDictionary<Item>(w, OrderedMap<Item, int32_t>{{Item::Keys, 2}});
    // The key is stored by its name and not its number: members can be renumbered without harm to
    // saved data, but a renamed one is no longer recognised.
    EXPECT_EQ(one.Data(), (std::vector<uint8_t>{1, 0, 0, 0, 4, 'K', 'e', 'y', 's', 2, 0, 0, 0}));
}

TEST_F(FileUtilTest, EnumDictionariesSkipNamesThatAreNoMember) {
    using dictionarytest::Item;
    MemoryStream data;
    BinaryWriter writer(data);
    // The count includes the unknown "Gems". Its value still has to be read before it is dropped,
    // or the next name would be read from the wrong place.
    writer.Write(int32_t{3});
    for (auto [name, value] : {std::pair{"coins", 5}, std::pair{"Gems", 9}, std::pair{"Boards", 1}}) {
        writer.Write(std::string_view(name));
        writer.Write(int32_t{value});
    }
    writer.Write(int32_t{3});
    for (auto [name, value] : {std::pair{"coins", "a"}, std::pair{"Gems", "b"}, std::pair{"Keys", "c"}}) {
        writer.Write(std::string_view(name));
        writer.Write(std::string_view(value));
    }
    // Writing left the position at the end of the stream, so it is rewound before reading.
    data.SetPosition(0);
    BinaryReader reader(data);
    // Integers: names match ignoring case; an unknown one is logged and skipped.
    EXPECT_EQ(FileUtil::ReadEnumIntDictionary<Item>(reader),
              (OrderedMap<Item, int32_t>{{Item::Coins, 5}, {Item::Boards, 1}}));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[FileUtil] Enum Parse Failed Requested value 'Gems'"));
    // Texts: only exact member names count, skipped silently.
    EXPECT_EQ(FileUtil::ReadEnumStringDictionary<Item>(reader), (OrderedMap<Item, std::string>{{Item::Keys, "c"}}));

    MemoryStream out;
    BinaryWriter w(out);
    try {
        // The cast is valid because the enum has a fixed underlying type, but the value 3 has no
        // name to store, so writing is refused.
        FileUtil::WriteEnumIntDictionary<Item>(w, OrderedMap<Item, int32_t>{{static_cast<Item>(3), 1}});
        ADD_FAILURE();
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "Key is not enum constant");
    }
}

TEST_F(FileUtilTest, DictionaryCountsFromDamagedPayloadsNeverOverAllocate) {
    MemoryStream data;
    BinaryWriter writer(data);
    writer.Write(int32_t{0x7FFFFFFF}); // claims two billion entries
    writer.Write(std::string_view("k"));
    writer.Write(std::string_view("v"));
    data.SetPosition(0);
    BinaryReader reader(data);
    // One whole entry is read and then the data ends. Reserving room for the claimed count up
    // front would fail on memory instead of giving this error.
    EXPECT_THROW(FileUtil::ReadStringStringDictionary(reader), EndOfStreamException);
    // Four FF bytes are a count of -1, which is taken as an empty dictionary and not as an error.
    MemoryStream negative(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}, false);
    BinaryReader r2(negative);
    EXPECT_TRUE(FileUtil::ReadStringStringDictionary(r2).empty());
}
