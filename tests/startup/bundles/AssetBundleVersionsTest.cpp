/*
 * Checks how bundle versions are read, merged and kept, and how the cache on disk looks after its
 * files. The cache tests share one pattern: store bundles, change the folder behind the cache's
 * back, call Initialize as a new start would, then compare the recorded version, the file and the
 * tag inside the opened bundle. The record lives in memory and on disk, so
 * LoadCachedBundlesVersionInfo is called where a test must show that a change was written. A
 * second bundle, b, often stands beside the damaged one to show whether the rest is spared.
 */
#include "BundleTestSupport.h"
#include "foundation/utilities/text/StringUtility.h"
#include "progression/hooks/LiveEvents.h"
#include "storage/save/facades/UserSave.h"
#include "storage/util/Checksum.h"

#include <unistd.h>

#include <functional>

namespace {

TEST(BundleVersionText, ReadsBackWhatItWritesAndSkipsBadPieces) {
    BundleVersions two;
    two["veze"] = 3;
    two["veze_idles"] = 12;
    // The writer puts a comma after each item, the last one included; the reader below also takes
    // a last item without it.
    EXPECT_EQ(SerializeAssetBundleVersionData(two), "veze-3,veze_idles-12,");
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, int32_t>> expected;
    };
    // A bad item is skipped without harm to its neighbours. In the fourth text x- has no number,
    // y-q has a word in its place and -4 has no name, so z-5 alone is read.
    const Case cases[] = {
        {"veze-3,veze_idles-12,", {{"veze", 3}, {"veze_idles", 12}}},
        {"", {}},
        {"a-b-1,c-2,", {{"c", 2}}}, // a name with "-" is lost
        {"x-,y-q,-4,z-5", {{"z", 5}}},
        {",,a-1,,", {{"a", 1}}},
    };
    for (const Case& c : cases) {
        BundleVersions read = ParseAssetBundleVersionData(c.text);
        // Copied into a vector so that the order of the items is compared along with their
        // contents.
        std::vector<std::pair<std::string, int32_t>> got(read.begin(), read.end());
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

// The text holds one good item, an empty one and one without a version. The two bad ones are
// logged once each, and a:5 is still returned although the message speaks of aborting.
TEST(UpdatedBundles, ReadsWellFormedItemsAndReportsTheRest) {
    engine::ScopedLogCapture log;
    auto parsed = AssetBundleVersionControl::ParseUpdatedBundles("a:5;;noversion");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ(parsed->at("a"), 5);
    EXPECT_EQ(
        Logged(log,
               "[AssetBundleVersionControl]: Updated bundle data formatting is wrong. Aborting bundle data update."),
        2);
    // Empty text gives no map at all, which a caller can tell apart from a map without entries.
    EXPECT_FALSE(AssetBundleVersionControl::ParseUpdatedBundles(""));
    auto two = AssetBundleVersionControl::ParseUpdatedBundles("a:1;b:22");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->size(), 2u);
}

// Adds no content of its own: the tests write their manifests first and ask for the instance
// afterwards, since that is when the manifests are read.
class VersionControlTest : public BundleTest {};

// The first manifest lists what is shipped, the second what can be downloaded. For a the larger
// version is in the second (1 and 3 give 3), for b in the first (4 and 2 give 4), and c is in the
// second alone.
TEST_F(VersionControlTest, ManifestsMergeWithTheLargerVersionWinning) {
    Manifests(R"({"a":1,"b":4})", R"({"b":2,"c":7,"a":3})");
    Map();
    AssetBundleVersionControl& versions = AssetBundleVersionControl::Instance();
    ASSERT_TRUE(versions.initialized());
    EXPECT_EQ(versions.GetLatestVersionForBundle("a"), 3);
    EXPECT_EQ(versions.GetLatestVersionForBundle("b"), 4);
    EXPECT_EQ(versions.GetLatestVersionForBundle("c"), 7);
    EXPECT_EQ(versions.GetLatestVersionForBundle("nope"), -1);
    // A name found in both manifests is logged whichever version wins.
    EXPECT_EQ(Logged(log, "[AssetBundleVersionControl]: Repeated key a"), 1);
    EXPECT_EQ(Logged(log, "[AssetBundleVersionControl]: Repeated key b"), 1);
    // Merging must not blur what is shipped: the latest a is 3, but the copy in the app is 1. c
    // has no shipped copy, hence -1.
    EXPECT_TRUE(versions.IsBundleVersionShipped("a", 1));
    EXPECT_FALSE(versions.IsBundleVersionShipped("a", 3));
    EXPECT_EQ(versions.GetAvailableShippedVersionForBundle("c"), -1);
    // Kept in the version file.
    std::ifstream file(AssetBundleVersionControl::GetVersionInfoFilePath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "a-3,b-4,c-7,");
}

TEST_F(VersionControlTest, TheVersionFilesTemporaryNeverFollowsALink) {
    namespace fs = std::filesystem;
    TempFolder outside;
    outside.Write("victim", "untouched");
    const fs::path file = AssetBundleVersionControl::GetVersionInfoFilePath();
    // The folder has to exist before the link can be put where the temporary file will go.
    fs::create_directories(file.parent_path());
    fs::create_symlink(outside.path() / "victim", fs::path(file.string() + ".partial"));
    Manifests(R"({"a":1})", "{}");
    Map();
    ASSERT_TRUE(AssetBundleVersionControl::Instance().initialized());
    // Writing through the link would have replaced this text. The version file itself is still
    // written, as the next check shows.
    EXPECT_EQ(outside.Read("victim"), "untouched");
    std::ifstream written(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "a-1,");
    // Masking with the rights of group and others must leave nothing: the file is open to its
    // owner alone.
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

// One of the two manifests is there and the other is not. Nothing is taken from the readable one,
// so a stays unknown at -1.
TEST_F(VersionControlTest, AnUnreadableManifestAbortsAfterAFreshInstall) {
    WriteText("AssetBundleManifests/android/ShippedAssetBundlesManifest.json", R"({"a":1})");
    AssetBundleVersionControl& versions = AssetBundleVersionControl::Instance();
    EXPECT_FALSE(versions.initialized());
    EXPECT_EQ(Logged(log, "[AssetBundleVersionControl]: Unable to read manifests. Aborting initialization."), 1);
    EXPECT_EQ(versions.GetLatestVersionForBundle("a"), -1);
}

// The stored file is used when the last seen app version equals the running one. An empty or
// different version makes it be rebuilt from the manifests.
TEST_F(VersionControlTest, TheFileIsRebuiltAfterAnUpdateButKeptOtherwise) {
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    Manifests(R"({"a":1})", R"({"b":2})");
    struct Case {
        const char* what;
        std::string lastSeen;
        bool rebuilt;
    };
    const Case cases[] = {
        {"fresh install", "", true},
        {"updated app", "0.0.0-older", true},
        {"same app", DeviceUtility::GetBundleVersion(), false},
    };
    for (const Case& c : cases) {
        // Starts the bundle classes over, so that the Instance call below goes through
        // initialization again for this case.
        ForgetBundles();
        Map();
        std::filesystem::create_directories(
            std::filesystem::path(AssetBundleVersionControl::GetVersionInfoFilePath()).parent_path());
        // The file says 9 and the manifest says 1, so the version read back tells which of the two
        // was used.
        std::ofstream(AssetBundleVersionControl::GetVersionInfoFilePath()) << "a-9,";
        UserSave::SetLastSeenBundleVersion(c.lastSeen);
        UserSave::SetLatestAvailableAssetBundlesVersion(6);
        AssetBundleVersionControl& versions = AssetBundleVersionControl::Instance();
        EXPECT_EQ(versions.GetLatestVersionForBundle("a"), c.rebuilt ? 1 : 9) << c.what;
        // The bundle-set version falls back to the setting's default, 1, even below the stored 6.
        EXPECT_EQ(UserSave::latestAvailableAssetBundlesVersion(), c.rebuilt ? 1 : 6) << c.what;
    }
}

TEST_F(VersionControlTest, OnlineSettingsRaiseKnownBundlesAndTheSetVersion) {
    Manifests(R"({"a":1,"b":4})", "{}");
    Map();
    // The list mixes a raise (a from 1 to 5), a lower version (b, 2 under 4), an unknown name, an
    // empty piece and one without a version. The last three must not stop the good items from
    // being applied.
    CacheLegacySettings({{"asset_bundles_version", "3"}, {"updated_bundles_list", "a:5;b:2;zz:9;;bad"}});
    AssetBundleVersionControl& versions = AssetBundleVersionControl::Instance();
    int raised = 0;
    engine::Connection c = versions.OnDownloadableAssetBundlesUpdated.Subscribe([&] { ++raised; });
    UserSave::SetLatestAvailableAssetBundlesVersion(2);
    versions.OnOnlineSettingsDownloaded();
    EXPECT_EQ(UserSave::latestAvailableAssetBundlesVersion(), 3);
    EXPECT_EQ(versions.GetLatestVersionForBundle("a"), 5);
    EXPECT_EQ(versions.GetLatestVersionForBundle("b"), 4) << "a smaller update changes nothing";
    EXPECT_EQ(versions.GetLatestVersionForBundle("zz"), -1) << "unknown names are ignored";
    EXPECT_EQ(raised, 1);
    // 8 is above the 3 in the settings, so the second pass has nothing to raise.
    UserSave::SetLatestAvailableAssetBundlesVersion(8);
    versions.OnOnlineSettingsDownloaded();
    EXPECT_EQ(UserSave::latestAvailableAssetBundlesVersion(), 8) << "the set version never goes down";
    EXPECT_EQ(raised, 2) << "raised even when nothing changed";
}

TEST_F(VersionControlTest, NeededBundlesAreTheShippedOnesOfAvailableCharacters) {
    StandardContent();
    const BundleVersions& needed = AssetBundleVersionControl::Instance().GetNeededBundles();
    // The version beside each name is the shipped one, 1 for all three.
    std::vector<std::pair<std::string, int32_t>> got(needed.begin(), needed.end());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"a_idles", 1}, {"b", 1}}))
        << "a_red is not shipped and so never needed";
}

