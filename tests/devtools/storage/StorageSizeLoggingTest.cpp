/*
 * Checks how the storage used by the app is measured and reported to analytics, against a
 * temporary folder tree that plays the part of a phone. A test picks a device flavour, creates
 * files of known length, enables the setting and calls RegisterStorageUsage. The recorder in the
 * Flurry slot then shows which events, keys and size marks were sent, while the static getters
 * show the sizes in whole megabytes. The measuring code keeps its results and its done flag in
 * statics, so they are reset both before and after each test.
 */
#include "devtools/storage/StorageSizeLogging.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/OnlineSettings.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Diagnostics::StorageSizeLogging;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// One parameter of one event. An event with three parameters gives three of these, all with the
// same event name.
struct Logged {
    std::string event;
    std::string key;
    std::string value;
    bool operator==(const Logged&) const = default;
};

// Stands in for the analytics service and keeps the parameters in the order they arrive, which the
// order checks depend on.
class Recorder final : public IFlurry {
public:
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) override {
        for (const auto& [key, value] : parameters)
            logged.push_back({std::string(eventName), key, value});
    }
    std::vector<Logged> logged;
};

// A phone's folders in a test tree: the simulated device reports the data folder
// as its user-data and external save folders and the cache folder as its cache
// and temporary folders (on Android each group therefore counts its folder twice).
class StorageSizeLoggingTest : public EngineTest {
protected:
    // The paths are pointed into the tree before the simulated device is initialised, because that
    // device answers with them. The recorder goes in last, so nothing from the set-up is recorded.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetPersistentDataPath((tree.path() / "data").string());
        engine::Application::SetTemporaryCachePath((tree.path() / "cache").string());
        fs::create_directories(tree.path() / "data");
        fs::create_directories(tree.path() / "cache");
        settingscache::UseBuild();
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
        DeviceUtility::Init();
        StorageSizeLogging::ResetForTests();
        Flurry::Install(&recorder);
    }
    void TearDown() override {
        Flurry::Remove(&recorder);
        StorageSizeLogging::ResetForTests();
        Info::OnlineSettings::ResetForTests();
        DeviceUtility::ResetForTests();
        EngineTest::TearDown();
    }
    // Has to run before RegisterStorageUsage, which reads the setting when called. The text is a
    // parameter so that tests can try other spellings.
    void Enable(const std::string& value = "True") { settingscache::Use({{"storage_logging_enabled", value}}); }
    // A file of `bytes` length that takes no disk space.
    void File(const std::string& relative, uintmax_t bytes) const {
        const fs::path file = tree.path() / relative;
        fs::create_directories(file.parent_path());
        // resize_file needs a file that exists, so an empty one is created first and then
        // extended. That is what makes a file of 3,000,000,000 bytes practical in a test.
        std::ofstream(file, std::ios::binary | std::ios::trunc).close();
        fs::resize_file(file, bytes);
    }
    std::vector<std::string> Keys(const std::string& event) const {
        std::vector<std::string> keys;
        for (const Logged& l : recorder.logged)
            if (l.event == event) keys.push_back(l.key);
        return keys;
    }
    // Gives the first value recorded under the key, whatever its event. "(none)" keeps a key that
    // was never sent apart from one sent with the mark "0".
    std::string Mark(const std::string& key) const {
        for (const Logged& l : recorder.logged)
            if (l.key == key) return l.value;
        return "(none)";
    }

    TempFolder tree;
    Recorder recorder;
};

