/*
 * Hands settings records to the process-wide log manager and checks how it reconciles them with
 * the log categories, which levels and prefixes result, and when a change is announced or saved.
 * One table of category texts and class names feeds both the records handed in and the
 * expectations on what comes out. The manager outlives the tests, so the startup test has to run
 * before others replace the settings, and the fixture installs a plain record after each of its
 * tests. The last test looks at a record alone, without the manager.
 */
#include "engine/loop/Debug.h"
#include "foundation/logging/BuiltInLogSettings.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogPlatformEngineLean.h"
#include "foundation/logging/LogSettingsStore.h"

#include <gtest/gtest.h>

namespace {

// Counts the saves the log manager asks of the settings' store while installed.
class SaveCounter final : public ILogSettingsStore {
public:
    // The counter registers itself for exactly its own lifetime, so the scope of a local variable
    // decides which saves are counted.
    SaveCounter() { LogSettingsStore::Install(this); }
    ~SaveCounter() override { LogSettingsStore::Remove(this); }
    void Save() override { ++saves; }
    int saves = 0;
};

struct Names {
    const char* text;
    const char* className;
};
// Rows follow the order of the class names, not of the texts, which is why Default, Log and Pool
// stand where they do. Json is at index 6 counted from zero, the CategoryId that the rediscovery
// test expects.
constexpr Names kCategories[] = {
    {"Analytics", "AnalyticsLogCategory"},
    {"BuildSizeMonitor", "BuildSizeMonitorLogCategory"},
    {"ComponentsManager", "ComponentsManagerLogCategory"},
    {"Compression", "CompressionLogCategory"},
    {"Crypt", "CryptLogCategory"},
    {"EditorExtensions", "EditorExtensionsLogCategory"},
    {"Json", "JsonLogCategory"},
    {"Default", "LogDefault"},
    {"Log", "LogSystemLogCategory"},
    {"Native", "NativeLogCategory"},
    {"Settings", "SettingsLogCategory"},
    {"Singletons", "SingletonsLogCategory"},
    {"Pool", "StowageLogCategory"},
    {"Utilities", "UtilitiesCategory"},
};

// Builds a complete entry, so "Json" gets the prefix "Json - ". The flag marks that prefix as
// ready; with the flag cleared, the manager rebuilds the prefix from the text.
LogCategorySettings Entry(const Names& names, int32_t level) {
    LogCategorySettings entry;
    entry.categoryText = names.text;
    entry.categoryClassName = names.className;
    entry.logLevel = level;
    entry.messagePrefix = std::string(names.text) + " - ";
    entry.hasInitializedMessagePrefix = true;
    return entry;
}

// A record that already names every category exactly; only the Json entry has a level.
std::shared_ptr<LogSettings> MatchingSettings(int32_t jsonLevel = 4) {
    // A new record for each call lets a test edit its own freely. It also has to be new because
    // the manager ignores a record it already holds.
    auto settings = std::make_shared<LogSettings>();
    // Wrapping "Json" in std::string makes the comparison below one of characters; two plain
    // pointers would compare addresses.
    for (const Names& names : kCategories)
        settings->Categories.insert_or_assign(names.text,
                                              Entry(names, names.text == std::string("Json") ? jsonLevel : 0));
    return settings;
}

// Runs before the tests below replace the settings.
TEST(LogManagerStartup, FirstUseAppliesTheBuiltInSettingsAndListensToTheirChanges) {
    engine::ScopedLogCapture capture;
    LogCategory& json = Log::Json();
    LogManager& manager = LogManager::Instance();
    std::shared_ptr<LogSettings> builtIn = BuiltInLogSettings::Get();
    ASSERT_EQ(manager.Settings(), builtIn);
    // The event is dereferenced further down, so a null one must stop the test here, which ASSERT
    // does and EXPECT would not.
    ASSERT_TRUE(builtIn->Changed);
    EXPECT_NE(dynamic_cast<LogPlatformEngineLean*>(LogCategory::LogEngine()), nullptr);
    ASSERT_EQ(builtIn->Categories.size(), 14u);
    for (const Names& names : kCategories) {
        const LogCategorySettings& entry = builtIn->Categories.at(names.text);
        EXPECT_EQ(entry.categoryClassName, names.className);
        EXPECT_EQ(entry.messagePrefix, std::string(names.text) + " - ");
        EXPECT_TRUE(entry.hasInitializedMessagePrefix);
    }
    EXPECT_EQ(json.MessagePrefix, "Json - ");

    // A change announced on the record is applied and then saved through the store.
    SaveCounter store;
    builtIn->Categories.at("Json").logLevel = 3;
    // The level was written straight into the shared record; invoking the event is what announces
    // it, and by the time Invoke returns the category has level 3 and one save has been asked for.
    builtIn->Changed->Invoke();
    EXPECT_EQ(json.Level, 3);
    EXPECT_EQ(store.saves, 1);
    // The built-in record is shared, so its level is put back to 0 and announced again.
    builtIn->Categories.at("Json").logLevel = 0;
    builtIn->Changed->Invoke();
    EXPECT_EQ(json.Level, 0);
}

class LogManagerTest : public ::testing::Test {
protected:
    // Touches a category before the test body, so that whatever first use sets up has happened
    // even when a single test is run by a filter.
    void SetUp() override { Log::Default(); }
    // Replaces whatever record the test installed with a fresh one whose levels are all 0.
    void TearDown() override { LogManager::Instance().SetSettings(MatchingSettings(0)); }
};

TEST_F(LogManagerTest, SettingsAreReconciledWithTheCategories) {
    struct Case {
        const char* name;
        // A factory and not a finished record, so that each case builds its own after the manager
        // has been reset.
        std::function<std::shared_ptr<LogSettings>()> make;
        // How often the manager must invoke Changed: once if entries were added, dropped or
        // refiled, however many, and not at all if each category was found by its text.
        int changedRaised;
        int32_t jsonLevel;
    };
    const Case cases[] = {
        {"exact match raises nothing", [] { return MatchingSettings(); }, 0, 4},
        {"entries keyed by class name are found and refiled under their texts",
         [] {
             auto settings = std::make_shared<LogSettings>();
             for (const Names& names : kCategories) {
                 LogCategorySettings entry = Entry(names, names.text == std::string("Json") ? 2 : 0);
                 // With the text gone and the class name as key, the class name is the one thing
                 // left to match. The entry must still keep its level 2 and get its text back.
                 entry.categoryText.clear();
                 settings->Categories.insert_or_assign(names.className, entry);
             }
             return settings;
         },
         1, 2},
        {"a missing category gets a default entry",
         [] {
             auto settings = MatchingSettings();
             settings->Categories.erase("Pool");
             return settings;
         },
         1, 4},
        {"an entry of no category is dropped",
         [] {
             auto settings = MatchingSettings();
             settings->Categories.erase("Crypt");
             // One entry out and one in keeps the size at 14, so the manager cannot detect this
             // mismatch by counting.
             settings->Categories.insert_or_assign("Gone", Entry({"Gone", "GoneLogCategory"}, 9));
             return settings;
         },
         1, 4},
        {"an uninitialised prefix is rebuilt from the text",
         [] {
             auto settings = MatchingSettings();
             settings->Categories.at("Json").hasInitializedMessagePrefix = false;
             settings->Categories.at("Json").messagePrefix = "stale";
             // The wrong class name does no harm, because the entry is found by its text; the name
             // is corrected without counting as a change.
             settings->Categories.at("Native").categoryClassName = "Renamed";
             return settings;
         },
         0, 4}, // all found by text: applied without notice
        {"an empty record gets every default", [] { return std::make_shared<LogSettings>(); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the matching record so the case is the only change.
        LogManager::Instance().SetSettings(MatchingSettings());
        std::shared_ptr<LogSettings> settings = c.make();
        // The event has to be in place and subscribed to before the record is handed over, since
        // the announcement comes from within SetSettings.
        settings->Changed = std::make_shared<engine::Event<>>();
        int raised = 0;
        auto connection = settings->Changed->Subscribe([&] { ++raised; });
        LogManager::Instance().SetSettings(settings);

        EXPECT_EQ(raised, c.changedRaised);
        EXPECT_EQ(Log::Json().Level, c.jsonLevel);
        ASSERT_EQ(settings->Categories.size(), 14u);
        for (const Names& names : kCategories) {
            ASSERT_TRUE(settings->Categories.contains(names.text)) << names.text;
            const LogCategorySettings& entry = settings->Categories.at(names.text);
            EXPECT_EQ(entry.categoryText, names.text);
            EXPECT_EQ(entry.categoryClassName, names.className);
            EXPECT_EQ(entry.messagePrefix, std::string(names.text) + " - ");
        }
        EXPECT_EQ(Log::Json().MessagePrefix, "Json - ");
    }
}

TEST_F(LogManagerTest, AChangeWithoutAChangedEventIsSavedDirectly) {
    auto settings = MatchingSettings();
    settings->Categories.erase("Json");
    engine::ScopedLogCapture capture;
    {
        SaveCounter store;
        // The missing Json entry makes this a change. With no event to invoke, the manager asks
        // the installed store itself, once.
        LogManager::Instance().SetSettings(settings);
        EXPECT_EQ(store.saves, 1);
        EXPECT_TRUE(settings->Categories.contains("Json"));

        // The same record again does nothing at all.
        settings->Categories.erase("Json");
        // Identity decides here and not content: the pointer is the one already held, so the
        // erased entry is not restored.
        LogManager::Instance().SetSettings(settings);
        EXPECT_EQ(store.saves, 1);
        EXPECT_FALSE(settings->Categories.contains("Json"));
    }
    // Without a store a change is applied and saved nowhere.
    auto another = MatchingSettings();
    another->Categories.erase("Json");
    LogManager::Instance().SetSettings(another);
    EXPECT_TRUE(another->Categories.contains("Json"));
    // The capture spans both halves, so neither saving directly nor having no store may write a
    // log entry.
    EXPECT_TRUE(capture->Entries().empty());
}

TEST_F(LogManagerTest, NoRecordCountsAsAnEmptyOne) {
    LogManager::Instance().SetSettings(nullptr);
    ASSERT_TRUE(LogManager::Instance().Settings());
    EXPECT_EQ(LogManager::Instance().Settings()->Categories.size(), 14u);
    // The prefix comes from the category's text, Pool, and not from its class name or accessor.
    EXPECT_EQ(Log::Stowage().MessagePrefix, "Pool - ");
}

TEST_F(LogManagerTest, RediscoveryKeepsEarlierCategoriesUsable) {
    LogManager::Instance().SetSettings(MatchingSettings());
    LogCategory& before = Log::Json();
    // Discovery creates new category objects. Callers may still hold references to the old ones,
    // so those must stay alive and able to log.
    LogManager::Instance().ReflectionFindCategories();
    LogCategory& after = Log::Json();
    EXPECT_NE(&before, &after);
    EXPECT_EQ(after.CategoryId, 6);
    EXPECT_EQ(after.Level, 4); // settings applied to the new instance
    engine::ScopedLogCapture capture;
    before.LogErrorFormat("still {0}", "alive");
    EXPECT_TRUE(capture->Contains("Json - still alive"));
}

TEST(LogSettings, LevelLookupByName) {
    LogSettings settings;
    EXPECT_FALSE(settings.HasLogLevel("Utilities"));
    // An absent name reads as level 0, the same as a stored 0; HasLogLevel is what tells the two
    // apart.
    EXPECT_EQ(settings.GetLogLevel("Utilities"), 0);
    LogCategorySettings entry;
    entry.logLevel = 3;
    settings.Categories.insert_or_assign("Utilities", entry);
    EXPECT_TRUE(settings.HasLogLevel("Utilities"));
    EXPECT_EQ(settings.GetLogLevel("Utilities"), 3);
    // The lookup is case-sensitive, so the lower-case name counts as absent.
    EXPECT_EQ(settings.GetLogLevel("utilities"), 0);
}

} // namespace