// A running event whose characters the player may not have.
class RunningEvent : public ILiveEvents, public ILiveEvents::IActiveEvent {
public:
    // None asks for whichever event is running; another value has to match the type, or the answer
    // is null. One object plays both the service and the active event, so it returns itself.
    const ILiveEvents::IActiveEvent* GetActiveEventManager(OvEventType desired) const override {
        return desired == OvEventType::None || desired == type ? this : nullptr;
    }
    bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId) const override { return false; }
    OvEventType GetEventType() const override { return type; }
    std::optional<Characters::CharacterId> GetCharacterValue() const override { return std::nullopt; }
    std::optional<Info::Boards::BoardId> GetBoardValue() const override { return std::nullopt; }
    std::vector<Characters::CharacterId> GetCharacterList() const override { return characters; }
    // Left open to change, so that one installed object can serve all cases of a test in turn.
    OvEventType type = OvEventType::None;
    std::vector<Characters::CharacterId> characters;
};

TEST_F(VersionControlTest, TheRunningEventsCharactersAreNeededToo) {
    Manifests(R"({"a":1,"b":1,"c":1,"d":1})", "{}");
    for (const char* name : {"a", "b", "c", "d"})
        Ship(name);
    // Two characters the player cannot pick yet.
    Characters::CharacterId third = Characters::CharacterId::tony, fourth = Characters::CharacterId::kim;
    std::vector<AssetBundleMapping> mappings(4);
    mappings[0].SetCharacterId(first);
    mappings[0].DefaultAssetBundleNames = {"a"};
    mappings[1].SetCharacterId(second);
    mappings[1].DefaultAssetBundleNames = {"b"};
    mappings[2].SetCharacterId(third);
    mappings[2].DefaultAssetBundleNames = {"c"};
    mappings[3].SetCharacterId(fourth);
    mappings[3].DefaultAssetBundleNames = {"d"};
    Factories::Instance().SetMappings(mappings);
    RunningEvent event;
    LiveEvents::Install(&event);
    struct Case {
        OvEventType type;
        std::vector<Characters::CharacterId> characters;
        std::vector<std::string> needed;
    };
    // The bundles of available characters come first, then those of the event in the order of its
    // own list. For fourth, third, first that adds d and then c; the first character's a is there
    // already and is not repeated.
    for (const Case& c : {Case{OvEventType::CharacterDay, {third}, {"a", "b", "c"}},
                          Case{OvEventType::CharacterName, {fourth, third, first}, {"a", "b", "d", "c"}},
                          Case{OvEventType::ExpiredLimitedCharacter, {fourth}, {"a", "b", "d"}},
                          Case{OvEventType::BiggerJackpot, {}, {"a", "b"}}}) {
        // The same instance is asked again after the event changes, so the needed bundles have to
        // be worked out anew on each call and not kept from the last.
        event.type = c.type;
        event.characters = c.characters;
        std::vector<std::string> got;
        for (const auto& [name, version] : AssetBundleVersionControl::Instance().GetNeededBundles())
            got.push_back(name);
        EXPECT_EQ(got, c.needed) << static_cast<int>(c.type);
    }
    // The event is a local, so it has to be taken out before the test ends.
    LiveEvents::Remove(&event);
}