TEST_F(StorageSizeLoggingTest, ASizeIsReportedAsTheNearestMarkTheSmallerOnATie) {
    // A megabyte is 1,000,000 bytes here, and the distance is taken from the exact byte count.
    // 5,600,000 bytes lie 4.6 from 1 and 4.4 from 10, so the mark is 10, while 5,500,000 lie 4.5
    // from both and take the smaller. 1,250,000,000 is another tie, between 1000 and 1500. Sizes
    // beyond the last mark stay at 1500.
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {0, "0"},
        {400'000, "0"},
        {500'000, "0"}, // halfway between 0 and 1
        {600'000, "1"},
        {2'000'000, "1"},
        {5'500'000, "1"}, // halfway between 1 and 10
        {5'600'000, "10"},
        {7'000'000, "10"},
        {400'000'000, "300"},
        {1'250'000'000, "1000"},
        {3'000'000'000, "1500"},
        {int64_t{1} << 50, "1500"},
    };
    for (const auto& [bytes, mark] : cases)
        EXPECT_EQ(StorageSizeLogging::SizeMark(bytes), mark) << bytes;
}

TEST_F(StorageSizeLoggingTest, AndroidReportsItsThreeGroupsThenItsNineSdkFoldersInOrder) {
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    Enable();
    StorageSizeLogging::RegisterStorageUsage();
    EXPECT_EQ(Keys("Main Storage Sizes"), (std::vector<std::string>{"Data", "Cache", "AssetBundles"}));
    EXPECT_EQ(
        Keys("Provider Storage Sizes"),
        (std::vector<std::string>{"AdColony3.3.10", "Chartboost7.0.1", "Facebook5.2.1", "Flurry6.5.0", "InMobi7.0.2",
                                  "MobVista8.12.0", "SuperSonic6.8.2", "TapJoy12.0.0", "Vungle5.3.2"}));
    // All groups come before the SDK folders.
    ASSERT_EQ(recorder.logged.size(), 12u);
    // Index 2 is the last of the three groups and index 3 the first SDK folder, so these two
    // checks fix the border between the events.
    EXPECT_EQ(recorder.logged[2].event, "Main Storage Sizes");
    EXPECT_EQ(recorder.logged[3].event, "Provider Storage Sizes");
    const std::string data = (tree.path() / "data").string();
    const std::string cache = (tree.path() / "cache").string();
    const StorageSizeLogging::ProviderPaths& paths = StorageSizeLogging::providerPaths();
    ASSERT_EQ(paths.size(), 9u);
    // On Android the SDK folders are spread over the data and the cache folder, and each path ends
    // with a slash.
    EXPECT_EQ(paths[0].second, data + "/adc3/");
    EXPECT_EQ(paths[2].second, cache + "/video-cache/");
    EXPECT_EQ(paths[5].second, data + "/Movies/.Mintegral_VC/");
    EXPECT_TRUE(StorageSizeLogging::HasFlurryLoggedInSession());
}

TEST_F(StorageSizeLoggingTest, IOSReportsItsOwnSdkFoldersAllInTheCacheFolder) {
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    Enable();
    StorageSizeLogging::RegisterStorageUsage();
    EXPECT_EQ(Keys("Main Storage Sizes"), (std::vector<std::string>{"Data", "Cache", "AssetBundles"}));
    EXPECT_EQ(Keys("Provider Storage Sizes"),
              (std::vector<std::string>{"AdColony3.3.4", "Chartboost7.0.4", "Facebook5.0", "Flurry7.6.4", "InMobi6.0.0",
                                        "MobVista3.8.0", "SuperSonic6.8.1", "TapJoy11.11.1", "Vungle6.2.0"}));
    const std::string cache = (tree.path() / "cache").string();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const auto& [label, folder] : StorageSizeLogging::providerPaths())
        EXPECT_EQ(folder.rfind(cache + "/", 0), 0u) << label;
}

TEST_F(StorageSizeLoggingTest, GroupsCountEveryFileBelowTheirFoldersInWholeMegabytes) {
    // iOS: one data folder, and the simulated phone reports no temporary folder.
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    // The two files under data make 2,990,000 bytes, those under cache 3,007,000,000. The Vungle
    // video counts twice in the report: within the cache group and as its own SDK folder.
    File("data/Save/profile", 2'000'000);
    File("data/AssetBundles/a/b/bundle", 990'000);
    File("cache/thumbs", 7'000'000);
    File("cache/vungle/v1/video", 3'000'000'000);
    Enable();
    StorageSizeLogging::RegisterStorageUsage();
    // The data group holds the asset bundles, which lie in the user-data folder.
    // 2,990,000 bytes and the settings cache: whole megabytes round down.
    EXPECT_EQ(StorageSizeLogging::DataSize(), 2);
    EXPECT_EQ(Mark("Data"), "1");
    // The getter and the mark differ on purpose: 990,000 bytes are 0 whole megabytes, but the mark
    // is chosen from the bytes, and 0.99 is nearest to 1. Choosing it from the rounded size would
    // give "0".
    EXPECT_EQ(StorageSizeLogging::AssetBundlesSize(), 0);
    EXPECT_EQ(Mark("AssetBundles"), "1");
    EXPECT_EQ(StorageSizeLogging::CacheSize(), 3007);
    EXPECT_EQ(Mark("Cache"), "1500");
    EXPECT_EQ(Mark("Vungle6.2.0"), "1500");
    EXPECT_EQ(Mark("AdColony3.3.4"), "0"); // missing: empty
}

TEST_F(StorageSizeLoggingTest, NothingIsMeasuredUnlessTheSettingIsTrue) {
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    File("data/file", 2'000'000);
    for (const char* value : {"", "False", "false", "maybe", "1"}) {
        // An entry without text installs no setting at all, which covers the absent case beside
        // the wrong ones. "1" is refused too, although it might pass for true elsewhere.
        if (*value)
            Enable(value);
        else
            settingscache::Use({});
        StorageSizeLogging::RegisterStorageUsage();
        EXPECT_TRUE(recorder.logged.empty()) << value;
        EXPECT_FALSE(StorageSizeLogging::HasFlurryLoggedInSession()) << value;
        EXPECT_EQ(StorageSizeLogging::DataSize(), 0) << value;
    }
    // The refused calls did not count as done, so a later call in the same session still measures.
    // The lower-case spelling is accepted as well as "True".
    Enable("true");
    StorageSizeLogging::RegisterStorageUsage();
    EXPECT_EQ(recorder.logged.size(), 12u);
}

TEST_F(StorageSizeLoggingTest, AKindleDeviceMeasuresNothingButCountsAsDone) {
    engine::Application::SetFlavour(engine::DeviceFlavour::Kindle);
    File("data/file", 2'000'000);
    Enable();
    StorageSizeLogging::RegisterStorageUsage();
    EXPECT_TRUE(recorder.logged.empty());
    // The done flag is set although nothing was sent, unlike the disabled case, where it stays
    // false.
    EXPECT_TRUE(StorageSizeLogging::HasFlurryLoggedInSession());
    EXPECT_EQ(StorageSizeLogging::DataSize(), 0);
}

TEST_F(StorageSizeLoggingTest, FoldersThatCannotBeListedAddNothingAndTheWalkGoesOn) {
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    File("cache/thumbs", 7'000'000);
    // A file where the SDK's folder should be cannot be listed as a folder.
    File("cache/vungle", 50'000'000);
    File("cache/adc3/clip", 60'000'000);
    // The link points to the folder that contains it, so a walk that followed it would come back
    // to its own start.
    fs::create_symlink(tree.path() / "cache", tree.path() / "cache/TapjoyAssets");
    Enable();
    StorageSizeLogging::RegisterStorageUsage();
    // As an SDK folder the plain file gives 0, yet its 50 MB still count in the cache group, where
    // the walk meets it as a file: 7 + 50 + 60 = 117.
    EXPECT_EQ(Mark("Vungle6.2.0"), "0");
    EXPECT_EQ(Mark("AdColony3.3.4"), "50");
    // A link inside a walked folder is not followed (it would count the cache again).
    EXPECT_EQ(StorageSizeLogging::CacheSize(), 117);
    EXPECT_EQ(Keys("Provider Storage Sizes").size(), 9u);
    EXPECT_EQ(StorageSizeLogging::FolderTotal((tree.path() / "cache/vungle").string()), 0);
    EXPECT_EQ(StorageSizeLogging::FolderTotal((tree.path() / "nowhere").string()), 0);
    EXPECT_EQ(StorageSizeLogging::FolderTotal(""), 0);
}

TEST_F(StorageSizeLoggingTest, WithoutTheDevicesFoldersTheRunEndsQuietly) {
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    Enable();
    // Undoes the Init from SetUp after the setting is enabled, so the call gets past the setting
    // and fails at the folders. The failure must stay inside, send nothing and leave the done flag
    // false.
    DeviceUtility::ResetForTests(); // no bridge: the folder queries fail
    EXPECT_NO_THROW(StorageSizeLogging::RegisterStorageUsage());
    EXPECT_TRUE(recorder.logged.empty());
    EXPECT_FALSE(StorageSizeLogging::HasFlurryLoggedInSession());
}

TEST_F(StorageSizeLoggingTest, TheDailyStepReachesTheLoggingThroughItsSlot) {
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    Diagnostics::StorageUsageReporter reporter;
    StorageUsageReport::Install(&reporter);
    Enable();
    StorageUsageReport::instance()->RegisterStorageUsage();
    // The reporter is a local object, so the slot is emptied before it goes out of scope.
    StorageUsageReport::Remove(&reporter);
    EXPECT_EQ(Keys("Main Storage Sizes").size(), 3u);
}

} // namespace