// Starts the cache directly, without the manager, so that the tests see what the cache does on its
// own.
class CacheTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        AssetBundleCache::Initialize();
    }
    // The tag is packed into the archive, which lets TagOf tell whose bytes are on disk when two
    // stores use the same name. The result says whether the bundle was stored.
    static bool Store(const std::string& name, int32_t version, const std::string& tag) {
        return AssetBundleCache::CacheAssetBundle(name, version, Archive(name, tag));
    }
};

TEST_F(CacheTest, OlderIsRefusedSameOrNewerReplaces) {
    ASSERT_TRUE(Store("a", 4, "v4"));
    struct Case {
        int32_t version;
        bool stored;
        int32_t held;
    };
    // The steps build on each other, starting from 4: 3 is refused, 4 is stored again, 6 replaces
    // it, and 5 is refused because 6 is held by then.
    const Case cases[] = {{3, false, 4}, {4, true, 4}, {6, true, 6}, {5, false, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(Store("a", c.version, "v" + std::to_string(c.version)), c.stored) << c.version;
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), c.held) << c.version;
        // The tag is that of the held version and not of the one offered, so a refused store must
        // leave the old bytes in place too.
        EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("a", c.held)), "v" + std::to_string(c.held)) << c.version;
    }
    AssetBundleCache::LoadCachedBundlesVersionInfo();
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), 6) << "the record reached disk";
}

TEST_F(CacheTest, AMissingFileIsRepairedInTheRecord) {
    ASSERT_TRUE(Store("a", 1, "x"));
    std::filesystem::remove(CacheFile("a"));
    // This question also repairs: it finds the file missing, logs that and takes the entry out of
    // the record, in memory and on disk.
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("a", 1));
    EXPECT_EQ(Logged(log, "[AssetBundleCache]: Asset Bundle file was not found in the cache. Correcting cache info."),
              1);
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), -1);
    // Replaces the record in memory with the one on disk, so the next check shows what was
    // written.
    AssetBundleCache::LoadCachedBundlesVersionInfo();
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), -1) << "the repair was written";
    EXPECT_EQ(AssetBundleCache::LoadAssetBundle("a", 1), nullptr);
}

TEST_F(CacheTest, BulkCachingWritesTheRecordOnce) {
    int32_t before = AssetBundleCache::recordWrites();
    // Between start and end the record changes in memory alone. The end call makes the single
    // write, so leaving it out would keep these bundles from the record on disk.
    AssetBundleCache::StartBulkCaching();
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(Store(name, 1, name));
    EXPECT_EQ(AssetBundleCache::recordWrites(), before);
    // Not even an empty record file appears before the end call.
    EXPECT_FALSE(std::filesystem::exists(CacheFile(AssetBundleCache::CACHED_VERSION_INFO_FILE_NAME)));
    AssetBundleCache::EndBulkCaching();
    EXPECT_EQ(AssetBundleCache::recordWrites(), before + 1);
    AssetBundleCache::LoadCachedBundlesVersionInfo();
    EXPECT_EQ(AssetBundleCache::record().size(), 3u);
}

TEST_F(CacheTest, AKillDuringAReplaceLosesNothing) {
    ASSERT_TRUE(Store("a", 1, "old"));
    // The replacement cannot be written (its temporary place is taken): as if the
    // process died mid-write, the old bundle and its record must be untouched.
    std::filesystem::create_directories(CacheFile("a").string() + ".partial/blocker");
    // The temporary name is now a folder with something in it, which can neither be opened as a
    // file nor be deleted by a plain remove. The write fails before the old bundle is touched.
    EXPECT_FALSE(Store("a", 2, "new"));
    EXPECT_EQ(events.Named("Asset Bundle Failed to be Cached").size(), 1u);
    AssetBundleCache::LoadCachedBundlesVersionInfo();
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), 1);
    EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("a", 1)), "old");
    // A temporary file left by a killed write is simply written over next time.
    std::filesystem::remove_all(CacheFile("a").string() + ".partial");
    std::ofstream(CacheFile("a").string() + ".partial") << "half";
    EXPECT_TRUE(Store("a", 2, "new"));
    EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("a", 2)), "new");
    // The temporary file ends up as the bundle itself, so nothing is left under its name.
    EXPECT_FALSE(std::filesystem::exists(CacheFile("a").string() + ".partial"));
}

TEST_F(CacheTest, RemoveAndClear) {
    ASSERT_TRUE(Store("a", 1, "x"));
    ASSERT_TRUE(Store("b", 1, "y"));
    // The version has to match the held one: asking for 2 while 1 is cached removes nothing and
    // gives false.
    EXPECT_FALSE(AssetBundleCache::RemoveFromCache("a", 2));
    EXPECT_TRUE(AssetBundleCache::RemoveFromCache("a", 1));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("a")));
    AssetBundleCache::ClearCache();
    EXPECT_TRUE(AssetBundleCache::record().empty());
    EXPECT_FALSE(std::filesystem::exists(CacheFile("b")));
}

TEST_F(CacheTest, AFileDamagedOnDiskIsDroppedWhenTheCacheStarts) {
    // Flipping one bit leaves the size as it was, so a check by size would not notice; it takes
    // the digest.
    auto flipOneByte = [](const std::filesystem::path& file) {
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        io.seekg(12);
        char byte = 0;
        io.read(&byte, 1);
        // A file stream needs a seek between reading and writing. This one also goes back to the
        // byte just read, so that the same byte is replaced.
        io.seekp(12);
        byte = static_cast<char>(byte ^ 0x20);
        io.write(&byte, 1);
    };
    auto truncate = [](const std::filesystem::path& file) {
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    };
    struct Case {
        const char* what;
        bool olderBuild; // cached before digests were listed
        std::function<void(const std::filesystem::path&)> damage;
        bool kept;
    };
    // Without a damage function the file is left alone. The last two cases show what a missing
    // list costs: the file is taken as it is found at that start, and damage done afterwards is
    // noticed.
    const std::vector<Case> cases = {
        {"intact", false, nullptr, true},
        {"one byte changed, same size", false, flipOneByte, false},
        {"cut short", false, truncate, false},
        {"cached by an older build", true, nullptr, true},
        {"cached by an older build, then damaged", true, flipOneByte, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetBundleCache::ClearCache();
        ASSERT_TRUE(Store("a", 3, "x"));
        ASSERT_TRUE(Store("b", 1, "y"));
        // Removing the digest list gives the folder the look it had before digests were listed.
        // The start that follows makes the list from the files as they are.
        if (c.olderBuild) {
            std::filesystem::remove(CacheFile(AssetBundleCache::CACHED_DIGESTS_FILE_NAME));
            AssetBundleCache::Initialize(); // lists what it finds
        }
        if (c.damage) c.damage(CacheFile("a"));
        AssetBundleCache::Initialize();
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), c.kept ? 3 : -1);
        EXPECT_EQ(std::filesystem::exists(CacheFile("a")), c.kept);
        EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("b", 1)), "y") << "the others stay";
        AssetBundleCache::LoadCachedBundlesVersionInfo();
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), c.kept ? 3 : -1) << "the drop was written";
        if (c.kept) {
            EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("a", 3)), "x");
        }
    }
}

// This build writes the digest list before every record, and never one that names
// no file beside cached ones: a list emptied or removed since leaves no file that
// can be trusted. A folder without a list is an older build's only on the first
// start of a new version.
TEST_F(CacheTest, EveryFileBesideAnEmptiedOrRemovedDigestListIsDropped) {
    const std::string thisVersion = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    // The cases below use 1.0 as the version of an older build, so the running one must be a
    // different version.
    ASSERT_NE(thisVersion, "1.0");
    struct Case {
        const char* what;
        bool removed; // else emptied
        std::string lastSeen;
        bool damaged; // a's file, one byte
        bool kept;
    };
    // The files stay when two things hold together: the list is gone, and the last seen version is
    // not this one. An emptied list drops them even after an update, because an older build left
    // no list at all.
    const std::vector<Case> cases = {
        {"emptied", false, thisVersion, true, false},
        {"emptied, the files whole", false, thisVersion, false, false},
        {"removed", true, thisVersion, true, false},
        {"removed, the files whole", true, thisVersion, false, false},
        {"emptied, on the first start after an update", false, "1.0", false, false},
        {"removed, on the first start after an update (an older build's folder)", true, "1.0", false, true},
        {"removed, in a fresh save's folder", true, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetBundleCache::ClearCache();
        ASSERT_TRUE(Store("a", 3, "x"));
        ASSERT_TRUE(Store("b", 1, "y"));
        const std::filesystem::path list = CacheFile(AssetBundleCache::CACHED_DIGESTS_FILE_NAME);
        // Removed and emptied are kept apart: the second leaves a file of length zero in place.
        if (c.removed)
            std::filesystem::remove(list);
        else
            std::ofstream(list, std::ios::trunc).flush();
        if (c.damaged) {
            std::fstream io(CacheFile("a"), std::ios::binary | std::ios::in | std::ios::out);
            io.seekp(12);
            io.put('\x7f');
        }
        UserSave::SetLastSeenBundleVersion(c.lastSeen);
        AssetBundleCache::Initialize();
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), c.kept ? 3 : -1);
        // b goes the same way as a although it was not touched in any case. Without a usable list
        // nothing can tell a whole file from a damaged one, so they share one fate.
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("b"), c.kept ? 1 : -1);
        EXPECT_EQ(std::filesystem::exists(CacheFile("a")), c.kept);
        EXPECT_EQ(std::filesystem::exists(CacheFile("b")), c.kept);
        // The next start, now of this version, finds the same: the drop or the new list was written.
        UserSave::SetLastSeenBundleVersion(thisVersion);
        AssetBundleCache::Initialize();
        // Both bundles or none: 2 when the folder was accepted, 0 when it was dropped.
        EXPECT_EQ(AssetBundleCache::record().size(), c.kept ? 2u : 0u);
        if (c.kept) {
            EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("a", 3)), "x");
        }
    }
}

// A bundle recorded by hand is listed as its file is then, and checked from then on.
TEST_F(CacheTest, ARecordedBundleIsCheckedFromItsRecording) {
    struct Case {
        const char* what;
        bool damagedAfter;
        bool kept;
    };
    const Case cases[] = {{"whole", false, true}, {"damaged after it was recorded", true, false}};
    // With this version as the last seen one, a folder without a list would lose its files. The
    // bundle in the first case stays because recording it also listed its digest.
    UserSave::SetLastSeenBundleVersion(Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetBundleCache::ClearCache();
        const std::vector<uint8_t> bytes = Archive("a", "x");
        // The file is written directly, without CacheAssetBundle, so the cache learns of it from
        // the call that follows.
        std::ofstream(CacheFile("a"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The file has to be complete by now, since its digest is taken from the disk at this
        // moment. Cutting it later makes the two disagree.
        AssetBundleCache::RecordCachingInfo("a", 2, AssetBundleCache::CachingAction::Add);
        if (c.damagedAfter) std::filesystem::resize_file(CacheFile("a"), bytes.size() - 1);
        AssetBundleCache::Initialize();
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), c.kept ? 2 : -1);
        EXPECT_EQ(std::filesystem::exists(CacheFile("a")), c.kept);
    }
}

} // namespace

namespace {

// Covers names and digest lines that do not fit the folder: names that lead out of it, and lines
// that are damaged or name no cached file.
class CacheNamesTest : public CacheTest {};

// Reads through the stream buffer, so no byte is skipped as white space. A file that cannot be
// opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Gives the digest in the same hex form as the list holds, so that a line built by a test matches
// what the cache works out itself.
std::string Sha256Of(const std::vector<uint8_t>& bytes) {
    using namespace Tessal::Common::Utility;
    return StringUtility::ToHexString(Checksum::ComputeSHA256(bytes), true);
}

TEST_F(CacheNamesTest, StoredNamesThatReachOutsideTheFolderNeverTouchAFile) {
    // A file outside the cache folder, named from the record both ways.
    const std::filesystem::path outside =
        std::filesystem::temp_directory_path() / ("runnervictim" + std::to_string(::getpid()));
    // The process id in the name keeps test runs at the same time from using each other's file.
    std::ofstream(outside) << "keep me";
    const std::filesystem::path folder = CacheFile("").parent_path();
    const std::string climbing = "../" + std::filesystem::relative(outside, folder).string();
    // Joining an absolute path to a folder with the path operator / gives the absolute path alone,
    // so this name leaves the folder without climbing.
    const std::string absolute = outside.string();
    // An item of the record is split at its dash. A path with one would be lost as bad text, and
    // the check of the name would not be reached.
    ASSERT_EQ(absolute.find('-'), std::string::npos) << "a record name holds no dash";
    ASSERT_TRUE(Store("a", 1, "x"));
    for (const std::string& name : {climbing, absolute}) {
        SCOPED_TRACE(name);
        // Listed with a digest it does not have: a damaged file would be removed.
        std::ofstream(CacheFile(AssetBundleCache::CACHED_VERSION_INFO_FILE_NAME)) << "a-1," << name << "-1,";
        // Appended, so that the line of a stays in the list and a still passes its own check.
        std::ofstream(CacheFile(AssetBundleCache::CACHED_DIGESTS_FILE_NAME), std::ios::app)
            << name << " 7 " << std::string(64, '0') << "\n";
        // Emptied in each round, so that the message found below comes from this name and not from
        // the one before.
        log->Clear();
        AssetBundleCache::Initialize();
        EXPECT_TRUE(std::filesystem::exists(outside)) << "the file outside is not removed";
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle(name), -1);
        EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached(name, 1));
        EXPECT_EQ(AssetBundleCache::LoadAssetBundle(name, 1), nullptr);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "which is no file of the cache folder"));
        EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("a", 1)), "x") << "the others stay";
        AssetBundleCache::LoadCachedBundlesVersionInfo();
        // The record read back from disk holds a alone, so the bad name does not return at the
        // next start.
        EXPECT_EQ(AssetBundleCache::record().size(), 1u) << "the record was written without it";
        // A downloaded bundle of such a name is refused, and nothing is written.
        EXPECT_FALSE(AssetBundleCache::CacheAssetBundle(name, 2, Archive("evil", "y")));
        // A store writes to a temporary file first, so a refusal that came too late would leave
        // this one behind outside the folder.
        EXPECT_FALSE(std::filesystem::exists(outside.string() + ".partial"));
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    }
    // The file lies outside the cache folder, so the test removes it itself.
    std::filesystem::remove(outside);
}

// A line that names a but cannot be read counts against the file. With no line at all, beside a
// list that does name b, the file is taken as cached before the list and stays.
TEST_F(CacheNamesTest, AFileWhoseDigestLineNoLongerParsesIsDropped) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& name, size_t size, const std::string& sha)> line;
        bool kept;
    };
    // A whole line is the name, the size and the SHA-256 in hex, parted by single blanks. The last
    // case leaves an empty line, which speaks of no file.
    const std::vector<Case> cases = {
        {"intact", [](auto& n, size_t size, auto& sha) { return n + " " + std::to_string(size) + " " + sha; }, true},
        {"the size unreadable", [](auto& n, size_t, auto& sha) { return n + " 12x " + sha; }, false},
        {"the digest cut",
         [](auto& n, size_t size, auto& sha) { return n + " " + std::to_string(size) + " " + sha.substr(0, 30); },
         false},
        {"the digest gone", [](auto& n, size_t size, auto&) { return n + " " + std::to_string(size); }, false},
        {"no line at all (cached before the list)", [](auto&, size_t, auto&) { return std::string(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetBundleCache::ClearCache();
        const std::vector<uint8_t> bytes = Archive("a", "x");
        ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("a", 3, bytes));
        ASSERT_TRUE(Store("b", 1, "y"));
        // The file is damaged too: only its own line can tell.
        std::filesystem::resize_file(CacheFile("a"), bytes.size() - 1);
        // The size and digest are taken after the cut, so the intact line describes the shortened
        // file exactly and it is kept. The other cases differ from it in the line alone.
        const std::vector<uint8_t> damaged = ReadBytes(CacheFile("a"));
        const std::vector<uint8_t> b = ReadBytes(CacheFile("b"));
        // Replaces the whole list. The line of b is right in each case, so b shows that one bad
        // line does not spoil the others.
        std::ofstream(CacheFile(AssetBundleCache::CACHED_DIGESTS_FILE_NAME))
            << c.line("a", damaged.size(), Sha256Of(damaged)) << "\nb " << b.size() << " " << Sha256Of(b) << "\n";
        AssetBundleCache::Initialize();
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), c.kept ? 3 : -1);
        EXPECT_EQ(std::filesystem::exists(CacheFile("a")), c.kept);
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("b"), 1) << "the others stay";
    }
}

// A line whose name fits no cached file is taken as the spoiled line of a file that has none. So a
// is dropped when its line says q, even if the file is whole, unlike a file that no line hints at.
TEST_F(CacheNamesTest, ALineWhoseNameNamesNoCachedFileDropsTheFileItSpokeOf) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& rest)> line; // a's line, from " size sha256"
        bool cut;                                                 // a's file damaged as well
        bool kept;
    };
    // For the damaged name and size, rfind finds the blank before the digest, which gives q 12x
    // and then the digest. Without a name the line begins with its blank.
    const std::vector<Case> cases = {
        {"its line intact", [](auto& rest) { return "a" + rest; }, false, true},
        {"its line intact, the file cut", [](auto& rest) { return "a" + rest; }, true, false},
        {"a letter of the name changed", [](auto& rest) { return "q" + rest; }, true, false},
        {"the name lengthened", [](auto& rest) { return "ab" + rest; }, true, false},
        {"the name and the size damaged", [](auto& rest) { return "q 12x" + rest.substr(rest.rfind(' ')); }, true,
         false},
        {"the name gone", [](auto& rest) { return rest; }, true, false},
        {"a letter of the name changed, the file whole", [](auto& rest) { return "q" + rest; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetBundleCache::ClearCache();
        const std::vector<uint8_t> bytes = Archive("a", "x");
        ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("a", 3, bytes));
        ASSERT_TRUE(Store("b", 1, "y"));
        // Taken before the cut below, so the line describes the whole file. In the second case
        // that is what gives the damage away: the name fits, but size and digest do not.
        const std::string rest = " " + std::to_string(bytes.size()) + " " + Sha256Of(ReadBytes(CacheFile("a")));
        if (c.cut) std::filesystem::resize_file(CacheFile("a"), bytes.size() - 1);
        const std::vector<uint8_t> b = ReadBytes(CacheFile("b"));
        std::ofstream(CacheFile(AssetBundleCache::CACHED_DIGESTS_FILE_NAME))
            << c.line(rest) << "\nb " << b.size() << " " << Sha256Of(b) << "\n";
        AssetBundleCache::Initialize();
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), c.kept ? 3 : -1);
        EXPECT_EQ(std::filesystem::exists(CacheFile("a")), c.kept);
        EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("b", 1)), "y") << "the others stay";
        // The next start finds the same: the drop was written, no damaged digest listed.
        AssetBundleCache::Initialize();
        // A first start that had listed the damaged file with a fresh digest would have it
        // accepted here; the second start rules that out.
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a"), c.kept ? 3 : -1) << "the drop was written";
    }
}

} // namespace
